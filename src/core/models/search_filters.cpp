/*
 * Translates between filter sets and the query text of the advanced search.
 * buildAdvancedSearchPath() starts from the parameters of the category link and sets the filters'
 * own values after them; mergeFromCategoryLink() goes the other way, reading a link's query into
 * typed fields. fromArchiveChip() starts a fresh set from a single value, and
 * referenceArchiveCategories() pairs the fixed categories with links. Numbers that cannot be read
 * come back as nullopt, so they leave a filter as it was.
 */
#include "core/models/search_filters.h"

#include "core/config/app_texts.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/format_error.h"
#include "core/utils/query_text.h"

#include <QLocale>
#include <QUrl>

namespace
{

// The shortest text that reads back as the same double, with ".0" added to whole numbers: 7 gives
// "7.0", 7.5 stays "7.5". The tests for e, n and i leave exponents, nan and inf untouched.
QString decimalWithFraction(double d)
{
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
        s += QStringLiteral(".0");
    return s;
}

// Gives nullopt and not 0 for unreadable or out-of-range text, so callers can tell a failure from
// a real 0.
std::optional<int> parseDecimalInt(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> parseDecimal(const QString &s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The encoded form keeps an escaped & or = inside a value from looking like a separator to the
// parser.
QueryParams linkQuery(const QUrl &url)
{
    return QueryParams::parse(url.query(QUrl::FullyEncoded));
}

} // namespace

QString SearchFilters::buildAdvancedSearchPath(const QString &keyword) const
{
    QueryParams q;
    QString linkPath;
    if (categoryLink && !categoryLink->isEmpty()) {
        const QUrl url(*categoryLink);
        if (!url.isValid())
            throw FormatError(QStringLiteral("Invalid category link: ") + url.errorString());
        q = linkQuery(url);
        linkPath = url.path().toLower();
    }
    q.set(QStringLiteral("advancedsearch"), QStringLiteral("on"));
    // A link to /series/ asks for series even when its query names no type; a non-empty advtype is
    // set after this.
    if (linkPath == u"/movies/" || linkPath == u"/movies")
        q.set(QStringLiteral("advtype"), QStringLiteral("movies"));
    else if (linkPath == u"/series/" || linkPath == u"/series")
        q.set(QStringLiteral("advtype"), QStringLiteral("series"));
    if (!keyword.isEmpty())
        q.set(QStringLiteral("s"), keyword);
    // The order is set on each call, an empty one as "new", even when the link's query already
    // carries advorderby.
    q.set(QStringLiteral("advorderby"),
        !advorderby.isEmpty() && advorderby != u"new" ? advorderby : QStringLiteral("new"));
    // Pointers to the members avoid copying the texts. Missing and empty ones are skipped, which
    // leaves a value from the link's query in place.
    const std::pair<const char *, const std::optional<QString> *> texts[] = {
        { "advimdbrate", &advimdbrate },
        { "advtype", &advtype },
        { "advgenre", &advgenre },
        { "advcountry", &advcountry },
        { "advlanguage", &advlanguage },
        { "advcast", &advcast },
        { "advdirector", &advdirector },
        { "advwriter", &advwriter },
    };
    for (const auto &[key, value] : texts) {
        if (*value && !(*value)->isEmpty())
            q.set(QLatin1String(key), **value);
    }
    if (minRelease)
        q.set(QStringLiteral("min_release"), QString::number(*minRelease));
    if (maxRelease)
        q.set(QStringLiteral("max_release"), QString::number(*maxRelease));
    if (minImdb)
        q.set(QStringLiteral("min_imdb"), decimalWithFraction(*minImdb));
    if (maxImdb)
        q.set(QStringLiteral("max_imdb"), decimalWithFraction(*maxImdb));
    // Flags are written only when true; a false one does not take out a dubled=1 that came with
    // the link.
    if (dubbed)
        q.set(QStringLiteral("dubled"), QStringLiteral("1"));
    if (only4k)
        q.set(QStringLiteral("only4k"), QStringLiteral("1"));
    return u'?' + q.encoded();
}

SearchFilters SearchFilters::fromArchiveChip(const QString &kind, const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return {};
    SearchFilters f;
    if (kind == u"release") {
        // A plain number is taken whole. Otherwise the first 19xx or 20xx in the text counts, so
        // "2008-2013" gives 2008 for both ends of the range.
        std::optional<int> year = parseDecimalInt(v);
        if (!year) {
            static const QRegularExpression yearPattern = ecmaRegex(u"(19|20)\\d{2}");
            const QRegularExpressionMatch m = yearPattern.match(v);
            if (m.hasMatch())
                year = parseDecimalInt(m.captured(0));
        }
        if (!year)
            return {};
        f.minRelease = year;
        f.maxRelease = year;
    } else if (kind == u"language") {
        // Only the first of several languages is kept: the cut is at the nearer of the Latin and
        // the Arabic comma, so "English, French" gives "English".
        qsizetype cut = v.size();
        for (const QChar sep : { QChar(u','), QChar(u'\u060C') }) {
            const qsizetype at = v.indexOf(sep);
            if (at >= 0 && at < cut)
                cut = at;
        }
        f.advlanguage = v.first(cut).trimmed();
    } else if (kind == u"director") {
        f.advdirector = v;
    } else if (kind == u"actor" || kind == u"cast_list") {
        f.advcast = v;
    } else if (kind == u"writer") {
        f.advwriter = v;
    } else if (kind == u"genre") {
        f.advgenre = v;
    } else if (kind == u"country") {
        f.advcountry = v;
    }
    // An unknown kind ends up here as the default set.
    return f;
}

SearchFilters SearchFilters::mergeFromCategoryLink(const QString &link) const
{
    const QUrl url(link);
    if (!url.isValid())
        return *this;
    const QueryParams q = linkQuery(url);
    SearchFilters r = *this;
    // A key that is present replaces the current text even when its value is empty; only an absent
    // key keeps it.
    auto text = [&q](const char *key, const std::optional<QString> &current) {
        const QString k = QLatin1String(key);
        return q.contains(k) ? std::optional<QString>(q.value(k)) : current;
    };
    if (q.contains(QStringLiteral("advorderby")))
        r.advorderby = q.value(QStringLiteral("advorderby"));
    r.advimdbrate = text("advimdbrate", advimdbrate);
    r.advtype = text("advtype", advtype);
    r.advgenre = text("advgenre", advgenre);
    r.advcountry = text("advcountry", advcountry);
    r.advlanguage = text("advlanguage", advlanguage);
    if (const auto v = parseDecimalInt(q.value(QStringLiteral("min_release"))))
        r.minRelease = v;
    if (const auto v = parseDecimalInt(q.value(QStringLiteral("max_release"))))
        r.maxRelease = v;
    if (const auto v = parseDecimal(q.value(QStringLiteral("min_imdb"))))
        r.minImdb = v;
    if (const auto v = parseDecimal(q.value(QStringLiteral("max_imdb"))))
        r.maxImdb = v;
    // Flags are only raised: a link without dubled=1 leaves a set flag as it is.
    if (q.value(QStringLiteral("dubled")) == u"1")
        r.dubbed = true;
    if (q.value(QStringLiteral("only4k")) == u"1")
        r.only4k = true;
    // Keeping the link lets buildAdvancedSearchPath() use its path and the parameters not read
    // here.
    r.categoryLink = link;
    return r;
}

QList<FilterOption> referenceArchiveCategories(const QList<FilterOption> &categories)
{
    QList<FilterOption> out;
    out.reserve(12);
    for (const auto &row : Texts::archiveCategoryRows) {
        const QString &title = row[0];
        const QString &marker = row[1];
        QString link = row[2];
        if (!marker.isEmpty()) {
            // The first category whose title contains the marker supplies the link; without a
            // marker or a match the row's own link stays.
            for (const FilterOption &c : categories) {
                if (c.title.contains(marker)) {
                    link = c.link;
                    break;
                }
            }
        }
        out.append({ title, link });
    }
    return out;
}
