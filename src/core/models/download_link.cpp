/*
 * Reads a title's download links from JSON and decides which are dubbed versions. Film rows are
 * read leniently, while the tree of seasons, groups and episodes throws json::TypeError on a wrong
 * shape. Both kinds keep the site's own flag in dubbed, and isDubbed() combines it with colour and
 * labels through resolveIsDubbed(), so the stored flag alone is not the answer.
 */
#include "core/models/download_link.h"
#include "core/utils/json.h"

#include "core/config/app_texts.h"
#include "core/utils/ecma_regex.h"

#include <QRegularExpression>

#include <limits>

namespace
{

// "بدون دوبله", "undubbed", "non-dubbed" and the like name the original version.
bool negatesDub(QString lowered)
{
    static const QRegularExpression pattern = ecmaRegex(Texts::noDubPattern);
    // U+200C is the zero-width non-joiner of Persian spelling; as a space, a phrase joined by it
    // reads like one written with a space.
    lowered.replace(QChar(0x200C), u' ');
    return pattern.match(lowered).hasMatch();
}

bool mentionsDub(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // The negation has to be tested first: "undubbed" contains "dub" and would otherwise count as
    // dubbed.
    if (t.isEmpty() || negatesDub(t))
        return false;
    // The text is already lower case, so "Dubbed" and "DUB" both meet the Latin test.
    return t.contains(Texts::dubMarkerFull) || t.contains(Texts::dubMarkerShort)
        || t.contains(QLatin1String("dub"));
}

// A row's dubbed flag: any non-zero number counts, texts "1" and "true" in any case.
bool boolFromJson(const Json *v)
{
    if (!v)
        return false;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_number())
        return v->get<double>() != 0;
    const QString t = json::textForm(*v).toLower();
    return t == QLatin1String("1") || t == QLatin1String("true");
}

// A group's dubbed flag is narrower: the number 1 (not 2, not 1.0), true, or the text true.
bool groupDubbed(const Json *v)
{
    if (!v)
        return false;
    if (json::isExactlyTrue(*v))
        return true;
    const QString t = json::textForm(*v);
    return t == QLatin1String("1") || t.toLower() == QLatin1String("true");
}

// Called before any field of an element is read, so one malformed entry ends the whole read with
// an error naming its list, instead of yielding an entry of defaults.
Json strictObjectElement(const Json &e, std::string_view list)
{
    if (!e.is_object())
        throw json::TypeError(std::string(list), "list of objects", e.type_name());
    return e;
}

// The labels a film row and a series group share, each through its text form.
template <typename T> void readLabels(T &t, const Json &v)
{
    t.quality = json::text(v, "quality");
    t.version = json::text(v, "version");
    t.size = json::text(v, "size");
    t.encoder = json::text(v, "encoder");
    t.subtitleType = json::text(v, "subtitle_type");
    // The fallback "default" equals the structs' initial value and is not the "green" that marks a
    // dub.
    t.color = json::text(v, "color", QStringLiteral("default"));
}

} // namespace

bool resolveIsDubbed(const QString &color, bool isDubbed, const QString &subtitleType, const QString &version,
    const QString &subtitleLabel)
{
    // The flag settles it before any label is read, so a link flagged as dubbed stays so even when
    // its version says "undubbed".
    if (isDubbed)
        return true;
    if (color.trimmed().toLower() == QLatin1String("green"))
        return true;
    return mentionsDub(version) || mentionsDub(subtitleType) || mentionsDub(subtitleLabel);
}

bool DownloadLink::isDubbed() const
{
    return resolveIsDubbed(color, dubbed, subtitleType, version);
}

DownloadLink DownloadLink::fromJson(const Json &v)
{
    DownloadLink l;
    readLabels(l, v);
    l.dubbed = boolFromJson(json::present(v, "dubled"));
    l.url = json::text(v, "url");
    return l;
}

bool DownloadQualityGroup::isDubbed() const
{
    return resolveIsDubbed(color, dubbed, subtitleType, version);
}

QList<DownloadSeasonGroup> DownloadSeasonGroup::listFromJson(const Json &value)
{
    QList<DownloadSeasonGroup> seasons;
    // A null means no seasons; any other value that is no list, an object included, throws.
    if (value.is_null())
        return seasons;
    if (!value.is_array())
        throw json::TypeError("download_seasons", "list", value.type_name());
    for (const Json &s : value) {
        strictObjectElement(s, "download_seasons");
        DownloadSeasonGroup season;
        for (const Json &g : json::strictList(s, "groups")) {
            strictObjectElement(g, "groups");
            DownloadQualityGroup group;
            for (const Json &e : json::strictList(g, "episodes")) {
                strictObjectElement(e, "episodes");
                group.episodes.append(DownloadEpisodeLink {
                    .episode = json::strictInt32(e, "episode"),
                    .title = json::text(e, "title"),
                    .url = json::text(e, "url"),
                });
            }
            readLabels(group, g);
            group.dubbed = groupDubbed(json::present(g, "dubled"));
            // When no count is present the group counts the episodes just read, so this must
            // follow the loop that fills them: three links give 3.
            group.episodeCount = json::present(g, "episode_count") ? json::strictInt32(g, "episode_count")
                                                                   : int(group.episodes.size());
            season.groups.append(group);
        }
        season.season = json::strictInt32(s, "season");
        seasons.append(season);
    }
    return seasons;
}
