/*
 * Turns the site's JSON answers into the app's own values, from a title's page and its seasons to
 * playback, comments, votes and watch history. The functions here keep nothing between calls: each
 * reads its arguments and returns a result or throws. For a page, fromSingleDetail reads the lists
 * and downloads first and then has fromSingle build the card. For playback, playStreamFromAnswer
 * checks the answer, lets fromPlayResponse choose among the sources found, and turns refusals into
 * exceptions through playFailureFromJson. A json::TypeError goes up to the caller, except in
 * historyFeedFromJson, where it costs a single entry.
 */
#include "core/api/mappers/zelvana_mappers.h"

#include "core/api/media_url_resolver.h"
#include "core/config/app_texts.h"
#include "core/utils/html_entities.h"
#include "core/utils/media_title.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace ZelvanaMappers
{

namespace
{

// Whole number of a vote count: a number cut toward zero, else its text parsed; 0 otherwise.
qint64 voteInt(const Json &v)
{
    return json::wholeNumber(v).value_or(0);
}

// Two counts together; a sum past qint64 has no value and counts as 0.
qint64 voteSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The builtin returns true on overflow, so sum is used only when it is exact.
    return __builtin_add_overflow(a, b, &sum) ? 0 : sum;
}

// Text form of a key, absent when the key is missing or null.
std::optional<QString> textOrAbsent(const Json &v, std::string_view key)
{
    const Json *m = json::present(v, key);
    return m ? std::optional<QString>(json::textForm(*m)) : std::nullopt;
}

// Absent under the same condition as textOrAbsent, but a present value goes through strictString
// instead of textForm.
std::optional<QString> strictStringOrAbsent(const Json &v, std::string_view key)
{
    return json::present(v, key) ? std::optional<QString>(json::strictString(v, key)) : std::nullopt;
}

// Hands an object back unchanged and throws json::TypeError, naming the list, for any other
// element. Callers use it where one bad element must fail the whole mapping instead of being
// skipped. The result refers to the argument, so the element has to outlive it.
const Json &strictElement(const Json &e, std::string_view list)
{
    if (!e.is_object())
        throw json::TypeError(std::string(list), "list of objects", e.type_name());
    return e;
}

using json::strictInt32;

// A text that reads as a whole number in int range.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // toInt clears ok for empty, mixed or too large text: " 1080 " gives 1080, while "1080p" and
    // "3000000000" give nothing.
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- single-post payload

MediaItem fromSingle(const Json &v)
{
    MediaItem m;
    m.id = _postId(v);
    // fa_name is read only when fa_title is missing or null; an fa_title that is present decides,
    // whatever its text.
    const std::optional<QString> faText
        = textOrAbsent(v, "fa_title") ? textOrAbsent(v, "fa_title") : textOrAbsent(v, "fa_name");
    const QString title = json::strictString(v, "title");
    m.title = MediaTitle::preferEnglish(textOrAbsent(v, "en_title"), faText, title);
    // An empty faText counts as none here, so titleFa can still come from the plain title. When
    // neither branch applies, titleFa keeps the value MediaItem starts with.
    if (faText && !faText->isEmpty())
        m.titleFa = faText;
    else if (MediaTitle::hasPersian(title))
        m.titleFa = title;
    const CardVersions versions = _cardVersions(v);
    m.dubbed = versions.dubbed;
    m.hasSubtitledVersion = versions.subtitled;
    m.year = _parseYear(json::present(v, "release_year"));
    m.imdbRating = _parseRating(json::present(v, "imdb_rate"));
    m.badge = strictStringOrAbsent(v, "quality_badge");
    m.season = textOrAbsent(v, "latest_episode");
    m.posterUrl = MediaUrlResolver::resolve(textOrAbsent(v, "thumbnail"));
    m.backdropUrl = MediaUrlResolver::resolve(textOrAbsent(v, "wallpaper"));
    m.genres.clear();
    for (const Json &g : json::strictList(v, "genres"))
        m.genres.append(json::textForm(g));
    // Only the exact lower-case text "series" makes a series; any other text becomes a movie.
    m.kind = json::strictString(v, "postType") == QLatin1String("series") ? QStringLiteral("series")
                                                                          : QStringLiteral("movie");
    m.duration = strictStringOrAbsent(v, "duration");
    m.plot = _decodeOrNull(_pickString(v, { "storyline_fa", "storyline" }));
    m.imdbVotes = textOrAbsent(v, "imdb_votes");
    // Without a value the field keeps its initial state, so an unrated title is not given a number
    // here.
    if (json::present(v, "satisfaction"))
        m.satisfaction = strictInt32(v, "satisfaction");
    const Json countries = json::strictList(v, "countries");
    // front() on an empty array is undefined, hence the check. Only the first country is kept.
    if (!countries.empty())
        m.country = json::textForm(countries.front());
    m.logoUrl = _logoOrNull(v);
    return m;
}

CastMember castFromJson(const Json &v)
{
    CastMember c;
    c.name = json::strictString(v, "name");
    c.character = json::text(json::firstPresent(v, { "character", "role" }));
    c.imageUrl = _castImageUrl(v);
    c.termId = json::text(v, "term_id");
    return c;
}

// Looks for the photo under several key names and passes it to resolveCastImage, which also
// unwraps a proxy link: one whose query carries src=/wp-content/a.jpg becomes the site origin
// followed by that path. Without a photo the result is a null text.
QString _castImageUrl(const Json &v)
{
    const std::optional<QString> photo
        = _pickString(v, { "profile", "photo", "image", "thumbnail", "poster", "avatar", "img" });
    return photo ? MediaUrlResolver::resolveCastImage(photo) : QString();
}

// Keeps absent apart from empty: no text stays absent, and an existing one, even empty, stays a
// text.
std::optional<QString> _decodeOrNull(const std::optional<QString> &text)
{
    return text ? std::optional<QString>(decodeHtmlEntities(*text)) : std::nullopt;
}

// The download rows and season groups have to be mapped before the card, because the dubbed and
// subtitled flags passed to it are derived from them. An element that is no object throws in
// actors, related and related_lists, but is skipped in download_rows.
MediaDetail fromSingleDetail(const Json &v)
{
    MediaDetail d;
    for (const Json &a : json::strictList(v, "actors"))
        d.actors.append(castFromJson(strictElement(a, "actors")));
    for (const Json &r : json::strictList(v, "related")) {
        MediaItem card = fromQueryItem(strictElement(r, "related"));
        // A related entry that maps to an empty id is left out without an error.
        if (!card.id.isEmpty())
            d.related.append(std::move(card));
    }
    for (const Json &l : json::strictList(v, "related_lists"))
        d.relatedLists.append(RelatedListPreview::fromJson(strictElement(l, "related_lists")));
    for (const Json &row : json::listOrEmpty(v, "download_rows")) {
        if (row.is_object())
            d.downloadRows.append(DownloadLink::fromJson(row));
    }
    const Json *seasons = json::find(v, "download_seasons");
    // listFromJson needs a value to read, so a missing key is passed on as JSON null.
    d.downloadSeasons = DownloadSeasonGroup::listFromJson(seasons ? *seasons : Json());

    bool dubbed = false;
    bool subtitled = false;
    // The flags only ever turn on, so one dubbed row among many plain ones marks the whole title.
    // Subtitles can be announced by the subtitle type or by the version text, so both are
    // searched, here and in the season groups below.
    for (const DownloadLink &row : d.downloadRows) {
        dubbed = dubbed || row.isDubbed();
        subtitled = subtitled || _mentionsSubtitles(row.subtitleType) || _mentionsSubtitles(row.version);
    }
    for (const DownloadSeasonGroup &s : d.downloadSeasons) {
        for (const DownloadQualityGroup &g : s.groups) {
            dubbed = dubbed || g.isDubbed();
            subtitled = subtitled || _mentionsSubtitles(g.subtitleType) || _mentionsSubtitles(g.version);
        }
    }
    // fromSingle sets both flags from the card versions; withCardMetadata then receives what the
    // downloads showed.
    d.item = fromSingle(v).withCardMetadata(dubbed, _displayTitleFa(v), subtitled);
    d.extraMeta = extraMetaFromJson(v);
    d.canDownload = json::exactlyTrue(v, "can_download");
    d.voteCount = strictInt32(v, "vote_count");
    d.inWatchlist = json::exactlyTrue(v, "in_watchlist");
    d.trailerUrl = json::text(v, "trailer_url");
    d.trailerFileUrl = json::text(v, "trailer_file_url");
    d.logoUrl = MediaUrlResolver::resolve(_pickString(v, { "logo_image", "logo" }));
    return d;
}

// Seasons keep the order of the answer, while the episodes of each come out unique and in
// ascending order. A season or episode that is no object throws, but an episode with an unusable
// number is only skipped.
QList<Season> seasonsFromSingle(const Json &v)
{
    QList<Season> seasons;
    for (const Json &s : json::strictList(v, "seasons")) {
        strictElement(s, "seasons");
        Season season;
        season.season = strictInt32(s, "season");
        // Numbers are compared within one season, so episode 1 may occur in every season.
        QSet<qint64> seen;
        for (const Json &e : json::strictList(s, "episodes")) {
            strictElement(e, "episodes");
            // Read as 64 bits so that a number past int fails the range check below instead of
            // being changed by the cast to int.
            const qint64 number = json::strictInt(e, "number");
            // For a repeated number the first entry in the answer wins: 3, 1, 3, 0 leaves the
            // second 3 and the 0 out and ends as 1, 3 after sorting.
            if (number <= 0 || number > std::numeric_limits<int>::max() || seen.contains(number))
                continue;
            seen.insert(number);
            Episode ep;
            ep.number = int(number);
            // A missing or null title is replaced by the prefix and the number; a present one is
            // taken as it is, even if empty.
            ep.title = json::present(e, "title") ? json::strictString(e, "title")
                                                 : Texts::episodeTitlePrefix + QString::number(number);
            season.episodes.append(ep);
        }
        std::stable_sort(season.episodes.begin(), season.episodes.end(),
            [](const Episode &a, const Episode &b) { return a.number < b.number; });
        seasons.append(season);
    }
    return seasons;
}

// ---------------------------------------------------------------- extra metadata

std::optional<QString> _optArrayText(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_array()) {
        // Blank elements are left out so that no separator stands next to nothing: " A ", "" and
        // "B" become A and B with one separator between them.
        QStringList parts;
        for (const Json &e : *value) {
            const QString t = json::textForm(e).trimmed();
            if (!t.isEmpty())
                parts.append(t);
        }
        // A list with only blank elements counts as absent, not as empty text, which lets a caller
        // move on to its second key.
        return parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(Texts::infoListSeparator));
    }
    const QString t = json::textForm(*value).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Tries the keys in order until one gives a positive number. A text that does not parse, or is not
