/*
 * Drives the downloads page in a real window with mouse and key events, while local servers feed
 * the transfers. One manager, engine and window are built once and shared by all the tests, which
 * Qt Test runs in the order of their declaration. That order matters: the page check expects the
 * four tasks of the setup, later tests remove or add some, the removal test empties the list, and
 * the last one starts from that empty list. Items are found by object name among the visible ones,
 * and most results are polled because pages, dialogs and transfers move on in the event loop.
 */
#include "await_task.h"
#include "build_tree_views.h"
#include "demo_session.h"
#include "download_folders.h"
#include "fault_server.h"
#include "qml_faults.h"
#include "view_geometry.h"
#include "view_items.h"
#include "window_frames.h"

#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/services/download_manager_service.h"
#include "core/widgets/download_method_sheet/download_method_sheet.h"
#include "core/widgets/notice_host.h"
#include "features/detail/desktop_detail_view_state.h"
#include "features/shell/tv_shell_state.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{

// Byte i is i * 31 cut to eight bits, so index 9 gives 279 - 256 = 23. The result depends on
// nothing but the index, so equal sizes give equal bytes. The buffer starts uninitialized, and the
// loop fills all of it.
QByteArray pattern(qsizetype size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(i * 31);
    return b;
}

} // namespace

// The downloads tab of the real shell with a running, a paused, a failed and a finished task
// (the finished one and the failure from the demo site), and the method sheet over it.
class TestDownloadsViews : public QObject
{
    Q_OBJECT

    DownloadFolders m_home;
    // Members are destroyed from the last to the first, so the engine goes before the manager, and
    // the manager before the servers and folders. Keep this order when adding one.
    DemoSession m_demo;
    FaultServer m_slow;
    std::unique_ptr<DownloadManagerService> m_manager;
    BuildTreeViews m_views { QStringLiteral(QV_BUILD_QML_DIR) };
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Belongs to the engine, as its root object. Neither this pointer nor m_shell may be used once
    // the engine is reset.
    QQuickWindow *m_window = nullptr;
    TvShellState *m_shell = nullptr;

    // The tests rely on the order of this list: for the cards it is the order on the page, top
    // first.
    QList<QQuickItem *> findAll(const QString &name) const
    {
        return visibleItems(m_window->contentItem(), name);
    }
    // Gives null when nothing visible has the name, so it also serves to wait for an item to
    // appear or go away.
    QQuickItem *find(const QString &name) const { return findAll(name).value(0); }
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        // The centre is mapped to the scene because the mouse event takes window coordinates, not
        // those of the item.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Saves a picture for people to look at; it is not compared with a reference. The test fails
    // if the picture is empty or can't be written.
    void keep(const QString &name)
    {
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        const QImage shot = settledPicture(m_window);
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/") + name));
    }
    // Relies on the manager putting the newest task first: once enqueue has finished, the first
    // task is the one just added. The setup adds finished, failed, paused and running, and the
    // page lists them the other way round.
    DownloadTaskPtr add(const QString &title, const QString &url, const QString &size = QString())
    {
        awaitTask(m_manager->enqueue(title, QStringLiteral("1080p"), size, url, QStringLiteral("1"), 0));
        return m_manager->tasks().first();
    }

    // Only a visible button is found; a hidden or absent one gives null. The text alone is not
    // enough, since the label inside a button can carry the same text, so the item must also have
    // a clicked() signal.
    static QQuickItem *buttonOf(QQuickItem *card, const QString &text)
    {
        for (QQuickItem *b : visibleItems(card, QString())) {
            if (b->property("text").toString() == text && b->metaObject()->indexOfSignal("clicked()") >= 0)
                return b;
        }
        return nullptr;
    }
    static QQuickItem *removeButtonOf(QQuickItem *card) { return buttonOf(card, Texts::downloadRemove); }

