/*
 * Reads the local watch history and matches its records to titles. storedRecords() parses the
 * stored texts; fromJson() and isStoredRecordOf() each work on one parsed record.
 */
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
        // Above 1 the value is taken as a percentage, so 45 becomes 0.45. A value of 1 or less is
        // kept as a fraction, so 1 means fully watched.
        const double p = json::strictNumber(v, "progress_percent");
        h.progress = p > 1 ? p / 100 : p;
    } else {
        h.progress = json::strictNumber(v, "progress");
    }
    h.postId = json::text(json::firstPresent(v, { "post_id", "postID", "id" }));
    h.title = json::strictString(v, "title");
    // A thumbnail that is present wins over posterUrl.
    h.posterUrl
        = MediaUrlResolver::webImage(json::present(v, "thumbnail") ? json::strictString(v, "thumbnail")
                                                                   : json::strictString(v, "posterUrl"));
    h.season = json::strictInt32(v, "season");
    h.episode = json::strictInt32(v, "episode");
    return h;
}

QList<Json> WatchHistoryItem::storedRecords(const QStringList &texts)
{
    QList<Json> records;
    for (const QString &text : texts) {
        const std::optional<Json> v = json::parse(text.toUtf8());
        if (v && v->is_object() && !v->empty())
            records.append(*v);
    }
    return records;
}

bool WatchHistoryItem::isStoredRecordOf(
    const Json &record, const QString &postId, int season, int episode, bool anyEpisode)
{
    if (!record.is_object() || json::text(record, "post_id") != postId)
        return false;
    if (anyEpisode)
        return true;
    // Season and episode must both be stored as JSON numbers: a season kept as the text "3" does
    // not match 3.
    const Json *s = json::find(record, "season");
    const Json *e = json::find(record, "episode");
    return s && e && s->is_number() && e->is_number() && *s == Json(season) && *e == Json(episode);
}
