#include "core/models/watch_history_item.h"
#include "core/utils/json.h"

#include "core/api/media_url_resolver.h"

QString WatchHistoryItem::identity() const
{
    return QStringLiteral("%1:%2:%3").arg(postId).arg(season).arg(episode);
}

WatchHistoryItem WatchHistoryItem::fromJson(const Json &v)
{
    WatchHistoryItem h;
    if (json::present(v, "progress_percent")) {
        const double p = json::strictNumber(v, "progress_percent");
        h.progress = p > 1 ? p / 100 : p;
    } else {
        h.progress = json::strictNumber(v, "progress");
    }
    h.postId = json::text(json::firstPresent(v, { "post_id", "postID", "id" }));
    h.title = json::strictString(v, "title");
    h.posterUrl
        = MediaUrlResolver::webImage(json::present(v, "thumbnail") ? json::strictString(v, "thumbnail")
                                                                   : json::strictString(v, "posterUrl"));
    h.season = json::strictInt32(v, "season");
    h.episode = json::strictInt32(v, "episode");
    return h;
}