    // The keys that press a focused button.
    static void activationKeys()
    {
        QTest::addColumn<int>("key");
        // Each row runs the test once more on the same live page, so a test using these rows has
        // to leave the page as it found it.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        // initTestCase() runs before the first init(), so it has to make this call itself.
        failOnQmlFaults();
        QVERIFY(m_demo.start(QStringLiteral(QV_DEMO_PATH)));
        m_manager = std::make_unique<DownloadManagerService>(std::make_shared<InMemoryPreferencesStore>());
        // The manager is installed as a bare pointer before the engine loads the page, and stays
        // owned by this class.
        DownloadManagerService::install(m_manager.get());

        const QString demo = QStringLiteral("http://127.0.0.1:%1").arg(m_demo.port);
        // Each task reaches its intended state before the next is added, so the four states and
        // their order on the page are settled before the window opens.
        const DownloadTaskPtr done
            = add(QStringLiteral("Demo subtitles"), demo + QStringLiteral("/media/demo-fa.srt"));
        QTRY_COMPARE_WITH_TIMEOUT(int(done->status), int(DownloadStatus::completed), 15000);
        const DownloadTaskPtr failed
            = add(QStringLiteral("Missing film"), demo + QStringLiteral("/media/missing.mkv"));
        QTRY_COMPARE_WITH_TIMEOUT(int(failed->status), int(DownloadStatus::failed), 15000);

        // The body has 8 MB, but this transfer stands still at 3 MB. That is why the wait below
        // can ask for exactly 3145728 received bytes, and why the pause always falls in the middle
        // of the file.
        FaultServer::Route stalled = FaultServer::Route::of(
            pattern(8 * 1024 * 1024), FaultServer::Mode::Normal, 3 * 1024 * 1024, 1, true);
        m_slow.route(QStringLiteral("/paused.mkv"), stalled);
        const DownloadTaskPtr paused
            = add(QStringLiteral("Paused film"), m_slow.url(QStringLiteral("/paused.mkv")));
        QTRY_COMPARE_WITH_TIMEOUT(paused->receivedBytes, 3 * 1024 * 1024, 15000);
        awaitTask(m_manager->pause(paused->id));
        QTRY_COMPARE(int(paused->status), int(DownloadStatus::paused));

        // With a trickle the second transfer keeps moving past that point, so it stays active and
        // has a speed to show while the page is tested.
        stalled.trickle = 64 * 1024;
        m_slow.route(QStringLiteral("/running.mkv"), stalled);
        const DownloadTaskPtr running
            = add(QStringLiteral("Running film"), m_slow.url(QStringLiteral("/running.mkv")));
        // The summary names a speed only when there is one, and the page test expects it, so the
        // setup waits for at least one byte a second.
        QTRY_VERIFY_WITH_TIMEOUT(running->speedBps >= 1, 15000);

        m_engine = std::make_unique<QQmlApplicationEngine>();
        // The repository has to be in place before the root component loads.
        RepositoryProvider::install(m_engine.get(), m_demo.repo.get());
        loadRootApp(*m_engine, m_views);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The window must be active for the key tests, which read the item with active focus.
        m_window->requestActivate();
        QObject *shell = find(QStringLiteral("tvShell"));
        QVERIFY(shell);
        m_shell = qvariant_cast<TvShellState *>(shell->property("shell"));
        // The shell must have finished its own first navigation before the menu is asked for
        // another page.
        QTRY_VERIFY(!m_shell->navigating());
        QVERIFY(m_shell->navigateFromMenu(QStringLiteral("downloads")));
        QTRY_VERIFY(find(QStringLiteral("desktopDownloadsScreen")));
    }

    void cleanupTestCase()
    {
        // The page goes first, while the manager is still installed. The installed pointer is then
        // cleared, because the manager itself lives until this object is destroyed.
        m_engine.reset();
        DownloadManagerService::install(nullptr);
    }

    void pageShowsEveryKindOfTask()
    {
        QTRY_COMPARE(findAll(QStringLiteral("taskCard")).size(), 4);
        QStringList words;
        for (QQuickItem *w : findAll(QStringLiteral("statusWord")))
            words << w->property("text").toString();
        // Newest first, the reverse of the order in which the setup added them.
        QCOMPARE(words,
            (QStringList { Texts::downloadStatusActive, Texts::downloadStatusPaused,
                Texts::downloadStatusFailed, Texts::downloadStatusCompleted }));
        QCOMPARE(find(QStringLiteral("errorText"))->property("text").toString(), Texts::downloadNotFound);
        QCOMPARE(find(QStringLiteral("folderText"))->property("text").toString(),
            m_home.fakes.folders.downloadsPath + QStringLiteral("/NorveloDownloads"));
        // One finished task, and the paused and the failed one as 2 stopped. Only the start is
        // compared, because the speed after it changes from moment to moment.
        QVERIFY(find(QStringLiteral("summaryLine"))
                    ->property("text")
                    .toString()
                    .startsWith("1" + Texts::downloadsCompletedSuffix + "2" + Texts::downloadsStoppedSuffix
                        + Texts::downloadsSpeedPrefix));
        keep(QStringLiteral("downloads_page.png"));
        QQuickItem *scroller = find(QStringLiteral("downloadsScroller"));
        // Content height less visible height is the furthest the page can scroll. It goes back to
        // 0 below so that later tests find the header and the first card in view.
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        keep(QStringLiteral("downloads_page_end.png"));
        scroller->setProperty("contentY", 0);
    }

