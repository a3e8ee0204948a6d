/*
 * Turns the user's filter choices into one growing list of cards. Each choice stores its value and
 * calls load(true), which raises m_token, empties the list and starts runLoad; an answer whose
 * token is no longer current is dropped. Scrolling and the check after a frame call load(false),
 * which asks for the next page only if nothing is loading, more is expected and no error stands.
 * start() copies the entry filters into m_base once, and effectiveFilters lays the later choices
 * over them.
 */
#include "features/taxtv/desktop_archive_screen_state.h"

#include "core/config/app_texts.h"
#include "core/platform/clock.h"
#include "core/widgets/notice_host.h"
#include "core/widgets/paged_item_model.h"
#include "features/taxtv/archive_data.h"

#include <QLocale>
#include <QPointer>
#include <QUrl>

#include <cmath>

namespace
{

QVariantList optionRows(const QList<FilterOption> &options)
{
    QVariantList out;
    for (const FilterOption &o : options)
        out << QVariantMap { { QStringLiteral("title"), o.title }, { QStringLiteral("link"), o.link } };
    return out;
}

// Range texts in the C locale only: Persian digits, "nan" and blanks inside are not numbers.
std::optional<int> wholeNumber(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    // A blank text is valid and means no limit: ok stays true with an empty result. A bad text
    // also gives an empty result, but with ok false, so callers must look at ok.
    if (t.isEmpty())
        return std::nullopt;
    // isDigit also accepts the digits of other scripts, hence the extra limit of 128. A comma
    // fails here too, so "1,999" is refused whatever toInt makes of it.
    for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u'+')
            *ok = false;
    bool parsed = false;
    const int v = QLocale::c().toInt(t, &parsed);
    *ok = *ok && parsed;
    return *ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> rating(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty())
        return std::nullopt;
    bool parsed = false;
    // The range includes its ends: 0 and 10 pass, 10.1 does not. The finite test refuses "inf" and
    // "nan", should the parser accept them.
    const double v = QLocale::c().toDouble(t, &parsed);
    *ok = parsed && std::isfinite(v) && v >= 0 && v <= 10;
    return *ok ? std::optional<double>(v) : std::nullopt;
}

QString decimalText(std::optional<double> v)
{
    if (!v)
        return {};
    // Fifteen significant digits print 7.1 as "7.1", without the noise of its binary form. A whole
    // value gets a decimal part below, so 7 becomes "7.0"; exponent forms are left alone.
    QString t = QString::number(*v, 'g', 15);
    if (!t.contains(u'.') && !t.contains(u'e'))
        t += QStringLiteral(".0");
    return t;
}

} // namespace

DesktopArchiveScreenState::DesktopArchiveScreenState(QObject *parent)
    : QObject(parent)
    , m_model(new PagedItemModel(this))
{
}

DesktopArchiveScreenState::~DesktopArchiveScreenState()
{
    m_closed = true;
}

std::shared_ptr<ArchiveData> DesktopArchiveScreenState::data()
{
    // The lookup waits for the first request, so a source given through setData before that is
    // kept.
    if (!m_data)
        m_data = ArchiveData::forView(this);
    return m_data;
}

QVariant DesktopArchiveScreenState::filtersValue() const
{
    return m_entry ? QVariant::fromValue(*m_entry) : QVariant();
}

void DesktopArchiveScreenState::setFiltersValue(const QVariant &value)
{
    // canConvert alone would also accept other types that can be converted, so the exact type is
    // compared as well. A non-empty string becomes a category link; everything else, an empty
    // string included, clears the entry. start() reads the entry once, so a later write does not
    // change a running listing.
    if (value.canConvert<SearchFilters>() && value.metaType() == QMetaType::fromType<SearchFilters>())
        m_entry = value.value<SearchFilters>();
    else if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        m_entry = SearchFilters { .categoryLink = value.toString() };
    else
        m_entry.reset();
    Q_EMIT inputsChanged();
}

int DesktopArchiveScreenState::itemCount() const
{
    return static_cast<int>(m_items.size());
}

QVariantList DesktopArchiveScreenState::categories() const
{
    return optionRows(referenceArchiveCategories(m_options.categories));
}

QVariantList DesktopArchiveScreenState::genres() const
{
    return optionRows(m_options.movieGenres);
}

QVariantList DesktopArchiveScreenState::countries() const
{
    return optionRows(m_options.countries);
}

