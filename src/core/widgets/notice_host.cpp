/*
 * Holds the state of a single notice: each way of showing one ends in present(), and the timer or
 * a caller hides it through dismiss().
 */
#include "core/widgets/notice_host.h"

#include <QCoreApplication>
#include <QQmlEngine>

NoticeHost::NoticeHost(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &ClockTimer::timeout, this, &NoticeHost::dismiss);
}

void NoticeHost::setDurationMs(int ms)
{
    if (ms == m_durationMs)
        return;
    m_durationMs = ms;
    Q_EMIT durationChanged();
}

void NoticeHost::show(const QString &text)
{
    showFor(text, m_durationMs);
}

void NoticeHost::showFor(const QString &text, int ms)
{
    present(text, ms, false);
}

void NoticeHost::showBusyFor(const QString &text, int ms)
{
    present(text, ms, true);
}

void NoticeHost::present(const QString &text, int ms, bool busy)
{
    // Blank text is ignored, so a notice already shown stays with its remaining time.
    if (text.trimmed().isEmpty())
        return;
    m_text = text;
    m_shown = true;
    m_busy = busy;
    m_timer.start(ms);
    Q_EMIT changed();
}

void NoticeHost::dismiss()
{
    m_timer.stop();
    if (!m_shown)
        return;
    // Text and busy flag keep their last values; only `shown` tells that the notice is gone.
    m_shown = false;
    Q_EMIT changed();
}
