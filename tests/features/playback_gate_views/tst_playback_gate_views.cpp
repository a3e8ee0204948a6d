#include "demo_session.h"
#include "qml_faults.h"

#include "core/config/app_texts.h"
#include "core/platform/mpv_player.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/mpv_video_surface.h"
#include "core/widgets/notice_host.h"
#include "features/account/tv_account_screen_state.h"
#include "features/player/access_playback_gate.h"
#include "features/shell/tv_shell_state.h"

#include <QTest>

#include <memory>

namespace
{

struct Outcome {
    bool done = false;
    std::optional<PlayerStream> stream;
};

QCoro::Task<> drive(QCoro::Task<std::optional<PlayerStream>> task, std::shared_ptr<Outcome> out)
{
    out->stream = co_await std::move(task);
    out->done = true;
}

} // namespace

// Play on the demo film signed out: the gate's question, the account page on the window's
// stack, a sign-in with the demo account, and the stream it then hands back.
class TestPlaybackGateViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_app.window, c.toLatin1());
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start()); // with the gate start-up installs
    }

    void signedOutPlayLeadsThroughSignIn()
    {
        QVERIFY(!m_app.shell->loggedIn());
        QPointer<QObject> caller = find(QStringLiteral("shellStack")); // a view inside the shell
        auto out = std::make_shared<Outcome>();
        drive(PlaybackGate::of(m_app.engine.get()).requestPlayback(caller, QStringLiteral("201"), 0, 0, true),
            out);

        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("playbackQuestionAccept")), 10000);
        QTRY_VERIFY(find(QStringLiteral("playbackQuestionAccept"))->hasActiveFocus());
        QVERIFY(!NoticeHost::instance()->shown()); // the progress notice went with the request
        QVERIFY(m_app.keep(QStringLiteral("gate_sign_in_question.png")));

        QTest::keyClick(m_app.window, Qt::Key_Return);
        QTRY_VERIFY(find(QStringLiteral("tvAccountScreen")));
        QQuickItem *page = find(QStringLiteral("tvAccountScreen"));
        auto *screen = qvariant_cast<TvAccountScreenState *>(page->property("screen"));
        QTRY_COMPARE(screen->view(), TvAccountScreenState::FormView);
        // A sign-out reported by the page reaches the shell only: the page stays, the call waits.
        QQuickItem *pageStack = page->parentItem();
        QTRY_VERIFY(!pageStack->property("busy").toBool()); // the push has ended
        Q_EMIT screen->loggedInReported(false);
        // The page's handler runs at once: a close would have popped its stack by now.
        QCoreApplication::processEvents();
        QCOMPARE(pageStack->property("currentItem").value<QQuickItem *>(), page);
        QVERIFY(!pageStack->property("busy").toBool());
        QVERIFY(find(QStringLiteral("tvAccountScreen")));
        QVERIFY(!out->done);
        QVERIFY(!m_app.shell->loggedIn());
        find(QStringLiteral("identifierField"))->forceActiveFocus();
        type(QStringLiteral("demo"));
        find(QStringLiteral("passwordField"))->forceActiveFocus();
        type(QStringLiteral("demo1234"));
        QVERIFY(m_app.keep(QStringLiteral("gate_account_page.png")));
        QTest::keyClick(m_app.window, Qt::Key_Return);

        QTRY_VERIFY_WITH_TIMEOUT(out->done, 15000);
        QVERIFY(out->stream);
        QVERIFY(out->stream->streamUrl.contains(QStringLiteral("/media/")));
        QVERIFY(m_app.shell->loggedIn()); // the shell heard of the sign-in
        QTRY_VERIFY(!find(QStringLiteral("tvAccountScreen"))); // the page closed with true
    }

    // Signed in now: play on the film's page goes through the gate to the player page, which
    // draws the demo video.
    void playOnTheTitlePageOpensThePlayer()
    {
        QVERIFY(m_app.demo.mediaReady());
        AppNavigator::instance()->openTitle(QStringLiteral("201"));
        QQuickItem *play = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((play = find(QStringLiteral("playAction"))) && play->isVisible(), 15000);
        // The page slides in: the button is pressed once it is in place.
        QTRY_VERIFY(!find(QStringLiteral("shellStack"))->property("busy").toBool());
        QVERIFY(standsStill(m_app.window, play));
        QVERIFY(m_app.click(play));
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("desktop-player")), 15000);
        QQuickItem *player = find(QStringLiteral("desktop-player"));
        auto framesOf = [&] {
            int frames = 0;
            for (auto *surface : player->findChildren<MpvVideoSurface *>())
                frames += surface->framesRendered();
            return frames;
        };
        const bool drawn = QTest::qWaitFor([&] { return framesOf() > 10; }, 30000);
        QVERIFY(m_app.keep(QStringLiteral("gate_player_playing.png")));
        QVERIFY2(drawn, qPrintable(QString::number(framesOf())));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("desktop-player")), 10000);
        QTRY_VERIFY(find(QStringLiteral("playAction")));
    }

    // The progress notice turns a spinner before its text; a plain notice after it has none.
    void progressNoticeHasItsSpinner()
    {
        ViewPlaybackPort port(find(QStringLiteral("shellStack")));
        port.showProgress();
        QVERIFY(NoticeHost::instance()->busy());
        QTRY_VERIFY(
            find(QStringLiteral("noticeSpinner")) && find(QStringLiteral("noticeSpinner"))->isVisible());
        QVERIFY(m_app.keep(QStringLiteral("gate_progress_notice.png")));
        port.removeProgress();
        QVERIFY(!NoticeHost::instance()->shown());
        NoticeHost::instance()->show(Texts::playNotFound);
        QVERIFY(!NoticeHost::instance()->busy());
        NoticeHost::instance()->dismiss();
    }

    void declinedQuestionGivesNothing()
    {
        // Signed in now: a title the demo refuses to a missing episode ends as its notice.
        QPointer<QObject> caller = find(QStringLiteral("shellStack")); // a view inside the shell
        auto out = std::make_shared<Outcome>();
        drive(PlaybackGate::of(m_app.engine.get())
                  .requestPlayback(caller, QStringLiteral("999999"), 0, 0, false),
            out);
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000);
        QVERIFY(!out->stream);
        QCOMPARE(NoticeHost::instance()->text(), Texts::playNotFound);
    }
};

QTEST_MAIN(TestPlaybackGateViews)
#include "tst_playback_gate_views.moc"
