#pragma once

// A cancellation token for requests: cancel() ends every request that carries it with a
// cancellation failure that holds the reason. Copies share one state.

#include <QObject>
#include <QString>

#include <memory>

class CancelTokenState : public QObject
{
    Q_OBJECT

public:
    bool cancelled = false;
    QString reason;

Q_SIGNALS:
    void cancelledNow();
};

class CancelToken
{
public:
    CancelToken()
        : m_state(std::make_shared<CancelTokenState>())
    {
    }

    void cancel(const QString &reason = QStringLiteral("cancelled"))
    {
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
        m_state->reason = reason;
        Q_EMIT m_state->cancelledNow();
    }
    bool isCancelled() const { return m_state->cancelled; }
    QString reason() const { return m_state->reason; }
    // Emits cancelledNow() once, when cancelled.
    CancelTokenState *notifier() const { return m_state.get(); }
    bool operator==(const CancelToken &other) const { return m_state == other.m_state; }

private:
    std::shared_ptr<CancelTokenState> m_state;
};
