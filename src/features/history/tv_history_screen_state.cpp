/*
 * Drives the history and watchlist tabs: reads their lists, shapes them into rows and runs the
 * actions on them. In both, load() clears an old error and raises a token, and runLoad() publishes
 * an answer only while the object lives, is not closed and the token is still the newest. Actions
 * run as coroutines that nobody awaits; they work on copies of the entry's data, so a reload
 * meanwhile cannot pull it away. The data source is looked up on first use unless setData() came
 * earlier.
 */
#include "features/history/tv_history_screen_state.h"

#include "core/utils/bidi_isolate.h"

#include "core/config/app_texts.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/notice_host.h"
#include "features/history/history_data.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kMargin = 28;
constexpr double kGap = 16;

double clampedProgress(double progress)
{
    // std::clamp would pass NaN through, so non-finite values are caught first; infinity also
    // becomes 0, not 1.
    return std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
}

// A read that failed shows its failure with a retry, never the empty page.
QString loadFailureText(const std::exception_ptr &error)
{
    return ZelvanaRepository::_readFailureText(error, Texts::accountLoadFailed);
}

} // namespace

HistoryGridGeometry HistoryGridGeometry::forPage(double pageWidth)
{
    HistoryGridGeometry g;
    const double w = std::max(0.0, pageWidth - 2 * kMargin);
    // A 1000 px page leaves w = 944, so 3 columns, cards (944 - 32) / 3 = 304 wide and about 176
    // high. The minimum of 1 also keeps the next division from dividing by zero on narrow pages.
    g.columns = std::clamp(static_cast<int>(std::floor(w / 300)), 1, 8);
    g.cardWidth = (w - kGap * (g.columns - 1)) / g.columns;
    g.cardHeight = g.cardWidth * 164 / 283;
    return g;
}

TvHistoryScreenState::TvHistoryScreenState(QObject *parent)
    : QObject(parent)
{
}

TvHistoryScreenState::~TvHistoryScreenState()
{
    // QPointers to this object are cleared only in the QObject base destructor, which runs later.
    // The flag stops a load that resumes during the teardown before that.
    m_closed = true;
}

std::shared_ptr<HistoryData> TvHistoryScreenState::data()
{
    if (!m_data)
        m_data = HistoryData::forView(this);
    return m_data;
}

QString TvHistoryScreenState::episodeLabel(const WatchHistoryItem &item)
{
    if (item.episode <= 0)
        return Texts::historyContinue;
    return Texts::historySeasonPrefix + QString::number(item.season) + Texts::historyEpisodeJoin
        + QString::number(item.episode);
}

QString TvHistoryScreenState::wideEpisodeLabel(const WatchHistoryItem &item)
{
    // Stricter than episodeLabel(): a missing season also counts, and the result is empty instead
    // of the continue text.
    if (item.season <= 0 || item.episode <= 0)
        return {};
    return Texts::historySeasonPrefix + QString::number(item.season) + Texts::historyWideEpisodeJoin
        + QString::number(item.episode);
}

QString TvHistoryScreenState::percentText(double progress)
{
    // Rounded before the test, so 0.004 gives 0 and no text, while 0.006 gives 1 percent.
    const long p = std::lround(clampedProgress(progress) * 100);
    return p > 0 ? QString::number(p) + Texts::percentSign : QString();
}

QString TvHistoryScreenState::removeQuestion(const WatchHistoryItem &item)
{
    // The title and the numbers are isolated: a Latin title stays inside its guillemets at the
    // sentence's start (right) instead of pulling the line left to right.
    if (item.episode > 0)
        return Texts::historyQuoteOpen + Bidi::isolate(item.title) + Texts::historyEpisodeQuestionSeason
            + Bidi::isolate(QString::number(item.season)) + Texts::historyEpisodeQuestionEpisode
            + Bidi::isolate(QString::number(item.episode)) + Texts::historyEpisodeQuestionEnd;
    return Texts::historyQuoteOpen + Bidi::isolate(item.title) + Texts::historyFilmQuestionEnd;
}

QVariantMap TvHistoryScreenState::wideGeometry(double pageWidth)
{
    const HistoryGridGeometry g = HistoryGridGeometry::forPage(pageWidth);
    return { { QStringLiteral("columns"), g.columns }, { QStringLiteral("cardWidth"), g.cardWidth },
        { QStringLiteral("cardHeight"), g.cardHeight } };
}

