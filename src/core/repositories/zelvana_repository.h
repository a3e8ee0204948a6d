#pragma once

// The one data-access object of the run. Every screen's server call is one of its operations.
//
// Layout: the shared frame (caches, the session check, the answer rules, the catch policy, the
// failure texts) is declared first and implemented in zelvana_repository.cpp. Each area adds its
// operations in its own block below and implements them in zelvana_repository_<area>.cpp.
//
// How an operation is written (the conventions, kept here once):
// - Session check: operations that need an account start with
//       if (!co_await _hasSession()) co_return <neutral value>;
// - Answer rules: _object (the body must be a JSON object, else json::TypeError), _objectOrEmpty
//   (null is an empty object), _succeeded ("success" exactly true), _refusedByFalse (only the JSON
//   value false refuses), _dataObject ("data" when it is an object), _messageOr, _throwIfRefused
//   (a read's "success": false reaches the screen as a StateError).
// - Catch policy: request failures only, by default:
//       auto outcome = co_await _catchRequestFailure(api().post(path, body));
//       if (outcome.failure) co_return <failure value from *outcome.failure>;
//   _catchAll for the operations that catch every error; plain co_await for those that catch
//   nothing. A json::TypeError or a ProtectedStoreError is never swallowed by default.
// - Texts: _failureMessage for the status/kind texts, _extractApiMessage for the site's message.
// - GCC 12: never write a braced temporary (a lambda with captures, `Type{...}`, a JSON
//   initialiser list) inside a co_await expression; build it as a named local first.

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/api/request_failure.h"
#include "core/utils/json.h"

// sign-in and account
#include "core/models/account_info.h"
#include "core/models/auth_result.h"
// catalogue
#include "core/api/cancel_token.h"
#include "core/models/artist_entry.h"
#include "core/models/artist_profile.h"
#include "core/models/faq_entry.h"
#include "core/models/home_page_data.h"
#include "core/models/media_item.h"
#include "core/models/paged_result.h"
#include "core/models/search_filters.h"
#include "core/models/top_chart_entry.h"
// account data, subscription, tickets
#include "core/models/content_request_item.h"
#include "core/models/subscription_plan.h"
#include "core/models/support_ticket.h"
#include "core/models/user_list_item.h"
#include "core/models/user_profile.h"
// title data
#include "core/models/comment_item.h"
#include "core/models/media_detail.h"
#include "core/models/playback_exception.h"
#include "core/models/player_stream.h"
#include "core/models/user_playset.h"
#include "core/models/watch_history_item.h"
#include "core/platform/preferences_store.h"
#include "core/repositories/state_error.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

class ZelvanaRepository : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built once at start-up; reached through RepositoryProvider.")

