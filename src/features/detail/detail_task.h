#pragma once

#include "features/detail/detail_rules.h"

#include <QCoro/QCoroTask>

// Runs an action's task without awaiting it; the task settles its own failures, and anything
// left over is dropped here rather than lost silently in the event loop.
inline void detached(QCoro::Task<> task)
{
    [](QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
        }
    }(std::move(task));
}