// positive, is passed over, unlike an integer: part "x" with episode 7 gives 7, but part 0 with
// episode 7 gives nothing.
std::optional<qint64> _pickInt(const Json &v, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const Json *m = json::present(v, key);
        if (!m)
            continue;
        if (m->is_number_integer() || m->is_number_unsigned()) {
            // An integer ends the search, even one that is not a count.
            if (m->is_number_unsigned() && m->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            // The check above has removed unsigned values past the signed maximum, which would
            // turn negative in this conversion.
            const qint64 n = m->get<qint64>();
            return n > 0 ? std::optional<qint64>(n) : std::nullopt;
        }
        bool ok = false;
        const qint64 n = json::textForm(*m).trimmed().toLongLong(&ok);
        if (ok && n > 0)
            return n;
    }
    return std::nullopt;
}

DetailExtraMeta extraMetaFromJson(const Json &v)
{
    // find is enough here because _optArrayText treats a null pointer and a JSON null alike.
    const auto arrayText = [&v](std::string_view key) { return _optArrayText(json::find(v, key)); };
    // Picks the first value that is set. Both arguments are worked out before the call, so the
    // second key is read even when it is not needed.
    const auto either = [](std::optional<QString> a, const std::optional<QString> &b) { return a ? a : b; };
    DetailExtraMeta m;
    m.part = _pickInt(v, { "part", "Part", "episode", "episode_number", "last_part", "last_episode" });
    m.season = _pickInt(v, { "season", "Season", "season_number", "series_season", "last_season" });
    m.director = arrayText("director");
    m.writer = arrayText("writer");
    m.producer = arrayText("producer");
    m.composer = arrayText("composer");
    m.editor = arrayText("editor");
    m.language = either(arrayText("language"), arrayText("languages"));
    m.release = _pickString(v, { "release", "release_year" });
    m.status = _pickString(v, { "status", "Status", "series_status", "broadcast_status", "state" });
    m.network = either(arrayText("network"), _pickString(v, { "broadcast_network" }));
    m.airDays = either(arrayText("days"), _pickString(v, { "air_days" }));
    m.parentalGuide = _pickString(v, { "parentalguide", "parental_guide", "age_rating" });
    m.criticsRate = _pickString(v, { "critics_rate", "criticsRate" });
    m.rottenTomatoes = _pickString(v, { "rottentomatoes_score", "rotten_tomatoes", "rottentomatoesScore" });
    m.dubbingAgents = either(arrayText("dubbing_agents"), arrayText("dubbingAgents"));
    m.seasonName = _pickString(
        v, { "seasonName", "season_name", "nameSeason", "name_season", "seasonTitle", "season_title" });
    m.awards = _pickString(v, { "awards_summary", "awardsSummary", "awards" });
    return m;
}

