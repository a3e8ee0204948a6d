/*
 * Serves what belongs to one title or one account: detail pages, playback links, watch progress
 * and history, playback settings, comments, votes and the watchlist. Title reads share postCache
 * through _fetchSingle. Progress lives in two places, the site and a local list in the preferences
 * store; saveProgress and deleteWatchHistoryItem update both, and watchHistory merges them.
 * Coroutines that use the repository after an await hold a QPointer to it and test that first.
 * Failures differ by method: some return an empty value, while others throw so that the page can
 * tell a failed read from an empty one.
 */
#include "core/repositories/zelvana_repository.h"

#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"

#include <QPointer>
#include <QSet>

#include <cmath>

namespace
{

const QString kSingle = QStringLiteral("/site/v1/route/single");
const QString kPlay = QStringLiteral("/site/v1/route/play");
const QString kProgressSave = QStringLiteral("/zelvana/v1/progress/save");
const QString kProgressResume = QStringLiteral("/zelvana/v1/progress/resume");
const QString kProgressContinue = QStringLiteral("/zelvana/v1/progress/continue");
const QString kProgressWatched = QStringLiteral("/zelvana/v1/progress/watched");
const QString kProgressItem = QStringLiteral("/zelvana/v1/progress/item");
const QString kPlayset = QStringLiteral("/zelvana/v1/account/playset");
const QString kComments = QStringLiteral("/zelvana/v1/comments");
const QString kRateComment = QStringLiteral("/zelvana/v1/comments/rate");
const QString kRatePost = QStringLiteral("/zelvana/v1/posts/rate");
const QString kWatchlist = QStringLiteral("/zelvana/v1/watchlist");
const QString kToggleWatchlist = QStringLiteral("/zelvana/v1/watchlist/toggle");

const QString kHistoryKeyPrefix = QStringLiteral("desktop_watch_history_");
// The list is stored newest first, so the records cut off beyond this count are the oldest.
constexpr int kLocalHistoryLimit = 100;

// The title id as the site wants it: a number when the text is one, else the text.
Json postIdValue(const QString &postId)
{
    bool ok = false;
    const qint64 n = postId.toLongLong(&ok);
    // "123" is sent as the number 123 and "tt12" as text. Empty text and digits too large for 64
    // bits fail the conversion and stay text too.
    return ok ? Json(n) : Json(json::toStd(postId));
}

} // namespace

// ---------------------------------------------------------------- preferences

void ZelvanaRepository::setPreferences(std::shared_ptr<PreferencesStore> preferences)
{
    // May be called again later; setting null makes the next preferences() call create the default
    // store.
    _preferences = std::move(preferences);
}

PreferencesStore &ZelvanaRepository::preferences()
{
    // The default store is made on first use, so a store set earlier prevents its creation. Don't
    // keep the returned reference across setPreferences, which may release the store behind it.
    if (!_preferences)
        _preferences = std::make_shared<SettingsPreferencesStore>();
    return *_preferences;
}

// ---------------------------------------------------------------- title pages

QCoro::Task<Json> ZelvanaRepository::_fetchSingle(QString postId, bool forceRefresh)
{
    // forceRefresh skips only the lookup. The fresh body is still stored below, so later cached
    // reads see it.
    if (!forceRefresh) {
        const auto it = postCache.constFind(postId);
        if (it != postCache.cend())
            co_return *it;
    }
    QPointer<ZelvanaRepository> self(this);
    Json query = Json::object();
    query["post_id"] = json::toStd(postId);
    const ApiResponse answer = co_await api().getHedged(kSingle, query, titleDataTiming.single);
    const Json body = _object(answer);
    // A failed request throws before this point, so an earlier cached body survives a failed
    // refresh. If the repository has gone, the body is still returned but not stored.
    if (self)
        postCache.insert(postId, body);
    co_return body;
}

QCoro::Task<std::optional<MediaDetail>> ZelvanaRepository::mediaDetail(QString postId)
{
    // Opening the detail always asks the site, which also renews the entry that episodes and
    // findById read.
    auto outcome = co_await _catchRequestFailure(_fetchSingle(postId, true));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::fromSingleDetail(*outcome.value);
}

