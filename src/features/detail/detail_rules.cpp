/*
 * Works out what the title page shows from its data: vote numbers, sizes, labels and table rows.
 * The functions keep no results between calls, so they can be used in any order. Missing input is
 * mostly carried as an empty optional or blank text, and each rule picks its own fallback for it.
 */
#include "features/detail/detail_rules.h"

#include "core/config/app_texts.h"
#include "core/models/download_link.h"

#include <QRegularExpression>

#include <algorithm>

namespace DetailRules
{

namespace
{
bool blank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}
} // namespace

VoteFigures voteFigures(
    const std::optional<PostVoteResult> &last, qint64 voteCount, std::optional<int> satisfaction)
{
    VoteFigures f;
    // The last answer wins outright: the count and satisfaction passed in are ignored, so figures
    // from two sources are not mixed.
    if (last) {
        f.likes = last->likes;
        f.dislikes = last->dislikes;
        f.satisfaction = last->percent;
        f.count = last->total;
        return f;
    }
    // Without a satisfaction value only the count is set; likes and dislikes stay empty, which
    // keeps unknown apart from zero.
    f.count = voteCount;
    if (satisfaction) {
        f.satisfaction = *satisfaction;
        // count × percent ÷ 100, halves away from zero
        const qint64 product = voteCount * *satisfaction;
        // Adding 50 before the integer division rounds to the nearest whole: 7 votes at 50 percent
        // give 350, then 400 / 100 = 4 likes. The sign is taken off first because integer division
        // truncates toward zero.
        const qint64 magnitude = (std::abs(product) + 50) / 100;
        f.likes = product < 0 ? -magnitude : magnitude;
        // Taken as the remainder rather than rounded separately, so both figures add up to the
        // count: 7 - 4 = 3.
        f.dislikes = voteCount - *f.likes;
    }
    return f;
}

QSizeF posterSize(double width)
{
    // The limits take hold below a width of about 909 and above about 1364. Between them the
    // poster scales: 1000 gives 242 by 360.58.
    const double w = std::clamp(0.242 * width, 220.0, 330.0);
    return { w, 1.49 * w };
}

double headerHeight(double width, const MediaDetail &detail, bool hasSeasons)
{
    if (width < 1050)
        return 800;
    if (!hasSeasons)
        return 670;
    // Counts which of director, writer and country have text. The base height already covers one
    // of them and each further one adds 35, so all three give 624 + 70 = 694, or 659 with a blank
    // plot. The max keeps a count of zero from shrinking the base.
    const int n = int(!blank(detail.extraMeta.director)) + int(!blank(detail.extraMeta.writer))
        + int(!blank(detail.item.country));
    double h = 624 + 35 * std::max(0, n - 1);
    if (blank(detail.item.plot))
        h -= 35;
    return h;
}

QStringList peopleNames(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,،]"));
    QStringList names;
    for (const QString &part : text.split(separators)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
        // Tested after the append, and blank parts add nothing, so "a,,b,c,d,e" yields a, b, c and
        // d.
        if (names.size() == 4)
            break;
    }
    return names;
}

std::optional<std::pair<int, int>> latestEpisode(const DetailExtraMeta &meta, const QList<Season> &seasons)
{
    // The meta's pair counts only when both numbers are present and at least 1; otherwise the
    // season list decides.
    if (meta.season && meta.part && *meta.season >= 1 && *meta.part >= 1)
        return std::pair { int(*meta.season), int(*meta.part) };
    const Season *best = nullptr;
    for (const Season &s : seasons) {
        // Seasons without episodes are passed over, so an empty season 3 gives way to a filled
        // season 2. The strict comparison keeps the earlier of two entries with the same number.
        if (!s.episodes.isEmpty() && (!best || s.season > best->season))
            best = &s;
    }
    if (!best)
        return std::nullopt;
    // The chosen season has at least one episode, so the result can be dereferenced. Episodes need
    // not be sorted.
    const auto top = std::max_element(best->episodes.begin(), best->episodes.end(),
        [](const Episode &a, const Episode &b) { return a.number < b.number; });
    return std::pair { best->season, top->number };
}

