/*
 * Implements the player's backend by passing each call on to the repository, which it watches
 * through a QPointer and does not own. When the repository is gone, the two reads throw, saving
 * quietly does nothing and preferences() gives null. The two factories at the end build such a
 * backend from a repository or from an object in the view tree.
 */
#include "features/player/repository_player_backend.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"

#include <stdexcept>

RepositoryPlayerBackend::RepositoryPlayerBackend(ZelvanaRepository *repository)
    : m_repository(repository)
{
}

QCoro::Task<UserPlayset> RepositoryPlayerBackend::playset()
{
    // Inside a coroutine the exception does not leave the call itself; it is stored in the task
    // and rethrown where the caller awaits it.
    if (!m_repository)
        throw std::runtime_error("no repository");
    co_return co_await m_repository->playset();
}

QCoro::Task<qint64> RepositoryPlayerBackend::resumePosition(QString postId, int season, int episode)
{
    if (!m_repository)
        throw std::runtime_error("no repository");
    co_return co_await m_repository->resumePosition(postId, season, episode);
}

QCoro::Task<void> RepositoryPlayerBackend::saveProgress(QString postId, int season, int episode,
    QString title, QString posterUrl, double durationMs, double positionMs)
{
    // Unlike the reads, a report with no repository ends normally, so a player closing late gets
    // no error.
    if (!m_repository)
        co_return;
    // The order changes here: this method takes duration before position, the repository position
    // before duration. Both are doubles, so the compiler would not notice a swap.
    co_await m_repository->saveProgress(postId, season, episode, positionMs, durationMs, title, posterUrl);
}

PreferencesStore *RepositoryPlayerBackend::preferences()
{
    // The pointer leads into the repository, so it must not be kept beyond the repository's life.
    return m_repository ? &m_repository->preferences() : nullptr;
}

std::shared_ptr<PlayerBackend> PlayerBackend::over(ZelvanaRepository &repository)
{
    // The shared pointer owns only the backend; the repository's lifetime stays with its owner.
    return std::make_shared<RepositoryPlayerBackend>(&repository);
}

std::shared_ptr<PlayerBackend> PlayerBackend::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