QCoro::Task<QList<Season>> ZelvanaRepository::episodes(QString postId)
{
    // Uses the cached body when there is one, so after mediaDetail has succeeded for the same id
    // this needs no request.
    auto outcome = co_await _catchRequestFailure(_fetchSingle(postId));
    if (!outcome.ok())
        co_return QList<Season>();
    co_return ZelvanaMappers::seasonsFromSingle(*outcome.value);
}

QCoro::Task<std::optional<MediaItem>> ZelvanaRepository::findById(QString postId)
{
    auto outcome = co_await _catchRequestFailure(_fetchSingle(postId));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::fromSingle(*outcome.value);
}

// ---------------------------------------------------------------- playback link

QCoro::Task<PlayerStream> ZelvanaRepository::playStream(QString postId, int season, int episode)
{
    Json query = Json::object();
    query["post_id"] = json::toStd(postId);
    // Season and episode are sent only when positive: a call with 0 and 0 sends post_id alone.
    if (season > 0)
        query["season"] = season;
    if (episode > 0)
        query["episode"] = episode;
    auto outcome = co_await _catchRequestFailure(api().getHedged(kPlay, query, titleDataTiming.play));
    if (outcome.failure) {
        const RequestFailure &f = *outcome.failure;
        // The cases run from most to least informative: a JSON object from the site, then a bare
        // status, then a timeout, then any other network failure. Each one throws, so a caller
        // gets either a stream or an exception, never an empty stream standing for a failed
        // request.
        if (f.hasAnswer && f.body.is_object())
            throw ZelvanaMappers::playFailureFromJson(f.body, f.status);
        if (f.status)
            throw ZelvanaMappers::playFailureFromJson(Json::object(), f.status);
        if (f.isTimeout())
            throw PlaybackException(QStringLiteral("timeout"), Texts::playTimeout);
        throw PlaybackException(QStringLiteral("network"), Texts::playNetwork);
    }
    co_return ZelvanaMappers::playStreamFromAnswer(outcome.value->data, outcome.value->status);
}

// ---------------------------------------------------------------- progress and history

QCoro::Task<QString> ZelvanaRepository::_localHistoryKey()
{
    // The key prefers the numeric id, then the name: user 42 gets "desktop_watch_history_42".
    // Saving, reading and deleting must all build the key here, or they would work on different
    // lists.
    if (const std::optional<qint64> id = co_await auth().userId())
        co_return kHistoryKeyPrefix + QString::number(*id);
    if (const std::optional<QString> name = co_await auth().username())
        co_return kHistoryKeyPrefix + *name;
    co_return kHistoryKeyPrefix + QStringLiteral("unknown");
}

QCoro::Task<QList<Json>> ZelvanaRepository::_localHistory(QString key)
{
    QList<Json> records;
    try {
        // A key with nothing stored and a store that throws both end as an empty list, so callers
        // need not tell them apart.
        records = WatchHistoryItem::storedRecords(preferences().stringList(key).value_or(QStringList()));
    } catch (...) {
        records.clear();
    }
    co_return records;
}

QCoro::Task<> ZelvanaRepository::_saveLocalHistory(QString postId, int season, int episode, double position,
    double duration, QString title, QString posterUrl)
{
    // Written as !(duration > 0) so that NaN is turned away as well; duration <= 0 would let it
    // through.
    if (postId.isEmpty() || !(duration > 0))
        co_return;
    QPointer<ZelvanaRepository> self(this);
    try {
        const QString key = co_await _localHistoryKey();
        if (!self)
            co_return;
        QList<Json> records = co_await _localHistory(key);
        if (!self)
            co_return;
        // The older record of the same episode goes before the new one is put in front, so an
        // episode watched again moves to the top instead of appearing twice.
        records.removeIf([&](const Json &r) {
            return WatchHistoryItem::isStoredRecordOf(r, postId, season, episode, false);
        });
        // Position 30 of 120 gives 0.25, and 130 of 120 is held at 1.0. A quotient that is not
        // finite becomes 0.
        const double fraction
            = std::isfinite(position / duration) ? std::clamp(position / duration, 0.0, 1.0) : 0.0;
        Json record = Json::object();
        record["post_id"] = json::toStd(postId);
        record["season"] = season;
        record["episode"] = episode;
        record["title"] = json::toStd(title);
        record["thumbnail"] = json::toStd(posterUrl);
        record["progress"] = fraction;
        // JSON has no form for NaN or infinity, so such values are stored as 0.
        record["position"] = std::isfinite(position) ? position : 0.0;
        records.prepend(record);
        QStringList texts;
        for (qsizetype i = 0; i < records.size() && i < kLocalHistoryLimit; ++i)
            texts.append(QString::fromUtf8(json::dump(records[i])));
        preferences().setStringList(key, texts);
    } catch (...) {
        // The local copy is a convenience: a failing store or session read records nothing.
    }
}

