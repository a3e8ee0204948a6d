#pragma once

#include "core/models/player_stream.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The side panels of the player, one open at a time.
enum class PlayerPanel {
    none,
    subtitle,
    subtitleAppearance,
    subtitlePosition,
    speed,
    quality,
    audio,
    volume
};

// "_Panel." followed by the member name.
QString playerPanelName(PlayerPanel panel);

// Where a panel sits inside the overlay (the screen less its 12 px margins).
struct PanelPlacement {
    enum Corner { topCenter, bottomCenter, topLeft, bottomRight };
    Corner corner = bottomRight;
    double width = 416;
    double maxHeight = 560;
    bool operator==(const PanelPlacement &) const = default;
};
PanelPlacement placePanel(PlayerPanel panel, double overlayWidth);

// A panel row before it becomes a view: label, selected, and what choosing it does.
struct SpeedRow {
    double value;
    QString label;
    bool selected;
};
QList<SpeedRow> speedRows(double rate);
// The speed badge: two decimals and "x".
QString speedBadge(double rate);

// The sources the quality panel offers for the current source (none before the first open).
QList<StreamSource> qualitySources(const PlayerStream &stream, const std::optional<StreamSource> &current);
// The same title in the other language, preferring the current label, then a default source.
std::optional<StreamSource> alternateLanguage(
    const PlayerStream &stream, const std::optional<StreamSource> &current);

// The default subtitle height from the account's spacing, in percent of the picture.
double defaultSubtitleLift(int spacingSubtitle);
// libmpv's "sub-pos" for a height above the bottom.
QString subPosForLift(double lift);

// What the subtitle menu lists below its tools, and which row is selected.
struct SubtitleMenuInput {
    QList<SubtitleTrack> offered; // the site's and the local ones for the current source
    QList<SubtitleTrack> local; // the imported files, in the order they were added
    QVariantList embedded; // the file's own subtitle tracks
    std::optional<QString> externalUrl;
    std::optional<QString> embeddedId;
    bool off = false;
    bool busy = false;
};
struct SubtitleMenuRow {
    enum Kind { server, embedded, local };
    Kind kind;
    QString label;
    bool selected;
    QString key; // the link of an external track, the id of an embedded one
};
struct SubtitleMenu {
    bool offSelected = false;
    // Neither the site nor the file has subtitles.
    bool noSubtitles = false;
    QList<SubtitleMenuRow> rows; // server, then embedded, then local
};
SubtitleMenu subtitleMenu(const SubtitleMenuInput &in);