QVariantList TvHistoryScreenState::items() const
{
    QVariantList out;
    // Empty before the first answer as well as for an empty history; loaded() tells the two apart.
    if (!m_items)
        return out;
    for (const WatchHistoryItem &item : *m_items) {
        // postId, season and episode together are the key by which openEntry() and remove() find
        // the entry again, so views must hand them back unchanged.
        out << QVariantMap { { QStringLiteral("postId"), item.postId },
            { QStringLiteral("title"), item.title }, { QStringLiteral("posterUrl"), item.posterUrl },
            { QStringLiteral("season"), item.season }, { QStringLiteral("episode"), item.episode },
            { QStringLiteral("progress"), clampedProgress(item.progress) },
            { QStringLiteral("episodeLabel"), episodeLabel(item) },
            { QStringLiteral("wideEpisodeLabel"), wideEpisodeLabel(item) },
            { QStringLiteral("percentText"), percentText(item.progress) },
            { QStringLiteral("isEpisode"), item.episode > 0 },
            { QStringLiteral("removeQuestion"), removeQuestion(item) } };
    }
    return out;
}

void TvHistoryScreenState::load()
{
    // Without an earlier error nothing is signalled here, and the rows already listed stay until
    // the new answer arrives.
    if (!m_error.isEmpty()) {
        m_error.clear(); // a retry shows the loading view again
        Q_EMIT itemsChanged();
    }
    // Two quick loads get tokens 1 and 2; if the first answer comes last, 1 no longer matches and
    // it is dropped.
    runLoad(++m_loadToken);
}

QCoro::Task<> TvHistoryScreenState::runLoad(int token)
{
    QPointer<TvHistoryScreenState> self(this);
    std::optional<QList<WatchHistoryItem>> answer;
    std::exception_ptr failure;
    try {
        std::shared_ptr<HistoryData> source = data();
        answer = co_await source->watchHistory();
    } catch (...) {
        failure = std::current_exception();
    }
    // Overlapping reloads: only the newest answer reaches the screen.
    if (!self || m_closed || token != m_loadToken)
        co_return;
    // After a failure answer is still unset, so the old rows go and loaded() turns false while the
    // error shows.
    m_items = std::move(answer);
    m_error = failure ? loadFailureText(failure) : QString();
    Q_EMIT itemsChanged();
}

void TvHistoryScreenState::resume(int row)
{
    if (m_opening || !m_items || row < 0 || row >= m_items->size())
        return;
    // Set before the coroutine starts, since it may finish without suspending and its reset must
    // come last.
    setOpening(true);
    runResume(m_items->at(row));
}

QCoro::Task<> TvHistoryScreenState::runResume(WatchHistoryItem item)
{
    QPointer<TvHistoryScreenState> self(this);
    try {
        std::shared_ptr<HistoryData> source = data();
        const std::optional<PlayerStream> stream = co_await source->requestPlayback(
            QPointer<QObject>(this), item.postId, item.season, item.episode);
        // Without a stream this ends quietly, with no notice. Otherwise the wait lasts until the
        // player has closed, so opening stays true and resume() refuses other rows all that time.
        if (stream && self && !m_closed)
            co_await source->playAndWait(*stream, item.postId);
    } catch (...) {
        if (self && !m_closed)
            NoticeHost::instance()->show(Texts::playStartFailed);
    }
    // Reached after success, refusal and failure alike; otherwise resume() would stay blocked.
    if (self)
        setOpening(false);
}

const WatchHistoryItem *TvHistoryScreenState::listed(const QString &postId, int season, int episode) const
{
    if (!m_items)
        return nullptr;
    const auto named = std::find_if(m_items->cbegin(), m_items->cend(), [&](const WatchHistoryItem &e) {
        return e.postId == postId && e.season == season && e.episode == episode;
    });
    // Points into m_items, so it is valid only until the list is replaced or changed; callers copy
    // what they need before any wait.
    return named == m_items->cend() ? nullptr : &*named;
}

void TvHistoryScreenState::openEntry(const QString &postId, int season, int episode)
{
    const WatchHistoryItem *named = listed(postId, season, episode);
    if (!named)
        return;
    std::shared_ptr<HistoryData> source = data();
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine's
    // frame, whereas captures would die with the temporary lambda at the end of this statement.
    [](std::shared_ptr<HistoryData> source, QString postId) -> QCoro::Task<> {
        // A page that fails to open is passed over silently, and nothing here touches this object
        // after the wait.
        try {
            co_await source->showTitleAndWait(postId, true);
        } catch (...) {
        }
    }(source, named->postId);
}