QCoro::Task<> ZelvanaRepository::saveProgress(QString postId, int season, int episode, double position,
    double duration, QString title, QString posterUrl)
{
    QPointer<ZelvanaRepository> self(this);
    // The await comes first and the guard second, since the repository can vanish while the
    // session is being read.
    if (!co_await _hasSession() || !self)
        co_return;
    // The local record is written before the request, so it is there even when the site cannot be
    // reached. A duration of 0 skips the local record, but the request below is still sent.
    co_await _saveLocalHistory(postId, season, episode, position, duration, title, posterUrl);
    if (!self)
        co_return;
    Json body = Json::object();
    body["post_id"] = postIdValue(postId);
    body["season"] = season;
    body["episode"] = episode;
    body["position"] = std::isfinite(position) ? position : 0.0;
    body["duration"] = std::isfinite(duration) ? duration : 0.0;
    // The outcome is dropped on purpose of the signature: the caller gets no value and is not told
    // of a failed request.
    co_await _catchRequestFailure(api().post(kProgressSave, body));
}

QCoro::Task<qint64> ZelvanaRepository::resumePosition(QString postId, int season, int episode)
{
    QPointer<ZelvanaRepository> self(this);
    // 0 stands for no session, a failed request and a repository that has gone alike, so a caller
    // cannot tell these from a start at the beginning.
    if (!co_await _hasSession() || !self)
        co_return 0;
    Json query = Json::object();
    query["post_id"] = postIdValue(postId);
    query["season"] = season;
    query["episode"] = episode;
    auto outcome
        = co_await _catchRequestFailure(api().getHedged(kProgressResume, query, titleDataTiming.resume));
    if (!outcome.ok())
        co_return 0;
    co_return ZelvanaMappers::resumePositionFromJson(outcome.value->data);
}

QCoro::Task<QList<WatchHistoryItem>> ZelvanaRepository::_historyFeed(QString path)
{
    // A feed that cannot be read fails the history: an empty page would say nothing was watched.
    const ApiResponse answer = co_await api().getHedged(path, Json::object(), titleDataTiming.historyFeed);
    const Json &body = _object(answer);
    // The site can refuse inside an answered request, so the body is checked before it is mapped;
    // otherwise a refusal could pass for a feed.
    _throwIfRefused(body, Texts::accountLoadFailed);
    co_return ZelvanaMappers::historyFeedFromJson(body);
}

