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
constexpr int kLocalHistoryLimit = 100;

// The title id as the site wants it: a number when the text is one, else the text.
Json postIdValue(const QString &postId)
{
    bool ok = false;
    const qint64 n = postId.toLongLong(&ok);
    return ok ? Json(n) : Json(json::toStd(postId));
}

// Whole number of a vote count: a number cut toward zero, else its text parsed; 0 otherwise.
qint64 voteInt(const Json &v)
{
    return json::wholeNumber(v).value_or(0);
}

// Two counts together; a sum past qint64 has no value and counts as 0.
qint64 voteSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? 0 : sum;
}

bool sameRecord(const Json &record, const QString &postId, int season, int episode, bool anyEpisode)
{
    if (!record.is_object() || json::text(record, "post_id") != postId)
        return false;
    if (anyEpisode)
        return true;
    const Json *s = json::find(record, "season");
    const Json *e = json::find(record, "episode");
    return s && e && s->is_number() && e->is_number() && *s == Json(season) && *e == Json(episode);
}

} // namespace

// ---------------------------------------------------------------- preferences

void ZelvanaRepository::setPreferences(std::shared_ptr<PreferencesStore> preferences)
{
    _preferences = std::move(preferences);
}

PreferencesStore &ZelvanaRepository::preferences()
{
    if (!_preferences)
        _preferences = std::make_shared<SettingsPreferencesStore>();
    return *_preferences;
}

// ---------------------------------------------------------------- title pages

QCoro::Task<Json> ZelvanaRepository::_fetchSingle(QString postId, bool forceRefresh)
{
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
    if (self)
        postCache.insert(postId, body);
    co_return body;
}

QCoro::Task<std::optional<MediaDetail>> ZelvanaRepository::mediaDetail(QString postId)
{
    auto outcome = co_await _catchRequestFailure(_fetchSingle(postId, true));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::fromSingleDetail(*outcome.value);
}