// ---------------------------------------------------------------- play answer

QList<SubtitleTrack> _subtitlesFromJson(const Json *value)
{
    // Three shapes are understood: a text that is the link itself, an object, and a list of
    // objects. An object without a link of its own is read as a map from language to link, so fa
    // and en keys with text values give two tracks, labelled subtitleLabelPersian and "en".
    QList<SubtitleTrack> tracks;
    if (!value)
        return tracks;
    // Links already taken in this call. The first track with a link wins, and empty links are
    // dropped.
    QSet<QString> links;
    const auto add = [&](const QString &lang, const QString &label, const QString &url) {
        if (url.isEmpty() || links.contains(url))
            return;
        links.insert(url);
        tracks.append(SubtitleTrack { .lang = lang, .label = label, .url = url });
    };
    const auto linkOf = [](const Json &o) { return _pickString(o, { "url", "src", "file", "link" }); };
    if (value->is_string()) {
        add(QStringLiteral("fa"), Texts::subtitleLabelPersian, json::textForm(*value));
    } else if (value->is_object()) {
        // The link has to be looked for first: in the map branch the lang and label texts of a
        // single track would be taken for links.
        if (const std::optional<QString> link = linkOf(*value)) {
            add(json::text(*value, "lang", QStringLiteral("fa")),
                json::text(*value, "label", Texts::subtitleLabelPersian), *link);
        } else {
            for (auto it = value->begin(); it != value->end(); ++it) {
                if (!it.value().is_string())
                    continue;
                const QString lang = json::toQString(it.key());
                add(lang, lang == QLatin1String("fa") ? Texts::subtitleLabelPersian : lang,
                    json::textForm(it.value()));
            }
        }
    } else if (value->is_array()) {
        for (const Json &e : *value) {
            if (!e.is_object())
                continue;
            const std::optional<QString> link = linkOf(e);
            if (!link)
                continue;
            // In a list the default label follows the language, so lang "en" without a label is
            // shown as "en".
            const QString lang = json::text(e, "lang", QStringLiteral("fa"));
            add(lang,
                json::text(e, "label", lang == QLatin1String("fa") ? Texts::subtitleLabelPersian : lang),
                *link);
        }
    }
    return tracks;
}

