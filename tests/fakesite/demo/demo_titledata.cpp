// Demo title data: a film and a series with seasons, downloads, comments, votes, watchlist,
// playback (media under /media, served by the player's demo routes), history and settings; every
// other title of the catalogue has a plain page of its own, served and played the same way.
#include "demo_catalogue.h"
#include "demo_registry.h"

#include "titledata_site.h"

QV_DEMO_ROUTES(titledata)
{
    TitleDataSite::install(ctx.site, ctx.origin + QStringLiteral("/media"), DemoCatalogue::titlePage);
}
