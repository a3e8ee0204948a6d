/*
 * Declares the player backend that forwards to a repository it does not own.
 */
#pragma once

#include "features/player/player_backend.h"

#include <QPointer>

class ZelvanaRepository;

// The player's reads and reports through the app's one repository.
class RepositoryPlayerBackend final : public PlayerBackend
{
public:
    explicit RepositoryPlayerBackend(ZelvanaRepository *repository);

    QCoro::Task<UserPlayset> playset() override;
    QCoro::Task<qint64> resumePosition(QString postId, int season, int episode) override;
    QCoro::Task<void> saveProgress(QString postId, int season, int episode, QString title, QString posterUrl,
        double durationMs, double positionMs) override;
    // Null once the repository has been destroyed, so callers must check.
    PreferencesStore *preferences() override;

private:
    // Turns null by itself when the repository is destroyed; each method tests it before use.
    QPointer<ZelvanaRepository> m_repository;
};