// Gathers tracks in a fixed order: the Persian key, the English key, the subtitles value, then the
// first present of the single-subtitle keys. fromPlayResponse also uses it on the whole answer
// when the chosen source has no tracks.
QList<SubtitleTrack> _subtitlesFromSourceMap(const Json &v)
{
    QList<SubtitleTrack> tracks;
    // The first present key ends the search even if its text is empty, and then no track is added
    // for that language.
    const auto firstText = [&v](std::initializer_list<std::string_view> keys) {
        for (std::string_view k : keys) {
            if (json::present(v, k))
                return json::strictString(v, k);
        }
        return QString();
    };
    const QString fa = firstText({ "fa_sub", "faSub", "fa_vtt" });
    if (!fa.isEmpty())
        tracks.append(SubtitleTrack { .lang = "fa", .label = Texts::subtitleLabelPersian, .url = fa });
    const QString en = firstText({ "en_sub", "enSub", "en_vtt" });
    if (!en.isEmpty())
        tracks.append(SubtitleTrack { .lang = "en", .label = QStringLiteral("English"), .url = en });
    tracks.append(_subtitlesFromJson(json::present(v, "subtitles")));
    tracks.append(_subtitlesFromJson(json::firstPresent(v, { "subtitle_url", "subtitle", "soft_subtitle" })));
    return tracks;
}

