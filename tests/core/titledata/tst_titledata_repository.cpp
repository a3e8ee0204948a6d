/*
 * Drives a ZelvanaRepository against a fake HTTP site and checks what it sends, what it returns
 * and what it keeps in local preferences. A test builds an Env, signs in if the call needs a
 * session, registers route answers, waits for the repository's task with awaitTask, and then
 * compares the result with the last recorded request. Registering a route again replaces its
 * answer, so one test can walk through success, refusal and malformed bodies in turn. The
 * recurring question is which bad answers become an empty value and which must reach the caller as
 * an exception. Watch history gets the closest look, because it joins two site feeds with a local
 * list stored per account.
 */
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"
#include "titledata_site.h"

#include <QTemporaryDir>
#include <QTest>

using Response = FakeSite::Response;

namespace
{

// Prefix of the routes registered through path(); the raw sites in playWithoutAnswer need it
// appended to their origin by hand.
const QString kApi = QStringLiteral("/wp-json");

QString path(const char *p)
{
    return kApi + QLatin1String(p);
}

// Member order matters: auth is initialised from store, and the constructor needs site running to
// learn its address. Destruction runs in reverse, so the repository goes first and the site
// outlives the client that talks to it.
struct Env {
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
    std::unique_ptr<ZelvanaRepository> repo;

    // Without an argument the repository writes to the in-memory prefs member. A test that passes
    // its own store cannot use localTexts(), which reads only prefs.
    explicit Env(std::shared_ptr<PreferencesStore> preferences = nullptr)
    {
        ApiTiming timing;
        timing.retryPauseMs = 20;
        api = std::make_shared<ApiClient>(auth, site.apiBase(), timing);
        repo = std::make_unique<ZelvanaRepository>(api, auth);
        repo->setPreferences(preferences ? preferences : prefs);
        // The option sets are changed in place on this one repository. A test that builds a new
        // ZelvanaRepository loses these values and must set its own.
        for (HedgeOptions *o :
            { &repo->titleDataTiming.single, &repo->titleDataTiming.play, &repo->titleDataTiming.resume,
                &repo->titleDataTiming.historyFeed, &repo->titleDataTiming.playset }) {
            o->hedgeAfterMs = 100;
            o->attemptTimeoutMs = 1500;
        }
    }
    // Writes the credentials straight into the protected store, with no login request, so request
    // counts still start at zero. The default id 42 matches the default key of localTexts().
    // Passing nullopt leaves the id key untouched.
    void signIn(std::optional<qint64> userId = 42, const QString &name = QStringLiteral("sara"))
    {
        store->setValue(AuthStorage::usernameKey, name);
        store->setValue(AuthStorage::appPasswordKey, QStringLiteral("app pw"));
        if (userId)
            store->setValue(AuthStorage::userIdKey, QString::number(*userId));
    }
    // A missing key and an empty list look the same here. Where the difference matters, ask prefs
    // directly, as saveProgress() does for the signed-out case.
    QStringList localTexts(const QString &key = QStringLiteral("desktop_watch_history_42")) const
    {
        return prefs->stringList(key).value_or(QStringList());
    }
};

// Returns a copy of the refusal so that the caller can compare its parts. Only PlaybackException
// is caught; another exception type passes through and fails the test by itself.
PlaybackException playFailure(Env &env, int season = 0, int episode = 0)
{
    try {
        awaitTask(env.repo->playStream(QStringLiteral("201"), season, episode));
    } catch (const PlaybackException &e) {
        return e;
    }
    // QFAIL cannot be used here, because it expands to a return without a value. qFail records the
    // failure and the function still has to return something, so the caller goes on with an empty
    // exception.
    QTest::qFail("expected a playback refusal", __FILE__, __LINE__);
    return PlaybackException({}, {});
}

// Builds a local history entry with the same keys that saveProgress() writes, post_id as text
// included. Only the identity fields vary, so tests can tell entries apart by id, season and
// episode alone.
Json record(const char *id, int season, int episode)
{
    return { { "post_id", id }, { "season", season }, { "episode", episode }, { "title", "t" },
        { "thumbnail", "https://img.example.org/p.jpg" }, { "progress", 0.5 }, { "position", 10.0 } };
}

// Joins the identities in list order, for example "1:0:0 2:1:2", so one comparison covers order,
// duplicates and missing items together.
QString identities(const QList<WatchHistoryItem> &items)
{
    QStringList out;
    for (const WatchHistoryItem &i : items)
        out << i.identity();
    return out.join(' ');
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test creates its own Env, so no stored value or request count
// carries over from one to the next.
class TestTitleDataRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- title pages and the single-post cache

    void singlePostCache()
    {
        // mediaDetail() asks the site on each call and stores the answer; episodes() and
        // findById() are served from that stored answer. The request count for the single route
        // shows which path was taken.
        Env env;
        env.signIn();
        TitleDataSite::install(env.site, env.site.origin() + "/media");
        const QString single = path("/site/v1/route/single");

        const std::optional<MediaDetail> d = awaitTask(env.repo->mediaDetail("202"));
        QVERIFY(d && d->inWatchlist); // the signed-in user's state
        QCOMPARE(env.site.last().queryValue("post_id"), QString("202"));
        QVERIFY(!env.site.last().authorization.isEmpty());
        QCOMPARE(awaitTask(env.repo->episodes("202")).size(), 2);
        QCOMPARE(awaitTask(env.repo->findById("202"))->title, QString("Salt Roads"));
        // Three calls, one request: only mediaDetail() went to the site.
        QCOMPARE(env.site.count("GET", single), 1);

        // A second detail call fetches again although the post is cached, which takes the count
        // from 1 to 2.
        awaitTask(env.repo->mediaDetail("202"));
        QCOMPARE(env.site.count("GET", single), 2);

        // Once the cache is dropped, episodes() has nothing to read and must fetch for itself,
        // hence the third request. The stored answer holds per-user state such as inWatchlist, so
        // it must not outlive the session.
        env.repo->dropSessionCaches(); // sign-in or sign-out
        awaitTask(env.repo->episodes("202"));
        QCOMPARE(env.site.count("GET", single), 3);
    }

    void failedFetchKeepsTheCachedAnswer()
    {
        // A failed refresh gives the caller nullopt but must not evict the post that an earlier
        // call stored.
        Env env;
        const QString single = path("/site/v1/route/single");
        env.site.json("GET", single, TitleDataSite::series());
        QVERIFY(awaitTask(env.repo->mediaDetail("202")));
        env.site.json("GET", single, { { "code", "down" } }, 503);
        QCOMPARE(awaitTask(env.repo->mediaDetail("202")), std::nullopt);
        // The count is sampled after the failure and not written as a fixed number, so the check
        // holds however many attempts the 503 took.
        const int requests = env.site.count("GET", single);
        QCOMPARE(awaitTask(env.repo->episodes("202")).size(), 2); // the older answer
        QCOMPARE(env.site.count("GET", single), requests);

        // Post 7 was never cached, so there is no older answer to fall back on. A 404 then gives
        // nullopt from findById() and an empty list from episodes(), not an exception.
        env.site.json("GET", single, { { "code", "rest_no_route" } }, 404);
        QCOMPARE(awaitTask(env.repo->findById("7")), std::nullopt);
        QVERIFY(awaitTask(env.repo->episodes("7")).isEmpty());
    }

    void wrongShapesReachTheCaller()
    {
        // A readable answer of the wrong shape is kept apart from a failed request: it throws
        // json::TypeError through the task and does not turn into nullopt.
        Env env;
        const QString single = path("/site/v1/route/single");
        env.site.json("GET", single, { { "post_id", 5 }, { "vote_count", "12" } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->mediaDetail("5")));
        QVERIFY(env.repo->postCache.contains("5")); // stored before mapping
        env.site.json("GET", single, Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->findById("6")));
    }