SearchFilters DesktopArchiveScreenState::effectiveFilters() const
{
    // Starting from the base keeps the fields this page has no choice for: an entry with advtype
    // "movies" stays in force until clearAll empties the base.
    SearchFilters f = m_base;
    f.categoryLink = m_category ? std::optional<QString>(m_category->link) : m_base.categoryLink;
    f.advgenre = m_genre ? std::optional<QString>(m_genre->link) : m_base.advgenre;
    f.advcountry = m_country ? std::optional<QString>(m_country->link) : m_base.advcountry;
    // From here on the choices are copied without falling back to the base, because
    // resetChoicesFromBase has already loaded them from it. A range the user blanked is therefore
    // really gone.
    f.advorderby = m_sort;
    f.advimdbrate = m_imdbMin.isEmpty() ? std::nullopt : std::optional<QString>(m_imdbMin);
    f.minRelease = m_minRelease;
    f.maxRelease = m_maxRelease;
    f.minImdb = m_minImdb;
    f.maxImdb = m_maxImdb;
    return f;
}

std::optional<QString> DesktopArchiveScreenState::chartTypeOf(const QString &link)
{
    // Only the path counts, in lower case and with or without its last slash, so "/Top250" with
    // any query gives "movies". An empty link is not a valid QUrl and names no chart, which
    // chartType relies on when no category is set.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString path = url.path().toLower();
    if (path == u"/top250/" || path == u"/top250")
        return QStringLiteral("movies");
    if (path == u"/toptv/" || path == u"/toptv")
        return QStringLiteral("series");
    if (path == u"/boxoffice/" || path == u"/boxoffice")
        return QStringLiteral("boxoffice");
    return std::nullopt;
}

std::optional<QString> DesktopArchiveScreenState::chartType() const
{
    return chartTypeOf(m_category ? m_category->link : m_base.categoryLink.value_or(QString()));
}

MediaItem DesktopArchiveScreenState::cardOf(const TopChartEntry &entry)
{
    MediaItem m;
    m.id = entry.postId;
    m.title = entry.title;
    const QString release = entry.release.trimmed();
    // Starting from "not empty" keeps an empty text from passing as all digits. "1994" sets the
    // year to 1994, while "1994-10-14" leaves the year unset.
    bool digits = !release.isEmpty();
    for (const QChar c : release)
        digits = digits && c.unicode() < 128 && c.isDigit();
    if (digits)
        m.year = release.toInt();
    bool ok = false;
    const double r = QLocale::c().toDouble(entry.rating.trimmed(), &ok);
    // A rating that is not a finite number leaves the card's rating as it was, instead of showing
    // 0.
    if (ok && std::isfinite(r))
        m.imdbRating = r;
    m.posterUrl = entry.posterUrl;
    m.kind = entry.itemType;
    return m;
}

void DesktopArchiveScreenState::resetChoicesFromBase()
{
    m_sort = m_base.advorderby;
    m_imdbMin = m_base.advimdbrate.value_or(QString());
    m_minRelease = m_base.minRelease;
    m_maxRelease = m_base.maxRelease;
    m_minImdb = m_base.minImdb;
    m_maxImdb = m_base.maxImdb;
    // The order is the one setRangeText indexes: lowest and highest release, then lowest and
    // highest IMDb rating. Limits of 1990 and 7 at the lower ends give "1990", "", "7.0", "".
    m_rangeTexts = { m_minRelease ? QString::number(*m_minRelease) : QString(),
        m_maxRelease ? QString::number(*m_maxRelease) : QString(), decimalText(m_minImdb),
        decimalText(m_maxImdb) };
    Q_EMIT rangeTextsChanged();
}

void DesktopArchiveScreenState::setRangeText(int index, const QString &text)
{
    // The text is only remembered here; the filters stay as they are until applyRanges runs.
    if (index >= 0 && index < m_rangeTexts.size())
        m_rangeTexts[index] = text;
}

void DesktopArchiveScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    // The base has to be filled before load, since effectiveFilters and chartType read it. The
    // options request comes back here at its first wait, so the lists and the first page load side
    // by side.
    m_base = m_entry.value_or(SearchFilters {});
    resetChoicesFromBase();
    loadOptions();
    load(true);
}

QCoro::Task<> DesktopArchiveScreenState::loadOptions()
{
    QPointer<DesktopArchiveScreenState> self(this);
    try {
        std::shared_ptr<ArchiveData> source = data();
        SearchFilterOptions options = co_await source->searchFilterOptions();
        // The object may have been destroyed during the wait, so self is tested before any member
        // is read.
        if (!self || m_closed)
            co_return;
        m_options = std::move(options);
        Q_EMIT optionsChanged();
    } catch (...) {
        // the lists stay empty; no message
    }
}