QList<StreamSource> _parseSourceList(const Json &value)
{
    QList<StreamSource> sources;
    // A value of another shape gives no sources, which sends _sourcesFromPlayJson on to its next
    // attempt.
    if (!value.is_array())
        return sources;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json &e = value[i];
        if (!e.is_object())
            continue;
        const std::optional<QString> url = _pickString(e, { "link", "url", "src", "file", "stream_url" });
        if (!url)
            continue;
        StreamSource s;
        s.url = *url;
        QString quality = json::text(e, "quality");
        // A numeric quality is rewritten in plain form, so "0720" becomes "720". A text such as
        // "720p" does not parse and stays as it is, without a qualityValue.
        s.qualityValue = wholeNumber(quality);
        if (s.qualityValue)
            quality = QString::number(*s.qualityValue);
        // The position in the list keeps ids distinct when qualities repeat, and skipped entries
        // still count: two 720 sources at positions 0 and 2 become 720-0 and 720-2.
        s.id = (quality.isEmpty() ? QStringLiteral("q") : quality) + QLatin1Char('-') + QString::number(i);
        const QString kind
            = json::text(json::firstPresent(e, { "subtitle_type", "subtitleType", "type" })).toLower();
        s.label = quality.isEmpty() ? Texts::sourceLabelNoQuality : quality;
        if (kind.contains(QLatin1String("hard")))
            s.label += Texts::sourceLabelHardSub;
        else if (kind.contains(QLatin1String("soft")))
            s.label += Texts::sourceLabelSoftSub;
        // Read again on its own because kind may have come from a subtitle key, while the dub
        // marker is searched only in type.
        const QString type = json::text(e, "type").toLower();
        s.dubbed = type.contains(QLatin1String("dub")) || type.contains(Texts::dubMarkerFull);
        s.isDefault = json::exactlyTrue(e, "default");
        s.subtitles = _subtitlesFromSourceMap(e);
        // Fractions are cut toward zero, so 12.9 becomes 12.
        const double t = json::strictNumber(e, "currentTime");
        // Positions beyond any real film are noise; keep the conversion defined.
        s.currentTime = std::abs(t) < 9e15 ? qint64(std::trunc(t)) : 0;
        sources.append(s);
    }
    return sources;
}

// Makes at most one source for each fixed quality, highest first; for 720 the keys are 720, 720p
// and q720. The order matters because fromPlayResponse takes the first source when none is marked
// as default, so 1080 wins over 720.
QList<StreamSource> _parseQualityObject(const Json &v)
{
    QList<StreamSource> sources;
    for (const char *q : { "1080", "720", "480" }) {
        const std::string key(q);
        const std::optional<QString> link = _pickString(v, { key, key + "p", "q" + key });
        if (!link)
            continue;
        StreamSource s;
        s.id = QString::fromLatin1(q);
        s.label = s.id;
        s.url = *link;
        s.qualityValue = s.id.toInt();
        sources.append(s);
    }
    return sources;
}

