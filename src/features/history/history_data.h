#pragma once

#include "core/models/media_item.h"
#include "core/models/player_stream.h"
#include "core/models/watch_history_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QObject;

// What the history and watchlist pages need: the two lists, the removal, the playback gate and
// the player page (pushed over the shell; the task ends when that page has closed).
class HistoryData
{
public:
    virtual ~HistoryData() = default;
    virtual QCoro::Task<QList<WatchHistoryItem>> watchHistory() = 0;
    virtual QCoro::Task<bool> deleteWatchHistoryItem(QString postId, bool all, int season, int episode) = 0;
    virtual QCoro::Task<QList<MediaItem>> watchlistItems() = 0;
    virtual QCoro::Task<std::optional<PlayerStream>> requestPlayback(
        QPointer<QObject> caller, QString postId, int season, int episode)
        = 0;
    virtual QCoro::Task<> playAndWait(PlayerStream stream, QString postId) = 0;
    // The title page of postId (over the shell when onRoot); the task ends when it has closed.
    virtual QCoro::Task<> showTitleAndWait(QString postId, bool onRoot) = 0;

    // The repository, the playback gate and the navigator of the view tree of inViewTree.
    static std::shared_ptr<HistoryData> forView(const QObject *inViewTree);
};
