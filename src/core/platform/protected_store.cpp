#include "core/platform/protected_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

#include <memory>

namespace
{

// Keychain jobs run on a thread of their own: the Secret Service's first use loads its library
// and may have to find or start a session bus, and the Windows credential store answers
// synchronously; none of that should hold up the user-interface thread.
class KeychainThread
{
public:
    static QObject *context()
    {
        static KeychainThread *instance = [] {
            auto *made = new KeychainThread;
            qAddPostRoutine([] {
                instance->m_thread.quit();
                if (instance->m_thread.wait(QDeadlineTimer(3000))) // a job stuck in the keychain is left
                    delete instance;
            });
            return made;
        }();
        return &instance->m_context;
    }

private:
    KeychainThread()
    {
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~KeychainThread() { qDeleteAll(m_context.children()); } // jobs left unfinished at exit

    QThread m_thread;
    QObject m_context; // parent of the running jobs
};

struct Outcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text; // a read's value
};

// Where a job's outcome arrives, on the awaiting thread. The keychain thread reaches it through
// the handoff, which forgets it when it goes (the awaiting task may end first).
class OutcomeBox : public QObject
{
    Q_OBJECT
public:
    struct Handoff {
        QMutex mutex;
        OutcomeBox *box = nullptr;
    };
    OutcomeBox()
        : handoff(std::make_shared<Handoff>())
    {
        handoff->box = this;
    }
    ~OutcomeBox() override
    {
        QMutexLocker lock(&handoff->mutex);
        handoff->box = nullptr;
    }

    // From the keychain thread; a box still there gets the outcome on its own thread.
    static void deliver(const std::shared_ptr<Handoff> &handoff, const Outcome &outcome)
    {
        QMutexLocker lock(&handoff->mutex);
        if (OutcomeBox *box = handoff->box) {
            QMetaObject::invokeMethod(
                box,
                [box, outcome] {
                    box->outcome = outcome;
                    Q_EMIT box->arrived();
                },
                Qt::QueuedConnection);
        }
    }

    const std::shared_ptr<Handoff> handoff;
    Outcome outcome;
Q_SIGNALS:
    void arrived();
};

enum class Operation { read, write, remove };

// Makes the job on the keychain thread, runs it there and hands its outcome back to the
// awaiting thread. (Plain values as parameters: GCC 12 mishandles a lambda passed by value to a
// coroutine and frees its captures twice.)
QCoro::Task<Outcome> runJob(Operation operation, QString service, QString key, QString value)
{
    OutcomeBox box;
    QObject *context = KeychainThread::context();
    QMetaObject::invokeMethod(
        context,
        [context, handoff = box.handoff, operation, service, key, value] {
            QKeychain::Job *job = nullptr;
            if (operation == Operation::read) {
                job = new QKeychain::ReadPasswordJob(service, context);
            } else if (operation == Operation::write) {
                auto *write = new QKeychain::WritePasswordJob(service, context);
                write->setTextData(value);
                job = write;
            } else {
                job = new QKeychain::DeletePasswordJob(service, context);
            }
            job->setAutoDelete(false);
            job->setInsecureFallback(false);
            job->setKey(key);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, handoff] {
                Outcome outcome { job->error(), job->errorString(), {} };
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
                    outcome.text = read->textData();
                job->deleteLater();
                OutcomeBox::deliver(handoff, outcome);
            });
            job->start();
        },
        Qt::QueuedConnection);
    co_await qCoro(&box, &OutcomeBox::arrived);
    co_return box.outcome;
}

} // namespace

KeychainProtectedStore::KeychainProtectedStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainProtectedStore::read(QString key)
{
    const Outcome outcome = co_await runJob(Operation::read, m_service, key, {});
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throw ProtectedStoreError(outcome.errorString);
    co_return outcome.text;
}

QCoro::Task<> KeychainProtectedStore::write(QString key, QString value)
{
    const Outcome outcome = co_await runJob(Operation::write, m_service, key, value);
    if (outcome.error != QKeychain::NoError)
        throw ProtectedStoreError(outcome.errorString);
}

QCoro::Task<> KeychainProtectedStore::remove(QString key)
{
    const Outcome outcome = co_await runJob(Operation::remove, m_service, key, {});
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        throw ProtectedStoreError(outcome.errorString);
}

void MemoryProtectedStore::check()
{
    ++m_operations;
    if (m_failAfter == 0)
        throw ProtectedStoreError(QStringLiteral("protected store unavailable"));
    if (m_failAfter > 0)
        --m_failAfter;
}

QCoro::Task<std::optional<QString>> MemoryProtectedStore::read(QString key)
{
    check();
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemoryProtectedStore::write(QString key, QString value)
{
    check();
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<> MemoryProtectedStore::remove(QString key)
{
    check();
    m_values.remove(key);
    co_return;
}

#include "protected_store.moc"
