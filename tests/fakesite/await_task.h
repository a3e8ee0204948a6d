#pragma once

// Runs a QCoro task to its end inside a test, turning the event loop meanwhile, and returns its
// value or rethrows its exception (QCoro::waitFor hangs when the task throws). A task still
// running after timeoutMs throws AwaitTimeout.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

struct AwaitTimeout : std::runtime_error {
    AwaitTimeout()
        : std::runtime_error("task did not finish in time")
    {
    }
};

namespace awaitdetail
{

template <typename T> struct State {
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value {};
};

template <typename T> QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<State<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            state->value.emplace(co_await std::move(task));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}

} // namespace awaitdetail

template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 60000)
{
    auto state = std::make_shared<awaitdetail::State<T>>();
    auto driver = awaitdetail::drive<T>(std::move(task), state);
    const QDeadlineTimer deadline(timeoutMs);
    while (!state->done) {
        if (deadline.hasExpired())
            throw AwaitTimeout();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

// Turns the event loop for ms (lets late answers and timers run).
inline void spinFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}