QCoro::Task<QList<Season>> ZelvanaRepository::episodes(QString postId)
{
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

std::optional<QString> ZelvanaRepository::_accessDenialCode(const Json &body)
{
    const Json *data = _dataObject(body);
    for (const Json *code : { json::find(body, "code"), data ? json::find(*data, "code") : nullptr }) {
        if (code && code->is_string()) {
            const QString c = json::textForm(*code);
            if (c == QLatin1String("login_required") || c == QLatin1String("subscription_required"))
                return c;
        }
    }
    return std::nullopt;
}

PlaybackException ZelvanaRepository::_playbackFailure(const Json &body, std::optional<int> status)
{
    const std::optional<QString> denial = _accessDenialCode(body);
    QString code = denial.value_or(json::text(body, "code").trimmed());
    if (code.isEmpty())
        code = QStringLiteral("play_failed");

    QString message;
    const Json *data = _dataObject(body);
    for (const Json *m : { json::find(body, "message"), data ? json::find(*data, "message") : nullptr }) {
        if (m && m->is_string() && !json::textForm(*m).trimmed().isEmpty()) {
            message = json::textForm(*m).trimmed();
            break;
        }
    }
    if (message.isEmpty()) {
        const int s = status.value_or(0);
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

QCoro::Task<PlayerStream> ZelvanaRepository::playStream(QString postId, int season, int episode)
{
    Json query = Json::object();
    query["post_id"] = json::toStd(postId);
    if (season > 0)
        query["season"] = season;
    if (episode > 0)
        query["episode"] = episode;
    auto outcome = co_await _catchRequestFailure(api().getHedged(kPlay, query, titleDataTiming.play));
    if (outcome.failure) {
        const RequestFailure &f = *outcome.failure;
        if (f.hasAnswer && f.body.is_object())
            throw _playbackFailure(f.body, f.status);
        if (f.status)
            throw _playbackFailure(Json::object(), f.status);
        if (f.isTimeout())
            throw PlaybackException(QStringLiteral("timeout"), Texts::playTimeout);
        throw PlaybackException(QStringLiteral("network"), Texts::playNetwork);
    }
    const Json &body = outcome.value->data;
    if (!body.is_object())
        throw PlaybackException(QStringLiteral("invalid_response"), Texts::playInvalidResponse);
    if (_succeeded(body) && !_accessDenialCode(body)) {
        const Json *data = _dataObject(body);
        if (!data)
            throw PlaybackException(QStringLiteral("invalid_response"), Texts::playNoData);
        PlayerStream stream = ZelvanaMappers::fromPlayResponse(*data);
        if (stream.streamUrl.isEmpty())
            throw PlaybackException(QStringLiteral("no_stream"), Texts::playNoStream);
        co_return stream;
    }
    throw _playbackFailure(body, outcome.value->status);
}

// ---------------------------------------------------------------- progress and history

QCoro::Task<QString> ZelvanaRepository::_localHistoryKey()
{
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
        for (const QString &text : preferences().stringList(key).value_or(QStringList())) {
            const std::optional<Json> v = json::parse(text.toUtf8());
            // Unreadable entries count as empty and are dropped; the next write forgets them.
            if (v && v->is_object() && !v->empty())
                records.append(*v);
        }
    } catch (...) {
        records.clear();
    }
    co_return records;
}

QCoro::Task<> ZelvanaRepository::_saveLocalHistory(QString postId, int season, int episode, double position,
    double duration, QString title, QString posterUrl)
{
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
        records.removeIf([&](const Json &r) { return sameRecord(r, postId, season, episode, false); });
        const double fraction
            = std::isfinite(position / duration) ? std::clamp(position / duration, 0.0, 1.0) : 0.0;
        Json record = Json::object();
        record["post_id"] = json::toStd(postId);
        record["season"] = season;
        record["episode"] = episode;
        record["title"] = json::toStd(title);
        record["thumbnail"] = json::toStd(posterUrl);
        record["progress"] = fraction;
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
    if (!co_await _hasSession() || !self)
        co_return;
    co_await _saveLocalHistory(postId, season, episode, position, duration, title, posterUrl);
    if (!self)
        co_return;
    Json body = Json::object();
    body["post_id"] = postIdValue(postId);
    body["season"] = season;
    body["episode"] = episode;
    body["position"] = std::isfinite(position) ? position : 0.0;
    body["duration"] = std::isfinite(duration) ? duration : 0.0;
    co_await _catchRequestFailure(api().post(kProgressSave, body));
}

QCoro::Task<qint64> ZelvanaRepository::resumePosition(QString postId, int season, int episode)
{
    QPointer<ZelvanaRepository> self(this);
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
    const ApiResponse &answer = *outcome.value;
    // An empty answer counts as an empty object.
    const bool nothing = answer.data.is_null()
        || (answer.data.is_string() && answer.data.get_ref<const std::string &>().empty());
    const Json body = nothing ? Json::object() : _object(answer);
    const Json *data = json::present(body, "data");
    if (data && !data->is_object())
        throw json::TypeError("data", "object", data->type_name());
    const Json *position = json::present(data ? *data : body, "position");
    if (!position)
        co_return 0;
    if (position->is_number())
        co_return json::roundedInt(position->get<double>()).value_or(0);
    bool ok = false;
    const qint64 n = json::textForm(*position).trimmed().toLongLong(&ok);
    co_return ok ? n : 0;
}

QCoro::Task<QList<WatchHistoryItem>> ZelvanaRepository::_historyFeed(QString path)
{
    // A feed that cannot be read fails the history: an empty page would say nothing was watched.
    const ApiResponse answer = co_await api().getHedged(path, Json::object(), titleDataTiming.historyFeed);
    const Json &body = _object(answer);
    _throwIfRefused(body, Texts::accountLoadFailed);
    QList<WatchHistoryItem> items;
    for (const Json &e : json::strictList(body, "data")) {
        if (!e.is_object())
            continue;
        try {
            items.append(ZelvanaMappers::watchHistoryFromJson(e));
        } catch (const json::TypeError &) {
        }
    }
    co_return items;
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
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return QList<WatchHistoryItem>();
    QList<Json> local;
    try {
        const QString key = co_await _localHistoryKey();
        if (self)
            local = co_await _localHistory(key);
    } catch (...) {
        local.clear();
    }
    QList<WatchHistoryItem> result;
    QSet<QString> seen;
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
    if (body.is_object() && !_succeeded(body))
        co_return false;
    if (!self)
        co_return true;
    try {
        const QString key = co_await _localHistoryKey();
        if (!self)
            co_return true;
        QStringList texts = preferences().stringList(key).value_or(QStringList());
        const qsizetype before = texts.size();
        texts.removeIf([&](const QString &text) {
            const std::optional<Json> v = json::parse(text.toUtf8());
            return v && sameRecord(*v, postId, season, episode, all);
        });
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
    if (!co_await _hasSession())
        co_return UserPlayset {};
    const ApiResponse answer = co_await api().getHedged(kPlayset, Json::object(), titleDataTiming.playset);
    co_return UserPlayset::fromJson(json::strictObject(_object(answer), "data"));
}

QCoro::Task<UserPlayset> ZelvanaRepository::savePlayset(UserPlayset settings)
{
    const Json body = settings.toJson();
    auto outcome = co_await _catchRequestFailure(api().put(kPlayset, body));
    if (outcome.failure)
        throw StateError(_failureMessage(*outcome.failure, Texts::playsetSaveFailed));
    const Json &answer = _object(*outcome.value);
    if (_succeeded(answer)) {
        const Json *data = _dataObject(answer);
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
    if (parent > 0)
        body["parent"] = parent;
    auto outcome = co_await _catchRequestFailure(api().post(kComments, body));
    if (!outcome.ok())
        co_return std::nullopt;
    const Json &answer = _object(*outcome.value);
    // A refusal inside a 200 is no stored comment, whatever "data" holds.
    _throwIfRefused(answer, Texts::commentNeedsLogin);
    const Json data = json::strictObject(answer, "data");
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
    const Json &answer = outcome.value->data;
    const Json *data = answer.is_object() && _succeeded(answer) ? _dataObject(answer) : nullptr;
    if (!data)
        co_return std::nullopt;
    const Json *likes = json::present(*data, "likes");
    const Json *dislikes = json::present(*data, "dislikes");
    if (likes && dislikes)
        co_return voteSum(voteInt(*likes), voteInt(*dislikes));
    if (const Json *count = json::present(*data, "count"))
        co_return voteInt(*count);
    co_return std::nullopt;
}

QCoro::Task<std::optional<PostVoteResult>> ZelvanaRepository::ratePost(
    QString postId, QString previousType, QString type)
{
    Json body = Json::object();
    body["post_id"] = json::toStd(postId);
    body["type"] = json::toStd(type);
    if (!previousType.isEmpty())
        body["previous_type"] = json::toStd(previousType);
    RequestOptions options;
    options.receiveTimeoutMs = titleDataTiming.ratePostReceiveTimeoutMs;
    auto outcome = co_await _catchRequestFailure(api().post(kRatePost, body, options));
    if (!outcome.ok())
        co_return std::nullopt;
    const Json &answer = outcome.value->data;
    const Json *data = answer.is_object() && _succeeded(answer) ? _dataObject(answer) : nullptr;
    const Json *likesValue = data ? json::present(*data, "likes") : nullptr;
    const Json *dislikesValue = data ? json::present(*data, "dislikes") : nullptr;
    if (!likesValue || !dislikesValue)
        co_return std::nullopt;
    PostVoteResult r;
    r.likes = voteInt(*likesValue);
    r.dislikes = voteInt(*dislikesValue);
    const Json *total = json::present(*data, "total");
    r.total = total ? voteInt(*total) : voteSum(r.likes, r.dislikes);
    if (const Json *percent = json::present(*data, "percent"))
        r.percent = voteInt(*percent);
    else
        r.percent
            = r.total == 0 ? 0 : json::roundedInt(double(r.likes) * 100.0 / double(r.total)).value_or(0);
    if (const Json *vote = json::find(*data, "user_vote"); vote && vote->is_string()) {
        const QString v = json::textForm(*vote);
        if (v == QLatin1String("like") || v == QLatin1String("dislike") || v.isEmpty())
            r.userVote = v;
    }
    co_return r;
}

QCoro::Task<QList<MediaItem>> ZelvanaRepository::watchlistItems()
{
    QPointer<ZelvanaRepository> self(this);
    if (!co_await _hasSession() || !self)
        co_return QList<MediaItem>();
    // A failed read reaches the page: an empty list would say nothing is marked.
    const ApiResponse answer = co_await api().get(kWatchlist);
    _throwIfRefused(answer.data, Texts::accountLoadFailed);
    QList<MediaItem> items;
    for (const Json &e : json::strictList(_object(answer), "data")) {
        if (!e.is_object())
            throw json::TypeError("data", "list of objects", e.type_name());
        MediaItem card = ZelvanaMappers::fromQueryItem(e);
        if (!card.id.isEmpty())
            items.append(std::move(card));
    }
    co_return items;
}

QCoro::Task<std::optional<bool>> ZelvanaRepository::toggleWatchlist(QString postId)
{
    QPointer<ZelvanaRepository> self(this);
    if (!co_await _hasSession() || !self)
        co_return std::nullopt;
    Json body = Json::object();
    body["post_id"] = postIdValue(postId);
    auto outcome = co_await _catchRequestFailure(api().post(kToggleWatchlist, body));
    if (!outcome.ok())
        co_return std::nullopt;
    const Json &answer = _object(*outcome.value);
    if (!_succeeded(answer))
        co_return std::nullopt;
    co_return json::exactlyTrue(json::strictObject(answer, "data"), "in_watchlist");
}
