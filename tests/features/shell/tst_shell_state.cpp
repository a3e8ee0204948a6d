/*
 * Checks the TV shell's state without any view: tab changes, the stack of pages, the back steps,
 * the menu, the session restore and the update check. The state keeps a list of entries with the
 * tab's root at the bottom, and tests read that list and the signals meant for the view. Where a
 * view would report its stack depth, the test calls syncContentBack() itself. A tab change starts
 * a short guard that holds back further ones, so tests that need a second change step a
 * ManualClock past it. Session and update answers come from scripted data.
 */
#include "fake_site.h"
#include "manual_clock.h"

#include "core/api/api_client.h"
#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"
#include "core/services/app_update_service.h"
#include "features/shell/tv_shell_state.h"

#include <QQmlEngine>

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

using Kind = TvShellState::EntryKind;
using Entries = QList<TvShellState::Entry>;

namespace
{
// An account read that answers only when the test says so.
class PendingAnswer : public QObject
{
    Q_OBJECT
public:
    bool loggedIn = false;
    bool fail = false;
    int asked = 0;
    // The value is set before the signal goes out, because the waiting read looks at it when it
    // resumes.
    void answer(bool value)
    {
        loggedIn = value;
        Q_EMIT answered();
    }
    // Wakes the same wait as answer(), and the flag then turns the wake-up into an exception.
    void failNow()
    {
        fail = true;
        Q_EMIT answered();
    }
Q_SIGNALS:
    // Nothing is remembered for a late listener, so the read has to be waiting before the test
    // answers.
    void answered();
};

// The shell's data in a test: the session read waits for `session` (none given: no session is
// stored), the update check gives `offer` and counts; no installer is fetched.
struct ScriptedShellData final : ShellData {
    // Not owned: the test's PendingAnswer must live as long as a read may wait on it.
    PendingAnswer *session = nullptr;
    // The order matters: updateCheck() casts its outcome numbers 0, 1 and 2 to these values.
    enum class Offer { Version3, None, Fails } offer = Offer::None;
    int checks = 0;

    QCoro::Task<bool> sessionStored() override
    {
        if (!session)
            co_return false;
        // Counted before the wait, so a test can see that the read has begun while it is still
        // unanswered.
        ++session->asked;
        co_await qCoro(session, &PendingAnswer::answered);
        // Thrown inside the coroutine, so the error reaches whoever awaits the task, as a failed
        // request's would.
        if (session->fail)
            throw std::runtime_error("connection refused");
        co_return session->loggedIn;
    }
    QCoro::Task<std::optional<AppUpdateInfo>> updateOffer() override
    {
        ++checks;
        if (offer == Offer::Fails)
            throw std::runtime_error("offline");
        if (offer == Offer::None)
            co_return std::nullopt;
        co_return AppUpdateInfo { .versionName = "3", .downloadUrl = "u" };
    }
    QCoro::Task<QString> downloadInstaller(QString, Progress, CancelToken) override
    {
        throw std::runtime_error("no installer here");
        // Not reached, but a co_return makes this a coroutine. The exception then travels in the
        // task instead of leaving the call itself.
        co_return QString();
    }
    QCoro::Task<> openInstaller(QString) override { co_return; }
};

// Scripted data with no update offer, so only the session read matters. A null answer means that
// no session is stored.
std::shared_ptr<ShellData> sessionOf(PendingAnswer *answer)
{
    auto data = std::make_shared<ScriptedShellData>();
    data->session = answer;
    return data;
}

// A tab change that the guard accepts, then the guard released.
void changeTab(TvShellState &state, ManualClock &clock, const QString &key)
{
    // The accepted change starts the guard. Moving the clock by its full length ends it, so the
    // caller may change tabs again or go back home.
    QVERIFY(state.navigateFromMenu(key));
    clock.advance(TvShellState::kTabChangeGuard.count());
}
} // namespace

