#pragma once

#include "core/utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WatchHistoryItem {
    QString postId;
    QString title;
    QString posterUrl;
    double progress = 0; // watched fraction
    int season = 0;
    int episode = 0;

    // "<id>:<season>:<episode>": one entry per title, season and episode.
    QString identity() const;

    // A record of the local history list; its poster is already resolved.
    static WatchHistoryItem fromJson(const Json &json);
    // The stored texts of the local history list as records; unreadable or empty ones are left
    // out (the next write forgets them).
    static QList<Json> storedRecords(const QStringList &texts);
    // Whether a stored record is of this title and, unless anyEpisode, this season and episode.
    static bool isStoredRecordOf(
        const Json &record, const QString &postId, int season, int episode, bool anyEpisode);

    bool operator==(const WatchHistoryItem &) const = default;
};