    // Right to left: the title at the header's right edge and the summary against its left edge;
    // every card's buttons from the card's right edge.
    void headerAndButtonsSitRightToLeft()
    {
        QQuickItem *header = find(QStringLiteral("downloadsHeader"));
        QQuickItem *title = find(QStringLiteral("downloadsTitle"));
        QQuickItem *summary = find(QStringLiteral("summaryLine"));
        QVERIFY(header && title && summary);
        // Both rectangles are brought into the header's coordinates; as they stand, each is
        // relative to its own item.
        const QRectF t = title->mapRectToItem(header, QRectF(0, 0, title->width(), title->height()));
        const QRectF s = summary->mapRectToItem(header, QRectF(0, 0, summary->width(), summary->height()));
        QCOMPARE(t.right(), header->width());
        QCOMPARE(s.left(), 0.0);
        QVERIFY(s.right() < t.left());
        // The effective alignment is the one after mirroring, which is what the reader sees; the
        // plain property may name the other side.
        QCOMPARE(summary->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
        const QList<QQuickItem *> rows = findAll(QStringLiteral("taskButtons"));
        QCOMPARE(rows.size(), findAll(QStringLiteral("taskCard")).size());
        for (QQuickItem *row : rows) {
            // The edges are measured against the item that holds the row. A left edge above 0
            // shows that the buttons don't fill its whole width.
            QQuickItem *body = row->parentItem();
            const QRectF r = row->mapRectToItem(body, QRectF(0, 0, row->width(), row->height()));
            QCOMPARE(r.right(), body->width());
            QVERIFY(r.left() > 0);
        }
    }

    // The page's buttons: Enter and Space press the focused one, and only a focus from the
    // keyboard draws the accent border (a click focuses without it).
    void pageButtonsTakeKeys_data() { activationKeys(); }
    void pageButtonsTakeKeys()
    {
        QFETCH(int, key);
        QQuickItem *change = find(QStringLiteral("changeFolderButton"));
        QVERIFY(change);
        // The focus reason is what tells the button that the keys brought it here; the click
        // further down focuses without it.
        change->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(change->property("keyboardFocus").toBool());
        QTest::keyClick(m_window, Qt::Key(key));
        QTRY_VERIFY(find(QStringLiteral("saveFolder")));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("saveFolder")));