void TvHistoryScreenState::remove(const QString &postId, int season, int episode, const QString &choice)
{
    // Any other choice removes nothing.
    if (choice != u"one" && choice != u"all")
        return;
    if (const WatchHistoryItem *named = listed(postId, season, episode))
        runRemove(*named, choice == u"all");
}

QCoro::Task<> TvHistoryScreenState::runRemove(WatchHistoryItem item, bool all)
{
    QPointer<TvHistoryScreenState> self(this);
    bool removed = false;
    try {
        std::shared_ptr<HistoryData> source = data();
        removed = co_await source->deleteWatchHistoryItem(item.postId, all, item.season, item.episode);
    } catch (...) {
        removed = false;
    }
    if (!self || m_closed)
        co_return;
    // A refusal and an exception end alike: a notice, with the list untouched.
    if (!removed) {
        NoticeHost::instance()->show(Texts::historyRemoveFailed);
        co_return;
    }
    // A read that failed during the wait may have left no list to edit.
    if (m_items) {
        // The rows go at once, without waiting for the reload below. With all, a matching postId
        // is enough, whatever the season and episode.
        m_items->removeIf([&](const WatchHistoryItem &e) {
            return e.postId == item.postId && (all || (e.season == item.season && e.episode == item.episode));
        });
        Q_EMIT itemsChanged();
    }
    NoticeHost::instance()->show(Texts::historyRemoved);
    // Also raises the token, so a read begun before the removal cannot bring the entry back.
    load();
}

void TvHistoryScreenState::setOpening(bool on)
{
    if (m_opening == on)
        return;
    m_opening = on;
    Q_EMIT openingChanged();
}

TvWatchlistScreenState::TvWatchlistScreenState(QObject *parent)
    : QObject(parent)
{
}

TvWatchlistScreenState::~TvWatchlistScreenState()
{
    m_closed = true;
}

std::shared_ptr<HistoryData> TvWatchlistScreenState::data()
{
    if (!m_data)
        m_data = HistoryData::forView(this);
    return m_data;
}

QVariantList TvWatchlistScreenState::items() const
{
    QVariantList out;
    if (m_items)
        for (const MediaItem &m : *m_items)
            out << QVariant::fromValue(m);
    return out;
}

int TvWatchlistScreenState::columnsFor(double pageWidth)
{
    // As many columns as fit with each at most 190 px wide, 12 px apart, inside 28 px padding.
    // n cells and n - 1 gaps: n * 190 + (n - 1) * 12 >= w.
    const double w = std::max(0.0, pageWidth - 2 * kMargin);
    // A 1000 px page leaves w = 944, and 956 / 202 = 4.73 rounds up to 5 columns of 179.2 px; 4
    // columns would be 227 px wide, over the limit.
    return std::max(1, static_cast<int>(std::ceil((w + 12.0) / (190.0 + 12.0))));
}

void TvWatchlistScreenState::load()
{
    if (!m_error.isEmpty()) {
        m_error.clear();
        Q_EMIT itemsChanged();
    }
    runLoad(++m_loadToken);
}

QCoro::Task<> TvWatchlistScreenState::runLoad(int token)
{
    QPointer<TvWatchlistScreenState> self(this);
    std::optional<QList<MediaItem>> answer;
    std::exception_ptr failure;
    try {
        std::shared_ptr<HistoryData> source = data();
        answer = co_await source->watchlistItems();
    } catch (...) {
        failure = std::current_exception();
    }
    // The order matters: self has to be tested before any member is read, since the object may
    // have been destroyed during the wait.
    if (!self || m_closed || token != m_loadToken)
        co_return;
    m_items = std::move(answer);
    m_error = failure ? loadFailureText(failure) : QString();
    Q_EMIT itemsChanged();
}

void TvWatchlistScreenState::open(int row)
{
    // Rows come from the view and may be out of date, so one outside the current list is ignored.
    if (!m_items || row < 0 || row >= m_items->size())
        return;
    runOpen(m_items->at(row).id);
}

QCoro::Task<> TvWatchlistScreenState::runOpen(QString postId)
{
    QPointer<TvWatchlistScreenState> self(this);
    try {
        std::shared_ptr<HistoryData> source = data();
        co_await source->showTitleAndWait(postId, false);
    } catch (...) {
        co_return; // no page was shown, so there is nothing to come back from
    }
    // The watchlist may have changed while the title page was open, so it is read again unless
    // this tab has closed.
    if (self && !m_closed)
        load();
}
