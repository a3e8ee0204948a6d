#pragma once

#include "core/models/user_playset.h"

#include <QString>

#include <QCoro/QCoroTask>

// What the player screen reads from and reports to the site: the account's playback settings,
// the resume position and progress reports. The repository serves it in the app.
class PlayerBackend
{
public:
    virtual ~PlayerBackend() = default;
    virtual QCoro::Task<UserPlayset> playset() = 0;
    // Milliseconds; 0 when none.
    virtual QCoro::Task<qint64> resumePosition(QString postId, int season, int episode) = 0;
    virtual QCoro::Task<void> saveProgress(QString postId, int season, int episode, QString title, QString posterUrl,
                                           double durationMs, double positionMs) = 0;
};
