#pragma once

#include "core/utils/json_fwd.h"

#include <QList>
#include <QString>

// Whether a download link or group is a dubbed version: the site's flag, its green colour hint,
// or a label that mentions dubbing.
bool resolveIsDubbed(const QString &color, bool isDubbed, const QString &subtitleType, const QString &version,
    const QString &subtitleLabel = {});

// Download links of a title: flat rows for a film, seasons of quality groups of episode links
// for a series. Texts are kept as the site sent them.

struct DownloadLink {
    QString quality;
    QString version;
    QString size;
    QString encoder;
    QString subtitleType;
    QString color = QStringLiteral("default");
    bool dubbed = false;
    QString url;

    bool isDubbed() const;
    // Every value through its text form; never fails.
    static DownloadLink fromJson(const Json &json);

    bool operator==(const DownloadLink &) const = default;
};

struct DownloadEpisodeLink {
    int episode = 0;
    QString title;
    QString url;

    bool operator==(const DownloadEpisodeLink &) const = default;
};

struct DownloadQualityGroup {
    QString quality;
    QString version;
    QString size;
    QString encoder;
    QString subtitleType;
    QString color = QStringLiteral("default");
    bool dubbed = false;
    int episodeCount = 0;
    QList<DownloadEpisodeLink> episodes;

    bool isDubbed() const;

    bool operator==(const DownloadQualityGroup &) const = default;
};

struct DownloadSeasonGroup {
    int season = 0;
    QList<DownloadQualityGroup> groups;

    // The value of "download_seasons"; its list and object shapes and its numbers are strict.
    static QList<DownloadSeasonGroup> listFromJson(const Json &value);

    bool operator==(const DownloadSeasonGroup &) const = default;
};
