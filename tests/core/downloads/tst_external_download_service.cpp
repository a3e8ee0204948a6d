/*
 * Checks how raw link text becomes launches of an external program, browser openings or clipboard
 * text. The first tests call static helpers alone; the later ones set up PlatformFakes, then the
 * service, and run each task to its end with awaitTask before reading what the fakes recorded.
 * Settings such as installedAt and succeed steer the outcome, and the recorded launches add up
 * within one test, so the order of the checks matters there.
 */
#include "await_task.h"

#include "core/services/external_download_service.h"
#include "fake_platform.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{
const QString kProgram = QStringLiteral("C:\\Program Files\\Internet Download Manager\\IDMan.exe");
}

class TestExternalDownloadService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizing_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("link"); // empty: refused
        // Blanks at both ends go, the newline included, and the leading slashes then get "https:"
        // in front.
        QTest::newRow("protocol-relative with blanks") << "  //h/x.mkv \n"
                                                       << "https://h/x.mkv";
        // The inner blank stays as it is: normalizing does not percent-encode.
        QTest::newRow("http kept as written") << "http://h/a b.mkv"
                                              << "http://h/a b.mkv";
        QTest::newRow("upper-case scheme") << "HTTPS://h/x"
                                           << "HTTPS://h/x";
        QTest::newRow("ftp") << "ftp://h/x.mkv"
                             << "";
        QTest::newRow("blanks only") << " \t\n "
                                     << "";
        QTest::newRow("no scheme") << "h/x.mkv"
                                   << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
    }
    void normalizing()
    {
        QFETCH(QString, entry);
        QFETCH(QString, link);
        // A refusal has no value and is turned into an empty string here, so one column can state
        // both outcomes.
        QCOMPARE(ExternalDownloadService::normalizeUrl(entry).value_or(QString()), link);
    }

    void linkListMergesDuplicatesByBlanks()
    {
        // Entries one, two and five are the same link once trimmed, the ftp one is dropped and
        // "//h/b" gains its scheme. Five entries give two links, in the order of first appearance.
        QCOMPARE(ExternalDownloadService::linkList(
                     { "https://h/a ", " https://h/a", "ftp://x", "//h/b", "https://h/a" }),
            (QStringList { "https://h/a", "https://h/b" }));
    }

    void candidatesInOrder()
    {
        const auto env = [](const char *name) -> QString {
            if (qstrcmp(name, "ProgramFiles(x86)") == 0)
                return QStringLiteral("D:\\P86");
            if (qstrcmp(name, "ProgramFiles") == 0)
                return QStringLiteral("D:\\P");
            return {};
        };
        // The order is part of the contract: the folders named by the environment come first, the
        // x86 one leading, and the fixed paths on C: follow.
        QCOMPARE(ExternalDownloadService::_idmCandidates(env),
            (QStringList { "D:\\P86\\Internet Download Manager\\IDMan.exe",
                "D:\\P\\Internet Download Manager\\IDMan.exe",
                "C:\\Program Files (x86)\\Internet Download Manager\\IDMan.exe", kProgram }));
        // Empty variables add no candidate, so the two fixed paths remain instead of four entries
        // with two lacking a folder.
        QCOMPARE(ExternalDownloadService::_idmCandidates([](const char *) { return QString(); }).size(), 2);
    }

    void oneLinkOneLaunch()
    {
        QTemporaryDir dir;
        PlatformFakes fakes(dir.path());
        fakes.downloader.installedAt = kProgram;
        ExternalDownloadService service;
        // The two entries differ only in blanks and merge into one link. A single link goes out
        // with "/d" alone, without the queueing arguments of the next test.
        QVERIFY(awaitTask(service.openInIdm({ " https://h/فیلم.mkv ", "https://h/فیلم.mkv" })));
        QCOMPARE(fakes.downloader.launches.size(), 1);
        QCOMPARE(fakes.downloader.launches[0].executable, kProgram);
        // Letters outside ASCII reach the program as percent-encoded UTF-8: the first letter of
        // the name becomes %D9%81.
        QCOMPARE(fakes.downloader.launches[0].arguments,
            (QStringList { "/d", "https://h/%D9%81%DB%8C%D9%84%D9%85.mkv" }));
    }

    void severalLinksQueuedThenStarted()
    {
        QTemporaryDir dir;
        PlatformFakes fakes(dir.path());
        fakes.downloader.installedAt = kProgram;
        fakes.downloader.clock.start();
        ExternalDownloadService service;
        service.timing.idmSpacingMs = 60;
        QVERIFY(awaitTask(service.openInIdm({ "https://h/1", "https://h/2", "//h/3" })));
        const auto &l = fakes.downloader.launches;
        // Three links need four launches: one to queue each link and a last one, with "/s" alone,
        // that comes after them all.
        QCOMPARE(l.size(), 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(l[i].arguments,
                (QStringList { "/n", "/a", "/d", QStringLiteral("https://h/%1").arg(i + 1) }));
        QCOMPARE(l[3].arguments, QStringList { "/s" });
        // Each gap is checked, also the one before "/s". The spacing is 60 ms and the bound 55,
        // which leaves 5 ms for timers that fire slightly early.
        for (int i = 1; i < 4; ++i)
            QVERIFY(l[i].atMs - l[i - 1].atMs >= 55);
    }

    void noProgramOrNoLinkLaunchesNothing()
    {
        QTemporaryDir dir;
        PlatformFakes fakes(dir.path());
        ExternalDownloadService service;
        QVERIFY(!awaitTask(service.openInIdm({ "https://h/1" })));
        QCOMPARE(fakes.downloader.seenCandidates.size(), 2); // the two fixed paths at least
        fakes.downloader.installedAt = kProgram;
        // A program can be found now, so this failure comes from the links: one is refused and the
        // other is blank.
        QVERIFY(!awaitTask(service.openInIdm({ "ftp://h/1", " " })));
        // Only an absolute path to the named program is started.
        service.locateIdm = [] { return std::optional<QString>(QStringLiteral("IDMan.exe")); };
        QVERIFY(!awaitTask(service.openInIdm({ "https://h/1" })));
        service.locateIdm = [] { return std::optional<QString>(QStringLiteral("C:\\Tools\\other.exe")); };
        QVERIFY(!awaitTask(service.openInIdm({ "https://h/1" })));
        // Holds for all the failed calls above, so it must stay before the call below, which does
        // record a launch.
        QVERIFY(fakes.downloader.launches.isEmpty());
        fakes.downloader.succeed = false;
        // Puts an acceptable path back; with the previous override the call would fail before
        // reaching the launcher.
        service.locateIdm = [] { return std::optional<QString>(kProgram); };
        QVERIFY(!awaitTask(service.openInIdm({ "https://h/1", "https://h/2" })));
        // Two links would take three launches. The first one fails and the rest are given up, so
        // one attempt is recorded.
        QCOMPARE(fakes.downloader.launches.size(), 1);
    }

    void browserAndClipboard()
    {
        QTemporaryDir dir;
        PlatformFakes fakes(dir.path());
        ExternalDownloadService service;
        service.timing.browserSpacingMs = 10;
        // The refused one makes the whole hand-off a failure the caller reports.
        QVERIFY(!awaitTask(service.openInBrowser({ "https://h/1", " https://h/1", "//h/2", "mailto:x@y" })));
        // The good links were opened although the call failed, and the two spellings of the first
        // link opened one page.
        QCOMPARE(fakes.opener.openedUrls, (QList<QUrl> { QUrl("https://h/1"), QUrl("https://h/2") }));
        QVERIFY(awaitTask(service.openInBrowser({ "https://h/5" })));
        fakes.opener.succeed = false;
        // The link is valid here, so the false result comes from the opener itself.
        QVERIFY(!awaitTask(service.openInBrowser({ "https://h/6" })));
        fakes.opener.succeed = true;
        awaitTask(service.copyLinks({ "https://h/1", "https://h/2 " }));
        QCOMPARE(fakes.clipboard.contents, QStringLiteral("https://h/1\nhttps://h/2"));
        fakes.clipboard.contents = QStringLiteral("kept");
        awaitTask(service.copyLinks({ "ftp://h" }));
        // With no link left after the refusal, the clipboard keeps its old text instead of being
        // overwritten with an empty one.
        QCOMPARE(fakes.clipboard.contents, QStringLiteral("kept"));
    }
};

QTEST_GUILESS_MAIN(TestExternalDownloadService)
#include "tst_external_download_service.moc"
