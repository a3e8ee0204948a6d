/*
 * Checks how the playback gate turns the site's play answer into either a stream or a notice, and
 * how a gate is found through a QML engine. Requests run against the fake site with a signed-in
 * user. The caller object passed with a request ties the result to a view: once it is gone, the
 * answer is discarded without a word.
 */
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "core/widgets/playback_gate.h"
#include "detail_env.h"

#include <QQmlEngine>
#include <QTest>

using Json = FakeSite::Json;

class TestPlaybackGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row gives a stream or a notice, never both; an empty string means that none is expected.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stream"); // empty: none
        QTest::addColumn<QString>("notice");
        // The slashes arrive escaped in the JSON and must come out plain in the stream link.
        QTest::newRow("stream") << QByteArray(
            "{\"success\":true,\"data\":{\"stream_url\":\"https:\\/\\/m.example\\/a.mp4\"}}")
                                << 200 << "https://m.example/a.mp4"
                                << "";
        // Links of spaces count as missing, in stream_url as well as in sources.
        QTest::newRow("blank link") << QByteArray(
            R"({"success":true,"data":{"stream_url":"  ","sources":[{"link":"  "}]}})")
                                    << 200 << "" << Texts::gateNoStream;
        QTest::newRow("refusal text") << QByteArray(R"({"success":false,"message":"برو"})") << 200 << ""
                                      << "برو";
        QTest::newRow("sign-in needed")
            << QByteArray(R"({"code":"login_required"})") << 403 << "" << Texts::playLoginRequired;
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, stream);
        QFETCH(QString, notice);
        DetailEnv env;
        env.signIn();
        env.site.route("GET", DetailEnv::path("/site/v1/route/play"),
            FakeSite::Response::raw(body, "application/json", status));
        NoticeHost::instance()->dismiss();
        RepositoryPlaybackGate gate(&env.repo);
        QObject caller;
        const auto got = awaitTask(gate.requestPlayback(&caller, QStringLiteral("201"), 1, 2, false));
        QCOMPARE(got ? got->streamUrl : QString(), stream);
        QCOMPARE(NoticeHost::instance()->shown() ? NoticeHost::instance()->text() : QString(), notice);
        // The last argument but one, 2, reaches the site as the episode.
        QCOMPARE(env.site.last().queryValue(QStringLiteral("episode")), QStringLiteral("2"));
    }

    void progressNoticeAndCallerGone()
    {
        DetailEnv env;
        env.signIn();
        // The delay leaves time to destroy the caller while the request is still out.
        env.site.route("GET", DetailEnv::path("/site/v1/route/play"),
            FakeSite::Response::json({ { "success", false }, { "message", "x" } }).delayed(200));
        NoticeHost::instance()->dismiss();
        RepositoryPlaybackGate gate(&env.repo);
        auto caller = std::make_unique<QObject>();
        auto task = gate.requestPlayback(caller.get(), QStringLiteral("201"), 0, 0, true);
        QCOMPARE(NoticeHost::instance()->text(), Texts::gateProgress);
        caller.reset();
        // The refusal would normally show its message "x"; with the caller gone the task yields
        // nothing and the progress text stays.
        QVERIFY(!awaitTask(std::move(task)));
        QCOMPARE(NoticeHost::instance()->text(), Texts::gateProgress); // nothing shown for a closed view
    }

    void installedOnTheEngine()
    {
        QQmlEngine engine;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, PlaybackGate::of(&engine));
        // The gate is looked up but never asked to play, so it needs no repository.
        RepositoryPlaybackGate gate(nullptr);
        PlaybackGate::install(&engine, &gate);
        QCOMPARE(&PlaybackGate::of(&engine), static_cast<PlaybackGate *>(&gate));
        // An object that belongs to no engine has no gate to find, even with one installed
        // elsewhere.
        QObject orphan;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, PlaybackGate::of(&orphan));
    }
};

QObject *newPlaybackGateTest()
{
    return new TestPlaybackGate;
}

#include "tst_playback_gate.moc"