// Tries three shapes in turn: a list of sources, links keyed by quality, and a single stream_url.
// The first shape that yields a source wins, and results are not merged.
QList<StreamSource> _sourcesFromPlayJson(const Json &v)
{
    // Only the first present of these keys is tried. If it yields nothing, the search goes on with
    // the other shapes, not with the remaining list keys.
    if (const Json *list
        = json::firstPresent(v, { "sources", "playonline", "qualities", "links", "result" })) {
        QList<StreamSource> sources = _parseSourceList(*list);
        if (!sources.isEmpty())
            return sources;
    }
    QList<StreamSource> sources = _parseQualityObject(v);
    if (!sources.isEmpty())
        return sources;
    const QString link = json::strictString(v, "stream_url");
    if (link.isEmpty())
        return {};
    StreamSource s;
    // The fallback also feeds qualityValue, so a lone link without a quality counts as 720.
    s.id = json::text(v, "quality", QStringLiteral("720"));
    s.label = s.id;
    s.url = link;
    s.qualityValue = wholeNumber(s.id);
    s.isDefault = true;
    s.subtitles = _subtitlesFromJson(json::present(v, "subtitles"));
    return { s };
}

PlayerStream fromPlayResponse(const Json &data)
{
    PlayerStream p;
    p.sources = _sourcesFromPlayJson(data);
    // Points into p.sources, so that list must not change until the fields below are filled.
    const StreamSource *chosen = nullptr;
    for (const StreamSource &s : p.sources) {
        if (s.isDefault) {
            chosen = &s;
            break;
        }
    }
    // The first source marked as default wins; without one, the first in the list does.
    if (!chosen && !p.sources.isEmpty())
        chosen = &p.sources.first();
    // The tracks of the chosen source replace those of the answer as a whole; the two are never
    // mixed.
    p.subtitles = chosen && !chosen->subtitles.isEmpty() ? chosen->subtitles : _subtitlesFromSourceMap(data);
    // Having no source means that stream_url was empty too, so streamUrl ends up empty and
    // playStreamFromAnswer reports no_stream.
    p.streamUrl = chosen ? chosen->url : json::strictString(data, "stream_url");
    p.quality = chosen ? chosen->id : json::text(data, "quality");
    p.season = strictInt32(data, "season");
    p.episode = strictInt32(data, "episode");
    p.title = json::strictString(data, "title");
    p.posterUrl = MediaUrlResolver::resolve(textOrAbsent(data, "poster"));
    return p;
}

// ---------------------------------------------------------------- comments

CommentItem commentFromJson(const Json &v)
{
    return CommentItem {
        .id = json::strictInt(v, "id"),
        .author = json::text(v, "author"),
        .date = json::text(v, "date"),
        .time = json::text(v, "time"),
        .content = json::text(v, "content"),
        .likes = json::strictInt(v, "likes"),
        .dislikes = json::strictInt(v, "dislikes"),
        .userVote = json::text(v, "user_vote"),
    };
}

CommentsPage commentsPageFromJson(const Json &body)
{
    const Json data = json::strictObject(body, "data");
    // The page may be wrapped in data or be the body itself. d only refers to one of them, so the
    // local data has to live as long as d is used.
    const Json &d = json::present(body, "data") ? data : body;
    CommentsPage page;
    for (const Json &c : json::strictList(d, "items"))
        page.items.append(commentFromJson(strictElement(c, "items")));
    page.total = json::strictInt(d, "total");
    page.page = json::strictInt(d, "page", 1);
    page.totalPages = json::strictInt(d, "total_pages", 1);
    return page;
}

// ---------------------------------------------------------------- watch history

