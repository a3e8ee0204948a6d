#pragma once

// Title data as the site serves it: a film and a series with seasons, download rows of several
// qualities, comments with replies, votes, the watchlist, play answers with dubbed and original
// sources of several qualities and subtitle files, progress, the two history feeds and the
// playback settings. The tests and the demo site share it; every account route wants an
// Authorization header, as the site does.

#include "fake_site.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace TitleDataSite
{

using Json = FakeSite::Json;

inline constexpr int filmId = 201;
inline constexpr int seriesId = 202;

// The single-post answers; mediaBase is where the play answers' media live (origin + "/media").
Json film();
Json series();
Json playData(int postId, int season, int episode, const QString &mediaBase);

// The single-post answer of a further title, null for one the site does not know.
using TitlePages = std::function<Json(int postId)>;

// The file names of the film's and the series' download links, each once.
QStringList downloadFileNames();

// Installs every route above on the site, with state kept per site (votes, watchlist,
// progress, comments, playback settings). The titles of others are served, played and kept in
// the watchlist and progress like the film and the series. With a downloadBase the download
// links point there (downloadBase + "/" + a name of downloadFileNames), else at a host of
// their own that no site serves.
void install(
    FakeSite &site, const QString &mediaBase, TitlePages others = {}, const QString &downloadBase = {});

} // namespace TitleDataSite
