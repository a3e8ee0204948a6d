#pragma once

#include "core/platform/clock.h"

#include <QObject>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class BoundedReadNotifier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void settled();
};

// A read started now, with a time limit that runs from the start on the process's clock, awaited
// later (or never). Time-outs and failures give the fallback.
template <typename T> class BoundedRead
{
public:
    BoundedRead(QCoro::Task<T> task, std::chrono::milliseconds limit, T fallback)
        : m_state(std::make_shared<State>())
        , m_deadlineMs(Platform::clock().nowMs() + limit.count())
    {
        m_state->value = std::move(fallback);
        run(std::move(task), m_state);
    }

    static BoundedRead ready(T value) { return BoundedRead(std::move(value)); }

    QCoro::Task<T> result() const
    {
        auto state = m_state;
        const qint64 remainingMs = m_deadlineMs - Platform::clock().nowMs();
        if (!state->finished && remainingMs > 0) {
            // The limit wakes this wait as the read's end would; the value then is the fallback.
            ClockTimer limit;
            limit.setSingleShot(true);
            QObject::connect(&limit, &ClockTimer::timeout, &state->notifier, &BoundedReadNotifier::settled);
            limit.start(int(remainingMs));
            co_await qCoro(&state->notifier, &BoundedReadNotifier::settled);
        }
        T value = state->finished ? state->result.value_or(state->value) : state->value;
        co_return value;
    }

private:
    struct State {
        T value;
        std::optional<T> result;
        bool finished = false;
        BoundedReadNotifier notifier;
    };

    explicit BoundedRead(T value)
        : m_state(std::make_shared<State>())
    {
        m_state->value = std::move(value);
        m_state->finished = true;
    }

    static QCoro::Task<void> run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            state->result.emplace(co_await std::move(task));
        } catch (...) {
            // the fallback stands
        }
        state->finished = true;
        Q_EMIT state->notifier.settled();
    }

    std::shared_ptr<State> m_state;
    qint64 m_deadlineMs = 0;
};
