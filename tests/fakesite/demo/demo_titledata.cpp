// Demo title data: a film and a series with seasons, downloads, comments, votes, watchlist,
// playback (media under /media, served by the player's demo routes), history and settings.
#include "demo_registry.h"

#include "titledata_site.h"

QV_DEMO_ROUTES(titledata)
{
    TitleDataSite::install(ctx.site, ctx.origin + QStringLiteral("/media"));
}
