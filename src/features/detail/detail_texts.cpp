/*
 * Publishes the title page's wording as one map that QML reads by short key. The map is filled on
 * the first call and does not change afterwards, which is what the CONSTANT property promises to
 * bindings.
 */
#include "features/detail/detail_texts.h"

#include "core/config/app_texts.h"

QVariantMap DetailTexts::texts()
{
    using namespace Texts;
    // The keys are a contract with the views: the compiler does not check them, and QML reads an
    // unknown one as undefined, so rename a key together with its uses. Keys need not resemble the
    // constants, as with "director" and metaDirector. Each must be unique, since a map keeps one
    // value per key.
    static const QVariantMap map{
        {"loading", detailLoading}, {"retry", detailRetry},
        {"play", detailPlay}, {"trailer", detailTrailer}, {"episodes", detailEpisodes},
        {"bookmarked", detailBookmarked}, {"bookmark", detailBookmark},
        {"cast", detailCast}, {"related", detailRelated},
        {"playFilm", detailPlayFilm}, {"playLatest", detailPlayLatest}, {"download", detailDownload},
        {"playTrailer", detailPlayTrailer}, {"showEpisodes", detailShowEpisodes},
        {"limitedNote", detailLimitedNote}, {"stars", detailStars}, {"director", metaDirector},
        {"writer", metaWriter}, {"country", detailCountry},
        {"tabDownloads", tabDownloads}, {"tabRelated", tabRelated}, {"tabMoreInfo", tabMoreInfo},
        {"tabUserLists", tabUserLists}, {"tabComments", tabComments},
        {"downloadsEmpty", downloadsEmpty}, {"relatedEmpty", relatedEmpty}, {"userListsEmpty", userListsEmpty},
        {"moreInfoEmpty", moreInfoEmpty},
        {"seasonPrefix", seasonPrefix}, {"seasons", episodesSeasons}, {"countSuffix", episodesCountSuffix},
        {"readySuffix", episodesReadySuffix}, {"readyBadge", episodeReadyBadge}, {"notPlayed", episodeNotPlayed},
        {"cardMiddle", episodeCardMiddle}, {"episodePrefix", episodeTitlePrefix},
        {"downloadDirect", downloadDirect}, {"version", downloadVersion}, {"quality", downloadQuality},
        {"size", downloadSize}, {"encoder", downloadEncoder}, {"subtitle", downloadSubtitle},
        {"averageSize", downloadAverageSize}, {"episodeCount", downloadEpisodeCount},
        {"downloadAll", downloadAll}, {"copyAll", copyAll},
        {"castHeading", castHeading},
        {"sortNew", sortNewest}, {"sortOld", sortOldest}, {"sortHelpful", sortHelpful},
        {"commentHint", commentHint}, {"commentSend", commentSend}, {"commentsHeading", commentsHeading},
        {"sortLabel", commentsSortLabel}, {"commentsEmpty", commentsEmpty}, {"commentsMore", commentsMore},
        {"reply", commentReply},
    };
    // Returning by value is cheap because QVariantMap is implicitly shared; a caller that modifies
    // its copy detaches it and leaves this one intact.
    return map;
}
