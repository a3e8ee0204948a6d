/*
 * Drives the real QML shell in one window, with mouse and key events as well as direct calls on
 * its TvShellState. initTestCase() loads the window with its content transparent, and the first
 * test makes it visible and so lets the shell start. The tests share engine, window and state and
 * run in the order they are declared, so a tab or dialog left behind is the next one's starting
 * point. FailingUpdate stands in for the update source in the two prompt tests at the end.
 */
#include "await_task.h"
#include "build_tree_views.h"
#include "qml_faults.h"
#include "window_frames.h"

#include "core/config/app_texts.h"
#include "features/shell/tv_shell_state.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace
{

// An update offer whose installer download is refused.
class FailingUpdate final : public ShellData
{
public:
    explicit FailingUpdate(bool mandatory)
        : m_mandatory(mandatory)
    {
    }
    QCoro::Task<bool> sessionStored() override { co_return false; }
    // Completes without suspending, so the offer is there as soon as the check awaits it.
    QCoro::Task<std::optional<AppUpdateInfo>> updateOffer() override
    {
        co_return AppUpdateInfo {
            .versionName = "9", .downloadUrl = "https://x/u.exe", .fileSizeMb = 3, .mandatory = m_mandatory
        };
    }
    // The co_return behind the throw is not reached, but it makes this a coroutine, so the refusal
    // travels in the task and is met where the prompt awaits it.
    QCoro::Task<QString> downloadInstaller(QString, Progress, CancelToken) override
    {
        throw std::runtime_error("refused");
        co_return QString();
    }
    QCoro::Task<> openInstaller(QString) override { co_return; }

private:
    bool m_mandatory;
};

// Items made by a Repeater have no QObject parent, so findChild misses them.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    // The starting item counts as well; the search then goes depth first and returns the first
    // match, so a name used twice gives the earlier one.
    if (item->objectName() == name)
        return item;
    // Walks the visual children, which include what a Repeater made, rather than the QObject
    // children.
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

class TestShellViews : public QObject
{
    Q_OBJECT

    BuildTreeViews m_views { QStringLiteral(QV_BUILD_QML_DIR) };
    // Declared after m_views, so it is destroyed first.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the engine, like the shell behind m_state; both pointers are valid as long as
    // m_engine lives.
    QQuickWindow *m_window = nullptr;
    TvShellState *m_state = nullptr;

    // Looks in the QObject tree first, which also holds popups and other things that are not
    // items, then in the visual tree. Gives null when neither has the name or the item found there
    // is not a T.
    template <typename T = QQuickItem> T *find(const char *name) const
    {
        if (T *found = m_window->findChild<T *>(QString::fromLatin1(name)))
            return found;
        return qobject_cast<T *>(findItem(m_window->contentItem(), QString::fromLatin1(name)));
    }
    QQuickItem *currentPage() const
    {
        return find<QQuickItem>("shellStack")->property("currentItem").value<QQuickItem *>();
    }
    bool isOpen(const char *popup) const
    {
        QObject *p = find<QObject>(popup);
        // A popup that is not found counts as closed, so a wrong name would satisfy a check for
        // "closed"; the tests see the dialog open before they check that.
        return p && p->property("opened").toBool();
    }
    void changeTab(const QString &key)
    {
        // A change asked for while the guard runs would not be a fair try, so this waits before it
        // insists on success.
        QTRY_VERIFY(!m_state->navigating()); // the 180 ms guard of the last change
        QVERIFY(m_state->navigateFromMenu(key));
    }
    void click(QQuickItem *item)
    {
        // Events go to the window, so the item's centre has to be turned into scene coordinates
        // first.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        // init() runs before the test functions but not before this one, so loading the window
        // needs its own call.
        failOnQmlFaults();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        loadRootApp(*m_engine, m_views);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        // "Yes" asks the engine to quit; the test only counts the request.
        QObject::disconnect(m_engine.get(), &QQmlEngine::quit, nullptr, nullptr);
        // As at start-up: the window's first frames show only its colour.
        m_window->contentItem()->setOpacity(0);
        // The tests need real frames and key events, so the window has to be on screen and asked
        // to become active.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        QObject *shell = find<QObject>("tvShell");
        QVERIFY(shell);
        // The same object that the QML is bound to, so a call from C++ shows in the window and a
        // click shows in the state.
        m_state = qvariant_cast<TvShellState *>(shell->property("shell"));
        QVERIFY(m_state);
    }

    // The update check and the session restore wait for a frame that shows the shell.
    void startWaitsForTheFrameThatShowsTheShell()
    {
        QObject *shell = find<QObject>("tvShell");
        // Two frames are requested and awaited one after the other while the content is
        // transparent, so the check for "not started" follows real frames and does not merely come
        // early.
        QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        QTRY_VERIFY(swapped.count() >= 1);
        m_window->update();
        QTRY_VERIFY(swapped.count() >= 2);
        // Lets reactions queued by those frames run before the property is read.
        QCoreApplication::processEvents();
        QVERIFY(!shell->property("started").toBool());
        m_window->contentItem()->setOpacity(1);
        QTRY_VERIFY(shell->property("started").toBool());
    }

    void frame()
    {
        QQuickItem *rail = find("desktopRail");
        QQuickItem *stack = find("shellStack");
        QQuickItem *header = find("desktopHeader");
        QCOMPARE(header->height(), 118.0);
        const QPointF railAt = rail->mapToScene({ 0, 0 });
        QVERIFY(railAt.x() > stack->mapToScene({ 0, 0 }).x()); // the rail on the right
        // The rail ends flush with the window: at 72 wide it starts at the window's width less 72.
        QCOMPARE(railAt.x() + rail->width(), m_window->width());
        QCOMPARE(rail->width(), 72.0);
        QVERIFY(!find("headerBack")->isVisible()); // home, nothing stacked
        QCOMPARE(find("railVersion")->property("text").toString(), m_state->version());
        // Nobody is signed in here, so the account entry offers to sign in or join.
        QCOMPARE(find("railAccountAction")->property("label").toString(), Texts::railSignInOrJoin);
        QVERIFY(find("rail-home")->property("selected").toBool());
    }

    // Pages are compiled when first shown: a line whose file is missing or broken shows up here,
    // not on a user's first visit.
    void everyPageOfTheTableCompiles()
    {
        QQmlComponent table(m_engine.get());
        // The address is the base and the name used in error messages; the source is the text
        // given here, and no such file is read.
        table.setData("import QuorVanta\nPageRoutes {}\n", QUrl(QStringLiteral("file:///routes.qml")));
        std::unique_ptr<QObject> routes(table.create());
        QVERIFY2(routes, qPrintable(table.errorString()));
        QQmlListReference lines(routes.get(), "routes");
        // An empty or unreadable list would let the loop below pass without checking a page.
        QVERIFY(lines.count() > 10);
        for (qsizetype i = 0; i < lines.count(); ++i) {
            const QString key = lines.at(i)->property("key").toString();
            QVariant made;
            // Functions written in QML take and return QVariant when called from C++, hence the
            // wrapping of both key and result.
            QVERIFY(QMetaObject::invokeMethod(
                routes.get(), "component", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, key)));
            auto *component = qvariant_cast<QQmlComponent *>(made);
            // The message names the key and copes with a missing component, so a failing line of
            // the table can be told from the others.
            QVERIFY2(component && component->isReady(),
                qPrintable(key + QStringLiteral(": ")
                    + (component ? component->errorString() : QStringLiteral("none"))));
        }
    }

    void unknownTabShowsPlaceholder()
    {
        // A key without a page is accepted all the same: the placeholder shows the key as its
        // label, and the rail's home entry loses its selection.
        changeTab("reports");
        QCOMPARE(currentPage()->objectName(), "placeholderTab");
        QCOMPARE(currentPage()->property("label").toString(), "reports");
        QVERIFY(find("headerBack")->isVisible());
        QVERIFY(!find("rail-home")->property("selected").toBool());
    }

    void railSelectsTab()
    {
        // The click does not go through changeTab(), so the guard has to be waited for here.
        QTRY_VERIFY(!m_state->navigating());
        click(find("rail-history"));
        QCOMPARE(m_state->tabKey(), "history");
        QVERIFY(find("rail-history")->property("selected").toBool());
    }

    void backKeysThenExitConfirmation()
    {
        // Starts away from home, so the first back press has somewhere to go; at home the same
        // request brings up the exit question.
        changeTab("downloads");
        QTRY_VERIFY(!m_state->navigating());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QCOMPARE(m_state->tabKey(), "home");

        // The step back to home started the guard again, and the next key must not fall into it.
        QTRY_VERIFY(!m_state->navigating());
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        QTRY_VERIFY(isOpen("exitDialog"));
        // Focus lands on "yes" once the dialog is up; the Enter press further down depends on
        // this.
        QTRY_VERIFY(find("exitYes")->hasActiveFocus());
        click(find("exitNo"));
        QTRY_VERIFY(!isOpen("exitDialog"));
        QCOMPARE(m_state->tabKey(), "home");

        // The two back keys swap roles: Escape opens the question this time, and Alt+Left closes
        // it without leaving home.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(isOpen("exitDialog"));
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier); // the back request closes it
        QTRY_VERIFY(!isOpen("exitDialog"));
        QCOMPARE(m_state->tabKey(), "home");

        // Connected after initTestCase() cut the signal's other receivers, so the spy still hears
        // the request while the application keeps running.
        QSignalSpy quit(m_engine.get(), &QQmlEngine::quit);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(find("exitYes")->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Return); // Enter right away answers "yes"
        QTRY_COMPARE(quit.count(), 1);
        QObject *dialog = find<QObject>("exitDialog");
        // The dialog is closed by hand, because the quit it asked for does not happen here and it
        // would stay over the window in the following tests.
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!isOpen("exitDialog"));
    }

    void optionalUpdatePromptCloses()
    {
        m_state->setData(std::make_shared<FailingUpdate>(false));
        // Runs the check to its end, so the offer has been taken in before the dialog is looked
        // for.
        awaitTask(m_state->checkUpdate());
        QTRY_VERIFY(isOpen("updateDialog"));
        QVERIFY(find("updateLater")->isVisible());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!isOpen("updateDialog"));
        // Closing the dialog has to close the prompt in the state as well, or the two would
        // disagree about whether the offer is still pending.
        QVERIFY(!m_state->updatePrompt()->isOpen());
    }

    // Last: a mandatory prompt blocks the window for the rest of the run.
    void mandatoryUpdatePromptStays()
    {
        m_state->setData(std::make_shared<FailingUpdate>(true));
        awaitTask(m_state->checkUpdate());
        QTRY_VERIFY(isOpen("updateDialog"));
        // Looks for the dialog only when the state holds a prompt, so a missing prompt fails at
        // the check below.
        QObject *dialog = m_state->updatePrompt() ? find<QObject>("updateDialog") : nullptr;
        QVERIFY(dialog);
        QVERIFY(!find("updateLater")->isVisible());
        QTRY_VERIFY(find("updateInstall")->hasActiveFocus());
        // Goes through the state, which the dialog does not block. Away from home, a back key that
        // leaked through would be seen: the tab would turn from "history" to "home".
        changeTab("history");
        QTRY_VERIFY(!m_state->navigating());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        // The bottom left corner, away from the rail on the right: a press outside the dialog must
        // not close it either.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(5, m_window->height() - 5));
        QCOMPARE(m_state->tabKey(), "history"); // the window behind stays blocked
        QVERIFY(waitForFrames(m_window, 2)); // the keys and the click have been taken in
        QVERIFY(isOpen("updateDialog"));

        click(find("updateInstall"));
        // The refused download puts the generic failure text into the dialog, which stays open
        // with it.
        QTRY_COMPARE(find("updateError")->property("text").toString(), Texts::updateInstallFailed);
        QVERIFY(find("updateError")->isVisible());
        QVERIFY(isOpen("updateDialog"));
    }
};

// The views need a window and input events, so this runs with a GUI application.
QTEST_MAIN(TestShellViews)
#include "tst_shell_views.moc"
