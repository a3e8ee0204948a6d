/*
 * Checks the state behind the downloads page with no window: its text helpers, list filters, file
 * opening and folder change. A fresh set of folder and platform fakes, in-memory preferences and a
 * manager over them is built before each test and torn down after it. The tests that need tasks
 * save them through a LocalDownloadStore before start(), then wait for the loaded rows or the
 * folder text, because loading finishes in the event loop. Results are read back from the state's
 * properties and model, the recorded file openings and the shared notice host.
 */
#include "await_task.h"
#include "download_folders.h"

#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/services/download_manager_service.h"
#include "core/utils/bidi_isolate.h"
#include "core/widgets/notice_host.h"
#include "fake_platform.h"
#include "features/downloads/desktop_downloads_screen_state.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{
constexpr qint64 MiB = 1024 * 1024;
// Compared character for character, so the two spaces on both sides of the dot count.
const QString kSep = QStringLiteral("  •  ");

// The address is on the loopback host, so a transfer begun by mistake would not leave the machine.
// Without a path the task stands for one that never got a file.
DownloadTask stored(const QString &id, DownloadStatus status, const QString &path = QString())
{
    DownloadTask t;
    t.id = id;
    t.title = QStringLiteral("Film ") + id;
    t.status = status;
    t.localPath = path;
    t.sourceUrl = QStringLiteral("http://127.0.0.1:9/") + id;
    return t;
}
} // namespace

class TestDownloadsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<DownloadFolders>();
        m_fakes = &m_home->fakes;
        m_prefs = std::make_shared<InMemoryPreferencesStore>();
        m_manager = std::make_unique<DownloadManagerService>(m_prefs);
        m_data = DownloadsScreenData::over(*m_manager);
        // The notice host is shared by the whole process, so a notice left by an earlier test
        // would otherwise reach the checks of the next one.
        NoticeHost::instance()->dismiss();
    }
    void cleanup()
    {
        // The reverse of init(): the screen data was built over a reference to the manager, so it
        // lets go first, and the folders with their fakes outlast both.
        m_data.reset();
        m_manager.reset();
        m_home.reset();
    }

    void statsLine_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("sizeMb");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("line");
        const int downloading = int(DownloadStatus::downloading);
        // The total wins over the received bytes once a task is complete: 12.0 MB, not 10.0 MB.
        // The next row has no total and falls back to the 512 bytes received.
        QTest::newRow("completed total")
            << int(DownloadStatus::completed) << 0.0 << 10 * MiB << 12 * MiB << 0.0 << "12.0 MB";
        QTest::newRow("completed without total")
            << int(DownloadStatus::completed) << 0.0 << 512LL << 0LL << 0.0 << "512 B";
        // Persian pieces of the left-to-right line are isolated right to left.
        const QString connecting = Bidi::isolateRtl(Texts::downloadConnecting);
        QTest::newRow("just started") << downloading << 0.0 << 0LL << 0LL << 0.0 << connecting;
        // With no total and no label size there is nothing to divide by, so the percentage is left
        // out and only the received amount is shown.
        QTest::newRow("size unknown")
            << downloading << 0.0 << 3 * MiB << 0LL << 0.0 << "3.0 MB" + kSep + connecting;
        // 1.4 GB is 1433.6 MB, so 600 MB is 41.85%, shown as 41.9%. The remaining 833.6 MB at 2.5
        // MB/s take about 333 seconds, or 5.6 minutes, and the line shows the whole minutes: 5.
        QTest::newRow("running") << downloading << 0.0 << 600 * MiB << qint64(1.4 * 1024 * MiB) << 2.5 * MiB
                                 << "41.9%" + kSep + "600 MB / 1.4 GB" + kSep + "2.5 MB/s" + kSep
                + Bidi::isolateRtl("5" + Texts::etaMinutes + Texts::downloadRemainingSuffix);
        // The server gave no total, so the 700 MB of the label stand in for it: 70 / 700 is 10.0%.
        // The amounts also show the rounding: one decimal at 70.0, none at 700.
        QTest::newRow("label size only") << int(DownloadStatus::paused) << 700.0 << 70 * MiB << 0LL << 0.0
                                         << "10.0%" + kSep + "70.0 MB / 700 MB";
        QTest::newRow("queued") << int(DownloadStatus::queued) << 100.0 << 0LL << 0LL << 0.0
                                << "0.0%" + kSep + "0 B / 100 MB" + kSep
                + Bidi::isolateRtl(Texts::downloadInQueue);
        QTest::newRow("failed, nothing known")
            << int(DownloadStatus::failed) << 0.0 << 0LL << 0LL << 0.0 << "";
    }
    void statsLine()
    {
        QFETCH(int, status);
        QFETCH(double, sizeMb);
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(double, speed);
        QFETCH(QString, line);
        DownloadTask t;
        t.status = DownloadStatus(status);
        t.sizeMb = sizeMb;
        t.receivedBytes = received;
        t.totalBytes = total;
        const qint64 expected = t.expectedBytes();
        // Derived from the same expected size that the task reports, so percentage and amounts
        // agree. Zero expected bytes would divide by zero, hence the fallback to 0.
        t.progress = expected > 0 ? double(received) / double(expected) : 0;
        t.speedBps = speed;
        QCOMPARE(DesktopDownloadsScreenState::statsLine(t), line);
    }

    void summaryLine()
    {
        QCOMPARE(DesktopDownloadsScreenState::summaryFor({}, 0, 0), Texts::downloadsNone);
        // Paused and failed both count as stopped, which makes 2. The downloading task belongs to
        // neither number in the text.
        const QList<DownloadTaskPtr> all { std::make_shared<DownloadTask>(
                                               stored("1", DownloadStatus::completed)),
            std::make_shared<DownloadTask>(stored("2", DownloadStatus::paused)),
            std::make_shared<DownloadTask>(stored("3", DownloadStatus::failed)),
            std::make_shared<DownloadTask>(stored("4", DownloadStatus::downloading)) };
        // A speed of 0.5 bytes a second adds no speed part to the line.
        QCOMPARE(DesktopDownloadsScreenState::summaryFor(all, 1, 0.5),
            "1" + Texts::downloadsCompletedSuffix + "2" + Texts::downloadsStoppedSuffix);
        // 1536 / 1024 gives 1.5 KB/s. The two characters around it are the Unicode left-to-right
        // isolate and its end, which keep the number and unit in order inside right-to-left text.
        QCOMPARE(DesktopDownloadsScreenState::summaryFor(all, 1, 1536),
            "1" + Texts::downloadsCompletedSuffix + "2" + Texts::downloadsStoppedSuffix
                + Texts::downloadsSpeedPrefix + QChar(0x2066) + "1.5 KB/s" + QChar(0x2069));
    }

    // The list follows the filter; the summary always counts every task.
    void filtersAndEmptyState()
    {
        awaitTask(LocalDownloadStore().save({ stored("1", DownloadStatus::failed),
            stored("2", DownloadStatus::paused), stored("3", DownloadStatus::downloading) }));
        DesktopDownloadsScreenState state;
        state.setData(m_data);
        state.start();
        QVERIFY(QTest::qWaitFor([&] { return state.model()->rowCount() == 3; }));
        state.setFilter(DesktopDownloadsScreenState::Completed);
        QVERIFY(state.listEmpty());
        // The failed, the paused and the restored task make the 3, although the current filter
        // lists none of them.
        QCOMPARE(
            state.summaryLine(), "0" + Texts::downloadsCompletedSuffix + "3" + Texts::downloadsStoppedSuffix);
        state.setFilter(DesktopDownloadsScreenState::Stopped);
        QCOMPARE(state.model()->rowCount(), 3); // the unfinished one came back paused
        state.setFilter(DesktopDownloadsScreenState::Active);
        QVERIFY(state.listEmpty());
        state.setFilter(DesktopDownloadsScreenState::All);
        // Rows follow the saved order, so this is the failed task. The index is used again after
        // the update below, which works because the model is not reset in between.
        const QModelIndex first = state.model()->index(0);
        QCOMPARE(first.data(DownloadTaskListModel::StatusWordRole).toString(), Texts::downloadStatusFailed);
        QCOMPARE(first.data(DownloadTaskListModel::FailedRole).toBool(), true);

        // A change of a listed task redraws its card in place.
        QSignalSpy resets(state.model(), &QAbstractItemModel::modelReset);
        QSignalSpy updates(state.model(), &QAbstractItemModel::dataChanged);
        // tasks() hands out shared pointers to the live tasks, so this edit reaches the model's
        // task too. The manager doesn't notice it, so changed() is emitted by hand; the counts are
        // checked at once, with no wait.
        m_manager->tasks().first()->progress = 0.5;
        Q_EMIT m_manager->changed();
        QCOMPARE(resets.size(), 0);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(first.data(DownloadTaskListModel::ProgressRole).toDouble(), 0.5);
    }

    void foldersAndFiles()
    {
        // Must equal the default folder that the manager works out, as the folderText check below
        // confirms.
        const QString folder = m_fakes->folders.downloadsPath + QStringLiteral("/NorveloDownloads");
        QDir().mkpath(folder);
        // Creates an empty file and returns its full path, which the tasks store as their local
        // path.
        const auto touch = [&](const QString &name) {
            QFile f(folder + QLatin1Char('/') + name);
            f.open(QIODevice::WriteOnly);
            return f.fileName();
        };
        awaitTask(LocalDownloadStore().save({ stored("never", DownloadStatus::failed),
            stored("film", DownloadStatus::completed, touch("a.MKV")),
            stored("tool", DownloadStatus::completed, touch("setup.exe")),
            stored("part", DownloadStatus::paused, touch("b.mp4")) }));
        DesktopDownloadsScreenState state;
        state.setData(m_data);
        state.start();
        QVERIFY(QTest::qWaitFor([&] { return !state.folderText().isEmpty(); }));
        QCOMPARE(state.folderText(), folder);
        // A reference to the fake's own list. Each takeLast() uses up one opening, so the final
        // isEmpty() also proves that no call opened anything extra.
        auto &opened = m_fakes->opener.openedFiles;

        QDir(folder).removeRecursively();
        state.showInFolder(QStringLiteral("never")); // never started: the download folder, made first
        QCOMPARE(opened.takeLast(), folder);
        QVERIFY(QFileInfo(folder).isDir());
        // Removing the folder deleted these two as well. b.mp4 stays missing, so the partial task
        // leads to the folder.
        touch("a.MKV");
        touch("setup.exe");
        state.showInFolder(QStringLiteral("part"));
        QCOMPARE(opened.takeLast(), folder);

        // The upper-case extension shows that the type is matched without regard to case.
        state.openFile(QStringLiteral("film"));
        QCOMPARE(opened.takeLast(), folder + QStringLiteral("/a.MKV"));
        state.openFile(QStringLiteral("tool")); // not a media, subtitle or archive type
        QCOMPARE(opened.takeLast(), folder);
        state.openFile(QStringLiteral("part")); // unfinished
        QVERIFY(opened.isEmpty());
    }

    void changingTheFolder()
    {
        DesktopDownloadsScreenState state;
        state.setData(m_data);
        state.start();
        QVERIFY(QTest::qWaitFor([&] { return !state.folderText().isEmpty(); }));
        const QString before = state.folderText();
        QSignalSpy done(&state, &DesktopDownloadsScreenState::directoryChangeDone);

        // A path of nothing but white space changes nothing, yet the done signal still comes, and
        // before the call returns.
        state.changeDirectory(QStringLiteral("  \t "));
        QCOMPARE(state.folderText(), before);
        QCOMPARE(done.size(), 1);

        const QString chosen = m_home->root() + QStringLiteral("/chosen");
        // The spaces around the path are trimmed before it is used.
        state.changeDirectory(QStringLiteral("  ") + chosen + QStringLiteral(" "));
        QVERIFY(QTest::qWaitFor([&] { return done.size() == 2; }));
        QCOMPARE(state.folderText(), chosen);

        // A folder that can't be stored is not taken over: the text stays on the last good one, a
        // notice tells why, and the done signal still comes as the third.
        m_prefs->failWrites = true;
        state.changeDirectory(m_home->root() + QStringLiteral("/other"));
        QVERIFY(QTest::qWaitFor([&] { return done.size() == 3; }));
        QCOMPARE(state.folderText(), chosen);
        QCOMPARE(NoticeHost::instance()->text(), Texts::downloadFolderFailed);
    }

    // With the application's own preferences: the change reports no failure, shows the new
    // folder and is the folder of the next run.
    void folderChangeWithTheApplicationsStore()
    {
        QTemporaryDir config;
        // setPath() affects only QSettings objects made afterwards, so it comes before the first
        // store.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        SettingsPreferencesStore::nameApplication();
        const QString chosen = m_home->root() + QStringLiteral("/chosen");
        {
            // The inner scope ends the first run. The state is declared after the manager and so
            // is destroyed before it; the second manager then has nothing but the stored
            // preferences to learn the folder from.
            DownloadManagerService manager(std::make_shared<SettingsPreferencesStore>());
            DesktopDownloadsScreenState state;
            state.setData(DownloadsScreenData::over(manager));
            state.start();
            QSignalSpy done(&state, &DesktopDownloadsScreenState::directoryChangeDone);
            state.changeDirectory(chosen);
            QVERIFY(QTest::qWaitFor([&] { return done.size() == 1; }));
            QVERIFY(!NoticeHost::instance()->shown());
            QCOMPARE(state.folderText(), chosen);
        }
        DownloadManagerService next(std::make_shared<SettingsPreferencesStore>());
        QCOMPARE(awaitTask(next.downloadDirectory()), chosen);
    }

private:
    std::unique_ptr<DownloadFolders> m_home;
    // Points into m_home, so it is valid only from init() to cleanup().
    PlatformFakes *m_fakes = nullptr;
    // Kept under its concrete type so that a test can switch on failWrites in the very store that
    // the manager uses.
    std::shared_ptr<InMemoryPreferencesStore> m_prefs;
    std::unique_ptr<DownloadManagerService> m_manager;
    std::shared_ptr<DownloadsScreenData> m_data;
};

// Runs with a QCoreApplication, so nothing here may create a window.
QTEST_GUILESS_MAIN(TestDownloadsScreen)
#include "tst_downloads_screen.moc"