QString subtitleLabel(const QString &subtitleType)
{
    const QString t = subtitleType.trimmed().toLower();
    if (t.isEmpty())
        return {};
    // The order of the tests matters: text that mentions both "hard" and "soft" gets the hard
    // label.
    if (t.contains(QLatin1String("hard")) || t.contains(Texts::hardSubtitleMarker))
        return Texts::subtitleHard;
    if (t.contains(QLatin1String("soft")) || t.contains(QStringLiteral("سافت")))
        return Texts::subtitleSoft;
    if (t.contains(QLatin1String("no_sub")) || t.contains(QLatin1String("nosub")))
        return Texts::subtitleNone;
    // Unrecognised text goes back as it came, not in the trimmed, lower-case form used for
    // matching.
    return subtitleType;
}

QString filmVersionLabel(const DownloadLink &link)
{
    if (!link.version.trimmed().isEmpty())
        return link.version;
    return resolveIsDubbed(link.color, link.dubbed, link.subtitleType, link.version) ? Texts::versionDubbed
                                                                                     : Texts::versionOriginal;
}

QString groupVersionLabel(const DownloadQualityGroup &group)
{
    if (!group.version.trimmed().isEmpty())
        return group.version;
    // The encoder decides only when the version is blank, and lower-casing makes the match ignore
    // case.
    return group.encoder.toLower().contains(QLatin1String("quorvanta")) ? Texts::versionOwnEncode
                                                                        : Texts::versionOriginal;
}

int episodeColumns(double availableWidth)
{
    return availableWidth >= 850 ? 4 : 2;
}

QList<DetailInfoRow> moreInfoTableRows(const MediaDetail &detail)
{
    const QList<DetailInfoRow> built = detail.moreInfoRows();
    const QStringList later
        = { Texts::infoRowCriticsRate, Texts::infoRowRottenTomatoes, Texts::infoRowDubbing };
    QList<DetailInfoRow> rows;
    for (const DetailInfoRow &row : built) {
        // First pass: rows for the year and language are dropped here because they are built again
        // below as links, and the rows in later are held back for the end.
        if (row.label != Texts::infoRowReleaseYear && row.label != Texts::infoRowLanguage
            && !later.contains(row.label))
            rows << row;
    }
    const MediaItem &item = detail.item;
    const auto link = [&rows](const QString &label, const std::optional<QString> &value, const char *kind) {
        DetailInfoRow::_appendRow(rows, label, value, true, QString::fromLatin1(kind));
    };
    link(Texts::infoRowCountry, item.country, "country");
    std::optional<QString> year = detail.extraMeta.releaseYear();
    // The item's own year stands in only when the extra meta has none.
    if (!year && item.year)
        year = QString::number(*item.year);
    link(Texts::infoRowReleaseYear, year, "release");
    if (!item.genres.isEmpty())
        link(Texts::infoRowGenre, item.genres.join(Texts::infoListSeparator), "genre");
    link(Texts::infoRowLanguage, detail.extraMeta.language, "language");
    // One decimal is always shown, so a rating of 8 reads 8.0.
    if (item.imdbRating)
        DetailInfoRow::_appendRow(rows, Texts::infoRowImdb, QString::number(*item.imdbRating, 'f', 1));
    DetailInfoRow::_appendRow(rows, Texts::infoRowVotes, item.imdbVotes);
    if (!detail.actors.isEmpty()) {
        QStringList names;
        for (qsizetype i = 0; i < std::min<qsizetype>(3, detail.actors.size()); ++i)
            names << detail.actors.at(i).name;
        DetailInfoRow::_appendRow(rows, Texts::infoRowStars, names.join(Texts::infoListSeparator));
    }
    // Looping over the labels outside makes these rows follow the order of later, not of built. A
    // label with no built row adds nothing.
    for (const QString &label : later) {
        for (const DetailInfoRow &row : built) {
            if (row.label == label)
                rows << row;
        }
    }
    return rows;
}

QString archiveTitle(const QString &kind, const QString &value)
{
    // Stays in place for a kind that matches none of the cases; the comparison is case-sensitive.
    // The kinds include the four that moreInfoTableRows gives its links.
    QString label = Texts::archiveKindOther;
    if (kind == QLatin1String("director"))
        label = Texts::archiveKindDirector;
    else if (kind == QLatin1String("writer"))
        label = Texts::archiveKindWriter;
    else if (kind == QLatin1String("country"))
        label = Texts::infoRowCountry;
    else if (kind == QLatin1String("release"))
        label = Texts::infoRowReleaseYear;
    else if (kind == QLatin1String("language"))
        label = Texts::infoRowLanguage;
    else if (kind == QLatin1String("genre"))
        label = Texts::infoRowGenre;
    return Texts::archiveTitlePrefix + label + Texts::archiveTitleSeparator + value;
}

} // namespace DetailRules