WatchHistoryItem watchHistoryFromJson(const Json &v)
{
    WatchHistoryItem h;
    // Stored as a fraction: 45 percent becomes 0.45.
    h.progress = json::strictNumber(v, "progress_percent") / 100;
    h.postId = _postId(v);
    // subtitle stands in only when title is missing or null, not when it is empty.
    h.title = decodeHtmlEntities(
        json::present(v, "title") ? json::strictString(v, "title") : json::strictString(v, "subtitle"));
    h.posterUrl = MediaUrlResolver::resolve(textOrAbsent(v, "thumbnail"));
    h.season = strictInt32(v, "season");
    h.episode = strictInt32(v, "episode");
    return h;
}

// The result points into body and is valid only while body lives. It is null when data is missing
// or is no object.
const Json *_dataObject(const Json &body)
{
    const Json *data = json::find(body, "data");
    return data && data->is_object() ? data : nullptr;
}

QList<WatchHistoryItem> historyFeedFromJson(const Json &body)
{
    QList<WatchHistoryItem> items;
    for (const Json &e : json::strictList(body, "data")) {
        if (!e.is_object())
            continue;
        // The item is appended only after it is fully mapped, so a TypeError drops this entry and
        // keeps the rest. Reading the data list itself is outside the try, so an error there
        // reaches the caller.
        try {
            items.append(watchHistoryFromJson(e));
        } catch (const json::TypeError &) {
        }
    }
    return items;
}

std::optional<QString> playDenialFromJson(const Json &body)
{
    const Json *data = _dataObject(body);
    // The top level is searched before data, and an unrelated code does not end the search:
    // "error" at the top with "login_required" in data gives login_required.
    for (const Json *code : { json::find(body, "code"), data ? json::find(*data, "code") : nullptr }) {
        if (code && code->is_string()) {
            const QString c = json::textForm(*code);
            if (c == QLatin1String("login_required") || c == QLatin1String("subscription_required"))
                return c;
        }
    }
    return std::nullopt;
}

PlaybackException playFailureFromJson(const Json &body, std::optional<int> status)
{
    const std::optional<QString> denial = playDenialFromJson(body);
    // A recognised denial, even one found in data, goes before the top-level code; play_failed
    // fills in when both are empty.
    QString code = denial.value_or(json::text(body, "code").trimmed());
    if (code.isEmpty())
        code = QStringLiteral("play_failed");

    QString message;
    const Json *data = _dataObject(body);
    // A message from the server is preferred to the app's own texts, and one that is blank or no
    // string is passed over.
    for (const Json *m : { json::find(body, "message"), data ? json::find(*data, "message") : nullptr }) {
        if (m && m->is_string() && !json::textForm(*m).trimmed().isEmpty()) {
            message = json::textForm(*m).trimmed();
            break;
        }
    }
    if (message.isEmpty()) {
        // Without a status, 0 matches none of the status cases below.
        const int s = status.value_or(0);
        // The denial is tested before the other statuses, so a 403 with subscription_required asks
        // for a subscription instead of showing playForbidden.
        if (denial == QLatin1String("login_required") || s == 401)
            message = Texts::playLoginRequired;
        else if (denial == QLatin1String("subscription_required"))
            message = Texts::playSubscriptionRequired;
        else if (s == 403)
            message = Texts::playForbidden;
        else if (s == 404)
            message = Texts::playNotFound;
        else if (s == 429)
            message = Texts::playTooManyRequests;
        else if (s >= 500)
            message = Texts::playServerDown;
        else
            message = Texts::playFailed;
    }
    return PlaybackException(code, message, status);
}

PlayerStream playStreamFromAnswer(const Json &body, std::optional<int> status)
{
    if (!body.is_object())
        throw PlaybackException(QStringLiteral("invalid_response"), Texts::playInvalidResponse);
    // A denial code outweighs success: such an answer takes the failure path even though it says
    // true.
    if (json::exactlyTrue(body, "success") && !playDenialFromJson(body)) {
        const Json *data = _dataObject(body);
        if (!data)
            throw PlaybackException(QStringLiteral("invalid_response"), Texts::playNoData);
        PlayerStream stream = fromPlayResponse(*data);
        if (stream.streamUrl.isEmpty())
            throw PlaybackException(QStringLiteral("no_stream"), Texts::playNoStream);
        return stream;
    }
    throw playFailureFromJson(body, status);
}

