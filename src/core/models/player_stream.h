#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the play route hands out: the playable sources of one title or episode and the subtitle
// files the site offers for them. Positions are in milliseconds.

struct SubtitleTrack {
    QString lang;
    QString label;
    QString url;

    bool operator==(const SubtitleTrack &) const = default;
};

struct StreamSource {
    QString id;
    QString url;
    QString label;
    std::optional<int> qualityValue;
    bool dubbed = false;
    bool isDefault = false;
    QList<SubtitleTrack> subtitles;
    qint64 currentTime = 0;

    bool operator==(const StreamSource &) const = default;
};

struct PlayerStream {
    QString streamUrl;
    QString quality;
    QList<StreamSource> sources;
    QList<SubtitleTrack> subtitles;
    int season = 0;
    int episode = 0;
    QString title;
    QString posterUrl;

    // The source to open first: the first marked default, else the first; without sources one
    // made from the stream's own link.
    StreamSource defaultSource() const;

    bool operator==(const PlayerStream &) const = default;
};
