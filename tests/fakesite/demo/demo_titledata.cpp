// Demo title data: a film and a series with seasons, downloads, comments, votes, watchlist,
// playback (media under /media, served by the player's demo routes), history and settings; every
// other title of the catalogue has a plain page of its own, served and played the same way.
// The film's and the series' download links are served under /downloads, each by the demo clip
// of its quality, so that the built-in download manager really fetches, pauses and resumes them.
#include "demo_catalogue.h"
#include "demo_registry.h"

#include "titledata_site.h"

#include <QFile>

namespace
{

QString clipFor(const QString &name)
{
    if (name.contains(QLatin1String("dub")))
        return QStringLiteral("demo-dub-720.mp4");
    if (name.contains(QLatin1String("1080p")))
        return QStringLiteral("demo-1080.mp4");
    if (name.contains(QLatin1String("720p")))
        return QStringLiteral("demo-720.mp4");
    return QStringLiteral("demo-480.mp4");
}

} // namespace

QV_DEMO_ROUTES(titledata)
{
    TitleDataSite::install(ctx.site, ctx.origin + QStringLiteral("/media"), DemoCatalogue::titlePage,
        ctx.origin + QStringLiteral("/downloads"));
    for (const QString &name : TitleDataSite::downloadFileNames()) {
        const QString path = ctx.dataDir + QStringLiteral("/") + clipFor(name);
        ctx.site.handle("GET", QStringLiteral("/downloads/") + name, [path](const FakeSite::Request &r) {
            // The clips are made in the background on a first start.
            if (!QFile::exists(path))
                return FakeSite::Response::raw("file still being made", "text/plain", 503)
                    .withHeader("Retry-After", "2");
            return FakeSite::Response::fileWithRanges(r, path, "video/mp4");
        });
    }
}