    // ---- playback link

    void playStreamQuery_data()
    {
        // A film is asked for with season 0 and episode 0, and both parameters are then left out
        // of the query.
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("episode");
        QTest::addColumn<QString>("query");
        QTest::newRow("film") << 0 << 0 << "post_id=201";
        QTest::newRow("episode") << 2 << 5 << "post_id=201&season=2&episode=5";
    }
    void playStreamQuery()
    {
        QFETCH(int, season);
        QFETCH(int, episode);
        QFETCH(QString, query);
        Env env;
        env.signIn();
        TitleDataSite::install(env.site, env.site.origin() + "/media");
        // Registered after install(), so this answer holds for the play route whatever install()
        // put there.
        env.site.json("GET", path("/site/v1/route/play"),
            { { "success", true },
                { "data", TitleDataSite::playData(201, season, episode, env.site.origin()) } });
        const PlayerStream s = awaitTask(env.repo->playStream("201", season, episode));
        QCOMPARE(s.streamUrl, env.site.origin() + "/demo-720.mp4");
        // The pairs are joined in the order they were sent, so the comparison fixes the parameter
        // order as well as the values.
        QStringList sent;
        for (const auto &[k, v] : env.site.last().query)
            sent << k + '=' + v;
        QCOMPARE(sent.join('&'), query);
        QVERIFY(env.site.last().authorization.startsWith("Basic "));
    }

