/*
 * Maps catalogue answers to cards, paged rows, search filters, the home page, artist profiles and
 * FAQ entries. Small readers pull one value each out of a JSON object; baseCard combines them, and
 * fromQueryItem, fromSlider and fromUpdatedSeries add what their kind of row carries. Charts and
 * artists share pagedRows, which gets its rows from _routeItems. Search and filter answers throw
 * on a wrong shape, while the home page and FAQ skip what they cannot use. The only state kept
 * between calls is constant: compiled patterns and empty JSON values.
 */
#include "core/api/mappers/zelvana_mappers.h"

#include "core/api/media_url_resolver.h"
#include "core/config/app_texts.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/format_error.h"
#include "core/utils/html_entities.h"
#include "core/utils/media_title.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace ZelvanaMappers
{

namespace
{

// An empty text is returned as a value here, unlike in _firstNonEmpty; only a missing or null
// field gives nullopt.
std::optional<QString> textOrNull(const Json *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    return json::textForm(*v);
}

// For fields where an empty text means the same as no field, such as season and part.
std::optional<QString> strictNonEmpty(const Json &json, std::string_view key)
{
    const QString s = json::strictString(json, key);
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// Differs from strictNonEmpty in that a field that is present keeps its text even when that is
// empty.
std::optional<QString> strictOrNull(const Json &json, std::string_view key)
{
    const Json *v = json::present(json, key);
    if (!v)
        return std::nullopt;
    return json::strictString(json, key);
}

// The version-label patterns, built together on first use.
struct VersionPatterns {
    QRegularExpression dub = ecmaRegex(Texts::dubPattern);
    QRegularExpression noDub = ecmaRegex(Texts::noDubPattern);
    QRegularExpression sub = ecmaRegex(Texts::subPattern);
    QRegularExpression noSub = ecmaRegex(Texts::noSubPattern);
    // The groups on both sides make this match a whole query parameter: "?a=2&dubled=1" matches,
    // "?dubled=10" does not.
    QRegularExpression dubbedRowLink = ecmaRegex(u"(?:^|[?&])dubled=1(?:&|$)");
};

const VersionPatterns &patterns()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together, and the patterns are then shared by reference.
    static const VersionPatterns p;
    return p;
}

// The fields every card mapper reads the same way.
MediaItem baseCard(const Json &json)
{
    MediaItem m;
    m.id = _postId(json);
    m.title = _displayTitle(json);
    m.titleFa = _displayTitleFa(json);
    // Both version flags come from one call, since they are worked out from the same set of
    // labels.
    const CardVersions v = _cardVersions(json);
    m.dubbed = v.dubbed;
    m.hasSubtitledVersion = v.subtitled;
    m.imdbRating = _parseRating(json::find(json, "imdb_rate"));
    m.posterUrl = _mediaUrl(json::find(json, "thumbnail"));
    return m;
}

// A numeric paging field, read strictly, cut toward zero and held to int's range (a number
// beyond it has no int value).
std::optional<int> strictCount(const Json &obj, std::string_view key)
{
    if (!json::present(obj, key))
        return std::nullopt;
    const double n = std::trunc(json::strictNumber(obj, key));
    // NaN has to be caught before the clamp: it would pass through, and converting it to int is
    // undefined.
    if (std::isnan(n))
        return 0;
    // The clamp is done on the double, before the conversion, because converting an out-of-range
    // double is undefined. A value of 1e12 becomes 2147483647.
    return int(
        std::clamp(n, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Wraps a list answer into a page, leaving the mapping of each row to the callback, which also
// gets the row's index. A body that is not an object gives an empty result with an error text
// instead of throwing.
template <typename T>
PagedResult<T> pagedRows(
    const Json &body, int requestedPage, int pageSize, const std::function<T(const Json &, int)> &row)
{
    if (!body.is_object())
        return PagedResult<T>::empty(Texts::catalogueInvalidAnswer);
    PagedResult<T> r;
    // Only an explicit false in "flag" or "status" makes the page fail; an answer with neither
    // field counts as good.
    r.ok = !json::isExactlyFalse(body, "flag") && !json::isExactlyFalse(body, "status");
    const QList<const Json *> rows = _routeItems(body);
    const Json *data = json::find(body, "data");
    // Page numbers are read beside the rows: inside "data" when that is an object, otherwise at
    // the top level.
    const Json &source = (data && data->is_object()) ? *data : body;
    r.page = strictCount(source, "page").value_or(requestedPage);
    const std::optional<int> total = strictCount(source, "total_pages");
    // With a known total, page 3 of 3 has no more. Without one, a full page is taken as a sign of
    // another: 24 rows at a page size of 24 give true, 23 give false.
    r.hasMore = total ? r.page < *total : rows.size() >= pageSize;
    r.items.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        r.items.append(row(*rows[i], i));
    r.message = _pickString(body, { "message", "msg" });
    return r;
}

} // namespace

// --- shared readers ---

QString _postId(const Json &json)
{
    // The list builders drop a card whose id comes out empty, and the home page merges cards by
    // this value, so it must name the title and not the row.
    return json::text(json::firstPresent(json, { "post_id", "postID", "id" }));
}

// Takes pointers so that lookups can be passed in directly; null pointers and JSON nulls are
// skipped, as are blank texts. The winner is returned trimmed.
std::optional<QString> _firstNonEmpty(std::initializer_list<const Json *> values)
{
    for (const Json *v : values) {
        if (!v || v->is_null())
            continue;
        const QString s = json::textForm(*v).trimmed();
        if (!s.isEmpty())
            return s;
    }
    return std::nullopt;
}

// A blank value does not end the search: with the keys "question" and "title", a question of one
// blank and the title "Refunds" give "Refunds".
std::optional<QString> _pickString(const Json &json, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys) {
        const Json *v = json::present(json, k);
        if (!v)
            continue;
        const QString s = json::textForm(*v).trimmed();
        if (!s.isEmpty())
            return s;
    }
    return std::nullopt;
}

QString _displayTitle(const Json &json)
{
    std::optional<QString> english = textOrNull(json::present(json, "en_title"));
    // The other spelling is tried only when en_title is missing or null; an en_title that is
    // present but empty still counts.
    if (!english)
        english = textOrNull(json::present(json, "enTitle"));
    const std::optional<QString> title = textOrNull(json::present(json, "title"));
    const std::optional<QString> persian
        = textOrNull(json::firstPresent(json, { "fa_title", "fa_name", "faTitle" }));
    // Entities are decoded once, after the choice between the three titles has been made.
    return decodeHtmlEntities(MediaTitle::preferEnglish(english, persian, title));
}

std::optional<QString> _displayTitleFa(const Json &json)
{
    if (const auto fa = _firstNonEmpty({ json::find(json, "fa_title"), json::find(json, "fa_name"),
            json::find(json, "faTitle"), json::find(json, "titleFa") }))
        return decodeHtmlEntities(*fa).trimmed();
    // The general title is a last resort and counts only if it contains Persian; a purely English
    // one gives nullopt, so it is not shown as a Persian title.
    const QString title = json::strictString(json, "title").trimmed();
    if (!title.isEmpty() && MediaTitle::hasPersian(title))
        return decodeHtmlEntities(title);
    return std::nullopt;
}

std::optional<int> _parseYear(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    const QString s = json::textForm(*value).trimmed();
    // Sign and digits only: no blanks, no "1e3", no "2020.0".
    static const QRegularExpression integer = ecmaRegex(u"^[+-]?[0-9]+$");
    if (!integer.match(s).hasMatch())
        return std::nullopt;
    // The pattern does not limit the length, so the conversion can still fail: "99999999999" is
    // all digits but does not fit an int and gives nullopt.
    bool ok = false;
    const int y = s.toInt(&ok);
    return ok ? std::optional<int>(y) : std::nullopt;
}

// Text that is not a whole number, such as "N/A" or "8.1/10", gives nullopt and not 0, so an
// unknown rating stays apart from a real zero.
std::optional<double> _parseRating(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    bool ok = false;
    const double r = json::textForm(*value).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(r) : std::nullopt;
}

QString _mediaUrl(const Json *value)
{
    // A missing image ends here as an empty address and never reaches the resolver.
    if (!value || value->is_null())
        return {};
    return MediaUrlResolver::resolve(json::textForm(*value));
}

std::optional<QString> _logoOrNull(const Json &json)
{
    const auto logo = _firstNonEmpty({ json::find(json, "logo_image"), json::find(json, "logo") });
    if (!logo)
        return std::nullopt;
    const QString url = MediaUrlResolver::resolve(*logo);
    // The address is tested again after resolving, so a logo that resolves to nothing is reported
    // as no logo.
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

QStringList _parseGenres(const Json *value)
{
    QStringList out;
    if (!value || !value->is_array())
        return out;
    for (const Json &g : *value) {
        const QString s = decodeHtmlEntities(json::textForm(g));
        // Emptiness is tested after decoding, on the text that would be stored.
        if (!s.isEmpty())
            out.append(s);
    }
    return out;
}

bool _enabled(const Json *value)
{
    if (!value || value->is_null())
        return false;
    // Flags are compared as trimmed lower-case text, so " Yes " is on, while "on" and "2" are off.
    const QString s = json::textForm(*value).trimmed().toLower();
    return s == u"1" || s == u"true" || s == u"yes";
}

// Brings a label to the form the patterns are matched against. Arabic yeh becomes Farsi yeh and
// the zero-width non-joiner becomes a blank, so that different spellings of one word look the
// same.
QString _versionLabel(const QString &label)
{
    QString l = decodeHtmlEntities(label).toLower();
    l.replace(QChar(u'\u064A'), QChar(u'\u06CC'));
    l.replace(QChar(u'\u200C'), QChar(u' '));
    return l;
}

bool _mentionsSubtitles(const QString &label)
{
    const QString l = _versionLabel(label);
    // The denial is tested first, because a label that says there are no subtitles can contain the
    // word for subtitles too.
    if (patterns().noSub.match(l).hasMatch())
        return false;
    return patterns().sub.match(l).hasMatch();
}

// Works out the dubbed and subtitled marks separately, each from its flag fields first and from
// the labels only if no flag is on. A flag that is explicitly off does not settle the matter; a
// label can still turn the mark on.
CardVersions _cardVersions(const Json &json)
{
    QStringList labels;
    for (std::string_view key : { "badge", "quality_badge", "subtitle_type", "version" }) {
        const Json *v = json::find(json, key);
        // Only texts are collected, so a number or object in one of these fields is never matched
        // as a label.
        if (v && v->is_string())
            labels.append(json::textForm(*v));
    }
    CardVersions r;
    for (std::string_view key : { "dubled", "dubbed", "is_dubbed", "has_dubbed" })
        r.dubbed = r.dubbed || _enabled(json::find(json, key));
    if (!r.dubbed) {
        for (const QString &label : labels) {
            const QString l = _versionLabel(label);
            // A denial rules out only its own label; a later label that mentions dubbing can still
            // set the mark.
            if (!patterns().noDub.match(l).hasMatch() && patterns().dub.match(l).hasMatch()) {
                r.dubbed = true;
                break;
            }
        }
    }
    for (std::string_view key : { "has_subtitle", "has_subtitles", "subtitled" })
        r.subtitled = r.subtitled || _enabled(json::find(json, key));
    if (!r.subtitled) {
        for (const QString &label : labels) {
            if (_mentionsSubtitles(label)) {
                r.subtitled = true;
                break;
            }
        }
    }
    return r;
}

// --- cards ---

MediaItem fromQueryItem(const Json &json)
{
    MediaItem m = baseCard(json);
    m.year = _parseYear(json::firstPresent(json, { "year", "release_year", "release" }));
    m.badge = strictOrNull(json, "badge");
    m.season = strictNonEmpty(json, "season");
    m.part = strictNonEmpty(json, "part");
    // Only the exact value "series" makes a series; a missing or different postType gives a movie.
    m.kind = json::strictString(json, "postType") == u"series" ? QStringLiteral("series")
                                                               : QStringLiteral("movie");
    return m;
}

MediaItem fromSlider(const Json &json)
{
    // Slider rows add artwork, genres and plot to the shared fields. The kind is fixed to movie
    // and not read from the row.
    MediaItem m = baseCard(json);
    m.year = _parseYear(json::find(json, "release_year"));
    m.badge = strictOrNull(json, "badge");
    m.backdropUrl = _mediaUrl(json::find(json, "wallpaper"));
    m.logoUrl = _logoOrNull(json);
    m.genres = _parseGenres(json::find(json, "genres"));
    if (const Json *plot = json::present(json, "plot"))
        m.plot = decodeHtmlEntities(json::textForm(*plot));
    m.kind = QStringLiteral("movie");
    return m;
}

// The kind is fixed by the row type this serves, so postType is not consulted.
MediaItem fromUpdatedSeries(const Json &json)
{
    MediaItem m = baseCard(json);
    m.year = _parseYear(json::find(json, "release_year"));
    m.season = strictNonEmpty(json, "season");
    m.part = strictNonEmpty(json, "part");
    m.backdropUrl = _mediaUrl(json::find(json, "wallpaper"));
    m.logoUrl = _logoOrNull(json);
    m.kind = QStringLiteral("series");
    return m;
}

QList<MediaItem> searchItemsFromJson(const Json &body)
{
    if (!body.is_object())
        throw json::TypeError("body", "object", body.type_name());
    // Must outlive the block below, since items may end up pointing at it.
    static const Json kNoItems = Json::array();
    const Json *items = json::present(body, "items");
    // The shape is checked before the success mark, so a body with a wrong "items" and success
    // false throws the TypeError, not the FormatError. Missing items are allowed and mean no
    // results.
    if (items && !items->is_array())
        throw json::TypeError("items", "list", items->type_name());
    if (!items)
        items = &kNoItems;
    if (json::isExactlyFalse(body, "success"))
        throw FormatError(QStringLiteral("Search request failed"));
    return _cardsWithId(*items, "items[]", "object");
}

// A wrong element type throws and abandons the whole list, while an object without an id is only
// left out. The key and expected arguments serve the error text alone.
QList<MediaItem> _cardsWithId(const Json &list, const char *key, const char *expected)
{
    QList<MediaItem> out;
    out.reserve(qsizetype(list.size()));
    for (const Json &item : list) {
        if (!item.is_object())
            throw json::TypeError(key, expected, item.type_name());
        MediaItem m = fromQueryItem(item);
        if (!m.id.isEmpty())
            out.append(std::move(m));
    }
    return out;
}

SearchFilterOptions filterOptionsFromJson(const Json &body)
{
    // A null body is let through here, where any other non-object throws.
    if (!body.is_null() && !body.is_object())
        throw json::TypeError("body", "object", body.type_name());
    // Reads one filter list. A missing list is empty, a wrong type throws with the key in the
    // error, and entries without a title are skipped.
    auto mapList = [&body](std::string_view key) {
        QList<FilterOption> out;
        const Json *list = json::present(body, key);
        if (!list)
            return out;
        if (!list->is_array())
            throw json::TypeError(std::string(key), "list", list->type_name());
        for (const Json &e : *list) {
            if (!e.is_object())
                throw json::TypeError(std::string(key) + "[]", "object", e.type_name());
            const QString title = json::text(e, "title");
            if (title.isEmpty())
                continue;
            const QString link = json::text(e, "link");
            const QString slug = json::text(e, "slug");
            // The link becomes the option's second value only when there is no slug. Title "Drama"
            // with link "/d" gives "/d"; adding the slug "drama" gives "Drama" again.
            out.append({ title, !slug.isEmpty() || link.isEmpty() ? title : link });
        }
        return out;
    };
    SearchFilterOptions o;
    o.categories = mapList("cat");
    o.movieGenres = mapList("movies_genre");
    o.seriesGenres = mapList("series_genre");
    o.countries = mapList("countries");
    o.languages = mapList("languages");
    return o;
}

// --- home page ---

std::optional<QString> _sectionArchiveLink(const QString &source, const QString &params)
{
    // Two sources have a fixed archive query, and "advancedsearch" brings its own in params. Other
    // sources, and blank params, give no link.
    if (source == u"updatedSeries")
        return QStringLiteral("?advancedsearch=on&advtype=series&advorderby=modified");
    if (source == u"latestMovies")
        return QStringLiteral("?advancedsearch=on&advtype=movies&advorderby=new");
    if (source == u"advancedsearch") {
        QString p = params.trimmed();
        if (p.isEmpty())
            return std::nullopt;
        // Just one leading slash is removed, so "/?genre=1" becomes "?genre=1", the same form as
        // the fixed links above.
        if (p.startsWith(u'/'))
            p.remove(0, 1);
        return p;
    }
    return std::nullopt;
}

// Builds the page in three steps: the widget blocks fill hero, promo and sections, the separate
// promo object then adjusts the promo, and finally cards of the same title share their metadata.
// Each step relies on the one before. An answer that is not an object gives a page with its
// defaults.
HomePageData homePageFromJson(const Json &answerIn)
{
    static const Json kEmptyObject = Json::object();
    const Json &answer = answerIn.is_object() ? answerIn : kEmptyObject;
    const Json *data = json::find(answer, "data");
    const Json &payload = (data && data->is_object()) ? *data : answer;
    const Json *blocks = json::present(payload, "home_widgets");
    if (!blocks)
        blocks = json::find(answer, "home_widgets");

    HomePageData page;
    if (blocks && blocks->is_array()) {
        for (const Json &block : *blocks) {
            if (!block.is_object())
                continue;
            const QString type = json::text(block, "type").toLower();
            const QString title = json::text(block, "title");
            const QString text = json::text(block, "text");
            const QString source = json::text(block, "source");
            const QString params = json::text(block, "s_params");
            const std::optional<QString> archiveLink = _sectionArchiveLink(source, params);
            // The archive link doubles as a statement about the row: a query that asks for
            // dubled=1 lists dubbed titles, so this mark is handed to each card below.
            const bool dubbedRow = patterns().dubbedRowLink.match(archiveLink.value_or(QString())).hasMatch();
            QList<MediaItem> cards;
            for (const Json &item : json::listOrEmpty(block, "data")) {
                if (!item.is_object())
                    continue;
                // The block type was lower-cased above, so these comparisons ignore the server's
                // letter case. Unknown types are read as ordinary query items.
                MediaItem c = type == u"seriescarousel" ? fromUpdatedSeries(item)
                    : type == u"slider"                 ? fromSlider(item)
                                                        : fromQueryItem(item);
                if (c.id.isEmpty())
                    continue;
                cards.append(c.withCardMetadata(dubbedRow));
            }
            if (type == u"slider") {
                // Cards are appended, so several slider blocks add up to one hero row.
                page.hero.append(cards);
            } else if (type == u"promo") {
                const QString link = json::text(block, "link");
                // A later promo block replaces an earlier one. Without a text the link is shown in
                // its place.
                page.promo = { true, title, text.isEmpty() ? link : text, link };
            } else if (type == u"text") {
                continue;
            } else if (!cards.isEmpty()) {
                // Reached only with at least one card, so no empty row is added. A missing title
                // becomes a single blank instead of an empty text.
                page.sections.append({ title.isEmpty() ? QStringLiteral(" ") : title, cards,
                    type == u"seriescarousel" ? SectionLayout::landscape : SectionLayout::poster,
                    archiveLink });
            }
        }
    }

    // Handled after the blocks on purpose, because it may override a promo found there or borrow
    // from it.
    const Json *promo = json::find(payload, "promo");
    if (promo && promo->is_object()) {
        const Json *en = json::find(*promo, "enabled");
        // Accepts true, the number 1 or the text "1". Once the promo object exists, a missing
        // "enabled" counts as off and also clears a promo taken from a block.
        const bool enabled = (en && json::isExactlyTrue(*en))
            || (en && en->is_number() && en->get<double>() == 1.0) || json::text(en) == u"1";
        const QString ptext = json::text(*promo, "text");
        const QString ptitle = json::text(*promo, "title");
        if (!enabled) {
            page.promo = HomePromoData::disabled();
        } else if (!ptext.isEmpty() || !ptitle.isEmpty()) {
            const Json *link = json::present(*promo, "link");
            // Text and link fall back to those of the promo block, but the title does not. If both
            // title and text are empty this line is not reached and the block's promo stays as it
            // was.
            page.promo = { true, ptitle, ptext.isEmpty() ? page.promo.text : ptext,
                link ? json::textForm(*link) : page.promo.link };
        }
    }

    // Every card of one title carries what any card of that title knows.
    QHash<QString, MediaItem> merged;
    // The first card of an id is stored whole; later ones only contribute their dubbed, Persian
    // title and subtitle data to it.
    auto collect = [&merged](const MediaItem &c) {
        auto it = merged.find(c.id);
        if (it == merged.end())
            merged.insert(c.id, c);
        else
            *it = it->withCardMetadata(c.dubbed, c.titleFa, c.hasSubtitledVersion);
    };
    for (const MediaItem &c : std::as_const(page.hero))
        collect(c);
    for (const ContentSection &s : std::as_const(page.sections)) {
        for (const MediaItem &c : s.items)
            collect(c);
    }
    // Runs only after the hero and every section have been collected, otherwise an early card
    // would miss what a later one knows. The lookup finds an entry for each card, since the same
    // cards were collected above.
    auto apply = [&merged](MediaItem &c) {
        const MediaItem &e = merged[c.id];
        c = c.withCardMetadata(e.dubbed, e.titleFa, e.hasSubtitledVersion);
    };
    for (MediaItem &c : page.hero)
        apply(c);
    for (ContentSection &s : page.sections) {
        for (MediaItem &c : s.items)
            apply(c);
    }
    return page;
}

// --- charts, artists, FAQ ---

QList<const Json *> _routeItems(const Json &body)
{
    // Looks for the rows in a top-level list, then in data.items, then in items, and keeps only
    // objects. The result points into body, so the caller must keep body alive and unchanged while
    // using it.
    const Json *list = nullptr;
    if (body.is_array()) {
        list = &body;
    } else if (body.is_object()) {
        const Json *data = json::find(body, "data");
        const Json *inner = data && data->is_object() ? json::find(*data, "items") : nullptr;
        if (inner && inner->is_array())
            list = inner;
        else if (const Json *items = json::find(body, "items"); items && items->is_array())
            list = items;
    }
    QList<const Json *> out;
    if (!list)
        return out;
    out.reserve(qsizetype(list->size()));
    for (const Json &e : *list) {
        if (e.is_object())
            out.append(&e);
    }
    return out;
}

PagedResult<TopChartEntry> topChartFromJson(const Json &body, int page)
{
    constexpr int kPageSize = 24;
    return pagedRows<TopChartEntry>(body, page, kPageSize, [page](const Json &row, int i) {
        TopChartEntry e;
        // Without a rank it is counted from the requested page: the first row of page 2 gets (2 -
        // 1) * 24 + 0 + 1 = 25.
        e.rank = strictCount(row, "rank").value_or((page - 1) * kPageSize + i + 1);
        e.postId = _pickString(row, { "post_id", "postID", "id" }).value_or(QString());
        e.title = _pickString(row, { "name", "title", "post_title" }).value_or(Texts::chartUntitled);
        e.posterUrl = MediaUrlResolver::resolve(_pickString(row, { "poster", "thumbnail", "image" }));
        e.rating = _pickString(row, { "rating", "imdb_rate" }).value_or(QString());
        e.votes = _pickString(row, { "votes", "imdb_vote" }).value_or(QString());
        e.release = _pickString(row, { "release", "year" }).value_or(QString());
        e.runtime = _pickString(row, { "runtime", "duration" }).value_or(QString());
        e.extra = _pickString(row, { "episodes", "certificate", "genre" }).value_or(QString());
        e.itemType = _pickString(row, { "item_type", "type" }).value_or(QStringLiteral("movie"));
        return e;
    });
}

PagedResult<ArtistEntry> artistsFromJson(const Json &body, int page)
{
    return pagedRows<ArtistEntry>(body, page, 48, [](const Json &row, int) {
        ArtistEntry a;
        a.id = _pickString(row, { "id", "artist_id" }).value_or(QString());
        bool ok = false;
        const qint64 term = json::text(row, "term_id").toLongLong(&ok);
        // The field is set only when the whole text parses as a number, so a missing or odd
        // term_id leaves the default.
        if (ok)
            a.termId = term;
        a.persianName = _pickString(row, { "persian_name", "fa_name", "name_fa" }).value_or(QString());
        a.englishName
            = _pickString(row, { "english_name", "en_name", "name_en", "name" }).value_or(QString());
        a.career = _pickString(row, { "career", "role", "job" }).value_or(QString());
        a.imageUrl
            = MediaUrlResolver::resolve(_pickString(row, { "image", "poster", "thumbnail", "profile" }));
        return a;
    });
}

ArtistProfile artistProfileFromJson(const Json &data)
{
    ArtistProfile p;
    QList<const Json *> works;
    // A flat filmography list wins even when it is empty; the grouped form is read only if there
    // is no such list.
    if (const Json *f = json::find(data, "filmography"); f && f->is_array()) {
        for (const Json &w : *f)
            works.append(&w);
    } else if (const Json *byRole = json::find(data, "filmography_by_role"); byRole && byRole->is_object()) {
        // The groups are flattened into one list, and the role name itself is not kept.
        for (const auto &[role, group] : byRole->items()) {
            const Json *items = json::find(group, "items");
            if (!items || !items->is_array())
                continue;
            for (const Json &w : *items)
                works.append(&w);
        }
    }
    // Both shapes end here as pointers into data, so the type check and the id check are written
    // once. Unlike in _cardsWithId, a wrong element is skipped and does not throw.
    for (const Json *w : works) {
        if (!w->is_object())
            continue;
        MediaItem m = fromQueryItem(*w);
        if (!m.id.isEmpty())
            p.filmography.append(std::move(m));
    }
    p.name = json::text(data, "name");
    p.persianName = json::text(data, "persian_name");
    p.biography = json::text(data, "biography");
    p.birthday = json::text(data, "birthday");
    p.birthdayJalaliText = json::text(data, "birthday_jalali_text");
    p.birthPlace = json::text(data, "birth_place");
    p.deathday = json::text(data, "deathday");
    p.deathdayJalaliText = json::text(data, "deathday_jalali_text");
    p.age = json::text(data, "age");
    p.gender = json::text(data, "gender");
    p.imageUrl = _mediaUrl(json::find(data, "profile"));
    // A careers list takes precedence, even an empty one; the single career field becomes a list
    // of one.
    if (const Json *careers = json::find(data, "careers"); careers && careers->is_array()) {
        for (const Json &c : *careers)
            p.careers.append(json::textForm(c));
    } else if (const QString career = json::text(data, "career"); !career.isEmpty()) {
        p.careers.append(career);
    }
    static const Json kEmptyObject = Json::object();
    const Json *pg = json::find(data, "pagination");
    const Json &pagination = pg && pg->is_object() ? *pg : kEmptyObject;
    // Missing or unreadable values count as 1, so an answer without pagination reads as page 1 of
    // 1.
    auto number = [&pagination](std::string_view key) {
        bool ok = false;
        const int v = json::text(pagination, key).toInt(&ok);
        return ok ? v : 1;
    };
    p.page = number("page");
    p.totalPages = number("total_pages");
    return p;
}

QList<FaqEntry> faqsFromJson(const Json &body)
{
    QList<FaqEntry> out;
    for (const Json *row : _routeItems(body)) {
        FaqEntry e { _pickString(*row, { "question", "title", "q" }).value_or(QString()),
            _pickString(*row, { "answer", "content", "a" }).value_or(QString()) };
        // An entry needs a question to be listed, but may have an empty answer.
        if (!e.question.isEmpty())
            out.append(std::move(e));
    }
    return out;
}

} // namespace ZelvanaMappers
