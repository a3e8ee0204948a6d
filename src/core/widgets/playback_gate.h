#pragma once

#include "core/models/player_stream.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QObject;
class QQmlEngine;
class ZelvanaRepository;

// The one way a title or an episode reaches the player: asks the site for a playable stream and
// tells the user itself why there is none. It never fails with an error. `caller` is the view
// (or its state) that asked; the gate gives none once it has gone.
class PlaybackGate
{
public:
    virtual ~PlaybackGate() = default;

    virtual QCoro::Task<std::optional<PlayerStream>> requestPlayback(
        QPointer<QObject> caller, QString postId, int season = 0, int episode = 0, bool showProgress = false)
        = 0;

    // Start-up installs the gate of the run on the engine; it outlives the engine. States find it
    // through the object that created them, like the repository. of() throws when none was installed.
    static void install(QQmlEngine *engine, PlaybackGate *gate);
    static PlaybackGate &of(const QObject *inViewTree);
    static PlaybackGate &of(QQmlEngine *engine);
};

// Asks the repository for the link and shows a refusal as a notice; no sign-in or purchase route.
class RepositoryPlaybackGate final : public PlaybackGate
{
public:
    explicit RepositoryPlaybackGate(ZelvanaRepository *repository);

    QCoro::Task<std::optional<PlayerStream>> requestPlayback(
        QPointer<QObject> caller, QString postId, int season, int episode, bool showProgress) override;

private:
    QPointer<ZelvanaRepository> m_repository;
};
