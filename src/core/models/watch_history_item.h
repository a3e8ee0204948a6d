#pragma once

#include "core/utils/json_fwd.h"

#include <QString>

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

    bool operator==(const WatchHistoryItem &) const = default;
};