    void playRefusals_data()
    {
        // The rows fix an order of choice. The code comes from data.code if that is a known
        // denial, then from the top-level code, then "play_failed". The message is the site's
        // trimmed text, then the one inside data, then a built-in text picked by code or status.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("statusCode"); // -1: none
        QTest::newRow("site code, trimmed message")
            << 200 << QByteArray(R"({"success":false,"code":" geo ","message":"  no  "})") << "geo"
            << "no" << 200;
        QTest::newRow("refusal without message")
            << 200 << QByteArray(R"({"success":false})") << "play_failed" << Texts::playFailed << 200;
        // With no body to read, the status alone picks the text: 401 asks for a sign-in.
        QTest::newRow("401 without body")
            << 401 << QByteArray() << "play_failed" << Texts::playLoginRequired << 401;
        // The code outranks the status here. A plain 403 gives playForbidden, as a later row
        // shows, but login_required turns it into the sign-in text.
        QTest::newRow("403 with sign-in code") << 403 << QByteArray(R"({"code":"login_required"})")
                                               << "login_required" << Texts::playLoginRequired << 403;
        // A denial code inside data makes the answer a refusal even though success is true and a
        // url is present.
        QTest::newRow("denial inside a success")
            << 200 << QByteArray(R"({"success":true,"data":{"code":"subscription_required","url":"x"}})")
            << "subscription_required" << Texts::playSubscriptionRequired << 200;
        // Both levels carry a code: "pay" at the top and "subscription_required" in data. The one
        // in data wins and also selects the message.
        QTest::newRow("denial code before the site code")
            << 402 << QByteArray(R"({"code":"pay","data":{"code":"subscription_required"}})")
            << "subscription_required" << Texts::playSubscriptionRequired << 402;
        QTest::newRow("number message ignored")
            << 403 << QByteArray(R"({"message":12})") << "play_failed" << Texts::playForbidden << 403;
        // A message of blanks counts as missing, so " gone " from data is used and trimmed. The
        // next row has no second message and falls through to the 404 text.
        QTest::newRow("blank message, data message used")
            << 404 << QByteArray(R"({"message":"  ","data":{"message":" gone "}})") << "play_failed"
            << "gone" << 404;
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"   "})") << "play_failed"
                             << Texts::playNotFound << 404;
        QTest::newRow("429") << 429 << QByteArray("too many") << "play_failed" << Texts::playTooManyRequests
                             << 429;
        QTest::newRow("500") << 500 << QByteArray("{}") << "play_failed" << Texts::playServerDown << 500;
        // This row and the next two expect no status code: the site answered 200, and it is the
        // client that found the body unusable.
        QTest::newRow("not an object")
            << 200 << QByteArray("[1]") << "invalid_response" << Texts::playInvalidResponse << -1;
        QTest::newRow("success without data") << 200 << QByteArray(R"({"success":true,"data":[]})")
                                              << "invalid_response" << Texts::playNoData << -1;
        QTest::newRow("success without a link")
            << 200 << QByteArray(R"({"success":true,"data":{"sources":[{"quality":"720"}]}})") << "no_stream"
            << Texts::playNoStream << -1;
        // The text "true" is not the boolean true, so this is an ordinary refusal with status 200,
        // and the stream_url beside it is ignored.
        QTest::newRow("success as text")
            << 200 << QByteArray(R"({"success":"true","data":{"stream_url":"s"}})") << "play_failed"
            << Texts::playFailed << 200;
    }
    void playRefusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, statusCode);
        // There is no sign-in here: the play request goes out without a session, so the outcome
        // depends on the prepared answer alone.
        Env env;
        env.site.route("GET", path("/site/v1/route/play"), Response::raw(body, "application/json", status));
        const PlaybackException e = playFailure(env);
        QCOMPARE(e.code(), code);
        QCOMPARE(e.message(), message);
        // The column cannot hold an absent value, so -1 stands for one and is turned back into
        // nullopt before comparing.
        QCOMPARE(e.statusCode(), statusCode < 0 ? std::nullopt : std::optional<int>(statusCode));
    }

    void playWithoutAnswer()
    {
        // Covers the two ways to get no answer at all: a site that stays silent must end as
        // "timeout", and one that closes the connection as "network".
        RawSite hang(RawSite::Mode::Hang);
        Env env;
        // The repository keeps the client it was built with, so replacing api alone would change
        // nothing; both have to be built again, in this order.
        env.api = std::make_shared<ApiClient>(env.auth, hang.origin() + kApi, ApiTiming {});
        env.repo = std::make_unique<ZelvanaRepository>(env.api, env.auth);
        // The short limits set by Env went away with the old repository, so the new one gets its
        // own to make the silent site time out quickly.
        env.repo->titleDataTiming.play = ZelvanaRepository::TitleDataTiming::hedge(50, 200, 2);
        PlaybackException e = playFailure(env);
        QCOMPARE(e, PlaybackException("timeout", Texts::playTimeout));

        RawSite closing(RawSite::Mode::CloseAtOnce);
        env.api = std::make_shared<ApiClient>(env.auth, closing.origin() + kApi, ApiTiming {});
        env.repo = std::make_unique<ZelvanaRepository>(env.api, env.auth);
        e = playFailure(env);
        QCOMPARE(e, PlaybackException("network", Texts::playNetwork));
    }

    // ---- progress and the local history

    void saveProgress()
    {
        // A save has two effects, a request to the site and a local record, and each has its own
        // conditions. Without a session neither happens; with a duration of 0 only the request
        // does, since no progress share can be computed.
        Env env;
        TitleDataSite::install(env.site, env.site.origin());
        const QString save = path("/zelvana/v1/progress/save");
        awaitTask(env.repo->saveProgress("201", 0, 0, 1000, 2000, "t", "p"));
        QCOMPARE(env.site.count(save), 0); // no session: nothing at all
        // "unknown" is the key suffix used when nothing is stored about the user. The test wants
        // the key absent, not merely an empty list.
        QVERIFY(env.prefs->stringList("desktop_watch_history_unknown") == std::nullopt);

        env.signIn();
        awaitTask(env.repo->saveProgress("202", 1, 3, 30000, 0, "t", "p"));
        QCOMPARE(env.site.count(save), 1);
        // The id "202" is sent as a number because it reads as one, and the whole-number position
        // and duration are sent as reals.
        QCOMPARE(json::dump(env.site.last().json),
            QByteArray(R"({"post_id":202,"season":1,"episode":3,"position":30000.0,"duration":0.0})"));
        QVERIFY(env.localTexts().isEmpty()); // no duration: nothing recorded here

        // "tt9" is not a number, so it is sent as text. 3000 of 2000 would be a share of 1.5; the
        // local record limits it to 1.0, which the last check confirms.
        awaitTask(env.repo->saveProgress("tt9", 0, 0, 3000, 2000, "Film",
            "https:/"
            "/img/p.jpg"));
        QVERIFY(env.site.last().json["post_id"] == Json("tt9"));
        // Two saves of the same episode leave one record: the second replaces the first and moves
        // to the front. That is why the list holds two entries, not three, with 250 / 1000 = 0.25
        // at index 0.
        awaitTask(env.repo->saveProgress("202", 1, 3, -5, 1000, "S", "q"));
        awaitTask(env.repo->saveProgress("202", 1, 3, 250, 1000, "S", "q"));
        const QStringList texts = env.localTexts();
        QCOMPARE(texts.size(), 2);
        // Compares the whole stored text, so key order and number format are fixed too. Unlike the
        // request, the local record keeps post_id as text.
        QCOMPARE(texts[0],
            QString(
                R"({"post_id":"202","season":1,"episode":3,"title":"S","thumbnail":"q","progress":0.25,"position":250.0})"));
        QVERIFY(json::parse(texts[1].toUtf8())->at("progress") == Json(1.0)); // beyond the end
    }

    void localHistoryLimitAndClamp()
    {
        // The list holds at most 100 records, newest first. After 101 saves "101" leads, "1" has
        // been dropped and "2" is last. Position -1 of 10 is below zero and is recorded as
        // progress 0.0.
        Env env;
        env.signIn();
        env.site.json("POST", path("/zelvana/v1/progress/save"), { { "success", true } });
        for (int i = 1; i <= 101; ++i)
            awaitTask(env.repo->saveProgress(QString::number(i), 0, 0, -1, 10, "", ""));
        const QStringList texts = env.localTexts();
        QCOMPARE(texts.size(), 100);
        // The pattern includes the closing quote of the id, so "2" on the next line cannot be
        // satisfied by "20" or "21".
        QVERIFY(texts.first().startsWith(R"({"post_id":"101")"));
        QVERIFY(texts.last().startsWith(R"({"post_id":"2")"));
        QVERIFY(json::parse(texts.first().toUtf8())->at("progress") == Json(0.0));

        env.prefs->failWrites = true; // a store that cannot write: silent, the site still hears
        awaitTask(env.repo->saveProgress("500", 0, 0, 1, 10, "", ""));
        // Id 500 was not used in the loop, so this request can only come from the save whose local
        // write failed.
        QVERIFY(env.site.last().json["post_id"] == Json(500));
    }

    void historyKey_data()
    {
        // The key uses the user id if it reads as a number, else the stored name, else "unknown".
        // A name stored as empty text still counts as stored: with the unusable id "x1" the key
        // ends right after the underscore.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("name"); // "-" for none
        QTest::addColumn<QString>("key");
        QTest::newRow("user id") << "42"
                                 << "sara"
                                 << "desktop_watch_history_42";
        QTest::newRow("no id: user name") << ""
                                          << "sara"
                                          << "desktop_watch_history_sara";
        QTest::newRow("id not a number") << "x1"
                                         << ""
                                         << "desktop_watch_history_";
        QTest::newRow("nothing stored") << ""
                                        << "-"
                                        << "desktop_watch_history_unknown";
    }
    void historyKey()
    {
        QFETCH(QString, userId);
        QFETCH(QString, name);
        QFETCH(QString, key);
        Env env;
        // An empty userId column means that the id is not stored at all. The name column uses "-"
        // for that, because an empty name is a case of its own.
        if (!userId.isEmpty())
            env.store->setValue(AuthStorage::userIdKey, userId);
        if (name != "-")
            env.store->setValue(AuthStorage::usernameKey, name);
        QCOMPARE(awaitTask(env.repo->_localHistoryKey()), key);
    }

    void historyMerge()
    {
        // The history is built from the "continue" feed, then the "watched" feed, then the local
        // list, and the first item with a given identity wins. Here that gives 1:0:0 from the
        // first, 2:1:2 from the second and 3:0:0 from the local list.
        Env env;
        env.signIn();
        const Json item1 = { { "post_id", 1 }, { "title", "a" }, { "progress_percent", 45 } };
        const Json item2
            = { { "post_id", 2 }, { "season", 1 }, { "episode", 2 }, { "progress_percent", 150 } };
        // Only item1 survives from this feed: the others have no id, are not an object, or carry a
        // season that is text. Single bad items are skipped without failing the feed.
        env.site.json("GET", path("/zelvana/v1/progress/continue"),
            { { "data", { item1, { { "title", "no id" } }, 7, { { "post_id", 9 }, { "season", "1" } } } } });
        env.site.json("GET", path("/zelvana/v1/progress/watched"),
            { { "data", { { { "post_id", 1 }, { "title", "again" } }, item2 } } });
        // Entries 2:1:2 and 1:0:0 repeat what the site already sent and are dropped as duplicates.
        // The unreadable ones between them are skipped, so one damaged record does not hide the
        // good record after it.
        env.prefs->setStringList("desktop_watch_history_42",
            { QString::fromUtf8(json::dump(record("2", 1, 2))), "not json", "[]", "{}",
                QString::fromUtf8(json::dump(record("3", 0, 0))), R"({"post_id":"4","season":"x"})",
                QString::fromUtf8(json::dump(record("1", 0, 0))) });
        const QList<WatchHistoryItem> items = awaitTask(env.repo->watchHistory());
        QCOMPARE(identities(items), QString("1:0:0 2:1:2 3:0:0"));
        QCOMPARE(items[0].title, QString("a")); // the "continue" item wins
        QCOMPARE(items[0].progress, 0.45);
        // 150 percent becomes 1.5: progress from the site is not limited to 1.0, whereas
        // saveProgress() limits what it records locally.
        QCOMPARE(items[1].progress, 1.5);
        QCOMPARE(items[2].posterUrl, QString("https://img.example.org/p.jpg"));

        // A feed that fails fails the history (an empty page would say nothing was watched):
        // a failed request, a body of the wrong shape, a refusal inside a 200.
        env.site.json("GET", path("/zelvana/v1/progress/continue"), { { "code", "x" } }, 500);
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(env.repo->watchHistory()));
        // The first feed is made readable again so that the error can only come from the second
        // one.
        env.site.json("GET", path("/zelvana/v1/progress/continue"), { { "data", Json::array() } });
        env.site.json("GET", path("/zelvana/v1/progress/watched"), { { "data", "list" } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->watchHistory()));
        env.site.json(
            "GET", path("/zelvana/v1/progress/watched"), { { "success", false }, { "data", Json::array() } });
        QVERIFY_THROWS_EXCEPTION(StateError, awaitTask(env.repo->watchHistory()));
        // Both feeds readable and empty: the local list alone.
        env.site.json("GET", path("/zelvana/v1/progress/watched"), { { "data", Json::array() } });
        // With both feeds empty nothing hides the local duplicates any more, so all three good
        // records appear in their stored order.
        QCOMPARE(identities(awaitTask(env.repo->watchHistory())), QString("2:1:2 3:0:0 1:0:0"));
    }

    void localHistorySurvivesRestart()
    {
        // The directory is declared first so that the settings file outlives both environments.
        // The inner block ends the first Env before the second opens the same file, which stands
        // in for a restart.
        QTemporaryDir dir;
        const QString ini = dir.filePath("prefs.ini");
        {
            Env env(std::make_shared<SettingsPreferencesStore>(ini));
            env.signIn();
            env.site.json("POST", path("/zelvana/v1/progress/save"), { { "success", true } });
            awaitTask(env.repo->saveProgress("201", 0, 0, 60000, 120000, "Film", "poster"));
            awaitTask(env.repo->saveProgress("202", 1, 2, 1000, 2000, "Series", "poster2"));
        }
        Env env(std::make_shared<SettingsPreferencesStore>(ini));
        env.signIn();
        env.site.json("GET", path("/zelvana/v1/progress/continue"), { { "data", Json::array() } });
        env.site.json("GET", path("/zelvana/v1/progress/watched"), { { "data", Json::array() } });
        const QList<WatchHistoryItem> items = awaitTask(env.repo->watchHistory());
        // The later save comes first, so the order survives in the file as well as the records.
        // The film's progress is 60000 / 120000 = 0.5.
        QCOMPARE(identities(items), QString("202:1:2 201:0:0"));
        QCOMPARE(items[1].progress, 0.5);
        // Reading again gives the same two items, so loading the history does not add to it.
        QVERIFY(awaitTask(env.repo->watchHistory()).size() == 2);
        // Another account sees its own list.
        env.store->setValue(AuthStorage::userIdKey, "7");
        // The stored name is still "sara"; the changed id alone moves the key to another, empty
        // list.
        QVERIFY(awaitTask(env.repo->watchHistory()).isEmpty());
    }

    void historyWithoutSession()
    {
        // Without a session both calls answer at once with an empty list and position 0. count()
        // without arguments covers all routes, so it shows that nothing was sent.
        Env env;
        QVERIFY(awaitTask(env.repo->watchHistory()).isEmpty());
        QCOMPARE(awaitTask(env.repo->resumePosition("1", 0, 0)), 0);
        QCOMPARE(env.site.count(), 0);
    }

    void deleteHistoryItem_data()
    {
        // Deleting one episode removes every local copy of it, and deleting the title removes all
        // its episodes. The unreadable entry "bad" is kept in each case. An empty array passes as
        // agreement, but "success":1 is not the boolean true, so it is a refusal and the local
        // list stays as it was.
        QTest::addColumn<bool>("all");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("left"); // post:season:episode of the local records left
        QTest::addColumn<QString>("query");
        QTest::newRow("one episode") << false << QByteArray(R"({"success":true})") << true
                                     << "7:1:1 8:1:2 bad"
                                     << "post_id=7&season=1&episode=2";
        QTest::newRow("the whole title") << true << QByteArray("[]") << true << "8:1:2 bad"
                                         << "post_id=7&all=1";
        QTest::newRow("refused") << true << QByteArray(R"({"success":1})") << false
                                 << "7:1:1 7:1:2 7:1:2 8:1:2 bad"
                                 << "post_id=7&all=1";
    }
    void deleteHistoryItem()
    {
        QFETCH(bool, all);
        QFETCH(QByteArray, answer);
        QFETCH(bool, result);
        QFETCH(QString, left);
        QFETCH(QString, query);
        Env env;
        env.signIn();
        env.site.route(
            "DELETE", path("/zelvana/v1/progress/item"), Response::raw(answer, "application/json"));
        // 7:1:2 is stored twice on purpose, to show that removal does not stop at the first match.
        env.prefs->setStringList("desktop_watch_history_42",
            { QString::fromUtf8(json::dump(record("7", 1, 1))),
                QString::fromUtf8(json::dump(record("7", 1, 2))),
                QString::fromUtf8(json::dump(record("7", 1, 2))),
                QString::fromUtf8(json::dump(record("8", 1, 2))), "bad" });
        // Season 1 and episode 2 are passed even when all is true; the expected query shows that
        // all=1 then takes their place.
        QCOMPARE(awaitTask(env.repo->deleteWatchHistoryItem("7", all, 1, 2)), result);
        QStringList sent;
        for (const auto &[k, v] : env.site.last().query)
            sent << k + '=' + v;
        QCOMPARE(sent.join('&'), query);
        QStringList got;
        for (const QString &t : env.localTexts()) {
            const std::optional<Json> v = json::parse(t.toUtf8());
            // An entry that does not parse is listed by its raw text, so the comparison also
            // proves that it was left in place.
            got << (v ? QString("%1:%2:%3")
                            .arg(json::text(*v, "post_id"))
                            .arg(v->at("season").get<int>())
                            .arg(v->at("episode").get<int>())
                      : t);
        }
        QCOMPARE(got.join(' '), left);
    }

    void resumePosition_data()
    {
        // Positions are rounded, not cut: 99.5 gives 100 and 99.4 gives 99. Whole numbers sent as
        // text are accepted, while "12.5" as text gives 0. A data object hides the top-level
        // position even if it is empty, but a null data does not.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("position");
        QTest::newRow("rounded up") << QByteArray(R"({"data":{"position":99.5}})") << qint64(100);
        QTest::newRow("rounded down") << QByteArray(R"({"data":{"position":99.4}})") << qint64(99);
        QTest::newRow("text number") << QByteArray(R"({"data":{"position":"900"}})") << qint64(900);
        QTest::newRow("text real") << QByteArray(R"({"data":{"position":"12.5"}})") << qint64(0);
        QTest::newRow("top level without data") << QByteArray(R"({"position":5000})") << qint64(5000);
        QTest::newRow("data without position") << QByteArray(R"({"position":5000,"data":{}})") << qint64(0);
        QTest::newRow("nothing") << QByteArray("") << qint64(0);
        QTest::newRow("null data") << QByteArray(R"({"data":null,"position":7})") << qint64(7);
    }
    void resumePosition()
    {
        QFETCH(QByteArray, body);
        QFETCH(qint64, position);
        Env env;
        env.signIn();
        env.site.route("GET", path("/zelvana/v1/progress/resume"), Response::raw(body, "application/json"));
        QCOMPARE(awaitTask(env.repo->resumePosition("202", 0, 0)), position);
        // Zeros are sent here for season and episode, whereas the playback link leaves them out.
        QCOMPARE(env.site.last().queryValue("season"), QString("0"));
        QCOMPARE(env.site.last().queryValue("episode"), QString("0"));
    }

    void resumePositionFailures()
    {
        // A failed request gives 0, so playback can still start from the beginning. A body of the
        // wrong shape is not treated that way and throws, both for a top-level array and for a
        // data field that is a number.
        Env env;
        env.signIn();
        const QString resume = path("/zelvana/v1/progress/resume");
        env.site.json("GET", resume, { { "code", "x" } }, 500);
        QCOMPARE(awaitTask(env.repo->resumePosition("202", 1, 1)), 0);
        env.site.json("GET", resume, Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->resumePosition("202", 1, 1)));
        env.site.json("GET", resume, { { "data", 5 } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->resumePosition("202", 1, 1)));
    }

    // ---- playback settings

    void playset()
    {
        // Signed out, the default settings are returned without a request. Signed in, an answer
        // without data also gives the defaults, but a failed request throws, unlike in
        // resumePosition().
        Env env;
        const QString route = path("/zelvana/v1/account/playset");
        QCOMPARE(awaitTask(env.repo->playset()), UserPlayset {});
        QCOMPARE(env.site.count(), 0);

        env.signIn();
        // The quality arrives as the text "1" and must still be read as the number 1.
        env.site.json("GET", route,
            { { "success", true }, { "data", { { "quality", "1" }, { "type_subtitle", "outline" } } } });
        const UserPlayset p = awaitTask(env.repo->playset());
        QCOMPARE(p.quality, 1);
        QCOMPARE(p.typeSubtitle, QString("outline"));
        env.site.json("GET", route, { { "success", true } });
        QCOMPARE(awaitTask(env.repo->playset()), UserPlayset {});
        env.site.json("GET", route, { { "data", "x" } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->playset()));
        env.site.json("GET", route, { { "code", "x" } }, 403);
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(env.repo->playset()));
    }

    void savePlayset_data()
    {
        // The test sends quality 2. If the site returns its own copy, that copy wins, so the
        // second row expects 0. In rows with an error text the quality column is not looked at.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error"); // empty: saved
        QTest::addColumn<int>("quality");
        QTest::newRow("saved, no data: as sent") << 200 << QByteArray(R"({"success":true})") << "" << 2;
        QTest::newRow("saved, the site's copy")
            << 200 << QByteArray(R"({"success":true,"data":{"quality":0}})") << "" << 0;
        QTest::newRow("refused with a message")
            << 200 << QByteArray(R"({"success":false,"message":"bad size"})") << "bad size" << 0;
        QTest::newRow("refused without one")
            << 200 << QByteArray(R"({"success":false})") << Texts::playsetSaveFailed << 0;
        QTest::newRow("error answer with a message")
            << 422 << QByteArray(R"({"message":" invalid "})") << "invalid" << 0;
        QTest::newRow("error answer without one") << 404 << QByteArray("{}") << Texts::playsetSaveFailed << 0;
    }
    void savePlayset()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        QFETCH(int, quality);
        Env env;
        env.site.route(
            "PUT", path("/zelvana/v1/account/playset"), Response::raw(answer, "application/json", status));
        UserPlayset sent;
        sent.quality = 2;
        // The check after the call catches a refusal that did not throw: a row with an error text
        // fails there. Refusals inside a 200 and error statuses must both arrive as StateError
        // with the text to show.
        try {
            const UserPlayset saved = awaitTask(env.repo->savePlayset(sent));
            QVERIFY(error.isEmpty());
            QCOMPARE(saved.quality, quality);
        } catch (const StateError &e) {
            QCOMPARE(e.message(), error);
        }
        // Checked whether or not the save succeeded: the site must have received the full settings
        // as toJson() writes them.
        QVERIFY(env.site.last().json == sent.toJson());
    }

    // ---- comments, votes and the watchlist

    void comments()
    {
        // Reading comments needs no session. A failed request gives an empty page and not an
        // exception, so the caller cannot tell it from a title without comments.
        Env env;
        TitleDataSite::install(env.site, env.site.origin());
        const CommentsPage page = awaitTask(env.repo->comments("201", 1, "old"));
        QCOMPARE(page.total, 3);
        QCOMPARE(page.items.first().id, 9003);
        QCOMPARE(env.site.last().queryValue("sort"), QString("old"));
        QCOMPARE(env.site.last().queryValue("page"), QString("1"));
        env.site.json("GET", path("/zelvana/v1/comments"), { { "code", "x" } }, 404);
        QCOMPARE(awaitTask(env.repo->comments("201", 2, "new")), CommentsPage::empty());
    }

    void postComment()
    {
        // Parent 0 means a top-level comment and is left out of the body; another parent, such as
        // 15, is sent as a number. The post id stays text here, although saveProgress() sends
        // numeric ids as numbers.
        Env env;
        env.signIn();
        TitleDataSite::install(env.site, env.site.origin());
        const std::optional<CommentItem> top = awaitTask(env.repo->postComment("hello", 0, "201"));
        QCOMPARE(json::dump(env.site.last().json),
            QByteArray(R"({"post_id":"201","content":"hello","is_spoiler":false})"));
        QVERIFY(top && top->content == "hello");
        QVERIFY(awaitTask(env.repo->postComment("re", 15, "201")));
        QVERIFY(env.site.last().json["parent"] == Json(15));

        // An accepted comment that the site does not send back gives nullopt, the same result as
        // the 401 below. Only a body of the wrong shape throws.
        env.site.json("POST", path("/zelvana/v1/comments"), { { "success", true } });
        QCOMPARE(awaitTask(env.repo->postComment("x", 0, "201")), std::nullopt);
        env.site.json("POST", path("/zelvana/v1/comments"), { { "code", "x" } }, 401);
        QCOMPARE(awaitTask(env.repo->postComment("x", 0, "201")), std::nullopt);
        env.site.json("POST", path("/zelvana/v1/comments"), Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->postComment("x", 0, "201")));
    }

    void rateComment_data()
    {
        // The result is the site's count, or the sum of likes and dislikes if both are there: "4"
        // + 1 = 5. Likes alone give no result. A count that cannot be read, or a value or sum
        // beyond 64 bits, gives 0 and never a wrapped number.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("count"); // -1: absent
        QTest::newRow("likes and dislikes")
            << QByteArray(R"({"success":true,"data":{"likes":"4","dislikes":1}})") << qint64(5);
        QTest::newRow("count cut toward zero")
            << QByteArray(R"({"success":true,"data":{"count":2.9}})") << qint64(2);
        QTest::newRow("likes alone") << QByteArray(R"({"success":true,"data":{"likes":3}})") << qint64(-1);
        QTest::newRow("unreadable count")
            << QByteArray(R"({"success":true,"data":{"count":"many"}})") << qint64(0);
        QTest::newRow("count past range")
            << QByteArray(R"({"success":true,"data":{"count":1e300}})") << qint64(0);
        QTest::newRow("sum past range")
            << QByteArray(R"({"success":true,"data":{"likes":9223372036854775807,"dislikes":1}})")
            << qint64(0);
        QTest::newRow("success as text")
            << QByteArray(R"({"success":"true","data":{"count":2}})") << qint64(-1);
        QTest::newRow("not an object") << QByteArray("true") << qint64(-1);
    }
    void rateComment()
    {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, count);
        Env env;
        env.site.route("POST", path("/zelvana/v1/comments/rate"), Response::raw(answer, "application/json"));
        QCOMPARE(awaitTask(env.repo->rateComment(9001, "like")),
            count < 0 ? std::nullopt : std::optional<qint64>(count));
        QCOMPARE(json::dump(env.site.last().json), QByteArray(R"({"comment_id":9001,"type":"like"})"));
    }

    void ratePost_data()
    {
        // Total and percent are computed when the site leaves them out: 2 of 3 is 66.7 and gives
        // 67, 1 of 8 is 12.5 and gives 13. With no votes the percent is 0, which avoids a division
        // by zero. A missing dislikes field makes the whole result absent.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("result"); // likes/dislikes/total/percent/vote, or "-" for absent
        QTest::newRow("percent computed")
            << QByteArray(R"({"likes":2,"dislikes":1,"user_vote":"like"})") << "2/1/3/67/like";
        QTest::newRow("no votes") << QByteArray(R"({"likes":0,"dislikes":0,"user_vote":""})") << "0/0/0/0/";
        // The site's own total and percent are kept even though 1 + 1 is not 10. The vote "none"
        // becomes absent, while the empty vote in the row above stays an empty text.
        QTest::newRow("site's total and percent")
            << QByteArray(R"({"likes":1,"dislikes":1,"total":10,"percent":"40","user_vote":"none"})")
            << "1/1/10/40/(absent)";
        QTest::newRow("half rounds away from zero")
            << QByteArray(R"({"likes":1,"dislikes":7})") << "1/7/8/13/(absent)";
        QTest::newRow("dislikes missing") << QByteArray(R"({"likes":1})") << "-";
        QTest::newRow("counts past range are none")
            << QByteArray(R"({"likes":1e300,"dislikes":18446744073709551615})") << "0/0/0/0/(absent)";
        // Each count fits by itself but the sum does not, so total and percent fall back to 0
        // while likes and dislikes are kept.
        QTest::newRow("sum past range") << QByteArray(R"({"likes":9223372036854775807,"dislikes":1})")
                                        << "9223372036854775807/1/0/0/(absent)";
        // 9000000000000000000 likes over a total of 1 would be a percentage past the 64-bit range,
        // so percent is 0 and the other fields stay.
        QTest::newRow("percent past range")
            << QByteArray(R"({"likes":9000000000000000000,"dislikes":1,"total":1})")
            << "9000000000000000000/1/1/0/(absent)";
    }
    void ratePost()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, result);
        Env env;
        env.site.route("POST", path("/zelvana/v1/posts/rate"),
            Response::raw(R"({"success":true,"data":)" + data + "}", "application/json"));
        const std::optional<PostVoteResult> r = awaitTask(env.repo->ratePost("201", "", "like"));
        // An empty previous vote is left out of the body; the second call below shows
        // previous_type being sent once there is one.
        QCOMPARE(json::dump(env.site.last().json), QByteArray(R"({"post_id":"201","type":"like"})"));
        QCOMPARE(r ? QString("%1/%2/%3/%4/%5")
                         .arg(r->likes)
                         .arg(r->dislikes)
                         .arg(r->total)
                         .arg(r->percent)
                         .arg(r->userVote.value_or("(absent)"))
                   : QString("-"),
            result);
        awaitTask(env.repo->ratePost("201", "dislike", "like"));
        QVERIFY(env.site.last().json["previous_type"] == Json("dislike"));
    }

    void toggleWatchlist_data()
    {
        // Only a success that is true confirms a state. Without data it reads as "not in the
        // list", while a refusal gives no result even though its data says true.
        QTest::addColumn<QString>("postId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result"); // 1 in, 0 out, -1 nothing confirmed
        QTest::newRow("added, numeric id")
            << "123" << 200 << QByteArray(R"({"success":true,"data":{"in_watchlist":true}})") << 1;
        QTest::newRow("removed, text id")
            << "tt12" << 200 << QByteArray(R"({"success":true,"data":{"in_watchlist":false}})") << 0;
        QTest::newRow("success without data") << "123" << 200 << QByteArray(R"({"success":true})") << 0;
        QTest::newRow("refused") << "123" << 200
                                 << QByteArray(R"({"success":false,"data":{"in_watchlist":true}})") << -1;
        QTest::newRow("request failed") << "123" << 500 << QByteArray("{}") << -1;
    }
    void toggleWatchlist()
    {
        QFETCH(QString, postId);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        Env env;
        // Needed for the request to go out at all: signed out, toggleWatchlist() returns nullopt
        // without sending anything.
        env.signIn();
        env.site.route(
            "POST", path("/zelvana/v1/watchlist/toggle"), Response::raw(answer, "application/json", status));
        const std::optional<bool> in = awaitTask(env.repo->toggleWatchlist(postId));
        QCOMPARE(in ? int(*in) : -1, result);
        // Works out the expected form of the id: "123" must be sent as the number 123, "tt12" as
        // text.
        bool numeric = false;
        postId.toLongLong(&numeric);
        QVERIFY(env.site.last().json["post_id"]
            == (numeric ? Json(postId.toLongLong()) : Json(json::toStd(postId))));
    }

    void watchlist()
    {
        Env env;
        QCOMPARE(awaitTask(env.repo->toggleWatchlist("201")), std::nullopt);
        QVERIFY(awaitTask(env.repo->watchlistItems()).isEmpty());
        QCOMPARE(env.site.count(), 0); // signed out: nothing is sent

        env.signIn();
        // The entry without an id is dropped, and the last one shows that "id" is accepted in
        // place of "post_id", so two items remain.
        env.site.json("GET", path("/zelvana/v1/watchlist"),
            { { "data",
                { { { "post_id", 3 }, { "title", "A" } }, { { "title", "no id" } },
                    { { "id", "5" }, { "title", "B" } } } } });
        const QList<MediaItem> items = awaitTask(env.repo->watchlistItems());
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].id, QString("5"));
        // An element that is not an object fails the whole list here, unlike the history feeds,
        // which skip such an element.
        env.site.json("GET", path("/zelvana/v1/watchlist"), { { "data", { 1 } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo->watchlistItems()));
        env.site.json("GET", path("/zelvana/v1/watchlist"), { { "code", "x" } }, 403);
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(env.repo->watchlistItems()));
        // A refusal inside a 200 must throw, since an empty list would tell the user that nothing
        // was saved.
        env.site.json("GET", path("/zelvana/v1/watchlist"), { { "success", false }, { "message", "no" } });
        QVERIFY_THROWS_EXCEPTION(StateError, awaitTask(env.repo->watchlistItems()));
    }
};

// The test class is defined only in this source file, so a runner elsewhere creates it through
// this function. The object has no parent, so the caller owns it.
QObject *newTitleDataRepositoryTest()
{
    return new TestTitleDataRepository;
}

#include "tst_titledata_repository.moc"
