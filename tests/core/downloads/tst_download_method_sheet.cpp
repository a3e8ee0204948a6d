/*
 * Runs the download sheet's choices (built-in queue, IDM, browser and copy) without a user
 * interface and checks what each leaves behind. Links go in through the static run functions or a
 * sheet state, and results are read back from the manager's tasks, the recorded platform calls and
 * the notice text. The manager, the external download service and the notice host are reached
 * through process-wide access points, so every test depends on the setup that runs before it and
 * the teardown that runs after it.
 */
#include "await_task.h"
#include "download_folders.h"
#include "fault_server.h"

#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/services/download_manager_service.h"
#include "core/services/external_download_service.h"
#include "core/widgets/download_method_sheet/download_method_sheet.h"
#include "core/widgets/notice_host.h"
#include "fake_platform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The episode number tells apart jobs that are otherwise alike, so a test can see which one landed
// where in the queue.
DownloadJobItem job(const QString &url, int episode = 0)
{
    DownloadJobItem item;
    item.url = url;
    item.title = QStringLiteral("Show - ") + QString::number(episode);
    item.quality = QStringLiteral("720p");
    item.sizeLabel = QStringLiteral("350 MB");
    item.mediaId = QStringLiteral("12");
    item.episode = episode;
    return item;
}
} // namespace

class TestDownloadMethodSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The folders come first because they own the fakes that m_fakes borrows. The manager must
        // be installed before a test queues anything.
        m_home = std::make_unique<DownloadFolders>();
        m_fakes = &m_home->fakes;
        m_manager = std::make_unique<DownloadManagerService>(std::make_shared<InMemoryPreferencesStore>());
        DownloadManagerService::install(m_manager.get());
        ExternalDownloadService::instance().timing = { 5, 5 };
        // The notice host outlives each test, so a notice still showing from the previous one has
        // to go before the next checks it.
        NoticeHost::instance()->dismiss();
    }
    void cleanup()
    {
        // Uninstall before destroying, or the global pointer would briefly refer to a dead
        // manager.
        DownloadManagerService::install(nullptr);
        m_manager.reset();
        m_home.reset();
    }

    void noUsableLinkShowsNoSheet()
    {
        // An empty link, an ftp link and a blank one are all dropped, which leaves nothing to
        // offer, so show returns false.
        const QList<DownloadJobItem> items { job(QString()), job(QStringLiteral("ftp://h/a.mkv")),
            job(QStringLiteral("  ")) };
        QVERIFY(DownloadMethodSheetState::usableLinks(items).isEmpty());
        QVERIFY(!DownloadMethodSheet::instance()->show(nullptr, items, QStringLiteral("720p")));
        // Usable links keep their duplicates; cleaning follows the one rule.
        QCOMPARE(
            DownloadMethodSheetState::usableLinks({ job(" //h/a "), job("https://h/a"), job("mailto:a@b") }),
            (QStringList { "https://h/a", "https://h/a" }));
    }

    void fromQmlObject()
    {
        // The keys are the contract with QML callers: a renamed key would leave its field unset
        // without a compile error.
        const QVariantMap m { { "url", "https://h/e1.mkv" }, { "title", "T" }, { "quality", "1080p" },
            { "sizeLabel", "1 GB" }, { "mediaId", "5" }, { "season", 0 }, { "episode", 3 } };
        const DownloadJobItem item = DownloadJobItem::fromVariant(m);
        QCOMPARE(item.url, QStringLiteral("https://h/e1.mkv"));
        QCOMPARE(item.sizeLabel, QStringLiteral("1 GB"));
        QCOMPARE(item.episode, 3);
    }

    void builtInQueuesEveryUsableItem()
    {
        FaultServer server;
        server.route(QStringLiteral("/e.mkv"), FaultServer::Route::of(QByteArray(1000, 'e')));
        const QString url = server.url(QStringLiteral("/e.mkv"));
        awaitTask(DownloadMethodSheetState::runBuiltIn(
            { job(url, 1), job(QStringLiteral("ftp://x"), 2), job(" " + url, 3) }));
        const QList<DownloadTaskPtr> tasks = m_manager->tasks();
        // Three jobs go in and two come out: the ftp link is dropped, while the padded copy of the
        // first link is trimmed and kept. The newest is listed first, hence episode 3 at index 0.
        QCOMPARE(tasks.size(), 2);
        QCOMPARE(tasks[0]->episode, 3);
        QCOMPARE(tasks[0]->sourceUrl, url);
        // The size is read from the "350 MB" label, not from the 1000 bytes served.
        QCOMPARE(tasks[0]->sizeMb, 350.0);
        QCOMPARE(NoticeHost::instance()->text(), QStringLiteral("2") + Texts::queuedManySuffix);

        awaitTask(DownloadMethodSheetState::runBuiltIn({ job(url, 4) }));
        QCOMPARE(NoticeHost::instance()->text(), Texts::queuedOne);
        // Two downloads from the first call plus one from the second. Waiting for them also keeps
        // the local server alive until they have finished.
        QVERIFY(QTest::qWaitFor([&] { return m_manager->completedCount() == 3; }, 10000));
    }

    // A second press on the same sheet, of the same or another button, runs nothing more.
    void oneChoicePerSheet()
    {
        FaultServer server;
        server.route(QStringLiteral("/e.mkv"), FaultServer::Route::of(QByteArray(1000, 'e')));
        DownloadMethodSheetState state(
            { job(server.url(QStringLiteral("/e.mkv")), 1), job(server.url(QStringLiteral("/e.mkv")), 2) },
            QStringLiteral("720p"));
        // Nothing is awaited between the presses, so the first must block the others at once. A
        // second run would make four tasks, and the copy would fill the clipboard.
        state.chooseBuiltIn();
        state.chooseBuiltIn();
        state.chooseCopy();
        QVERIFY(QTest::qWaitFor(
            [&] { return NoticeHost::instance()->text() == "2" + Texts::queuedManySuffix; }, 10000));
        QCOMPARE(m_manager->tasks().size(), 2);
        QVERIFY(m_fakes->clipboard.contents.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return m_manager->completedCount() == 2; }, 10000));
    }

    // Without IDM the links go to the browser, and the notice says whether they got there.
    void idmFallsBackToTheBrowser_data()
    {
        QTest::addColumn<bool>("browserOpens");
        QTest::addColumn<QString>("notice");
        QTest::newRow("browser opens") << true << Texts::idmMissing;
        QTest::newRow("browser fails") << false << Texts::dashboardLinkFailed;
    }
    void idmFallsBackToTheBrowser()
    {
        QFETCH(bool, browserOpens);
        QFETCH(QString, notice);
        m_fakes->opener.succeed = browserOpens;
        awaitTask(DownloadMethodSheetState::runIdm({ "https://h/1", "https://h/1", "https://h/2" }));
        // The repeated link is opened once. Both addresses are expected in the failing row too, so
        // a failed open does not stop the next one.
        QCOMPARE(m_fakes->opener.openedUrls, (QList<QUrl> { QUrl("https://h/1"), QUrl("https://h/2") }));
        QCOMPARE(NoticeHost::instance()->text(), notice);
        QVERIFY(m_fakes->downloader.launches.isEmpty());
    }

    void idmNotices()
    {
        m_fakes->downloader.installedAt
            = QStringLiteral("C:\\Program Files\\Internet Download Manager\\IDMan.exe");
        awaitTask(DownloadMethodSheetState::runIdm({ "https://h/1" }));
        QCOMPARE(NoticeHost::instance()->text(), Texts::idmSentOne);
        awaitTask(DownloadMethodSheetState::runIdm({ "https://h/1", "https://h/2", "https://h/3" }));
        QCOMPARE(NoticeHost::instance()->text(), Texts::idmSentPrefix + "3" + Texts::idmSentSuffix);
        // Launches add up over both calls: four links give five launches, so the count is not
        // simply one per link.
        QCOMPARE(m_fakes->downloader.launches.size(), 5);
        QVERIFY(m_fakes->opener.openedUrls.isEmpty());
    }

    void copyAndBrowser()
    {
        awaitTask(DownloadMethodSheetState::runCopy({ "https://h/1", "https://h/1", "https://h/2" }));
        QCOMPARE(m_fakes->clipboard.contents, QStringLiteral("https://h/1\nhttps://h/2"));
        QCOMPARE(NoticeHost::instance()->text(), Texts::sheetCopied);
        // Clearing the copy notice lets the check below prove that a successful browser open stays
        // silent.
        NoticeHost::instance()->dismiss();
        awaitTask(DownloadMethodSheetState::runBrowser({ "https://h/3" }));
        QCOMPARE(m_fakes->opener.openedUrls, QList<QUrl> { QUrl("https://h/3") });
        QVERIFY(!NoticeHost::instance()->shown());
        // A link the check refuses says so instead of doing nothing.
        awaitTask(DownloadMethodSheetState::runBrowser({ "https://user:pw@h/4" }));
        // The list still holds only the earlier link, so the refused one never reached the opener.
        QCOMPARE(m_fakes->opener.openedUrls, QList<QUrl> { QUrl("https://h/3") });
        QCOMPARE(NoticeHost::instance()->text(), Texts::dashboardLinkFailed);
    }

private:
    std::unique_ptr<DownloadFolders> m_home;
    // Points into m_home, so it is valid only between init and cleanup.
    PlatformFakes *m_fakes = nullptr;
    std::unique_ptr<DownloadManagerService> m_manager;
};

// This main creates no GUI application, so tests here cannot use windows. The moc include has to
// follow the class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestDownloadMethodSheet)
#include "tst_download_method_sheet.moc"
