/*
 * Checks the stored form of a download list: its exact bytes, its permissions, which damaged files
 * are put aside on loading, and what is left after a failed or killed save. Each test works in
 * fresh folders made by init(), and the stores are temporaries, so a list passes from save to load
 * through the file alone. The last test skips the tasks and calls encode, writeAtomically and
 * decode directly, because its writer is a forked child.
 */
#include "await_task.h"
#include "download_folders.h"

#include "core/services/local_download_store.h"
#include "fake_platform.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A file that can't be opened reads as empty, so a caller can't tell a missing file from an empty
// one by this result.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: after a failed open the test is marked as failed, but its
// caller runs on.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives n tasks with distinct ids and growing byte counts: i = 3 gives the id "1700000000003_1"
// and 3000 received bytes.
QList<DownloadTask> listOf(int n)
{
    QList<DownloadTask> tasks;
    for (int i = 0; i < n; ++i) {
        DownloadTask t;
        t.id = QString::number(1700000000000 + i) + QStringLiteral("_1");
        t.title = QStringLiteral("فیلم ") + QString::number(i);
        t.sourceUrl = QStringLiteral("https://dl.example/f/%1.mkv").arg(i);
        t.receivedBytes = i * 1000;
        tasks << t;
    }
    return tasks;
}

} // namespace

class TestLocalDownloadStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test and each data row, so no file from one row is seen by the
    // next.
    void init()
    {
        m_home = std::make_unique<DownloadFolders>();
        m_fakes = &m_home->fakes;
    }
    // m_fakes points into the object destroyed here and must not be used until init() sets it
    // again.
    void cleanup() { m_home.reset(); }

    void writesTheExactBytes()
    {
        DownloadTask t;
        t.id = QStringLiteral("1766700000000_42_1");
        t.title = QStringLiteral("فیلم - قسمت 2");
        t.quality = QStringLiteral("1080p");
        t.sizeMb = 1433.6;
        t.sourceUrl = QStringLiteral("https://dl.example/a/E02.mkv");
        t.mediaId = QStringLiteral("77");
        t.episode = 2;
        t.progress = 0.5;
        t.status = DownloadStatus::paused;
        t.localPath = QStringLiteral("/home/u/Downloads/NorveloDownloads/E02.mkv");
        t.receivedBytes = 751619276;
        t.totalBytes = 1503238553;
        t.speedBps = 123456; // never stored
        // A task with only an id pins down the defaults as they are written, such as 0.0 for the
        // size and "queued" for the status.
        DownloadTask empty;
        empty.id = QStringLiteral("2");
        awaitTask(LocalDownloadStore().save({ t, empty }));
        // The comparison is byte for byte, so the key order, the lack of blanks, the ".0" on whole
        // doubles and the unescaped UTF-8 letters all count. A change to any of them fails here
        // even if the JSON means the same.
        const QByteArray expected = QStringLiteral(
            "[{\"id\":\"1766700000000_42_1\",\"title\":\"فیلم - قسمت 2\",\"quality\":\"1080p\",\"sizeMb\":1433.6,"
            "\"progress\":0.5,\"status\":\"paused\",\"sourceUrl\":\"https://dl.example/a/E02.mkv\","
            "\"localPath\":\"/home/u/Downloads/NorveloDownloads/E02.mkv\",\"mediaId\":\"77\",\"season\":0,\"episode\":2,"
            "\"receivedBytes\":751619276,\"totalBytes\":1503238553,\"error\":\"\"},"
            "{\"id\":\"2\",\"title\":\"\",\"quality\":\"\",\"sizeMb\":0.0,\"progress\":0.0,\"status\":\"queued\","
            "\"sourceUrl\":\"\",\"localPath\":\"\",\"mediaId\":\"\",\"season\":0,\"episode\":0,\"receivedBytes\":0,"
            "\"totalBytes\":0,\"error\":\"\"}]")
                                        .toUtf8();
        QCOMPARE(readAll(LocalDownloadStore::filePath()), expected);
        const QList<DownloadTask> back = awaitTask(LocalDownloadStore().load());
        // The speed is not in the file and comes back as 0, so it is cleared before the whole
        // tasks are compared.
        t.speedBps = 0;
        QCOMPARE(back, (QList<DownloadTask> { t, empty }));
    }

    // Links may carry a token or user info: the file is the user's alone, also when it was
    // readable by others before, and the links stay as the site gave them (resume needs them).
    void fileIsPrivateAndKeepsLinks()
    {
        DownloadTask t;
        t.id = QStringLiteral("1");
        t.sourceUrl = QStringLiteral("https://user:pw@dl.example/a.mkv?token=abc");
        const QString path = LocalDownloadStore::filePath();
        writeRaw(path, "[]");
        QVERIFY(QFile::setPermissions(path,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                | QFileDevice::ReadOther));
        // The first round replaces a file that others could read, the second one that is already
        // private; both must end with owner access only.
        for (int save = 0; save < 2; ++save) {
            awaitTask(LocalDownloadStore().save({ t }));
            // Qt also reports the access of the current user through the User flags. They are
            // masked out so that only the owner, group and other bits are compared.
            QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QCOMPARE(awaitTask(LocalDownloadStore().load()).first().sourceUrl, t.sourceUrl);
    }

    void loadRules_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("keptAsBad");
        QTest::newRow("missing") << QByteArray("-") << 0 << false;
        // A file of zero bytes counts as an empty list, just like a missing one, and is not put
        // aside as bad.
        QTest::newRow("empty") << QByteArray("") << 0 << false;
        QTest::newRow("empty list") << QByteArray("[]") << 0 << false;
        QTest::newRow("not JSON") << QByteArray("[{\"id\":") << 0 << true;
        QTest::newRow("not a list") << QByteArray("{\"id\":\"1\"}") << 0 << true;
        // One wrong element rejects the whole list: the valid first task is not loaded either, but
        // it survives in the copy put aside.
        QTest::newRow("element not an object") << QByteArray("[{\"id\":\"1\"},3]") << 0 << true;
        QTest::newRow("fractional season")
            << QByteArray("[{\"id\":\"1\"},{\"id\":\"2\",\"season\":1.5}]") << 0 << true;
        QTest::newRow("text number") << QByteArray("[{\"id\":\"1\",\"progress\":\"0.5\"}]") << 0 << true;
        // Unlike the season, a byte count may have a fraction. It is cut off, so 1.5 loads as 1
        // and the list is accepted.
        QTest::newRow("fractional bytes")
            << QByteArray("[{\"id\":\"1\",\"receivedBytes\":1.5}]") << 1 << false;
        // A numeric id becomes text, and a null size or a missing key falls back to its default,
        // so even "{}" gives a task.
        QTest::newRow("sparse") << QByteArray("[{\"id\":7,\"status\":\"downloading\",\"sizeMb\":null},{}]")
                                << 2 << false;
    }
    void loadRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        QFETCH(bool, keptAsBad);
        const QString path = LocalDownloadStore::filePath();
        // The "empty" row does write its file, which is how it differs from the "missing" row.
        if (file != "-")
            writeRaw(path, file);
        const QList<DownloadTask> tasks = awaitTask(LocalDownloadStore().load());
        QCOMPARE(tasks.size(), count);
        QCOMPARE(QFileInfo::exists(path + LocalDownloadStore::badSuffix), keptAsBad);
        // The copy must hold the original bytes, so a list that can't be read is not lost.
        if (keptAsBad)
            QCOMPARE(readAll(path + LocalDownloadStore::badSuffix), file);
        if (QTest::currentDataTag() == QByteArray("fractional bytes"))
            QCOMPARE(tasks[0].receivedBytes, 1);
        if (QTest::currentDataTag() == QByteArray("sparse")) {
            QCOMPARE(tasks[0].id, QStringLiteral("7"));
            QCOMPARE(tasks[0].status, DownloadStatus::downloading); // the manager pauses it
            QVERIFY(tasks[0].title.isEmpty());
            QCOMPARE(tasks[1].status, DownloadStatus::queued);
        }
    }

    void saveFailsWithoutAWritableFolder()
    {
        // A plain file stands where the folder is needed. This blocks the save even for root,
        // which permission bits would not.
        m_fakes->folders.documentsPath = m_home->root() + QStringLiteral("/blocked");
        writeRaw(m_fakes->folders.documentsPath, "a file where the folder should be");
        QVERIFY_THROWS_EXCEPTION(DownloadStoreError, awaitTask(LocalDownloadStore().save(listOf(1))));
    }

    // A process killed at any moment of its saves leaves a file that holds one whole list.
    void killedDuringSavesLeavesAWholeList()
    {
        const QString path = LocalDownloadStore::filePath();
        const QByteArray small = LocalDownloadStore::encode(listOf(2));
        // The two lists differ greatly in length, so a cut-off file or a mix of both matches
        // neither.
        const QByteArray large = LocalDownloadStore::encode(listOf(400));
        // Written before the first fork, so a child killed before finishing a single write still
        // leaves a whole list behind.
        LocalDownloadStore::writeAtomically(path, small);
        // The fixed seed repeats the same delays on each run, though the point the child has
        // reached still depends on scheduling.
        QRandomGenerator gen(11);
        for (int round = 0; round < 300; ++round) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The loop has no end, so the child never returns into the test run. Even turns
                // write the large list and odd ones the small list, so successive writes change
                // the content.
                for (int i = 0;; ++i)
                    LocalDownloadStore::writeAtomically(path, i % 2 ? small : large);
            }
            // The upper bound is exclusive: the child gets 200 to 3999 microseconds.
            usleep(useconds_t(gen.bounded(200, 4000)));
            // SIGKILL can't be caught, so no handler or destructor in the child can tidy up a
            // half-done write.
            kill(child, SIGKILL);
            int status = 0;
            // Waits until the child is gone, so that nothing writes while the file is read, and
            // reaps it so that 300 rounds leave no zombies.
            waitpid(child, &status, 0);
            const QByteArray now = readAll(path);
            // Either list is right, since the kill may fall before or after a replacement;
            // anything else is a torn file.
            QVERIFY2(now == small || now == large,
                qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
            const auto decoded = LocalDownloadStore::decode(now);
            QVERIFY(decoded && (decoded->size() == 2 || decoded->size() == 400));
        }
    }

private:
    std::unique_ptr<DownloadFolders> m_home;
    // Not owned: it points to the fakes inside m_home and is valid between init() and cleanup().
    PlatformFakes *m_fakes = nullptr;
};

QTEST_GUILESS_MAIN(TestLocalDownloadStore)
#include "tst_local_download_store.moc"
