#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/platform/clock.h"
#include "core/utils/process_singleton.h"

class QQmlEngine;
class QJSEngine;

// The short notices at the bottom of the window. A new notice replaces the shown one and
// starts its own time.
class NoticeHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The notice tells of work under way: a spinner goes before its text.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int durationMs READ durationMs WRITE setDurationMs NOTIFY durationChanged)

public:
    static constexpr int kDefaultDurationMs = 4000;

    static NoticeHost *instance() { return processSingleton<NoticeHost>(); }
    static NoticeHost *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QString text() const { return m_text; }
    bool shown() const { return m_shown; }
    bool busy() const { return m_busy; }
    int durationMs() const { return m_durationMs; }
    void setDurationMs(int ms);

    Q_INVOKABLE void show(const QString &text);
    // A notice with a time of its own (the next one goes back to durationMs).
    Q_INVOKABLE void showFor(const QString &text, int ms);
    // A notice of work under way, with its spinner, for at most `ms`.
    Q_INVOKABLE void showBusyFor(const QString &text, int ms);
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    void durationChanged();

private:
    // Only processSingleton makes one: QML would build its own from a public constructor.
    template <typename T> friend T *processSingleton();
    explicit NoticeHost(QObject *parent = nullptr);
    void present(const QString &text, int ms, bool busy);
    ClockTimer m_timer;
    int m_durationMs = kDefaultDurationMs;
    QString m_text;
    bool m_shown = false;
    bool m_busy = false;
};
