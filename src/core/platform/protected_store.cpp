#include "core/platform/protected_store.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

#include <memory>

namespace {

struct JobDeleter
{
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template<typename JobT>
std::unique_ptr<JobT, JobDeleter> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<JobT, JobDeleter> job(new JobT(service));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<> run(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainProtectedStore::KeychainProtectedStore(QString service) : m_service(std::move(service)) { }

QCoro::Task<std::optional<QString>> KeychainProtectedStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw ProtectedStoreError(job->errorString());
    co_return job->textData();
}

QCoro::Task<> KeychainProtectedStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        throw ProtectedStoreError(job->errorString());
}

QCoro::Task<> KeychainProtectedStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw ProtectedStoreError(job->errorString());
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