void DesktopArchiveScreenState::load(bool reset)
{
    if (m_closed)
        return;
    // A reset skips these conditions on purpose: a new choice must overtake a running request and
    // also clear an error.
    if (!reset && (m_loading || !m_hasMore || m_error))
        return;
    if (reset) {
        // Makes every request still under way stale, since runLoad compares its own token with
        // this one after each wait.
        ++m_token;
        m_items.clear();
        // The ids go together with the items; otherwise cards that also match the new filters
        // would be skipped as duplicates.
        m_ids.clear();
        m_model->reset({});
        m_page = 1;
        m_hasMore = true;
        m_silentRetries = 0;
        m_emptyPagesInRow = 0;
    }
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    runLoad(m_token);
}

void DesktopArchiveScreenState::retryPage()
{
    // load(false) refuses while an error stands, so it is cleared first. The failure did not raise
    // m_page, so the same page is asked for.
    m_error.reset();
    load(false);
}

QCoro::Task<> DesktopArchiveScreenState::runLoad(int token)
{
    QPointer<DesktopArchiveScreenState> self(this);
    std::optional<QList<MediaItem>> cards;
    // A category link that names a chart switches the source. Only the chart's kind and the page
    // are sent then; the other filters have no effect.
    const std::optional<QString> chart = chartType();
    const int page = m_page;
    try {
        std::shared_ptr<ArchiveData> source = data();
        if (chart) {
            const PagedResult<TopChartEntry> result = co_await source->topChart(*chart, page);
            QList<MediaItem> fromChart;
            for (const TopChartEntry &e : result.items)
                fromChart << cardOf(e);
            cards = fromChart;
        } else {
            const SearchFilters filters = effectiveFilters();
            cards = co_await source->browseCatalog(filters, page);
        }
    } catch (...) {
        // Failure becomes "no value", which stays distinct from a page with no cards. It is
        // handled after the block because co_await is not allowed inside a catch handler and the
        // retry has to wait.
        cards.reset();
    }
    // A stale answer must change nothing, not even m_loading, which now belongs to the newer
    // request.
    if (!self || m_closed || token != m_token)
        co_return;
    if (cards) {
        QVariantList added;
        for (const MediaItem &m : *cards) {
            // Pages can overlap when the site's list shifts between requests: a, b followed by b,
            // c is listed as a, b, c.
            if (m_ids.contains(m.id))
                continue;
            m_ids.insert(m.id);
            m_items << m;
            added << QVariant::fromValue(m);
        }
        m_model->append(added);
        ++m_page;
        // This looks at the cards received, not the cards added. A page of repeats only keeps
        // m_hasMore true and raises m_emptyPagesInRow instead; after three of them the automatic
        // loading stops.
        m_hasMore = !cards->isEmpty();
        m_emptyPagesInRow = added.isEmpty() ? m_emptyPagesInRow + 1 : 0;
        m_loading = false;
        m_silentRetries = 0;
        Q_EMIT changed();
        // Comes last, when m_loading is already false, because frameShown would otherwise refuse
        // to load the next page.
        Q_EMIT fillCheckRequested();
        co_return;
    }
    // Only later pages are retried silently; with an empty list the error shows at once. With a
    // limit of 2, a page that keeps failing is asked for three times before the error appears.
    if (!m_items.isEmpty() && m_silentRetries < kSilentRetries) {
        ++m_silentRetries;
        // m_loading stays true during the pause, so a scroll or a frame cannot start the same page
        // a second time. A new choice can still come in, hence the second token check; after it
        // the flag is lowered, because load(false) would refuse otherwise.
        co_await Platform::sleepFor(std::chrono::milliseconds(m_retryPauseMs));
        if (!self || m_closed || token != m_token)
            co_return;
        m_loading = false;
        load(false);
        co_return;
    }
    m_loading = false;
    m_error = Texts::archiveLoadFailed;
    Q_EMIT changed();
}

void DesktopArchiveScreenState::scrolled(double remaining)
{
    // The same stop as the filling's: a site that repeats its pages is not asked without end.
    if (remaining < kScrollAhead && m_emptyPagesInRow < kEmptyFillLimit)
        load(false);
}

