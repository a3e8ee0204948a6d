#pragma once

#include <QCoro/QCoroTask>

// Runs a task without awaiting it (fire and forget). The task settles its own failures; anything
// left over is dropped here rather than lost silently in the event loop.
template <typename T> void detached(QCoro::Task<T> task)
{
    [](QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
        }
    }(std::move(task));
}
