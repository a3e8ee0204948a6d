/*
 * Blocks a test until a coroutine has finished and passes its result or exception on to the
 * caller.
 */
#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

// QCoro::waitFor hangs when the awaited task throws: catch inside, rethrow outside.
template <typename T> T waitTask(QCoro::Task<T> task)
{
    // Outlives the wrapper that refers to it, because waitFor() returns after the wrapper has
    // ended.
    std::exception_ptr error;
    auto wrapper = [](QCoro::Task<T> t, std::exception_ptr &err) -> QCoro::Task<std::optional<T>> {
        std::optional<T> result;
        try {
            result.emplace(co_await std::move(t));
        } catch (...) {
            err = std::current_exception();
        }
        co_return result;
    };
    auto result = QCoro::waitFor(wrapper(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
    // Holds a value here, since the one path that leaves it empty has rethrown above.
    return *result;
}

inline void waitTask(QCoro::Task<void> task)
{
    std::exception_ptr error;
    auto wrapper = [](QCoro::Task<void> t, std::exception_ptr &err) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (...) {
            err = std::current_exception();
        }
    };
    QCoro::waitFor(wrapper(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}