void DesktopArchiveScreenState::frameShown(bool canScroll)
{
    // Pages that add nothing new stop the filling after a few in a row: a site that ignores the
    // page number would otherwise be asked without end. A scroll or the footer may still ask.
    if (m_closed || canScroll || !m_hasMore || m_loading || m_error || m_emptyPagesInRow >= kEmptyFillLimit)
        return;
    load(false);
}

void DesktopArchiveScreenState::chooseCategory(const QString &title, const QString &link)
{
    m_category = link.isEmpty() ? std::nullopt : std::optional<FilterOption>(FilterOption { title, link });
    load(true);
}

void DesktopArchiveScreenState::chooseSort(const QString &key)
{
    m_sort = key;
    load(true);
}

void DesktopArchiveScreenState::chooseImdbMin(const QString &value)
{
    m_imdbMin = value;
    load(true);
}

void DesktopArchiveScreenState::chooseGenre(const QString &title, const QString &link)
{
    m_genre = FilterOption { title, link };
    load(true);
}

void DesktopArchiveScreenState::chooseCountry(const QString &title, const QString &link)
{
    m_country = FilterOption { title, link };
    load(true);
}

bool DesktopArchiveScreenState::applyRanges(
    const QString &minRelease, const QString &maxRelease, const QString &minImdb, const QString &maxImdb)
{
    // All four texts are checked before anything is stored, so one bad text leaves the choices and
    // the listing untouched. The order matters only where both ends are given: 2000 to 1990 is
    // refused, 2000 to blank and 2000 to 2000 are accepted.
    bool a = false, b = false, c = false, d = false;
    const std::optional<int> y1 = wholeNumber(minRelease, &a), y2 = wholeNumber(maxRelease, &b);
    const std::optional<double> r1 = rating(minImdb, &c), r2 = rating(maxImdb, &d);
    const bool ordered = !(y1 && y2 && *y1 > *y2) && !(r1 && r2 && *r1 > *r2);
    if (!(a && b && c && d && ordered)) {
        NoticeHost::instance()->show(Texts::archiveRangesInvalid);
        return false;
    }
    // The ranges replace the single minimum from chooseImdbMin, even when both rating fields are
    // blank, so the two are not sent together from here.
    m_imdbMin.clear();
    m_minRelease = y1;
    m_maxRelease = y2;
    m_minImdb = r1;
    m_maxImdb = r2;
    m_rangeTexts = { minRelease, maxRelease, minImdb, maxImdb };
    load(true);
    return true;
}

void DesktopArchiveScreenState::clearAll()
{
    m_category.reset();
    m_genre.reset();
    m_country.reset();
    // Without this, effectiveFilters would fall back to the entry's category, genre and country as
    // soon as the choices are gone.
    m_base = SearchFilters {};
    m_sort = QStringLiteral("new");
    m_imdbMin.clear();
    m_minRelease.reset();
    m_maxRelease.reset();
    m_minImdb.reset();
    m_maxImdb.reset();
    m_rangeTexts = { QString(), QString(), QString(), QString() };
    Q_EMIT rangeTextsChanged();
    load(true);
}

QVariantList DesktopArchiveScreenState::sortChoices()
{
    QVariantList out;
    // These values go into advorderby unchanged. One added here also needs a branch in sortLabel,
    // or it shows the label of "new".
    for (const QString &v : { QStringLiteral("new"), QStringLiteral("modified"), QStringLiteral("release"),
             QStringLiteral("imdbRate"), QStringLiteral("imdbVotes"), QStringLiteral("quorvantaRate") })
        out << QVariantMap { { QStringLiteral("value"), v }, { QStringLiteral("label"), sortLabel(v) } };
    return out;
}

QString DesktopArchiveScreenState::sortLabel(const QString &value)
{
    if (value == u"modified")
        return Texts::archiveSortModified;
    if (value == u"release")
        return Texts::archiveSortRelease;
    if (value == u"imdbRate")
        return Texts::archiveSortImdbRate;
    if (value == u"imdbVotes")
        return Texts::archiveSortImdbVotes;
    if (value == u"quorvantaRate")
        return Texts::archiveSortSiteRate;
    return Texts::archiveSortNew; // any other order too: it is sent unchanged
}

QString DesktopArchiveScreenState::imdbPillLabel() const
{
    return Texts::archiveImdbPrefix
        + (m_imdbMin.isEmpty() ? Texts::archiveImdbAll : m_imdbMin + Texts::archiveImdbAtLeast);
}
