/*
 * Turns a post id, or failing that a card, into the maps and lists that QML reads. When QML
 * completes the object, load() starts loadTask(), which waits a bounded time for the detail, then
 * reads the seasons, and ends in show() or in an error text. show() stores the models together
 * with their QVariant views and signals once, so bindings see a matching set. The data source,
 * navigator and gate are created on first request unless a setter supplied them earlier.
 */
#include "features/detail/tv_detail_screen_state.h"

#include "core/config/app_texts.h"
#include "core/utils/bounded_read.h"
#include "core/widgets/playback_gate.h"
#include "features/detail/detail_navigator.h"
#include "features/detail/detail_rules.h"
#include "features/detail/detail_screen_data.h"

#include <QQmlEngine>

namespace
{

// The default kind is timedOut on purpose: loadTask() hands an untouched Fetched {} to the bounded
// read as the answer for an expired limit. Changing the default would turn timeouts into another
// outcome.
struct Fetched {
    enum Kind { timedOut, failed, found } kind = timedOut;
    std::optional<MediaDetail> detail;
};

// The shared pointer and the id are taken by value, so the coroutine frame keeps both alive even
// when the page goes away while the request is still pending.
QCoro::Task<Fetched> fetchDetail(std::shared_ptr<DetailScreenData> data, QString postId)
{
    try {
        std::optional<MediaDetail> detail = co_await data->mediaDetail(postId);
        if (detail)
            co_return Fetched { Fetched::found, std::move(detail) };
    } catch (...) {
        // a mapping error counts as a failed request
    }
    // Reached both after an exception and when the source answers with no detail, so the caller
    // handles the two alike.
    co_return Fetched { Fetched::failed, std::nullopt };
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// A missing value becomes an invalid QVariant, which QML sees as undefined, so an absent year can
// be told from the number 0.
QVariant optionalNumber(const auto &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

TvDetailScreenState::TvDetailScreenState(QObject *parent)
    : QObject(parent)
{
    // Gives the layouts usable dimensions until setWindowMetrics() reports the real window.
    m_dims = TvHomeDimens::from(QSizeF(1280, 720), 1.0);
}

TvDetailScreenState::~TvDetailScreenState() = default;

void TvDetailScreenState::setPostId(const QString &postId)
{
    if (postId == m_postId)
        return;
    // Storing the id does not start a load by itself; loadTask() reads whatever id is set when it
    // runs.
    m_postId = postId;
    Q_EMIT inputsChanged();
}

QVariant TvDetailScreenState::itemValue() const
{
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

void TvDetailScreenState::setItemValue(const QVariant &item)
{
    // An invalid, null or unconvertible value clears the card, and with it the reduced page that
    // loadTask() could fall back to.
    if (item.canConvert<MediaItem>() && item.isValid() && !item.isNull())
        m_item = item.value<MediaItem>();
    else
        m_item.reset();
    Q_EMIT inputsChanged();
}

void TvDetailScreenState::setPage(QQuickItem *page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT inputsChanged();
}

std::shared_ptr<DetailScreenData> TvDetailScreenState::data()
{
    if (!m_data)
        m_data = DetailScreenData::forView(this);
    return m_data;
}

std::shared_ptr<DetailNavigator> TvDetailScreenState::navigator()
{
    // Built with the page known at this first call. A later setPage() does not replace a navigator
    // that already exists, so the page has to be set before anything asks for it.
    if (!m_navigator)
        m_navigator = std::make_shared<AppDetailNavigator>(m_page);
    return m_navigator;
}

PlaybackGate *TvDetailScreenState::gate()
{
    if (!m_gate)
        m_gate = &PlaybackGate::of(this);
    return m_gate;
}

void TvDetailScreenState::componentComplete()
{
    // Loading waits for completion because QML has assigned the initial postId and item by then;
    // in the constructor both would still be empty.
    load();
}

void TvDetailScreenState::setWindowMetrics(QSizeF size, double devicePixelRatio)
{
    m_dims = TvHomeDimens::from(size, devicePixelRatio);
    Q_EMIT dimsChanged();
}

void TvDetailScreenState::load()
{
    // The pointer is a parameter rather than a capture: parameters are copied into the coroutine
    // frame, while captures live in the temporary lambda, which is gone after the first
    // suspension.
    [](QPointer<TvDetailScreenState> self) -> QCoro::Task<> {
        try {
            co_await self->loadTask();
        } catch (...) {
            // loadTask settles every failure itself
        }
    }(this);
}

QCoro::Task<> TvDetailScreenState::loadTask()
{
    // The object may be destroyed during any co_await below, so self is checked after each one
    // before a member is touched.
    QPointer<TvDetailScreenState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();

    // Starting from failed means that an empty id or "0" skips the request and goes straight to
    // the card fallback, or to the load error when there is no card.
    Fetched fetched { Fetched::failed, std::nullopt };
    QList<Season> seasons;
    if (!m_postId.isEmpty() && m_postId != QLatin1String("0")) {
        std::shared_ptr<DetailScreenData> source = data();
        // The limit ends the wait only: a late answer lands in the read and is dropped.
        BoundedRead<Fetched> read(fetchDetail(source, m_postId), m_timing.detailLimit, Fetched {});
        fetched = co_await read.result();
        if (!self)
            co_return;
        if (fetched.kind == Fetched::found) {
            try {
                // Asked for only after the detail arrived, and outside the time limit, which
                // covers the detail request alone.
                seasons = co_await source->episodes(m_postId);
            } catch (...) {
                seasons.clear(); // shown as a film
            }
            if (!self)
                co_return;
        }
    }

    if (fetched.kind == Fetched::found) {
        show(std::move(fetched.detail), std::move(seasons));
        co_return;
    }
    // A timeout shows its error even when a card is present; only a failed request may fall back
    // to the reduced page.
    if (fetched.kind == Fetched::timedOut) {
        m_error = Texts::detailTimeout;
    } else if (m_item) {
        // Set before show(), whose changed() signal makes the bindings read limited along with the
        // content.
        m_limited = true;
        show(MediaDetail::fromCard(*m_item), {});
        co_return;
    } else {
        m_error = Texts::detailLoadFailed;
    }
    // Only the two error outcomes get here; the successful ones leave through show(), which ends
    // the loading state itself.
    m_loading = false;
    Q_EMIT changed();
}

// The detail must hold a value, since it is dereferenced without a check. Both views are rebuilt
// before changed() is emitted, so a binding never reads a new model beside an old view.
void TvDetailScreenState::show(std::optional<MediaDetail> detail, QList<Season> seasons)
{
    m_detail = std::move(detail);
    m_seasons = std::move(seasons);
    m_detailView = viewOf(*m_detail);
    m_seasonsView = viewOf(m_seasons);
    m_error.clear();
    m_loading = false;
    Q_EMIT changed();
}

QVariantMap TvDetailScreenState::cardView(const MediaItem &m)
{
    // The whole MediaItem travels under "card", so QML can hand it on as a typed value, for
    // example to the item property of another page, while the other keys serve display.
    return {
        { QStringLiteral("card"), QVariant::fromValue(m) },
        { QStringLiteral("id"), m.id },
        { QStringLiteral("title"), m.cardTitle() },
        { QStringLiteral("posterUrl"), m.posterUrl },
        { QStringLiteral("ratingText"),
            m.imdbRating ? QString::number(*m.imdbRating, 'f', 1) + Texts::ratingOutOfTen : QString() },
    };
}

QVariantMap TvDetailScreenState::viewOf(const MediaDetail &d)
{
    const MediaItem &m = d.item;
    QVariantList actors;
    for (const CastMember &a : d.actors)
        actors << QVariantMap { { QStringLiteral("name"), a.name },
            { QStringLiteral("character"), a.character }, { QStringLiteral("imageUrl"), a.imageUrl },
            { QStringLiteral("termId"), a.termId } };
    QVariantList related;
    for (const MediaItem &r : d.related)
        related << cardView(r);
    QVariantList lists;
    for (const RelatedListPreview &l : d.relatedLists)
        lists << QVariantMap { { QStringLiteral("id"), l.id }, { QStringLiteral("title"), l.title },
            { QStringLiteral("authorName"), l.authorName }, { QStringLiteral("date"), l.date },
            { QStringLiteral("posters"), l.posters }, { QStringLiteral("postIds"), l.postIds } };
    // Compact meta rows: present and non-empty, not trimmed.
    QVariantList metaRows;
    // Adds a row only for a value with text, so the rows keep the order of the calls below without
    // gaps.
    const auto meta = [&metaRows](const QString &label, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            metaRows << QVariantMap { { QStringLiteral("label"), label },
                { QStringLiteral("value"), *value } };
    };
    meta(Texts::metaDirector, d.extraMeta.director);
    meta(Texts::metaWriter, d.extraMeta.writer);
    meta(Texts::metaLanguage, d.extraMeta.language);
    meta(Texts::metaRelease, d.extraMeta.release);

    QString imdbPill;
    // Votes appear only beside a rating. A rating of 8 is written "8.0", and missing or empty
    // votes leave the pill at prefix and rating.
    if (m.imdbRating) {
        imdbPill = Texts::detailImdbPrefix + QString::number(*m.imdbRating, 'f', 1);
        if (!text(m.imdbVotes).isEmpty())
            imdbPill += Texts::detailImdbVotesOpen + *m.imdbVotes + Texts::heroVotesSuffix;
    }
    const QString plot = text(m.plot);
    // Missing texts become empty strings and missing numbers undefined. Some values come twice,
    // raw and ready to show: a plot of blanks stays as it is under "plot" but gives the no-plot
    // text under "plotShown", and "Title" with year 2020 gives the titleLine "Title 2020".
    return {
        { QStringLiteral("card"), QVariant::fromValue(m) },
        { QStringLiteral("id"), m.id },
        { QStringLiteral("title"), m.title },
        { QStringLiteral("titleLine"), m.year ? m.title + u' ' + QString::number(*m.year) : m.title },
        { QStringLiteral("titleFa"), text(m.titleFa) },
        { QStringLiteral("year"), optionalNumber(m.year) },
        { QStringLiteral("imdbRating"), optionalNumber(m.imdbRating) },
        { QStringLiteral("ratingText"),
            m.imdbRating ? QString::number(*m.imdbRating, 'f', 1) : QStringLiteral("-") },
        { QStringLiteral("imdbPill"), imdbPill },
        { QStringLiteral("duration"), text(m.duration) },
        { QStringLiteral("genres"), m.genres },
        { QStringLiteral("plot"), plot },
        { QStringLiteral("plotShown"), plot.trimmed().isEmpty() ? Texts::detailNoPlot : plot },
        { QStringLiteral("posterUrl"), m.posterUrl },
        { QStringLiteral("backdropUrl"), text(m.backdropUrl) },
        { QStringLiteral("country"), text(m.country) },
        { QStringLiteral("directors"), DetailRules::peopleNames(text(d.extraMeta.director)) },
        { QStringLiteral("writers"), DetailRules::peopleNames(text(d.extraMeta.writer)) },
        { QStringLiteral("metaRows"), metaRows },
        { QStringLiteral("actors"), actors },
        { QStringLiteral("related"), related },
        { QStringLiteral("relatedLists"), lists },
        { QStringLiteral("hasTrailer"), d.hasTrailer() },
        { QStringLiteral("inWatchlist"), d.inWatchlist },
        { QStringLiteral("canDownload"), d.canDownload },
    };
}

QVariantList TvDetailScreenState::viewOf(const QList<Season> &seasons)
{
    QVariantList out;
    for (const Season &s : seasons) {
        QVariantList episodes;
        for (const Episode &e : s.episodes)
            episodes << QVariantMap { { QStringLiteral("number"), e.number },
                { QStringLiteral("title"), e.title } };
        out << QVariantMap { { QStringLiteral("season"), s.season },
            { QStringLiteral("episodes"), episodes } };
    }
    return out;
}

// Updates the model and its view together so they cannot disagree, and patches one key instead of
// rebuilding the map. Without a loaded detail there is nothing to update. No signal is sent from
// here.
void TvDetailScreenState::setInWatchlist(bool member)
{
    if (!m_detail)
        return;
    m_detail->inWatchlist = member;
    m_detailView.insert(QStringLiteral("inWatchlist"), member);
}
