#pragma once

#include <QList>
#include <QString>

#include <optional>

struct MediaItem;

// Facts of a title page beyond its card. The site spells many of them several ways; every
// field may be absent.
struct DetailExtraMeta {
    std::optional<QString> director;
    std::optional<QString> writer;
    std::optional<QString> producer;
    std::optional<QString> composer;
    std::optional<QString> editor;
    std::optional<QString> language;
    std::optional<QString> release;
    std::optional<QString> status;
    std::optional<QString> network;
    std::optional<QString> airDays;
    std::optional<QString> parentalGuide;
    std::optional<QString> criticsRate;
    std::optional<QString> rottenTomatoes;
    std::optional<QString> dubbingAgents;
    std::optional<qint64> part; // latest episode, greater than 0
    std::optional<qint64> season; // latest season, greater than 0
    std::optional<QString> seasonName;
    std::optional<QString> awards;

    // The four digits of a 19xx/20xx year inside the release text, else the whole text.
    std::optional<QString> releaseYear() const;
    std::optional<QString> seasonDisplay() const;

    static const DetailExtraMeta &empty();

    bool operator==(const DetailExtraMeta &) const = default;
};

// One label/value row of the more-information table. A clickable row opens the archive filtered
// by archiveKey.
struct DetailInfoRow {
    QString label;
    QString value;
    bool clickable = false;
    std::optional<QString> archiveKey;

    static QList<DetailInfoRow> buildMoreInfoRows(const MediaItem &item, const DetailExtraMeta &meta);
    // Appends a row unless the trimmed value is absent or empty.
    static void _appendRow(QList<DetailInfoRow> &rows, const QString &label,
        const std::optional<QString> &value, bool clickable = false,
        const std::optional<QString> &archiveKey = std::nullopt);

    bool operator==(const DetailInfoRow &) const = default;
};