public:
    // Durations of the shared read, injectable for tests.
    struct Timing {
        int readHedgeAfterMs = 1500;
        int readAttemptTimeoutMs = 8000;
    };

    ZelvanaRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<AuthStorage> auth, Timing timing,
        QObject *parent = nullptr);
    ZelvanaRepository(
        std::shared_ptr<ApiClient> api, std::shared_ptr<AuthStorage> auth, QObject *parent = nullptr)
        : ZelvanaRepository(std::move(api), std::move(auth), Timing(), parent)
    {
    }

    ApiClient &api() const { return *m_api; }
    AuthStorage &auth() const { return *m_auth; }

    // ---- caches ----
    // Decoded answers of the single-post route, by post id; no limit.
    QHash<QString, Json> postCache;
    // The last mapped account summary.
    std::optional<AccountInfo> accountCache;
    // The home page, kept for the run once it held a featured item or a section.
    std::optional<HomePageData> homeCache;
    // After a session is saved and at sign-out: the account and single-post caches go, the home
    // page stays.
    void dropSessionCaches();

    // ===== sign-in and session =====
    QCoro::Task<AuthResult> login(QString username, QString password);
    // `register` is a C++ keyword.
    QCoro::Task<AuthResult> registerAccount(
        QString email, std::optional<QString> mobile, QString password, QString username);
    QCoro::Task<std::optional<QrLoginSession>> createQrLogin();
    // nullopt while the sign-in is still pending.
    QCoro::Task<std::optional<AuthResult>> pollQrLogin(QString token);
    QCoro::Task<> logout();
    QCoro::Task<AuthResult> requestPasswordCode(QString email);
    QCoro::Task<PasswordCodeVerification> verifyPasswordCode(QString code, QString email);
    QCoro::Task<AuthResult> resetPasswordWithCode(
        QString email, QString password, QString passwordConfirm, QString resetToken);
    QCoro::Task<AuthResult> _saveAuthSession(Json payload, QString fallbackUsername = {});

    // ===== account summary =====
    QCoro::Task<AccountInfo> account(bool forceRefresh = false);

    // ===== catalogue: home page, search and filters, charts, artists, FAQ =====
    // Durations of the catalogue's own hedged reads, injectable for tests.
    struct CatalogueTiming {
        int homeHedgeAfterMs = 4000;
        int homeAttemptTimeoutMs = 12000;
        int artistAttemptTimeoutMs = 10000;
    };
    CatalogueTiming catalogueTiming;

    struct ArtistsQuery {
        QString career = QStringLiteral("any");
        QString gender = QStringLiteral("any");
        int page = 1;
        int perPage = 48; // accepted, not sent: the site is always asked for 48 rows
        QString search;
    };

    // Read hedged and cached for the run once it holds something; any error gives nothing, with
    // a start-up log line.
    QCoro::Task<std::optional<HomePageData>> homePage();
    // Starts that read now, at start-up, so that the site's answer travels while the window is
    // built; the first homePage() call then takes its outcome (waiting for it if need be).
    void prefetchHomePage();
    // An empty value when both option routes fail; a malformed body reaches the caller.
    QCoro::Task<SearchFilterOptions> searchFilterOptions();
    // These catch nothing: request failures, type errors and a refused search reach the caller.
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page);
    QCoro::Task<QList<MediaItem>> search(QString query, std::optional<CancelToken> cancelToken = {});
    // perPage is accepted and not sent: the site is always asked for 24 rows.
    QCoro::Task<PagedResult<TopChartEntry>> topChart(QString kind, int page, std::optional<int> perPage = {});
    QCoro::Task<PagedResult<ArtistEntry>> artists(ArtistsQuery query);
    QCoro::Task<std::optional<ArtistProfile>> artistProfile(QString termId, QString name, int page = 1);
    QCoro::Task<QList<FaqEntry>> faqs();
    QCoro::Task<QList<MediaItem>> _fetchAdvancedSearch(
        QString query, int page = 1, std::optional<CancelToken> cancelToken = {});
    QCoro::Task<std::optional<ArtistProfile>> _readArtist(Json query, int page);

    // ===== title data: title pages, playback link, progress and history, playback settings,
    //       comments, votes and watchlist =====
    // Request durations of the title-data reads; tests shorten them.
    struct TitleDataTiming {
        static HedgeOptions hedge(int hedgeAfterMs, int attemptTimeoutMs, int maxAttempts)
        {
            HedgeOptions o;
            o.hedgeAfterMs = hedgeAfterMs;
            o.attemptTimeoutMs = attemptTimeoutMs;
            o.maxAttempts = maxAttempts;
            return o;
        }
        HedgeOptions single = hedge(1500, 8000, 3);
        HedgeOptions play = hedge(2000, 8000, 3);
        HedgeOptions resume = hedge(1000, 4000, 2);
        HedgeOptions historyFeed = hedge(1500, 8000, 2);
        HedgeOptions playset = hedge(1000, 4000, 2);
        int ratePostReceiveTimeoutMs = 12000;
    };
    TitleDataTiming titleDataTiming;
    // The local watch history lives here; without one set, the application's QSettings.
    void setPreferences(std::shared_ptr<PreferencesStore> preferences);
    PreferencesStore &preferences();

    // Title pages: mediaDetail always fetches (and refreshes the cache); episodes and findById
    // answer from the cache when they can. Request failures give null / an empty list.
    QCoro::Task<std::optional<MediaDetail>> mediaDetail(QString postId);
    QCoro::Task<QList<Season>> episodes(QString postId);
    QCoro::Task<std::optional<MediaItem>> findById(QString postId);
    QCoro::Task<Json> _fetchSingle(QString postId, bool forceRefresh = false);

    // A playable stream, or PlaybackException for every refusal and failure.
    QCoro::Task<PlayerStream> playStream(QString postId, int season = 0, int episode = 0);

    // Watch progress: positions and durations in milliseconds.
    QCoro::Task<> saveProgress(QString postId, int season, int episode, double position, double duration,
        QString title, QString posterUrl);
    QCoro::Task<qint64> resumePosition(QString postId, int season, int episode);
    // The site's "continue" and "watched" feeds, then the local list; one entry per identity.
    QCoro::Task<QList<WatchHistoryItem>> watchHistory();
    QCoro::Task<bool> deleteWatchHistoryItem(
        QString postId, bool all = false, int season = 0, int episode = 0);
    QCoro::Task<> _saveLocalHistory(QString postId, int season, int episode, double position, double duration,
        QString title, QString posterUrl);
    QCoro::Task<QList<Json>> _localHistory(QString key);
    QCoro::Task<QString> _localHistoryKey();
    QCoro::Task<QList<WatchHistoryItem>> _historyFeed(QString path);

    // Playback settings. savePlayset raises StateError with the text to show.
    QCoro::Task<UserPlayset> playset();
    QCoro::Task<UserPlayset> savePlayset(UserPlayset settings);

    // Comments, votes and the watchlist.
    QCoro::Task<CommentsPage> comments(QString postId, int page, QString sort);
    QCoro::Task<std::optional<CommentItem>> postComment(QString content, qint64 parent, QString postId);
    QCoro::Task<std::optional<qint64>> rateComment(qint64 commentId, QString type);
    QCoro::Task<std::optional<PostVoteResult>> ratePost(QString postId, QString previousType, QString type);
    QCoro::Task<QList<MediaItem>> watchlistItems();
    // The membership after the call as the site confirmed it; nullopt when nothing was confirmed
    // (no session, a refusal or a failed request), so the caller keeps its flag.
    QCoro::Task<std::optional<bool>> toggleWatchlist(QString postId);
    std::shared_ptr<PreferencesStore> _preferences;

    // ===== account data: profile, user lists, content requests, own comments, payments,
    //       support tickets, subscription =====
    // Profile changes: only the given fields are sent.
    struct ProfileChanges {
        std::optional<QString> displayName;
        std::optional<QString> email;
        std::optional<QString> mobile;
        std::optional<QString> password;
        std::optional<QString> passwordConfirm;
    };
    // A new content request; imdb, year, type and image come from the chosen lookup result.
    struct ContentRequestDraft {
        QString title;
        QString imdb;
        int year = 0;
        QString type;
        QString image;
        QString note;
    };
    // Without a session: an empty profile. Errors reach the caller.
    QCoro::Task<UserProfile> userProfile();
    // The fresh account summary once saved; a refusal or failure raises StateError with the text.
    QCoro::Task<AccountInfo> updateProfile(ProfileChanges changes);
    // archived: "1" for the archived lists, "0" for the others. Errors reach the caller.
    QCoro::Task<QList<UserListItem>> userLists(QString archived);
    // Nothing when the site sends no list or the request fails.
    QCoro::Task<std::optional<UserListDetail>> userListDetail(QString id);
    // Nothing when created, else the text to show.
    QCoro::Task<std::optional<QString>> createUserList(QString title, QString type, QString description);
    QCoro::Task<bool> updateUserList(QString id, QString title, QString type, QString description);
    QCoro::Task<bool> deleteUserList(QString id);
    QCoro::Task<bool> archiveUserList(QString id, bool archived);
    QCoro::Task<bool> addToUserList(QString listId, QString postId);
    QCoro::Task<bool> removeFromUserList(QString listId, QString postId);

    QCoro::Task<QList<ContentRequestItem>> contentRequests();
    // Nothing when filed, else the text to show.
    QCoro::Task<std::optional<QString>> createContentRequest(ContentRequestDraft request);
    // A failed request raises StateError with the text to show.
    QCoro::Task<QList<ImdbTitleSuggestion>> searchImdbTitles(QString query);
    // The first 30 of the user's comments.
    QCoro::Task<QList<MyCommentEntry>> myComments();
    QCoro::Task<QList<PaymentTransaction>> transactions();

    QCoro::Task<QList<SupportTicket>> supportTickets();
    QCoro::Task<std::optional<SupportTicket>> supportTicket(QString id);
    // Nothing when sent, else the text to show. An absent category sends no key.
    QCoro::Task<std::optional<QString>> createSupportTicket(
        QString message, QString subject, std::optional<QString> category = std::nullopt);
    // The updated ticket, or nothing.
    QCoro::Task<std::optional<SupportTicket>> replySupportTicket(QString ticketId, QString message);

    QCoro::Task<QList<SubscriptionPlan>> subscriptionPlans();
    QCoro::Task<QList<PaymentGateway>> subscriptionGateways();
    QCoro::Task<std::optional<DiscountValidation>> validateDiscount(QString code, QString plan);
    // Where to pay; the refusals and the messenger-link demand come back as results too.
    QCoro::Task<std::optional<SubscriptionStartResult>> startSubscription(
        QString plan, QString discountCode, QString gateway);
    QCoro::Task<std::optional<SubscriptionStatusResult>> subscriptionStatus(QString orderCode);

    // ---- shared by the operations ----
    // The site's "message" in its text form when the body is an object and it is not null.
    static std::optional<QString> _extractApiMessage(const Json &body);
    // The user text of a request failure: the site's message, else by status and kind, else fallback.
    static QString _failureMessage(const RequestFailure &failure, const QString &fallback);
    // The hedged read of the account pages: two attempts, 8 s each, the second after 1.5 s.
    QCoro::Task<ApiResponse> _read(QString path, Json query = Json::object());
    // Whether a session is stored (user name and application password present and non-empty).
    QCoro::Task<bool> _hasSession();

    // Answer rules.
    static const Json &_object(const ApiResponse &answer); // json::TypeError unless an object
    static Json _objectOrEmpty(const ApiResponse &answer); // null: {}; other non-objects: TypeError
    static bool _succeeded(const Json &body); // "success" exactly true
    static bool _refusedByFalse(const Json &body, std::initializer_list<std::string_view> keys);
    static const Json *_dataObject(const Json &body); // "data" when it is an object
    static QString _messageOr(const Json &body, const QString &fallback);
    // A 2xx answer whose "success" is exactly false is a refusal: StateError with the site's
    // message, else fallback.
    static void _throwIfRefused(const Json &body, const QString &fallback);

    // Catch policy: the value, or the request failure (or, with _catchAll, any error) it ended in.
    template <typename T> struct Outcome {
        std::optional<T> value;
        std::optional<RequestFailure> failure;
        std::exception_ptr error; // _catchAll only: an error that is not a request failure
        bool ok() const { return value.has_value(); }
    };
    template <typename T> static QCoro::Task<Outcome<T>> _catchRequestFailure(QCoro::Task<T> task)
    {
        co_return co_await _catching(std::move(task), false);
    }
    template <typename T> static QCoro::Task<Outcome<T>> _catchAll(QCoro::Task<T> task)
    {
        co_return co_await _catching(std::move(task), true);
    }
    // The type name of an error caught by _catchAll, for texts that name it.
    static QString _errorTypeName(const std::exception_ptr &error);
    // What a screen shows for a read that failed with this error: a refusal's own message, a
    // request failure's text, else fallback.
    static QString _readFailureText(const std::exception_ptr &error, const QString &fallback);

private:
    template <typename T> static QCoro::Task<Outcome<T>> _catching(QCoro::Task<T> task, bool everything)
    {
        Outcome<T> out;
        try {
            out.value.emplace(co_await std::move(task));
        } catch (const RequestFailure &f) {
            out.failure = f;
        } catch (...) {
            if (!everything)
                throw;
            out.error = std::current_exception();
        }
        co_return out;
    }

    QCoro::Task<std::optional<HomePageData>> readHomePage();
    struct PrefetchedHome {
        bool settled = false;
        std::optional<HomePageData> page;
    };
    QCoro::Task<> runHomePrefetch(std::shared_ptr<PrefetchedHome> pending);

    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<AuthStorage> m_auth;
    Timing m_timing;
    // The start-up read, until the first homePage() call takes it.
    std::shared_ptr<PrefetchedHome> m_prefetchedHome;

Q_SIGNALS:
    void prefetchedHomeSettled();
};

// The repository of the app: an AuthStorage over the system keychain, an ApiClient on the built-in
// site origin, empty caches.
std::unique_ptr<ZelvanaRepository> createRepository(QObject *parent = nullptr);
