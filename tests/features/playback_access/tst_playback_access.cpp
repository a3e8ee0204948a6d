/*
 * Runs PlaybackAccess::requestPlayback against a scripted site and a scripted screen, and checks
 * what the viewer would see and in which order. A test builds a Fixture, registers answers for the
 * play route, queues the viewer's answers in the port and then calls play(). The gate's calls on
 * the port end up in one list, events, so comparing that list checks the order of questions, pages
 * and notices at once. The log and the request count show why a call ended and whether the gate
 * asked the site again.
 */
#include "account_routes.h"
#include "await_task.h"
#include "core/config/app_texts.h"
#include "features/player/playback_access.h"
#include "site_repository.h"
#include "titledata_site.h"

#include <QTest>

#include <stdexcept>

namespace
{

using Response = FakeSite::Response;
const QString playRoute = QStringLiteral("/wp-json/site/v1/route/play");

// A null code leaves the "code" key out of the body, so the gate has just the HTTP status to go
// by.
Response refusal(const char *code, int status)
{
    FakeSite::Json body = { { "success", false } };
    if (code)
        body["code"] = code;
    return Response::json(body, status);
}

// The asking screen, scripted: the answers to the questions and what the pushed pages do.
struct ScriptedPort : PlaybackUiPort {
    // May change while a request is running; the closed-view test sets it to false before the
    // answer arrives.
    bool open = true;
    QStringList events;
    // Used up from the front, one per question. An empty list counts as declining, so a test that
    // forgets an answer ends instead of hanging.
    QList<bool> answers;
    // Three outcomes are possible: true for done, false for leaving by the back arrow, and nullopt
    // for a page closed without a result.
    std::function<std::optional<bool>()> account = [] { return std::optional<bool>(true); };
    std::function<std::optional<bool>()> purchase = [] { return std::optional<bool>(true); };

    bool isOpen() const override { return open; }
    void clearNotices() override { events << "clear"; }
    void showProgress() override { events << "progress"; }
    void removeProgress() override { events << "progress gone"; }
    void notice(const QString &text) override { events << "notice " + text; }
    // The question is recorded before its answer is taken, so it shows up in events even when
    // nobody scripted an answer.
    QCoro::Task<bool> ask(Question q) override
    {
        events << (q == Question::SignIn ? "ask sign-in" : "ask subscription");
        co_return answers.isEmpty() ? false : answers.takeFirst();
    }
    QCoro::Task<std::optional<bool>> pushAccount() override
    {
        events << "account page";
        co_return account();
    }
    QCoro::Task<std::optional<bool>> pushPurchase() override
    {
        events << "purchase page";
        co_return purchase();
    }
};

// Joins the fake site, the repository and the gate. The gate's callbacks capture this, so a
// Fixture must stay where it was built; a copy's callbacks would still point at the first object.
struct Fixture : SiteRepository {
    ScriptedPort port;
    QStringList log;
    PlaybackAccess gate;

    Fixture()
    {
        // The time-out test leans on these values: its answer, delayed by 4000, has to come too
        // late under them. Change the two together.
        for (HedgeOptions *o : { &repo.titleDataTiming.play })
            *o = ZelvanaRepository::TitleDataTiming::hedge(2000, 3000, 1);
        gate.playStream = [this](QString id, int s, int e) { return repo.playStream(id, s, e); };
        // Tag and line are joined with a colon, which gives the "play: request failed: ..." form
        // the tests compare with.
        gate.log = [this](QString tag, QString line) { log << tag + ": " + line; };
    }
    // The data is built with the fake site's own origin, because the test of the stream's address
    // expects it in front of "/demo-720.mp4".
    Response stream() const
    {
        return Response::json(
            { { "success", true }, { "data", TitleDataSite::playData(201, 0, 0, site.origin()) } });
    }
    // Plays title 201 with both numbers 0 and waits for the gate to finish. An empty result means
    // the gate ended without a stream.
    std::optional<PlayerStream> play(bool progress = false)
    {
        return awaitTask(gate.requestPlayback(port, QStringLiteral("201"), 0, 0, progress));
    }
    // Counts what reached the site, so a repeated request after sign-in or purchase shows as a
    // second or third hit.
    int requests() const { return site.count("GET", playRoute); }
};

} // namespace

class TestPlaybackAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aStreamIsHandedBack()
    {
        Fixture f;
        f.site.route("GET", playRoute, f.stream());
        const auto stream = f.play();
        QVERIFY(stream);
        QCOMPARE(stream->streamUrl, f.site.origin() + "/demo-720.mp4");
        QVERIFY(f.port.events.isEmpty()); // without progress, notices are left alone
        QVERIFY(f.log.isEmpty());
    }

    // The logged text is the error code with the HTTP status in brackets. A refusal keeps its
    // status, as in "nope (403)", while a 200 whose body is an array is logged as
    // "invalid_response (null)".
    void plainRefusalsEndAsTheirNotice_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("forbidden") << 403 << QByteArray(R"({"code":"nope"})") << Texts::playForbidden
                                   << "play: request failed: nope (403)";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << Texts::playInvalidResponse
                                       << "play: request failed: invalid_response (null)";
    }
    void plainRefusalsEndAsTheirNotice()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        QFETCH(QString, logLine);
        Fixture f;
        f.site.route("GET", playRoute, Response::raw(body, "application/json", status));
        QVERIFY(!f.play());
        QCOMPARE(f.port.events, QStringList { "notice " + notice });
        QCOMPARE(f.log.last(), logLine);
    }

    void aBlankLinkIsNoStream()
    {
        Fixture f;
        // Replaces the repository call, so no request is sent. The lambda captures nothing, which
        // keeps the coroutine independent of the lambda object's lifetime.
        f.gate.playStream = [](QString, int, int) -> QCoro::Task<PlayerStream> {
            PlayerStream s;
            // Three blanks rather than an empty string: a bare isEmpty() check would let this link
            // through.
            s.streamUrl = QStringLiteral("   ");
            co_return s;
        };
        QVERIFY(!f.play());
        QCOMPARE(f.port.events, QStringList { "notice " + Texts::gateNoStream });
        QCOMPARE(f.log, QStringList { "play: request failed: no_stream (null)" });
    }

    void aTimeOutKeepsItsMessageOtherErrorsAreNamed()
    {
        Fixture f;
        f.site.route("GET", playRoute, f.stream().delayed(4000));
        QVERIFY(!f.play());
        QCOMPARE(f.port.events, QStringList { "notice " + Texts::playTimeout });
        QCOMPARE(f.log.last(), QStringLiteral("play: request failed: timeout (null)"));

        // The first half left its notice and log lines behind; without clearing them the exact
        // comparisons below would fail.
        f.port.events.clear();
        f.log.clear();
        // An exception type the gate has no code for is logged twice: first as unexpected, then as
        // the general "play_failed" refusal that goes with the notice.
        f.gate.playStream = [](QString, int, int) -> QCoro::Task<PlayerStream> {
            // The co_return after the throw is unreachable but needed: it makes the lambda a
            // coroutine, so the exception is stored in the task and appears when it is awaited,
            // not at the call.
            throw std::runtime_error("odd");
            co_return PlayerStream();
        };
        QVERIFY(!f.play());
        QCOMPARE(f.port.events, QStringList { "notice " + Texts::playStartFailed });
        QCOMPARE(f.log.size(), 2);
        QVERIFY(f.log.first().startsWith("play: unexpected: "));
        QCOMPARE(f.log.last(), QStringLiteral("play: request failed: play_failed (null)"));
    }

    void signInThenTheStream()
    {
        Fixture f;
        // 401 with the subscription code is a sign-in refusal.
        f.site.sequence("GET", playRoute, { refusal("subscription_required", 401), f.stream() });
        f.port.answers = { true };
        const auto stream = f.play();
        QVERIFY(stream);
        // A successful retry leaves no notice, and in spite of the code in the 401 the
        // subscription question does not come up.
        QCOMPARE(f.port.events, (QStringList { "ask sign-in", "account page" }));
        QCOMPARE(f.requests(), 2);
    }

    void aSecondSignInRefusalEndsTheCall()
    {
        Fixture f;
        f.site.route("GET", playRoute, refusal(nullptr, 401));
        // The second yes is a spare. It shows that the gate ends by its own rule after one
        // sign-in, not because the answers ran out.
        f.port.answers = { true, true };
        QVERIFY(!f.play());
        QCOMPARE(f.port.events,
            (QStringList { "ask sign-in", "account page", "notice " + Texts::gateSignInNotConfirmed }));
        QCOMPARE(f.requests(), 2);
    }

    void signInPurchaseAndStillRefused()
    {
        Fixture f;
        // Two answers serve three requests: the first play, the retry after sign-in and the retry
        // after purchase. The last one has to be refused like the second for the "not active"
        // notice to appear.
        f.site.sequence(
            "GET", playRoute, { refusal("login_required", 403), refusal("subscription_required", 403) });
        f.port.answers = { true, true };
        QVERIFY(!f.play());
        QCOMPARE(f.port.events,
            (QStringList { "ask sign-in", "account page", "ask subscription", "purchase page",
                "notice " + Texts::gateSubscriptionNotActive }));
        QCOMPARE(f.requests(), 3);
    }

    void decliningOrLeavingGivesNothing_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("pageResult"); // -1: closed without a result
        QTest::addColumn<QStringList>("events");
        // The page result is not used in this row, since declining the question means the purchase
        // page is not opened.
        QTest::newRow("later") << false << 1 << QStringList { "ask subscription" };
        QTest::newRow("back arrow") << true << 0 << QStringList { "ask subscription", "purchase page" };
        QTest::newRow("page gone") << true << -1 << QStringList { "ask subscription", "purchase page" };
    }
    void decliningOrLeavingGivesNothing()
    {
        QFETCH(bool, accept);
        QFETCH(int, pageResult);
        QFETCH(QStringList, events);
        Fixture f;
        f.site.route("GET", playRoute, refusal("subscription_required", 403));
        f.port.answers = { accept };
        // Turns the column into the port's three outcomes: -1 becomes nullopt, 0 becomes false and
        // 1 becomes true.
        f.port.purchase
            = [pageResult] { return pageResult < 0 ? std::nullopt : std::optional<bool>(pageResult == 1); };
        QVERIFY(!f.play());
        QCOMPARE(f.port.events, events);
        // One request: without a confirmed purchase the gate does not try the site again.
        QCOMPARE(f.requests(), 1);
    }

    void aClosedViewGetsNothingAndNoNotice()
    {
        Fixture f;
        f.site.route("GET", playRoute, refusal("nope", 500).delayed(100));
        // Calls the gate directly because play() would wait for the end, and the timer must be set
        // while the request is still under way. The view closes after 30 ms, before the answer
        // that is held back for 100 ms.
        auto task = f.gate.requestPlayback(f.port, QStringLiteral("201"));
        QTimer::singleShot(30, [&] { f.port.open = false; });
        QVERIFY(!awaitTask(std::move(task)));
        QVERIFY(f.port.events.isEmpty());
        QVERIFY(f.log.isEmpty());
    }

    void progressClearsTheQueueAndGoesWithTheRequest()
    {
        Fixture f;
        f.site.sequence("GET", playRoute, { refusal("login_required", 403), f.stream() });
        f.port.answers = { true };
        QVERIFY(f.play(true));
        // Progress is taken down before the question is asked, and the retry after sign-in clears
        // and shows it anew.
        QCOMPARE(f.port.events,
            (QStringList { "clear", "progress", "progress gone", "ask sign-in", "account page", "clear",
                "progress", "progress gone" }));
    }
};

// No GUI is needed because the screen is scripted, but the application object still provides the
// event loop that timers and network replies depend on.
QTEST_GUILESS_MAIN(TestPlaybackAccess)
#include "tst_playback_access.moc"
