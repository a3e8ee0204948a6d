#include "demo_session.h"

#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "features/account/tv_account_screen_state.h"
#include "features/player/access_playback_gate.h"
#include "features/shell/tv_shell_state.h"

#include <QTest>

#include <memory>

namespace {

struct Outcome
{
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
    void initTestCase()
    {
        QVERIFY(m_app.start()); // with the gate start-up installs
    }

    void signedOutPlayLeadsThroughSignIn()
    {
        QVERIFY(!m_app.shell->loggedIn());
        QPointer<QObject> caller = find(QStringLiteral("shellStack")); // a view inside the shell
        auto out = std::make_shared<Outcome>();
        drive(PlaybackGate::of(m_app.engine.get()).requestPlayback(caller, QStringLiteral("201"), 0, 0, true), out);

        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("playbackQuestionAccept")), 10000);
        QTRY_VERIFY(find(QStringLiteral("playbackQuestionAccept"))->hasActiveFocus());
        QVERIFY(!NoticeHost::instance()->shown()); // the progress notice went with the request
        QVERIFY(m_app.keep(QStringLiteral("gate_sign_in_question.png")));

        QTest::keyClick(m_app.window, Qt::Key_Return);
        QTRY_VERIFY(find(QStringLiteral("tvAccountScreen")));
        QQuickItem *page = find(QStringLiteral("tvAccountScreen"));
        auto *screen = qvariant_cast<TvAccountScreenState *>(page->property("screen"));
        QTRY_COMPARE(screen->view(), TvAccountScreenState::FormView);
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

    void declinedQuestionGivesNothing()
    {
        // Signed in now: a title the demo refuses to a missing episode ends as its notice.
        QPointer<QObject> caller = find(QStringLiteral("shellStack")); // a view inside the shell
        auto out = std::make_shared<Outcome>();
        drive(PlaybackGate::of(m_app.engine.get()).requestPlayback(caller, QStringLiteral("999999"), 0, 0, false), out);
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000);
        QVERIFY(!out->stream);
        QCOMPARE(NoticeHost::instance()->text(), Texts::playNotFound);
    }
};

QTEST_MAIN(TestPlaybackGateViews)
#include "tst_playback_gate_views.moc"