QCoro::Task<QList<WatchHistoryItem>> ZelvanaRepository::watchHistory()
{
    QPointer<ZelvanaRepository> self(this);
    if (!co_await _hasSession() || !self)
        co_return QList<WatchHistoryItem>();
    // Both feeds are in flight together; both are awaited before a failure is passed on.
    QCoro::Task<QList<WatchHistoryItem>> continuing = _historyFeed(kProgressContinue);
    QCoro::Task<QList<WatchHistoryItem>> watched = _historyFeed(kProgressWatched);
    std::exception_ptr failure;
    QList<WatchHistoryItem> first;
    QList<WatchHistoryItem> second;
    try {
        first = co_await std::move(continuing);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        second = co_await std::move(watched);
    } catch (...) {
        // The first failure is the one reported; a second one is dropped.
        if (!failure)
            failure = std::current_exception();
    }
    // Rethrown only here, after both tasks have ended. Throwing from the first handler would leave
    // the second feed unawaited.
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return QList<WatchHistoryItem>();
    QList<Json> local;
    try {
        const QString key = co_await _localHistoryKey();
        // The local list only adds to the feeds, so a failure here leaves the site's items as the
        // whole result.
        if (self)
            local = co_await _localHistory(key);
    } catch (...) {
        local.clear();
    }
    QList<WatchHistoryItem> result;
    QSet<QString> seen;
    // The first item with a given identity wins, and the order of the loops sets the priority.
    // With A, B continuing, B, C watched and C, D local, the result is A, B, C, D, where B comes
    // from the continuing feed and C from the watched one. Items without a post id are dropped.
    const auto add = [&](const WatchHistoryItem &item) {
        if (item.postId.isEmpty() || seen.contains(item.identity()))
            return;
        seen.insert(item.identity());
        result.append(item);
    };
    for (const WatchHistoryItem &item : first)
        add(item);
    for (const WatchHistoryItem &item : second)
        add(item);
    for (const Json &record : local) {
        // Caught per record, so one that cannot be read costs only itself and not the rest of the
        // list.
        try {
            add(WatchHistoryItem::fromJson(record));
        } catch (...) {
        }
    }
    co_return result;
}

QCoro::Task<bool> ZelvanaRepository::deleteWatchHistoryItem(QString postId, bool all, int season, int episode)
{
    QPointer<ZelvanaRepository> self(this);
    Json query = Json::object();
    query["post_id"] = postIdValue(postId);
    // With all set, season and episode are left out of the request and their values do not matter
    // to the site.
    if (all) {
        query["all"] = 1;
    } else {
        query["season"] = season;
        query["episode"] = episode;
    }
    auto outcome = co_await _catchRequestFailure(api().del(kProgressItem, query));
    if (!outcome.ok())
        co_return false;
    const Json &body = outcome.value->data;
    // Only an object that does not report success counts as a refusal. An answer of another shape,
    // such as an empty body, is taken as done.
    if (body.is_object() && !_succeeded(body))
        co_return false;
    // From here on the site has removed the item, so every way out returns true, whatever becomes
    // of the local copy.
    if (!self)
        co_return true;
    try {
        const QString key = co_await _localHistoryKey();
        if (!self)
            co_return true;
        QStringList texts = preferences().stringList(key).value_or(QStringList());
        const qsizetype before = texts.size();
        // Works on the stored texts rather than on parsed records: entries that stay keep their
        // exact text, and an entry that does not parse is kept.
        texts.removeIf([&](const QString &text) {
            const std::optional<Json> v = json::parse(text.toUtf8());
            return v && WatchHistoryItem::isStoredRecordOf(*v, postId, season, episode, all);
        });
        // The store is written only when something was removed.
        if (texts.size() != before)
            preferences().setStringList(key, texts);
    } catch (...) {
        // The site has removed it; a local list that cannot be rewritten shows it until next time.
    }
    co_return true;
}

// ---------------------------------------------------------------- playback settings

QCoro::Task<UserPlayset> ZelvanaRepository::playset()
{
    // Without a session the default settings are returned and no request is made. With one, a
    // failed request is not caught and reaches the caller.
    if (!co_await _hasSession())
        co_return UserPlayset {};
    const ApiResponse answer = co_await api().getHedged(kPlayset, Json::object(), titleDataTiming.playset);
    co_return UserPlayset::fromJson(json::strictObject(_object(answer), "data"));
}

QCoro::Task<UserPlayset> ZelvanaRepository::savePlayset(UserPlayset settings)
{
    const Json body = settings.toJson();
    auto outcome = co_await _catchRequestFailure(api().put(kPlayset, body));
    // Both a failed request and a refusal in the answer become a StateError, with
    // playsetSaveFailed handed along as the fallback text.
    if (outcome.failure)
        throw StateError(_failureMessage(*outcome.failure, Texts::playsetSaveFailed));
    const Json &answer = _object(*outcome.value);
    if (_succeeded(answer)) {
        const Json *data = _dataObject(answer);
        // The site's version of the settings is preferred, as it may differ from what was sent.
        // Without a data object, the settings passed in are returned as saved.
        co_return data ? UserPlayset::fromJson(*data) : settings;
    }
    throw StateError(_messageOr(answer, Texts::playsetSaveFailed));
}

