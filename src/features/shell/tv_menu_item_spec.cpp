/*
 * Supplies the fixed list of side rail entries, built on the first call and shared by reference
 * afterwards.
 */
#include "features/shell/tv_menu_item_spec.h"

#include "core/config/app_texts.h"

const QList<TvMenuItemSpec> &TvMenuItemSpec::railEntries()
{
    // The order here is the order on the rail. TvShellState compares tab keys with "home" and
    // "artists" literally, so renaming either key must be matched there.
    static const QList<TvMenuItemSpec> entries = {
        { QStringLiteral("home"), Texts::railHome, QStringLiteral("assets/icons/ic_bottom_home.svg") },
        { QStringLiteral("categories"), Texts::railArchive,
            QStringLiteral("assets/icons/ic_bottom_archive.svg") },
        { QStringLiteral("artists"), Texts::railArtists,
            QStringLiteral("assets/icons/ic_artists_group.svg") },
        { QStringLiteral("history"), Texts::railHistory, QStringLiteral("assets/tv/ic_history.svg") },
        { QStringLiteral("favorites"), Texts::railLists, QStringLiteral("assets/icons/ic_panel_lists.svg") },
        { QStringLiteral("downloads"), Texts::railDownloads,
            QStringLiteral("assets/icons/ic_bottom_download.svg") },
    };
    return entries;
}