        QQuickItem *open = find(QStringLiteral("openFolderButton"));
        // The fake keeps its list across tests, so the check is for one more entry, not for a
        // fixed number.
        const qsizetype opened = m_home.fakes.opener.openedFiles.size();
        click(open);
        QCOMPARE(m_home.fakes.opener.openedFiles.size(), opened + 1);
        QVERIFY(open->hasActiveFocus());
        QVERIFY(!open->property("keyboardFocus").toBool());
    }

    // The filters are reached with the arrows from the folder box above them, and Enter or
    // Space chooses the focused one.
    void filtersTakeKeys_data() { activationKeys(); }
    void filtersTakeKeys()
    {
        QFETCH(int, key);
        // Held by the screen item; it is used to read the chosen filter and to set it back at the
        // end.
        QObject *state = find(QStringLiteral("desktopDownloadsScreen"))->property("state").value<QObject *>();
        QVERIFY(state);
        QQuickItem *change = find(QStringLiteral("changeFolderButton"));
        change->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key_Down);
        const QList<QQuickItem *> filters = findAll(QStringLiteral("filterButton"));
        QCOMPARE(filters.size(), 4);
        QQuickItem *focused = m_window->activeFocusItem();
        QVERIFY2(filters.contains(focused), focused ? focused->metaObject()->className() : "no focus");
        QVERIFY(focused->property("keyboardFocus").toBool());
        // Across the row to the next filter, then chosen by the key.
        const int first = int(filters.indexOf(focused));
        // The row runs from right to left, so the left arrow leads on from the first filter, and
        // from any other the right arrow leads back towards it. The test thus has a neighbour to
        // go to wherever the down arrow landed.
        QTest::keyClick(m_window, first == 0 ? Qt::Key_Left : Qt::Key_Right);
        QQuickItem *next = m_window->activeFocusItem();
        QVERIFY(filters.contains(next) && next != focused);
        QTest::keyClick(m_window, Qt::Key(key));
        QCOMPARE(state->property("filter").toInt(), next->property("index").toInt());
        QVERIFY(next->property("selected").toBool());
        // The chosen filter keeps the keys, and the next arrow down reaches a listed card.
        QCOMPARE(m_window->activeFocusItem(), next);
        // Once the listed cards are laid out under the row.
        QTRY_VERIFY(!findAll(QStringLiteral("taskCard")).isEmpty()
            && findAll(QStringLiteral("taskCard")).first()->mapToScene(QPointF()).y()
                > next->mapToScene(QPointF(0, next->height())).y());
        QTest::keyClick(m_window, Qt::Key_Down);
        QQuickItem *below = m_window->activeFocusItem();
        // The focus may sit on a button inside the card, so the search climbs the parents until it
        // meets the card, or ends with null when there is none.
        while (below && below->objectName() != QLatin1String("taskCard"))
            below = below->parentItem();
        QVERIFY2(below,
            m_window->activeFocusItem() ? m_window->activeFocusItem()->metaObject()->className() : "none");
        // Filter 0 lists all the tasks again. The next key row and the later tests count on that,
        // so the wait for the full number of cards belongs to the clean-up.
        state->setProperty("filter", 0);
        QTRY_COMPARE(findAll(QStringLiteral("taskCard")).size(), int(m_manager->tasks().size()));
    }

    void methodSheetOverThePage()
    {
        QQuickItem *page = find(QStringLiteral("desktopDownloadsScreen"));
        QVariantList items;
        for (int e = 1; e <= 2; ++e)
            items << QVariantMap { { "url", QStringLiteral("https://dl.example/s1/E0%1.mkv").arg(e) },
                { "title", QStringLiteral("Demo series") }, { "quality", "1080p" }, { "sizeLabel", "1.4 GB" },
                { "mediaId", "7" }, { "season", 0 }, { "episode", e } };
        // A list whose only link is an ftp address is refused: the call returns false, and the
        // valid list can follow at once.
        QVERIFY(!DownloadMethodSheet::instance()->showDownloadMethodSheet(
            page, { QVariantMap { { "url", "ftp://x" } } }, "x"));
        QVERIFY(DownloadMethodSheet::instance()->showDownloadMethodSheet(
            page, items, QStringLiteral("1080p WEB-DL")));
        QTRY_VERIFY(find(QStringLiteral("methodCopy")));
        keep(QStringLiteral("download_method_sheet.png"));
        click(find(QStringLiteral("methodCopy")));
        QTRY_VERIFY(!find(QStringLiteral("methodCopy")));
        // The links are copied in list order, one to a line, with no line break after the last.
        QCOMPARE(m_home.fakes.clipboard.contents,
            QStringLiteral("https://dl.example/s1/E01.mkv\nhttps://dl.example/s1/E02.mkv"));
        QCOMPARE(NoticeHost::instance()->text(), Texts::sheetCopied);
    }

    // A notice that opens with a Latin word still reads right to left: "IDM" at the right end,
    // the full stop at the left.
    void noticeLedByALatinWordReadsRightToLeft()
    {
        QQuickItem *page = find(QStringLiteral("desktopDownloadsScreen"));
        const QVariantList items { QVariantMap { { "url", QStringLiteral("https://dl.example/one.mkv") },
            { "title", QStringLiteral("Demo") }, { "quality", "1080p" }, { "mediaId", "7" } } };
        QVERIFY(
            DownloadMethodSheet::instance()->showDownloadMethodSheet(page, items, QStringLiteral("1080p")));
        QTRY_VERIFY(find(QStringLiteral("methodIdm")));
        click(find(QStringLiteral("methodIdm")));
        QTRY_COMPARE(NoticeHost::instance()->text(), Texts::idmMissing);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = find(QStringLiteral("noticeCard"))));
        QQuickItem *label = nullptr;
        // The notice's text has no object name, so it is looked up by its Qt Quick type.
        for (QQuickItem *t : visibleItems(card, QString()))
            if (t->inherits("QQuickText"))
                label = t;
        QVERIFY(label);
        const LaidOutLine line(label);
        const qsizetype latin = line.text().indexOf(QLatin1String("IDM"));
        QVERIFY(latin >= 0);
        QVERIFY2(line.x(latin) > line.width() * 0.8, qPrintable(QString::number(line.x(latin))));
        QVERIFY(line.x(line.text().size()) < line.width() * 0.2);
        keep(QStringLiteral("downloads_idm_notice.png"));
    }

    // Opened from the keys, the delete question has them on "cancel" at once: an arrow reaches
    // "delete", Enter answers, and the keys go back to the card.
    void removeQuestionTakesKeys()
    {
        const int before = int(m_manager->tasks().size());
        QQuickItem *remove = removeButtonOf(findAll(QStringLiteral("taskCard")).first());
        QVERIFY(remove);
        // The keyboard reason matters here: the dialog is expected to show its own focus as
        // keyboard focus too.
        remove->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(find(QStringLiteral("cancelRemove")));
        QQuickItem *cancel = find(QStringLiteral("cancelRemove"));
        // The focus arrives some time after the button appears, so it is waited for before the
        // arrow is sent.
        QTRY_COMPARE(m_window->activeFocusItem(), cancel);
        QVERIFY(cancel->property("keyboardFocus").toBool());
        QTest::keyClick(m_window, Qt::Key_Left);
        QCOMPARE(m_window->activeFocusItem(), find(QStringLiteral("confirmRemove")));
        // Back to "cancel", so that Enter closes the question without deleting and the task count
        // stays the same.
        QTest::keyClick(m_window, Qt::Key_Right);
        QCOMPARE(m_window->activeFocusItem(), cancel);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(!find(QStringLiteral("cancelRemove")));
        QCOMPARE(int(m_manager->tasks().size()), before);
        // The focus has to return to the very button that opened the question.
        QTRY_COMPARE(m_window->activeFocusItem(), remove);
    }

    void removeAsksFirst()
    {
        const int before = int(m_manager->tasks().size());
        QList<QQuickItem *> cards = findAll(QStringLiteral("taskCard"));
        // The question of an earlier test may still be closing, and its button must not be taken
        // for the new one.
        QTRY_VERIFY(find(QStringLiteral("confirmRemove")) == nullptr);
        // The first card is the running one: deleting it also deletes its partial file.
        const QString partial = m_manager->tasks().first()->localPath;
        click(removeButtonOf(cards.first()));
        QTRY_VERIFY(find(QStringLiteral("confirmRemove")));
        keep(QStringLiteral("downloads_remove_dialog.png"));
        click(find(QStringLiteral("confirmRemove")));
        QTRY_COMPARE(int(m_manager->tasks().size()), before - 1);
        QTRY_COMPARE(findAll(QStringLiteral("taskCard")).size(), before - 1);
        // Waited for separately, since the file may disappear later than the card.
        QTRY_VERIFY(!QFileInfo::exists(partial));
    }

    // A button pressed from the keys that its task's new status hides hands them to the button
    // that now leads the card's row: "pause" to "resume", "resume" (a transfer that then ends)
    // to "open file"; they never stay on a hidden button.
    void cardKeepsTheKeysAcrossItsStatus()
    {
        // Half of the 2 MB comes at once and the rest is held back, which leaves time to press
        // "pause" before the transfer ends.
        FaultServer::Route route = FaultServer::Route::of(
            pattern(2 * 1024 * 1024), FaultServer::Mode::Normal, 1024 * 1024, 1, true);
        route.trickle = 16 * 1024;
        m_slow.route(QStringLiteral("/keys.mkv"), route);
        const DownloadTaskPtr task
            = add(QStringLiteral("Keys film"), m_slow.url(QStringLiteral("/keys.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(task->receivedBytes >= 1024 * 1024, 15000);
        QQuickItem *card = nullptr;
        // The new task goes to the top, but its card may appear a moment later. Comparing the task
        // id keeps the test from working on the card that was first before.
        QTRY_VERIFY((card = findAll(QStringLiteral("taskCard")).value(0))
            && card->property("taskId").toString() == task->id);
        // The button is looked up again by its text on each call, since pausing, resuming and
        // opening have buttons of their own. The card is captured once, so it must stay the same
        // item through the status changes.
        const auto keysOn = [this, card](const QString &text) {
            QQuickItem *b = buttonOf(card, text);
            return b && m_window->activeFocusItem() == b && b->isVisible()
                && b->property("keyboardFocus").toBool();
        };
        QQuickItem *pause = buttonOf(card, Texts::downloadPause);
        QVERIFY(pause);
        pause->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(int(task->status), int(DownloadStatus::paused));
        QTRY_VERIFY(keysOn(Texts::downloadResume));
        // No focus is set before this key: it reaches "resume" only because the focus was handed
        // on.
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(int(task->status), int(DownloadStatus::completed), 15000);
        QTRY_VERIFY(keysOn(Texts::downloadOpenFile));
    }

    // Deleting a card from the keys hands them to the delete button of the card that takes its
    // place, and with the last card gone to the chosen filter.
    void removalFromTheKeysHandsThemOn()
    {
        // The question opens with the keys on "cancel", one step left is "delete", and Enter
        // confirms. An arrow sent before "cancel" has the focus could move something else, hence
        // the wait. The lambda returns without waiting for the card to go; its callers do that.
        const auto removeFirstByKeys = [this] {
            QQuickItem *remove = removeButtonOf(findAll(QStringLiteral("taskCard")).value(0));
            QVERIFY(remove);
            remove->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(m_window, Qt::Key_Return);
            QTRY_VERIFY(find(QStringLiteral("confirmRemove")));
            QTRY_VERIFY(m_window->activeFocusItem() == find(QStringLiteral("cancelRemove")));
            QTest::keyClick(m_window, Qt::Key_Left);
            QTest::keyClick(m_window, Qt::Key_Return);
        };
        // Goes from four cards to one in three rounds; the last card is removed below, where the
        // focus has a different place to go.
        while (findAll(QStringLiteral("taskCard")).size() > 1) {
            const int before = int(findAll(QStringLiteral("taskCard")).size());
            removeFirstByKeys();
            QTRY_COMPARE(findAll(QStringLiteral("taskCard")).size(), before - 1);
            // Looked up after the count has dropped, so it belongs to the card that moved up and
            // not to the one that is leaving.
            QQuickItem *next = removeButtonOf(findAll(QStringLiteral("taskCard")).value(0));
            QTRY_COMPARE(m_window->activeFocusItem(), next);
            QVERIFY(next->property("keyboardFocus").toBool());
        }
        removeFirstByKeys();
        QTRY_VERIFY(find(QStringLiteral("emptyState")));
        QQuickItem *focused = nullptr;
        // With no card left the keys must land on a filter, and on the chosen one, so that the
        // arrows still have a starting point.
        QTRY_VERIFY((focused = m_window->activeFocusItem())
            && findAll(QStringLiteral("filterButton")).contains(focused));
        QVERIFY(focused->property("selected").toBool());
    }

    // An episode of a series with a Latin title, as the title page names it for the manager,
    // reads right to left on its card: the series' title at the right end, the episode's number
    // at the left.
    void episodeTitleReadsRightToLeft()
    {
        MediaItem series;
        series.id = QStringLiteral("202");
        series.title = QStringLiteral("Salt Roads");
        DownloadQualityGroup group;
        group.quality = QStringLiteral("720p");
        const QString demo = QStringLiteral("http://127.0.0.1:%1").arg(m_demo.port);
        group.episodes = { DownloadEpisodeLink {
            8, QStringLiteral("E8"), demo + QStringLiteral("/media/demo-en.srt") } };
        // The title comes from the same function that names the downloads of the title page, so a
        // change to that format is tested here too. One episode link gives one item.
        const QList<DownloadJobItem> items = DesktopDetailViewState::groupItems(series, group);
        QCOMPARE(items.size(), 1);
        add(items.first().title, items.first().url);
        QQuickItem *title = nullptr;
        // The list was emptied by the test before, so the first card is the one for this episode.
        QTRY_VERIFY(!findAll(QStringLiteral("taskCard")).isEmpty());
        for (QQuickItem *t : visibleItems(findAll(QStringLiteral("taskCard")).first(), QString()))
            if (t->inherits("QQuickText") && t->property("text").toString() == items.first().title)
                title = t;
        QVERIFY(title);
        const LaidOutLine line(title);
        const qsizetype latin = line.text().indexOf(QLatin1String("Salt"));
        // In the stored text the number follows the title, but on the screen it must have the
        // smaller x. Both together show that the line is laid out from right to left; the other
        // way round, the title would have the smaller x.
        const qsizetype number = line.text().lastIndexOf(u'8');
        QVERIFY(latin >= 0 && number > latin);
        QVERIFY2(line.x(latin) > line.x(number),
            qPrintable(QStringLiteral("%1 %2").arg(line.x(latin)).arg(line.x(number))));
        keep(QStringLiteral("downloads_episode_title.png"));
    }
};

// Unlike a guiless test this needs a GUI application, because it opens a real window.
QTEST_MAIN(TestDownloadsViews)
#include "tst_downloads_views.moc"