// ---------------------------------------------------------------- comments, votes, watchlist

QCoro::Task<CommentsPage> ZelvanaRepository::comments(QString postId, int page, QString sort)
{
    Json query = Json::object();
    query["post_id"] = json::toStd(postId);
    query["sort"] = json::toStd(sort);
    query["page"] = page;
    auto outcome = co_await _catchRequestFailure(api().get(kComments, query));
    // A failed read looks like a title without comments; no exception is raised for it.
    if (!outcome.ok())
        co_return CommentsPage::empty();
    co_return ZelvanaMappers::commentsPageFromJson(_object(*outcome.value));
}

QCoro::Task<std::optional<CommentItem>> ZelvanaRepository::postComment(
    QString content, qint64 parent, QString postId)
{
    Json body = Json::object();
    body["post_id"] = json::toStd(postId);
    body["content"] = json::toStd(content);
    body["is_spoiler"] = false;
    // A parent of 0 or less means the comment answers no other, and the field is left out.
    if (parent > 0)
        body["parent"] = parent;
    auto outcome = co_await _catchRequestFailure(api().post(kComments, body));
    // A failed request gives nullopt, while a refusal in the answer throws below, so callers must
    // handle both.
    if (!outcome.ok())
        co_return std::nullopt;
    const Json &answer = _object(*outcome.value);
    // A refusal inside a 200 is no stored comment, whatever "data" holds.
    _throwIfRefused(answer, Texts::commentNeedsLogin);
    const Json data = json::strictObject(answer, "data");
    // An accepted answer that carries no data also ends as nullopt, since there is no comment to
    // map.
    if (!json::present(answer, "data"))
        co_return std::nullopt;
    co_return ZelvanaMappers::commentFromJson(data);
}

QCoro::Task<std::optional<qint64>> ZelvanaRepository::rateComment(qint64 commentId, QString type)
{
    Json body = Json::object();
    body["comment_id"] = commentId;
    body["type"] = json::toStd(type);
    auto outcome = co_await _catchRequestFailure(api().post(kRateComment, body));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::commentVotesFromJson(outcome.value->data);
}

QCoro::Task<std::optional<PostVoteResult>> ZelvanaRepository::ratePost(
    QString postId, QString previousType, QString type)
{
    Json body = Json::object();
    body["post_id"] = json::toStd(postId);
    body["type"] = json::toStd(type);
    // The earlier vote is sent only when there is one.
    if (!previousType.isEmpty())
        body["previous_type"] = json::toStd(previousType);
    RequestOptions options;
    // This request alone in the file sets its own receive timeout through RequestOptions.
    options.receiveTimeoutMs = titleDataTiming.ratePostReceiveTimeoutMs;
    auto outcome = co_await _catchRequestFailure(api().post(kRatePost, body, options));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::postVoteFromJson(outcome.value->data);
}

QCoro::Task<QList<MediaItem>> ZelvanaRepository::watchlistItems()
{
    QPointer<ZelvanaRepository> self(this);
    if (!co_await _hasSession() || !self)
        co_return QList<MediaItem>();
    // A failed read reaches the page: an empty list would say nothing is marked.
    const ApiResponse answer = co_await api().get(kWatchlist);
    // Checked before mapping, so that a refusal is thrown and not shown as an empty watchlist.
    _throwIfRefused(answer.data, Texts::accountLoadFailed);
    co_return ZelvanaMappers::watchlistFromJson(_object(answer));
}

QCoro::Task<std::optional<bool>> ZelvanaRepository::toggleWatchlist(QString postId)
{
    QPointer<ZelvanaRepository> self(this);
    // nullopt means the new state is unknown, because of no session or a failed request. Callers
    // must not read it as false, which is a real answer about the watchlist.
    if (!co_await _hasSession() || !self)
        co_return std::nullopt;
    Json body = Json::object();
    body["post_id"] = postIdValue(postId);
    auto outcome = co_await _catchRequestFailure(api().post(kToggleWatchlist, body));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::inWatchlistFromJson(_object(*outcome.value));
}
