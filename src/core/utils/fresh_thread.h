#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

class FreshThreadNotifier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void done();
};

// Runs work on a thread of its own and hands back its one result (or rethrows its error) on the
// application's thread, which is the one that awaits. The thread deletes itself when it ends,
// also when nobody waits any more.
template <typename Work> auto onFreshThread(Work work) -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    struct Outcome {
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value {};
        std::exception_ptr error;
        bool finished = false;
    };
    auto outcome = std::make_shared<Outcome>();
    FreshThreadNotifier notifier;
    QPointer<FreshThreadNotifier> target(&notifier);
    QThread *thread = QThread::create([outcome, target, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                outcome->value = true;
            } else {
                outcome->value.emplace(work());
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
        // Delivered on the application's thread (where the caller waits), after the wait began.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [outcome, target] {
                outcome->finished = true;
                if (target)
                    Q_EMIT target->done();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    co_await qCoro(&notifier, &FreshThreadNotifier::done);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome->value);
}
