#include "core/widgets/notice_host.h"

#include <QCoreApplication>
#include <QQmlEngine>

NoticeHost::NoticeHost(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDurationMs);
    connect(&m_timer, &QTimer::timeout, this, &NoticeHost::dismiss);
}



void NoticeHost::setDurationMs(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    Q_EMIT durationChanged();
}

void NoticeHost::show(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    m_text = text;
    m_shown = true;
    m_timer.start();
    Q_EMIT changed();
}

void NoticeHost::dismiss()
{
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    Q_EMIT changed();
}
