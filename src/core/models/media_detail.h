#pragma once

#include "core/models/detail_extra_meta.h"
#include "core/models/download_link.h"
#include "core/models/media_item.h"
#include "core/utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CastMember {
    QString name;
    QString character;
    QString imageUrl;
    QString termId;

    bool operator==(const CastMember &) const = default;
};

// A users' list that holds the title; posters are taken as sent.
struct RelatedListPreview {
    QString id;
    QString title;
    QString authorName;
    QString date;
    QStringList posters;
    QStringList postIds; // never empty texts, never "0"

    static RelatedListPreview fromJson(const Json &json);

    bool operator==(const RelatedListPreview &) const = default;
};

struct Episode {
    int number = 0;
    QString title;
    bool watched = false;
    double progress = 0.0;

    bool operator==(const Episode &) const = default;
};

struct Season {
    int season = 0;
    QList<Episode> episodes; // ascending, numbers unique and above 0

    bool operator==(const Season &) const = default;
};

// Everything a title page shows except seasons and comments, from one single-post answer.
struct MediaDetail {
    MediaItem item;
    DetailExtraMeta extraMeta;
    bool canDownload = false;
    QList<DownloadLink> downloadRows;
    QList<DownloadSeasonGroup> downloadSeasons;
    QList<CastMember> actors;
    QList<MediaItem> related;
    QList<RelatedListPreview> relatedLists;
    int voteCount = 0;
    bool inWatchlist = false;
    QString trailerUrl;
    QString trailerFileUrl;
    QString logoUrl;

    QList<DetailInfoRow> moreInfoRows() const;
    // The file link when there is one, else the page link; trimmed.
    QString trailerPlayUrl() const;
    bool hasTrailer() const;
    // True for video-site pages and links that are not a playable media file.
    bool trailerNeedsBrowser() const;

    // What a title page shows when only the card could be had.
    static MediaDetail fromCard(const MediaItem &item);

    bool operator==(const MediaDetail &) const = default;
};
