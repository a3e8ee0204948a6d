#pragma once

// The title page's rules that depend on data alone: vote figures, header geometry, people pills,
// the latest episode, download labels, the more-information table and archive titles.

#include "core/models/comment_item.h"
#include "core/models/media_detail.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace DetailRules
{

inline constexpr double wideFrom = 900;

struct VoteFigures {
    std::optional<qint64> likes;
    std::optional<qint64> dislikes;
    std::optional<qint64> satisfaction;
    qint64 count = 0;

    bool operator==(const VoteFigures &) const = default;
};

// From the last vote's answer when there is one, else from the vote count and satisfaction.
VoteFigures voteFigures(
    const std::optional<PostVoteResult> &last, qint64 voteCount, std::optional<int> satisfaction);

QSizeF posterSize(double width);
double headerHeight(double width, const MediaDetail &detail, bool hasSeasons);

// Names split at "," and "،", trimmed, empty ones dropped, at most four.
QStringList peopleNames(const QString &text);

// Season and episode for "play latest episode"; none when no season has an episode.
std::optional<std::pair<int, int>> latestEpisode(const DetailExtraMeta &meta, const QList<Season> &seasons);

QString subtitleLabel(const QString &subtitleType);
QString filmVersionLabel(const DownloadLink &link);
QString groupVersionLabel(const DownloadQualityGroup &group);
int episodeColumns(double availableWidth);

QList<DetailInfoRow> moreInfoTableRows(const MediaDetail &detail);
QString archiveTitle(const QString &kind, const QString &value);

} // namespace DetailRules
