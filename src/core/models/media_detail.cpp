/*
 * Answers how a title's trailer can be played and builds detail values from simpler inputs.
 * trailerPlayUrl() chooses the address, and both hasTrailer() and trailerNeedsBrowser() work from
 * that choice, so they agree on which trailer is meant.
 */
#include "core/models/media_detail.h"
#include "core/utils/json.h"

#include "core/api/media_url_resolver.h"

#include <QUrl>

QList<DetailInfoRow> MediaDetail::moreInfoRows() const
{
    return DetailInfoRow::buildMoreInfoRows(item, extraMeta);
}

QString MediaDetail::trailerPlayUrl() const
{
    const QString file = trailerFileUrl.trimmed();
    return file.isEmpty() ? trailerUrl.trimmed() : file;
}

bool MediaDetail::hasTrailer() const
{
    return !trailerPlayUrl().isEmpty();
}

bool MediaDetail::trailerNeedsBrowser() const
{
    const QUrl url(trailerPlayUrl());
    // An address with no host, such as an empty trailer or a relative path, asks for no browser.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString host = url.host().toLower();
    static const char *const kVideoSites[] = { "youtube.com", "youtu.be", "aparat.com", "vimeo.com" };
    for (const char *site : kVideoSites) {
        if (host.contains(QLatin1String(site)))
            return true;
    }
    // path() leaves out the query, so "/t.mp4?x=1" still ends in ".mp4".
    const QString path = url.path().toLower();
    static const char *const kPlayable[] = { ".mp4", ".mkv", ".webm", ".m3u8", ".mov", ".avi", ".ts" };
    for (const char *ext : kPlayable) {
        if (path.endsWith(QLatin1String(ext)))
            return false;
    }
    return true;
}

MediaDetail MediaDetail::fromCard(const MediaItem &item)
{
    MediaDetail d;
    d.item = item;
    return d;
}

RelatedListPreview RelatedListPreview::fromJson(const Json &v)
{
    RelatedListPreview p;
    for (const Json &id : json::strictList(v, "post_ids")) {
        const QString t = json::textForm(id);
        // Empty and "0" ids are dropped, while posters keeps one entry per element, so the two
        // lists need not line up by index.
        if (!t.isEmpty() && t != QLatin1String("0"))
            p.postIds.append(t);
    }
    p.id = json::text(v, "id");
    p.title = json::text(v, "title");
    p.authorName = json::text(v, "author_name");
    p.date = json::text(v, "date");
    for (const Json &poster : json::strictList(v, "posters"))
        p.posters.append(MediaUrlResolver::resolve(json::textForm(poster)));
    return p;
}
