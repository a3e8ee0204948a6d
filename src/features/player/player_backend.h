#pragma once

#include "core/models/user_playset.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class PreferencesStore;
class QObject;
class ZelvanaRepository;

// What the player screen reads from and reports to the site, and the preferences it keeps: the
// account's playback settings, the resume position, progress reports, the subtitle lift and
// appearance. The repository serves it in the app.
class PlayerBackend
{
public:
    virtual ~PlayerBackend() = default;
    virtual QCoro::Task<UserPlayset> playset() = 0;
    // Milliseconds; 0 when none.
    virtual QCoro::Task<qint64> resumePosition(QString postId, int season, int episode) = 0;
    virtual QCoro::Task<void> saveProgress(QString postId, int season, int episode, QString title,
        QString posterUrl, double durationMs, double positionMs)
        = 0;
    // The store of the two player preferences; may be null.
    virtual PreferencesStore *preferences() = 0;

    static std::shared_ptr<PlayerBackend> over(ZelvanaRepository &repository);
    // The repository above inViewTree; throws RepositoryProvider::Missing when there is none.
    static std::shared_ptr<PlayerBackend> forView(const QObject *inViewTree);
};