class TestShellState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialState()
    {
        TvShellState state;
        QCOMPARE(state.tabKey(), "home");
        // True before start() is even called, so a view can tell "not known yet" from "signed
        // out".
        QVERIFY(state.restoringSession());
        QVERIFY(!state.loggedIn());
        // The root entry's key is the tab's key with "tab-" in front. It is the one entry that no
        // back step removes.
        QCOMPARE(state.entries(), Entries({ { Kind::Root, "tab-home" } }));
        QCOMPARE(state.headerBack(), TvShellState::NoBack);
        QCOMPARE(state.railEntries().size(), 6);
        QCOMPARE(state.railEntries().first().key, "home");
        QCOMPARE(state.railEntries().last().key, "downloads");
    }

    // One flag switches the whole account part of the rail: label, subtitle and second action
    // change together.
    void railAccountEntries()
    {
        TvShellState state;
        QCOMPARE(state.accountActionLabel(), Texts::railSignInOrJoin);
        QCOMPARE(state.accountCardSubtitle(), Texts::railSignInCardSubtitle);
        QCOMPARE(state.secondaryAction().key, "qr");
        QCOMPARE(state.secondaryAction().label, Texts::railEasyLogin);
        state.setLoggedIn(true);
        QCOMPARE(state.accountActionLabel(), Texts::railDashboard);
        QCOMPARE(state.accountCardSubtitle(), Texts::railDashboardSubtitle);
        QCOMPARE(state.secondaryAction().key, "playset");
        QCOMPARE(state.secondaryAction().label, Texts::playsetTitle);
    }

    void backKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("back");
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("back key") << int(Qt::Key_Back) << 0 << true;
        QTest::newRow("alt left") << int(Qt::Key_Left) << int(Qt::AltModifier) << true;
        QTest::newRow("plain left moves focus") << int(Qt::Key_Left) << 0 << false;
        QTest::newRow("alt right") << int(Qt::Key_Right) << int(Qt::AltModifier) << false;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << false;
    }

    void backKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Compares with the value in the "back" column of the current row.
        QTEST(TvShellState::isBackKey(key, modifiers), "back");
    }

    // A change that is accepted blocks the next one for 180 ms. Tab changes, going home and
    // opening the menu all respect this.
    void guardIgnoresSecondChange()
    {
        ManualClock clock;
        TvShellState state;
        QVERIFY(state.navigateFromMenu("categories"));
        QVERIFY(state.navigating());

        QVERIFY(!state.navigateFromMenu("artists"));
        QCOMPARE(state.tabKey(), "categories");
        // The return value names the step that back chose, not whether it took effect, so the tab
        // has to be checked as well.
        QCOMPARE(state.requestBack(), TvShellState::WentHome); // back is a tab change too...
        QCOMPARE(state.tabKey(), "categories"); // ...and the guard holds it
        state.openMenuFromContent(this);
        QVERIFY(!state.menuOpen());

        // 179 ms leave the guard on and the next one ends it, which pins the length to exactly
        // 180.
        clock.advance(179);
        QVERIFY(state.navigating()); // 180 ms
        clock.advance(1);
        QVERIFY(!state.navigating());
        QVERIFY(state.navigateFromMenu("artists"));
        QCOMPARE(state.tabKey(), "artists");
    }

    // The guard's reset is queued for 180 ms; alive, it ends the guard; fired after the state
    // is gone, it writes nothing where the state was.
    void guardResetAfterStateGone()
    {
        ManualClock clock;
        {
            TvShellState state;
            state.navigateFromMenu("history");
            clock.advance(TvShellState::kTabChangeGuard.count());
            QVERIFY(!state.navigating());
        }
        // Storage of the test's own stays readable after the destructor has run, which the memory
        // of an ordinary object would not.
        alignas(TvShellState) std::byte storage[sizeof(TvShellState)];
        auto *state = new (storage) TvShellState;
        QVERIFY(state->navigateFromMenu("history"));
        // Makes sure a reset really is queued when the state is destroyed. Without one the rest
        // would prove nothing.
        QCOMPARE(clock.waiting(), 1);
        state->~TvShellState();
        // Filled after the destructor, so only a later write can disturb it. The pattern is not
        // zero, so even a flag set to false would show.
        std::memset(storage, 0xA5, sizeof storage);
        clock.advance(TvShellState::kTabChangeGuard.count());
        QVERIFY(std::all_of(
            std::begin(storage), std::end(storage), [](std::byte b) { return b == std::byte { 0xA5 }; }));
    }

    // Without data of its own, start() asks the update service installed on the engine that made
    // the state; with none installed it asks nothing. Neither engine has a repository: the
    // session read fails and the restore ends.
    void startChecksTheInstalledUpdateService()
    {
        FakeSite site;
        site.json("GET", QStringLiteral("/wp-json/site/v1/route/appUpdate"),
            Json { { "update_available", true }, { "download_url", "https://x.example/u.exe" } });
        auto auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        // Declared before the engine it is installed on, so it is destroyed after that engine.
        AppUpdateService service(std::make_unique<ApiClient>(auth, site.apiBase()));

        QQmlEngine bare;
        TvShellState alone;
        // Ties the object to an engine as QML does for objects it creates, so the state can find
        // its engine.
        QQmlEngine::setContextForObject(&alone, bare.rootContext());
        alone.start();

        QQmlEngine engine;
        AppUpdateService::install(&engine, &service);
        TvShellState state;
        QQmlEngine::setContextForObject(&state, engine.rootContext());
        state.start();
        QTRY_VERIFY(state.updatePrompt());
        // One request from two started states: the one on the bare engine sent none.
        QCOMPARE(site.count("GET", QStringLiteral("/wp-json/site/v1/route/appUpdate")), 1);
        // Checked only after the other prompt is up, so a prompt from a wrong request had time to
        // appear here too.
        QVERIFY(!alone.updatePrompt());
    }

    // Choosing the current tab again keeps its root page and the routes straight above it, and
    // drops the first stacked page with all that lies over it.
    void sameTabKeepsRootAndDirectRoutes()
    {
        TvShellState state;
        ManualClock clock;
        QSignalSpy replaced(&state, &TvShellState::rootReplaced);
        QSignalSpy truncated(&state, &TvShellState::stackTruncated);

        state.pushRoute("title", { { "postId", "7" } }); // a title page straight over the home page
        state.pushContentPage("archive", {}, "archive");
        state.pushRoute("title", { { "postId", "8" } }); // a title page over the archive page
        QCOMPARE(state.entries(),
            Entries({ { Kind::Root, "tab-home" }, { Kind::Route, {} }, { Kind::Stacked, "archive" },
                { Kind::Route, {} } }));
        QVERIFY(state.hasOverlays());

        // Of root, route, archive and route the first two stay. The view is told the depth to cut
        // to, 2, and the root page is not built again.
        changeTab(state, clock, "home");
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(truncated.count(), 1);
        QCOMPARE(truncated.first().first().toInt(), 2);
        QCOMPARE(state.entries(), Entries({ { Kind::Root, "tab-home" }, { Kind::Route, {} } }));

        state.pushContentPage("archive", {}, "archive");
        // Another tab replaces the root, and nothing from the old stack stays, not even the route
        // that survived before.
        changeTab(state, clock, "artists");
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(state.entries(), Entries({ { Kind::Root, "tab-artists" } }));
        QVERIFY(!state.hasOverlays());
    }

    void pushContentPageKeys()
    {
        TvShellState state;
        QSignalSpy pushed(&state, &TvShellState::pagePushed);
        // With no key given, one is made up. It carries a number that rises from 0, so two pages
        // pushed in a row get different keys.
        const QString first = state.pushContentPage(QStringLiteral("archive"), { { "title", "Drama" } });
        const QString second = state.pushContentPage(QStringLiteral("faq"));
        QVERIFY2(first.startsWith("overlay-0-"), qPrintable(first));
        QVERIFY2(second.startsWith("overlay-1-"), qPrintable(second));
        QCOMPARE(pushed.first().at(0).toString(), "archive");
        QCOMPARE(pushed.first().at(1).toMap().value("title").toString(), "Drama");
        QCOMPARE(state.entries().at(1).page, "archive");
        // The root does not count as a content page: two pages on a list of three entries.
        QCOMPARE(state.contentPageCount(), 2);
    }

    // The page on top gives way in its place: same depth, same kind and key, the new page's key;
    // over the tab's root page it is a route.
    void replaceTopPageKeepsItsPlace()
    {
        TvShellState state;
        QSignalSpy replaced(&state, &TvShellState::pageReplaced);
        QSignalSpy pushed(&state, &TvShellState::pagePushed);
        // Only the root is there and it must stay, so this pushes a route instead of replacing
        // anything.
        state.replaceTopPage("title", { { "postId", "7" } });
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(replaced.count(), 0);
        state.pushContentPage("archive", {}, "archive");
        state.pushRoute("title", { { "postId", "8" } });
        // The top is now a route, so the page changes with no push and the depth stays at four.
        state.replaceTopPage("title", { { "postId", "9" } });
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.first().at(1).toMap().value("postId").toString(), "9");
        QCOMPARE(pushed.count(), 3); // the route, the archive, the title over it: nothing more
        QCOMPARE(state.entries(),
            Entries({ { Kind::Root, "tab-home" }, { Kind::Route, {} }, { Kind::Stacked, "archive" },
                { Kind::Route, {} } }));
        state.replaceTopPage("faq");
        state.replaceTopPage("archive", {});
        QCOMPARE(state.entries().size(), 4);
        // The lists above name only kind and key, so the new page is checked by itself.
        QCOMPARE(state.entries().last().page, "archive");
    }

    void popContentPageDropsRoutesOverIt()
    {
        TvShellState state;
        QSignalSpy focus(&state, &TvShellState::focusRestoreRequested);
        state.popContentPage(); // nothing stacked: nothing happens
        QCOMPARE(focus.count(), 0);

        state.pushContentPage("a", {}, "a");
        state.pushContentPage("b", {}, "b");
        // The view reports four pages where three are known: root, "a" and "b". The extra one is
        // entered as a route over "b".
        state.syncContentBack(4);
        // Takes away "b" together with the route over it, so one call goes from depth 4 to 2.
        state.popContentPage();
        QCOMPARE(state.entries(), Entries({ { Kind::Root, "tab-home" }, { Kind::Stacked, "a" } }));
        QCOMPARE(focus.count(), 1);
        // No particular item is named, which leaves the choice of focus to the receiver.
        QCOMPARE(focus.first().first().value<QObject *>(), nullptr);
    }

    void viewPopsAreMirrored()
    {
        TvShellState state;
        state.pushContentPage("a", {}, "a");
        // Depth 3 is the root, "a" and one route that the view opened itself.
        state.syncContentBack(3);
        QCOMPARE(state.headerBack(), TvShellState::StepBack);
        // A smaller depth cuts the list from the top: at 1 only the root is left, and the header
        // has nothing to go back to.
        state.syncContentBack(1); // the pages closed themselves
        QVERIFY(!state.contentCanPop());
        QVERIFY(!state.hasOverlays());
        QCOMPARE(state.headerBack(), TvShellState::NoBack);
    }

    // Back closes the top page first, then goes from another tab to home, and asks about leaving
    // only on a bare home tab.
    void backTable_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("stacked");
        QTest::addColumn<int>("routes"); // over the top page
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("tabAfter");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("home, nothing stacked: ask")
            << "home" << 0 << 0 << int(TvShellState::AskedToExit) << "home" << 1;
        QTest::newRow("other tab: home") << "history" << 0 << 0 << int(TvShellState::WentHome) << "home" << 1;
        // An unknown key is accepted as a tab, and back still leads home from it.
        QTest::newRow("unknown tab: home")
            << "nowhere" << 0 << 0 << int(TvShellState::WentHome) << "home" << 1;
        QTest::newRow("title over archive: title closes")
            << "home" << 1 << 1 << int(TvShellState::PoppedNavigator) << "home" << 2;
        QTest::newRow("stacked page closes")
            << "categories" << 1 << 0 << int(TvShellState::PoppedNavigator) << "categories" << 1;
        QTest::newRow("route over tab root")
            << "artists" << 0 << 1 << int(TvShellState::PoppedNavigator) << "artists" << 1;
    }

    void backTable()
    {
        QFETCH(QString, tab);
        QFETCH(int, stacked);
        QFETCH(int, routes);
        TvShellState state;
        ManualClock clock;
        // Home is already current. For other tabs the guard must be over before requestBack(), or
        // going home would be held.
        if (tab != state.tabKey())
            changeTab(state, clock, tab);
        for (int i = 0; i < stacked; ++i)
            state.pushContentPage(QStringLiteral("page"), {}, QStringLiteral("page%1").arg(i));
        // Adds the routes on top through the view's report: one stacked page and one route give 2
        // + 1 = 3, and one back step leaves 2.
        state.syncContentBack(int(state.entries().size()) + routes);
        QSignalSpy exit(&state, &TvShellState::exitConfirmationRequested);

        const int step = int(state.requestBack());
        QTEST(step, "step");
        QTEST(state.tabKey(), "tabAfter");
        QTEST(int(state.entries().size()), "depthAfter");
        // The question is asked through a signal, once, and no other step may send it.
        QCOMPARE(exit.count(), step == TvShellState::AskedToExit ? 1 : 0);
    }

    // Each step takes one page: from 3 to 2 to 1, and only then comes the question about leaving.
    void backTwiceThroughTitleAndArchive()
    {
        TvShellState state;
        state.pushContentPage("archive", {}, "archive");
        state.syncContentBack(3);
        QCOMPARE(state.requestBack(), TvShellState::PoppedNavigator);
        QCOMPARE(state.entries(), Entries({ { Kind::Root, "tab-home" }, { Kind::Stacked, "archive" } }));
        QCOMPARE(state.requestBack(), TvShellState::PoppedNavigator);
        QVERIFY(!state.hasOverlays());
        QCOMPARE(state.requestBack(), TvShellState::AskedToExit);
    }

    void menuThenBack()
    {
        TvShellState state;
        QObject poster;
        QSignalSpy focus(&state, &TvShellState::focusRestoreRequested);
        // Puts one route over the root, so there is something that back could wrongly close along
        // with the menu.
        state.syncContentBack(2);
        state.openMenuFromContent(&poster);
        QVERIFY(state.menuOpen());
        state.openMenuFromContent(this); // already on: the first element is kept

        // An open menu takes the back step for itself, and focus goes to the item it was opened
        // from.
        QCOMPARE(state.requestBack(), TvShellState::ClosedMenu);
        QVERIFY(!state.menuOpen());
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.first().first().value<QObject *>(), &poster);
        QCOMPARE(state.entries().size(), 2); // nothing else happened

        // With the menu closed, the same call reaches the page below.
        QCOMPARE(state.requestBack(), TvShellState::PoppedNavigator);
    }

    void menuClosedWithoutFocus()
    {
        TvShellState state;
        QSignalSpy focus(&state, &TvShellState::focusRestoreRequested);
        state.closeMenu(); // not on: nothing
        auto *gone = new QObject;
        state.openMenuFromContent(gone);
        // The opener is gone before the menu closes, so the state must not hand out its old
        // address: the signal carries null.
        delete gone;
        state.closeMenu(true);
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.first().first().value<QObject *>(), nullptr); // falls back to the tracker

        state.openMenuFromContent(this);
        // Closed without giving focus back, so the count stays at one.
        state.closeMenu(false);
        QCOMPARE(focus.count(), 1);
    }

    void tabChangeEndsMenu()
    {
        TvShellState state;
        state.openMenuFromContent(this);
        // A tab change closes the menu by itself, without a call to closeMenu().
        state.navigateFromMenu("search");
        QVERIFY(!state.menuOpen());
        QCOMPARE(state.tabKey(), "search");
    }

    // Home and artists show no header back on their root page, while other tabs offer the way
    // home. A page on top turns it into a single step, whatever the tab.
    void headerBack_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("back");
        QTest::newRow("home") << "home" << false << int(TvShellState::NoBack);
        QTest::newRow("artists") << "artists" << false << int(TvShellState::NoBack);
        QTest::newRow("categories") << "categories" << false << int(TvShellState::BackToHome);
        QTest::newRow("purchase") << "purchase" << false << int(TvShellState::BackToHome);
        QTest::newRow("artists with a page") << "artists" << true << int(TvShellState::StepBack);
    }

    void headerBack()
    {
        QFETCH(QString, tab);
        QFETCH(bool, stacked);
        TvShellState state;
        state.navigateFromMenu(tab);
        if (stacked)
            state.pushContentPage(QStringLiteral("faq"));
        QTEST(int(state.headerBack()), "back");
    }

    void headerBackActions()
    {
        TvShellState state;
        ManualClock clock;
        // Releases the guard, since the second header step below is a tab change itself.
        changeTab(state, clock, "categories");
        state.pushContentPage("a", {}, "a");
        // The page goes first and the tab stays. Only the next step, with nothing stacked, leads
        // home.
        state.activateHeaderBack();
        QCOMPARE(state.entries().size(), 1);
        QCOMPARE(state.tabKey(), "categories");
        state.activateHeaderBack();
        QCOMPARE(state.tabKey(), "home");
    }

    void restoreAnswerSetsFlag_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("fails");
        QTest::newRow("signed in") << true << false;
        QTest::newRow("signed out") << false << false;
        // The flag starts as false, so an unchanged flag is false here too.
        QTest::newRow("error keeps flag") << false << true;
    }

    void restoreAnswerSetsFlag()
    {
        QFETCH(bool, answer);
        QFETCH(bool, fails);
        TvShellState state;
        PendingAnswer pending;
        state.setData(sessionOf(&pending));
        // The task runs up to its wait before this returns, so the answer sent below finds a
        // listener. It is kept so that waitFor() can see it through to its end.
        QCoro::Task<> restore = state.restoreSession();
        QVERIFY(state.restoringSession());
        fails ? pending.failNow() : pending.answer(answer);
        QCoro::waitFor(restore);
        // The restore has to end after a failure too, or the state would stay in its waiting
        // phase.
        QVERIFY(!state.restoringSession());
        QCOMPARE(state.loggedIn(), answer);
    }

    void signInBeforeRestoreAnswerWins()
    {
        TvShellState state;
        PendingAnswer pending;
        state.setData(sessionOf(&pending));
        QSignalSpy flag(&state, &TvShellState::loggedInChanged);
        QCoro::Task<> restore = state.restoreSession();
        // Signing in settles the question, so the restore counts as over although its read is
        // still waiting.
        state.setLoggedIn(true); // the account tab signed in first
        QVERIFY(!state.restoringSession());
        pending.answer(false);
        QCoro::waitFor(restore);
        QVERIFY(state.loggedIn());
        // One change in all: the late "no" neither signed the user out nor flipped the flag for a
        // moment.
        QCOMPARE(flag.count(), 1);
    }

    void updateCheck_data()
    {
        QTest::addColumn<int>("outcome"); // 0 offer, 1 none, 2 error
        QTest::newRow("offer") << 0;
        QTest::newRow("none") << 1;
        QTest::newRow("error") << 2;
    }

    void updateCheck()
    {
        QFETCH(int, outcome);
        TvShellState state;
        auto data = std::make_shared<ScriptedShellData>();
        // Relies on the order of the Offer values: 0 offers a version, 1 has none and 2 throws.
        data->offer = ScriptedShellData::Offer(outcome);
        state.setData(data);
        QSignalSpy opened(&state, &TvShellState::updatePromptChanged);
        // The scripted check finishes without waiting, so its result can be read right after
        // start() with no event loop.
        state.start();
        state.start();
        QCOMPARE(data->checks, 1);
        // Only an offer opens the prompt. A failed check ends as quietly as one that found
        // nothing.
        QCOMPARE(opened.count(), outcome == 0 ? 1 : 0);
        QCOMPARE(state.updatePrompt() != nullptr, outcome == 0);
        if (outcome == 0)
            QCOMPARE(state.updatePrompt()->info().versionName, "3");
    }

    // The state is destroyed while its session read is still waiting, and the answer comes
    // afterwards.
    void restoreAnswerAfterStateGone()
    {
        PendingAnswer pending;
        {
            TvShellState state;
            state.setData(sessionOf(&pending));
            state.start();
            state.start(); // once per run
            // Shows that the read had begun and was waiting when the state went away, and that the
            // second start() asked nothing.
            QCOMPARE(pending.asked, 1);
        }
        pending.answer(true); // must not touch the destroyed state
        QCoreApplication::processEvents(); // whatever the answer queued runs now
    }
};

// No view is created, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestShellState)
#include "tst_shell_state.moc"