qint64 resumePositionFromJson(const Json &answer)
{
    // An empty answer counts as an empty object.
    const bool nothing
        = answer.is_null() || (answer.is_string() && answer.get_ref<const std::string &>().empty());
    if (!nothing && !answer.is_object())
        throw json::TypeError("(answer)", "object", answer.type_name());
    // A local copy that the pointers below refer into, so it must stay alive until the position is
    // read.
    const Json body = nothing ? Json::object() : answer;
    const Json *data = json::present(body, "data");
    if (data && !data->is_object())
        throw json::TypeError("data", "object", data->type_name());
    // Once data is present, a position at the top level is no longer considered.
    const Json *position = json::present(data ? *data : body, "position");
    if (!position)
        return 0;
    if (position->is_number())
        return json::roundedInt(position->get<double>()).value_or(0);
    bool ok = false;
    // Text must be a whole number: "90" gives 90, while "90.6" does not parse and gives 0.
    const qint64 n = json::textForm(*position).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

std::optional<qint64> commentVotesFromJson(const Json &answer)
{
    // The object check comes first so that exactlyTrue is asked only about an object.
    const Json *data
        = answer.is_object() && json::exactlyTrue(answer, "success") ? _dataObject(answer) : nullptr;
    if (!data)
        return std::nullopt;
    const Json *likes = json::present(*data, "likes");
    const Json *dislikes = json::present(*data, "dislikes");
    // Both parts are needed for a sum, and they outrank count: likes 3 and dislikes 2 give 5
    // whatever count says. With only one of them, count decides, and without count there is no
    // result.
    if (likes && dislikes)
        return voteSum(voteInt(*likes), voteInt(*dislikes));
    if (const Json *count = json::present(*data, "count"))
        return voteInt(*count);
    return std::nullopt;
}

std::optional<PostVoteResult> postVoteFromJson(const Json &answer)
{
    const Json *data
        = answer.is_object() && json::exactlyTrue(answer, "success") ? _dataObject(answer) : nullptr;
    const Json *likesValue = data ? json::present(*data, "likes") : nullptr;
    const Json *dislikesValue = data ? json::present(*data, "dislikes") : nullptr;
    // Both counts are required; one alone gives no result instead of a guessed zero for the other.
    if (!likesValue || !dislikesValue)
        return std::nullopt;
    PostVoteResult r;
    r.likes = voteInt(*likesValue);
    r.dislikes = voteInt(*dislikesValue);
    const Json *total = json::present(*data, "total");
    r.total = total ? voteInt(*total) : voteSum(r.likes, r.dislikes);
    // A percentage in the answer is taken over; otherwise it is derived, so 3 likes of a total of
    // 4 give 75. The test for 0 avoids a division by zero when nobody has voted.
    if (const Json *percent = json::present(*data, "percent"))
        r.percent = voteInt(*percent);
    else
        r.percent
            = r.total == 0 ? 0 : json::roundedInt(double(r.likes) * 100.0 / double(r.total)).value_or(0);
    if (const Json *vote = json::find(*data, "user_vote"); vote && vote->is_string()) {
        const QString v = json::textForm(*vote);
        // Only these values are accepted; another text leaves userVote as PostVoteResult starts
        // it.
        if (v == QLatin1String("like") || v == QLatin1String("dislike") || v.isEmpty())
            r.userVote = v;
    }
    return r;
}

QList<MediaItem> watchlistFromJson(const Json &answer)
{
    return _cardsWithId(json::strictList(answer, "data"), "data", "list of objects");
}

// Three outcomes: no value when success is not true, otherwise true or false, where anything but
// an exact true counts as false.
std::optional<bool> inWatchlistFromJson(const Json &answer)
{
    if (!json::exactlyTrue(answer, "success"))
        return std::nullopt;
    return json::exactlyTrue(json::strictObject(answer, "data"), "in_watchlist");
}

} // namespace ZelvanaMappers
