/*
 * Runs the download manager against a local server that drops, stalls or answers wrongly on
 * request, then compares the requests the server saw, the task's final state and the bytes on
 * disk. Rig joins the faked folders, the preferences, the manager and the server, and tells the
 * server what the client has sent and holds, so that a drop lands at a known byte. Tests of
 * time-outs and retry pauses move a ManualClock; the others wait in real time. The program also
 * serves as its own child process: with QV_ENDED_RUN set, main runs a single download instead of
 * the tests.
 */
#include "await_task.h"
#include "download_folders.h"
#include "due_events.h"
#include "fault_server.h"
#include "manual_clock.h"

#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/services/download_answer.h"
#include "core/services/download_manager_service.h"
#include "fake_platform.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Mode = FaultServer::Mode;
using Route = FaultServer::Route;
// Test data rows are stored in QVariants, so a Route column needs its type known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(Route)

namespace
{

// The fixed seed gives the same bytes in each process and run. Varied content matters: in a
// uniform body, a piece written at the wrong offset or fetched twice in place of another would
// leave the hash unchanged.
QByteArray sampleBody(qsizetype size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// An unreadable file gives an empty array, which cannot equal a SHA-256 of 32 bytes, so a missing
// file fails the comparison.
QByteArray fileSha(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? sha(f.readAll()) : QByteArray();
}

DownloadTiming fastTiming()
{
    DownloadTiming t;
    t.connectTimeoutMs = 3000;
    // Long enough that a first answer slowed by a loaded machine is not taken for a stall (a
    // retry from zero), short enough for the rows that stall on purpose.
    t.receiveTimeoutMs = 1200;
    // The n-th pause lasts n of these units, so the three retries wait 100, 200 and 300 ms.
    t.retryPauseUnitMs = 100;
    t.releasePollMs = 10;
    return t;
}

// Keeps the event loop turning until done() holds, and returns false after ms, so callers wrap it
// in QVERIFY. The limit is real time even when a ManualClock is in use: a clock that stands still
// cannot hang the test.
bool waitUntil(const std::function<bool()> &done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

const QByteArray kBody = sampleBody(300000);

// Counts the requests a network access manager reports written. Its replies are its children;
// one is still being built when it is added, so its signal is taken from the next turn of the
// loop, which comes before any report of the network thread.
class SentRequests : public QObject
{
public:
    explicit SentRequests(QNetworkAccessManager *wire) { wire->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    // Only watches the manager's events: returning false lets each of them take its normal way.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // The queued call runs later, when the child may already be deleted; the guarded
            // pointer is then null and the cast below yields nothing.
            const QPointer<QObject> child = static_cast<QChildEvent *>(event)->child();
            QMetaObject::invokeMethod(
                this,
                [this, child] {
                    // The cast can succeed only once the reply's own constructor has run, since
                    // the event is sent from its QObject base. Children that are not replies are
                    // skipped here.
                    if (auto *reply = qobject_cast<QNetworkReply *>(child.data()))
                        connect(reply, &QNetworkReply::requestSent, this, [this] { ++m_count; });
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    int m_count = 0;
};

// The order of the members matters. The faked folders of the base are in place before the manager
// is built, the manager takes the preferences declared above it, and the request counter looks up
// the manager's HttpClient, so it comes after the manager.
struct Rig : DownloadFolders {
    std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
    DownloadManagerService manager { prefs, fastTiming() };
    FaultServer server;
    SentRequests sent { manager.findChild<HttpClient *>()->manager() };

    Rig()
    {
        server.clientSent = [this] { return sent.count(); };
        // The newest task is the first in the list, so the server judges a drop by the task added
        // last. A test that drops the answers of an older task would make the server look at the
        // wrong byte count.
        server.clientHolds
            = [this] { return manager.tasks().isEmpty() ? 0 : manager.tasks().first()->receivedBytes; };
    }

    QString folder() const { return fakes.folders.downloadsPath + QStringLiteral("/NorveloDownloads"); }

    // Returns once the task is listed, not once it has ended: the transfer goes on while the event
    // loop turns, and settle waits for its end. The list is newest first, so the new task is at
    // the front.
    DownloadTaskPtr add(const QString &path, const QString &quality = QStringLiteral("1080p"),
        const QString &size = QString(), int episode = 0)
    {
        awaitTask(manager.enqueue(
            QStringLiteral("Film"), quality, size, server.url(path), QStringLiteral("42"), episode));
        return manager.tasks().first();
    }
    // A task whose first answer stalls after `bytes`, once those bytes are on disk.
    DownloadTaskPtr addStalled(const QString &path, qint64 bytes)
    {
        // The single cut is used up by the first answer, so a later request for the same path gets
        // all the remaining bytes. On a time-out the result is null, which callers check before
        // using the task.
        server.route(path, Route::of(kBody, Mode::Normal, bytes, 1, true));
        const DownloadTaskPtr t = add(path);
        if (!waitUntil([&] { return t->receivedBytes == bytes; }))
            return nullptr;
        return t;
    }
    // Waits until the task's start has ended.
    bool settle(const DownloadTaskPtr &t, int ms = 20000)
    {
        // A queued task is not running either, so without the second condition the wait could end
        // before the transfer has started. Completed, failed and paused all count as ended.
        return waitUntil(
            [&] { return !manager.isRunning(t->id) && t->status != DownloadStatus::queued; }, ms);
    }
    // The same on a ManualClock, moved on only while nothing is on the network (a retry's pause)
    // or while the answer being read has stalled with all its bytes taken: a time-out fires
    // where the server stalls and nowhere else, however slowly the machine moves the bytes.
    // Before each look, whatever is already due runs: a refetch after a refused range starts
    // from a queued call, and a look taken before it would move the clock over its time-out.
    bool settleOn(ManualClock &clock, const DownloadTaskPtr &t)
    {
        // After a stall has timed out, the server still sees that stalled request as its latest
        // until the retry arrives. Example: one request has stalled and the pause records 1; the
        // retry is in flight, but 1 > 1 is false, so the clock stands still; once it arrives, 2 >
        // 1 lets a new stall count. Without this the clock could run over the retry's own
        // time-out.
        qsizetype requestsAtPause = 0;
        return waitUntil([&] {
            // Must come before the checks below, which judge whether the network is idle: work
            // already due could still start a fetch.
            runWhatIsDue();
            if (!manager.isRunning(t->id) && t->status != DownloadStatus::queued)
                return true;
            const bool paused = manager.fetchesInFlight() == 0;
            if (paused)
                requestsAtPause = server.requests.size();
            // A stall counts once the request after the pause has arrived.
            const bool stalled = manager.fetchesInFlight() == 1 && server.requests.size() > requestsAtPause
                && server.stalledAndHeld();
            // One step per look: moving on to the next due time may start a request, which the
            // next round has to see before the clock moves again.
            if (paused || stalled)
                clock.advanceToNext();
            return false;
        });
    }
};

} // namespace

class TestDownloadManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transfer_data();
    void transfer();
    void retriesFollowTheirSchedule();
    void statusFailuresMakeOneRequest_data();
    void statusFailuresMakeOneRequest();
    void pauseAndResumeAppend();
    void restartRewritesFromZero();
    void removeKeepsOnlyCompletedFiles();
    void sameLinkTwiceGetsTwoFiles();
    void seasonInOneLoopGetsDistinctTasks();
    void moreDownloadsThanConnectionsAllStart();
    void loadPausesUnfinishedAndDropsForeignPaths();
    void endedRunResumesIntoItsFile_data();
    void endedRunResumesIntoItsFile();
    void folderChangeKeepsEveryTasksFile();
    void refusedRangeOfAFullFileCompletes();
    void folderPreferenceAndFailures();
    void fileNames_data();
    void fileNames();
    void sizeLabels_data();
    void sizeLabels();
    void texts();
};

// Each row: the server's behaviour, the Range header of every request in order, and the outcome.
void TestDownloadManager::transfer_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QList<QByteArray>>("ranges");
    QTest::addColumn<QString>("error"); // empty: completed with the whole file

    const auto r = [](Mode mode, qint64 cutAfter = -1, int cutTimes = 0, bool stall = false) {
        return Route::of(kBody, mode, cutAfter, cutTimes, stall);
    };
    using L = QList<QByteArray>;
    // An empty entry stands for a request without a Range header, so the number of entries is also
    // the number of requests expected.
    QTest::newRow("plain") << r(Mode::Normal) << L { "" } << QString();
    // The cut counts the bytes of one answer, not of the file: the second answer starts at 100000
    // and is dropped after 100000 more, and the third brings the rest.
    QTest::newRow("drops twice, resumed by range")
        << r(Mode::Normal, 100000, 2) << L { "", "bytes=100000-", "bytes=200000-" } << QString();
    // The server answers the range request with status 200 and the whole file. Appended to the
    // 100000 bytes held, that would give 400000, so the file has to be written again from the
    // start.
    QTest::newRow("200 ignoring the range rewrites")
        << r(Mode::IgnoreRange, 100000, 1) << L { "", "bytes=100000-" } << QString();
    // The 416 names a total of 300007, which does not match the 100000 bytes held. The part on
    // disk cannot be taken for complete, and the file is fetched again without a range.
    QTest::newRow("416 of another size refetches")
        << r(Mode::Refuse416, 100000, 1) << L { "", "bytes=100000-", "" } << QString();
    // The 206 says it starts at byte 0 although 100000 was asked for; appending it would spoil the
    // file.
    QTest::newRow("range at a wrong start refetches")
        << r(Mode::WrongStart, 100000, 1) << L { "", "bytes=100000-", "" } << QString();
    // Neither a length nor a range is sent, so nothing contradicts the close as the end of the
    // file, and the total becomes what was received.
    QTest::newRow("unknown total") << r(Mode::UnknownTotal) << L { "" } << QString();
    // The headers announce 299990 bytes while 300000 arrive. All of them are kept, and the total
    // follows the received count.
    QTest::newRow("more bytes than announced") << r(Mode::ExtraBytes) << L { "" } << QString();
    // Qt takes such a close for the body's end: the size announced tells the drop.
    QTest::newRow("ended by a close, dropped short")
        << r(Mode::CloseEnded, 100000, 2) << L { "", "bytes=100000-", "bytes=200000-" } << QString();
    // The server compresses only for a client that lists gzip. The row completes because the
    // requests ask for "identity", which transfer() checks as well.
    QTest::newRow("gzip offered") << r(Mode::Gzip) << L { "" } << QString();
    QTest::newRow("stall then resume")
        << r(Mode::Normal, 50000, 1, true) << L { "", "bytes=50000-" } << QString();
    // One first try and three retries, then the task fails: the fourth drop brings no fifth
    // request, and the 4000 bytes received stay on disk.
    QTest::newRow("dropped four times")
        << r(Mode::Normal, 1000, 4) << L { "", "bytes=1000-", "bytes=2000-", "bytes=3000-" }
        << Texts::downloadConnectionLost;
    // The same limit applies to stalls, but the error text names the time-out instead of the lost
    // connection.
    QTest::newRow("stalls every time")
        << r(Mode::Normal, 10, 4, true) << L { "", "bytes=10-", "bytes=20-", "bytes=30-" }
        << Texts::downloadReceiveTimeout;
}

void TestDownloadManager::transfer()
{
    QFETCH(Route, route);
    QFETCH(QList<QByteArray>, ranges);
    QFETCH(QString, error);
    // Declared before the rig, so the clock is there when the manager and server are built and
    // until they are gone.
    ManualClock clock;
    Rig rig;
    rig.server.route(QStringLiteral("/v/Film.mkv"), route);
    const DownloadTaskPtr t = rig.add(QStringLiteral("/v/Film.mkv"));
    QVERIFY(rig.settleOn(clock, t));

    QCOMPARE(rig.server.rangesOf(QStringLiteral("/v/Film.mkv")), ranges);
    for (const FaultServer::Request &req : std::as_const(rig.server.requests)) {
        QCOMPARE(req.acceptEncoding, QByteArray("identity"));
        QVERIFY(req.authorization.isEmpty());
    }
    QCOMPARE(t->localPath, rig.folder() + QStringLiteral("/Film.mkv"));
    if (error.isEmpty()) {
        QCOMPARE(t->status, DownloadStatus::completed);
        QCOMPARE(fileSha(t->localPath), sha(kBody));
        QCOMPARE(t->receivedBytes, kBody.size());
        QCOMPARE(t->totalBytes, kBody.size());
        QCOMPARE(t->progress, 1.0);
    } else {
        QCOMPARE(t->status, DownloadStatus::failed);
        QCOMPARE(t->error, error);
        // A failed task keeps its partial file, and the count shown must match it, because a later
        // resume asks for the bytes after it.
        QCOMPARE(QFileInfo(t->localPath).size(), t->receivedBytes);
    }
    QCOMPARE(t->speedBps, 0.0);
}

void TestDownloadManager::retriesFollowTheirSchedule()
{
    ManualClock clock;
    Rig rig;
    // Three answers of 70000 bytes are dropped, 210000 in all; the fourth request gets the last
    // 90000.
    rig.server.route(QStringLiteral("/f.bin"), Route::of(kBody, Mode::Normal, 70000, 3));
    const DownloadTaskPtr t = rig.add(QStringLiteral("/f.bin"));
    QVERIFY(rig.settleOn(clock, t));
    QCOMPARE(t->status, DownloadStatus::completed);
    QCOMPARE(fileSha(t->localPath), sha(kBody));
    const auto &reqs = rig.server.requests;
    QString seen; // arrivals and ranges, for a failure's message
    for (const auto &r : reqs)
        seen += QStringLiteral(" %1 ms %2;").arg(r.atMs - reqs[0].atMs).arg(QString::fromLatin1(r.range));
    // The loop below reads four entries, so the count has to be checked first.
    QVERIFY2(reqs.size() == 4, qPrintable(seen));
    // Pauses of one, two and three units after each failure: at 0, 1, 3 and 6 units.
    const qint64 unit = fastTiming().retryPauseUnitMs;
    // With a unit of 100 ms the requests are due at 0, 100, 300 and 600 ms, measured from the
    // first one.
    const qint64 expected[] = { 0, unit, 3 * unit, 6 * unit };
    for (int i = 1; i < 4; ++i) {
        const qint64 at = reqs[i].atMs - reqs[0].atMs;
        // Exact equality works because the clock moves only to due times while nothing is in
        // flight; the time the bytes really take does not show.
        QVERIFY2(at == expected[i], qPrintable(seen));
        QCOMPARE(reqs[i].range, "bytes=" + QByteArray::number(70000 * i) + "-");
    }
}

void TestDownloadManager::statusFailuresMakeOneRequest_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("401") << 401
                         << Texts::downloadAccessDeniedPrefix + "401" + Texts::downloadAccessDeniedSuffix;
    QTest::newRow("403") << 403
                         << Texts::downloadAccessDeniedPrefix + "403" + Texts::downloadAccessDeniedSuffix;
    QTest::newRow("404") << 404 << Texts::downloadNotFound;
    QTest::newRow("429") << 429 << Texts::downloadTooManyRequests;
    // 402 has no text of its own and stands for the general case: a text that carries the number.
    QTest::newRow("402") << 402 << Texts::downloadBadAnswerPrefix + "402" + Texts::downloadBadAnswerSuffix;
    QTest::newRow("503") << 503 << Texts::downloadServerDownPrefix + "503" + Texts::downloadServerDownSuffix;
}

// A refused status is final: unlike a dropped connection it brings no retry, not even for 503, so
// no pause has to be waited for and real time is enough. The link first redirects, which shows
// that the status of the answer behind the redirect decides.
void TestDownloadManager::statusFailuresMakeOneRequest()
{
    QFETCH(int, status);
    QFETCH(QString, error);
    Rig rig;
    Route route;
    route.mode = Mode::Status;
    route.status = status;
    rig.server.route(QStringLiteral("/gone.mkv"), route);
    Route hop;
    hop.mode = Mode::Redirect;
    hop.location = "/gone.mkv";
    rig.server.route(QStringLiteral("/hop"), hop);
    const DownloadTaskPtr t = rig.add(QStringLiteral("/hop"));
    QVERIFY(rig.settle(t));
    QCOMPARE(t->status, DownloadStatus::failed);
    QCOMPARE(t->error, error);
    QCOMPARE(rig.server.rangesOf(QStringLiteral("/gone.mkv")).size(), 1);
    // The file's name comes from the link that was added, not from the address it redirects to.
    QCOMPARE(QFileInfo(t->localPath).fileName(), QStringLiteral("hop"));
    // Nothing of the file arrived: the empty file made for it is gone, the name stays its own.
    QVERIFY(!QFileInfo::exists(t->localPath));
    QVERIFY(QDir(rig.folder()).entryList(QDir::Files).isEmpty());
}

void TestDownloadManager::pauseAndResumeAppend()
{
    Rig rig;
    const DownloadTaskPtr t = rig.addStalled(QStringLiteral("/p.mkv"), 120000);
    QVERIFY(t);
    QCOMPARE(t->status, DownloadStatus::downloading);
    // The transfer is stalled at this point, so pausing must end it without another byte arriving
    // and well before the receive time-out would.
    awaitTask(rig.manager.pause(t->id));
    QVERIFY(rig.settle(t));
    QCOMPARE(t->status, DownloadStatus::paused);
    // The part on disk is kept: its size is the offset of the range asked for on resuming.
    QCOMPARE(QFileInfo(t->localPath).size(), 120000);

    awaitTask(rig.manager.resume(t->id));
    QVERIFY(rig.settle(t));
    QCOMPARE(t->status, DownloadStatus::completed);
    // One request per start: the second asks only for the missing 180000 bytes.
    QCOMPARE(rig.server.rangesOf(QStringLiteral("/p.mkv")), (QList<QByteArray> { "", "bytes=120000-" }));
    QCOMPARE(fileSha(t->localPath), sha(kBody));
    // A completed task does not resume.
    awaitTask(rig.manager.resume(t->id));
    QCOMPARE(rig.server.requests.size(), 2);
}

void TestDownloadManager::restartRewritesFromZero()
{
    Rig rig;
    const DownloadTaskPtr t = rig.addStalled(QStringLiteral("/r.mkv"), 90000);
    QVERIFY(t);
    const QString path = t->localPath;
    // Called while the first transfer still hangs in its stall, so restarting has to end that one
    // before the file is written anew.
    awaitTask(rig.manager.restart(t->id));
    QVERIFY(rig.settle(t));
    QCOMPARE(t->status, DownloadStatus::completed);
    // The task keeps its file instead of taking a second name such as "r (1).mkv".
    QCOMPARE(t->localPath, path);
    // The second request has no range although 90000 bytes were on disk.
    QCOMPARE(rig.server.rangesOf(QStringLiteral("/r.mkv")), (QList<QByteArray> { "", "" }));
    QCOMPARE(fileSha(path), sha(kBody));
}

void TestDownloadManager::removeKeepsOnlyCompletedFiles()
{
    Rig rig;
    rig.server.route(QStringLiteral("/done.mkv"), Route::of(kBody));
    const DownloadTaskPtr complete = rig.add(QStringLiteral("/done.mkv"));
    QVERIFY(rig.settle(complete));
    // Added after the other task has completed, so the list holds a finished and a running task
    // when the removals start.
    const DownloadTaskPtr partial = rig.addStalled(QStringLiteral("/part.mkv"), 5000);
    QVERIFY(partial);

    // Removed while running: the transfer lets go of the file before it is deleted.
    awaitTask(rig.manager.remove(partial->id));
    QVERIFY(!QFileInfo::exists(partial->localPath));
    QVERIFY(!rig.manager.isRunning(partial->id));
    // Removing a completed task drops only its entry in the list; the file stays, as the hash
    // below shows.
    awaitTask(rig.manager.remove(complete->id));
    QVERIFY(rig.manager.tasks().isEmpty());
    QCOMPARE(fileSha(complete->localPath), sha(kBody));
}

void TestDownloadManager::sameLinkTwiceGetsTwoFiles()
{
    Rig rig;
    rig.server.route(QStringLiteral("/m/Film.mkv"), Route::of(kBody));
    const DownloadTaskPtr first = rig.add(QStringLiteral("/m/Film.mkv"));
    // Added without waiting for the first to end: the name is taken from the moment the first task
    // has it, not only once its file is complete.
    const DownloadTaskPtr second = rig.add(QStringLiteral("/m/Film.mkv"));
    QVERIFY(rig.settle(first) && rig.settle(second));
    QCOMPARE(QFileInfo(first->localPath).fileName(), QStringLiteral("Film.mkv"));
    QCOMPARE(QFileInfo(second->localPath).fileName(), QStringLiteral("Film (1).mkv"));
    QCOMPARE(fileSha(first->localPath), sha(kBody));
    QCOMPARE(fileSha(second->localPath), sha(kBody));
    QCOMPARE(rig.manager.tasks().first(), second); // newest first
}

void TestDownloadManager::seasonInOneLoopGetsDistinctTasks()
{
    Rig rig;
    rig.server.route(QStringLiteral("/s/E.mkv"), Route::of(kBody.left(20000)));
    // The tasks are kept so that all twenty calls are started before the first is awaited.
    // Awaiting each at once would run them one after another and hide clashes between overlapping
    // calls.
    std::vector<QCoro::Task<>> adds;
    for (int e = 1; e <= 20; ++e)
        adds.push_back(rig.manager.enqueue(QStringLiteral("Show"), QStringLiteral("720p"),
            QStringLiteral("350MB"), rig.server.url(QStringLiteral("/s/E.mkv")), QStringLiteral("7"), e));
    for (auto &add : adds)
        awaitTask(std::move(add));
    const QList<DownloadTaskPtr> tasks = rig.manager.tasks();
    QCOMPARE(tasks.size(), 20);
    QSet<QString> ids, paths;
    for (const DownloadTaskPtr &t : tasks) {
        // All tasks move on in the same event loop, so waiting for them in turn costs no more than
        // waiting for the slowest.
        QVERIFY(rig.settle(t));
        QCOMPARE(t->status, DownloadStatus::completed);
        QCOMPARE(t->sizeMb, 350.0);
        ids.insert(t->id);
        paths.insert(t->localPath);
    }
    // Twenty tasks made in quick succession for the same link still need their own id and their
    // own file; a shared path would have two transfers writing into one file.
    QCOMPARE(ids.size(), 20);
    QCOMPARE(paths.size(), 20);
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files).size(), 20);
}

// A whole season from one server runs at once: Qt opens at most six connections to a host and
// queues the other requests, where their connect time-out ran out and they failed with a
// connection error although the server was there. Every answer here trickles on without end.
void TestDownloadManager::moreDownloadsThanConnectionsAllStart()
{
    Rig rig;
    // 100 cuts are more than the requests made here, so repeated answers would trickle too. After
    // 1000 bytes, 16 follow every 100 ms: far below the receive time-out of 1200 ms, and the
    // remaining 299000 bytes would take about half an hour, so no connection becomes free during
    // the test.
    Route trickling = Route::of(kBody, Mode::Normal, 1000, 100, true);
    trickling.trickle = 16;
    const int episodes = 8;
    QList<DownloadTaskPtr> tasks;
    for (int e = 1; e <= episodes; ++e) {
        const QString path = QStringLiteral("/season/E%1.mkv").arg(e);
        rig.server.route(path, trickling);
        tasks << rig.add(path, QStringLiteral("720p"), QString(), e);
    }
    // Counts distinct paths, so a retry of one episode cannot stand in for another that was not
    // asked for.
    const auto asked = [&] {
        QSet<QString> paths;
        for (const FaultServer::Request &r : std::as_const(rig.server.requests))
            paths.insert(r.path);
        return int(paths.size());
    };
    const auto anyFailed = [&] {
        return std::any_of(tasks.begin(), tasks.end(),
            [](const DownloadTaskPtr &t) { return t->status == DownloadStatus::failed; });
    };
    // Ends at the first failure too, so the error texts are reported at once rather than after the
    // full wait.
    QVERIFY(waitUntil([&] { return asked() == episodes || anyFailed(); }));
    QStringList errors;
    for (const DownloadTaskPtr &t : std::as_const(tasks))
        errors << t->error;
    QVERIFY2(!anyFailed(), qPrintable(errors.join(u'|')));
    QCOMPARE(asked(), episodes);
    QVERIFY(waitUntil([&] {
        return std::all_of(
            tasks.begin(), tasks.end(), [](const DownloadTaskPtr &t) { return t->receivedBytes > 0; });
    }));
    // All eight are being fetched at the same moment, two more than the six connections Qt allows
    // to one host.
    QCOMPARE(rig.manager.fetchesInFlight(), episodes);
}

void TestDownloadManager::loadPausesUnfinishedAndDropsForeignPaths()
{
    Rig rig;
    const QString inside = rig.folder() + QStringLiteral("/a.mkv");
    const QString outside = rig.dir.path() + QStringLiteral("/elsewhere.txt");
    QList<DownloadTask> stored;
    const auto mk = [&](const char *id, DownloadStatus status, const QString &path) {
        DownloadTask t;
        t.id = QString::fromLatin1(id);
        t.status = status;
        t.localPath = path;
        t.sourceUrl = rig.server.url(QStringLiteral("/x"));
        stored << t;
    };
    // The rows differ in status and path: a file inside the folder, one outside it, a relative
    // path, and the folder itself, which is no file in it. Only the first path survives loading.
    mk("1", DownloadStatus::downloading, inside);
    mk("2", DownloadStatus::queued, outside);
    mk("3", DownloadStatus::completed, QStringLiteral("relative/b.mkv"));
    mk("4", DownloadStatus::failed, rig.folder());
    // Saved before the manager loads, into the same faked data folder it reads from.
    awaitTask(LocalDownloadStore().save(stored));
    int notices = 0;
    connect(&rig.manager, &DownloadManagerService::changed, this, [&notices] { ++notices; });

    awaitTask(rig.manager.ensureLoaded());
    // The second call must find the list already loaded: one notice in all, and no task added
    // twice.
    awaitTask(rig.manager.ensureLoaded());
    // Gives a late second notice, or a transfer started by mistake, time to show before the
    // checks.
    spinFor(100);
    QCOMPARE(notices, 1);
    const QList<DownloadTaskPtr> tasks = rig.manager.tasks();
    QCOMPARE(tasks.size(), 4);
    // Unfinished tasks come back as paused and wait for the user; the empty request list below
    // shows that none starts by itself.
    QCOMPARE(tasks[0]->status, DownloadStatus::paused);
    QCOMPARE(tasks[1]->status, DownloadStatus::paused);
    QCOMPARE(tasks[2]->status, DownloadStatus::completed);
    QCOMPARE(tasks[0]->localPath, inside);
    QVERIFY(tasks[1]->localPath.isEmpty());
    QVERIFY(tasks[2]->localPath.isEmpty());
    QVERIFY(tasks[3]->localPath.isEmpty());
    QVERIFY(rig.server.requests.isEmpty());
}

// The run that ends: another process of this program (see main) that adds one download into
// the folders under `root` and, as told, quits once `bytes` are on disk or waits to be killed.
void TestDownloadManager::endedRunResumesIntoItsFile_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<qint64>("stallAt");
    // The moments differ in what the next run finds: a saved entry whose file may not exist yet, a
    // file that may still be empty, or a file with all the bytes sent before the stall.
    QTest::newRow("killed once listed") << "kill-listed" << qint64(150000);
    QTest::newRow("killed once its file exists") << "kill-file" << qint64(150000);
    QTest::newRow("killed with bytes on disk") << "kill-bytes" << qint64(150000);
    QTest::newRow("quit with bytes on disk") << "quit-bytes" << qint64(150000);
}

void TestDownloadManager::endedRunResumesIntoItsFile()
{
    QFETCH(QString, end);
    QFETCH(qint64, stallAt);
    Rig rig;
    const QString path = QStringLiteral("/ended/Film.mkv");
    // The answer stalls at stallAt, so the file stops growing there and the child can be ended at
    // a known size.
    rig.server.route(path, Route::of(kBody, Mode::Normal, stallAt, 1, true));
    const QString target = rig.folder() + QStringLiteral("/Film.mkv");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_ENDED_RUN"), end);
    // The child gets the same root, so its list and its files are the ones this process's manager
    // loads afterwards.
    env.insert(QStringLiteral("QV_ENDED_ROOT"), rig.root());
    env.insert(QStringLiteral("QV_ENDED_URL"), rig.server.url(path));
    env.insert(QStringLiteral("QV_ENDED_BYTES"), QString::number(stallAt));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same program without arguments; the environment set above makes main take the
    // other path.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted());
    // Reads the list while the child may be writing it. Content that cannot be decoded counts as
    // not listed yet, and the next look tries again.
    const auto listed = [] {
        QFile file(LocalDownloadStore::filePath());
        const auto tasks
            = file.open(QIODevice::ReadOnly) ? LocalDownloadStore::decode(file.readAll()) : std::nullopt;
        return tasks && !tasks->isEmpty();
    };
    const auto bytesOnDisk = [&] { return QFileInfo(target).size() == stallAt; };
    if (end == QLatin1String("kill-listed"))
        QVERIFY(waitUntil(listed));
    else if (end == QLatin1String("kill-file"))
        QVERIFY(waitUntil([&] { return QFileInfo::exists(target); }));
    else
        QVERIFY(waitUntil(bytesOnDisk));
    if (end.startsWith(QLatin1String("kill")))
        child.kill();
    QVERIFY(waitUntil([&] { return child.state() == QProcess::NotRunning; }));
    // Only the child that quits by itself ends normally; a killed one is reported as crashed.
    if (end == QLatin1String("quit-bytes"))
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);

    // Loaded only now, after the child has ended, so that the list is final and no other process
    // writes to the file.
    awaitTask(rig.manager.ensureLoaded());
    QCOMPARE(rig.manager.tasks().size(), 1);
    const DownloadTaskPtr t = rig.manager.tasks().first();
    QCOMPARE(t->status, DownloadStatus::paused);
    // The card counts what is on disk, not what the last save knew.
    QCOMPARE(t->receivedBytes, QFileInfo(t->localPath).isFile() ? QFileInfo(t->localPath).size() : 0);
    // A child killed right after listing may not have stored a path yet. For that row the path is
    // checked only after the resume.
    if (end != QLatin1String("kill-listed"))
        QCOMPARE(t->localPath, target);
    // If the child ended before its request reached the server, the single stall is still unused
    // and hits this transfer instead. The receive time-out and a retry then carry it to the end,
    // within settle's limit.
    awaitTask(rig.manager.resume(t->id));
    QVERIFY(rig.settle(t));
    QCOMPARE(t->status, DownloadStatus::completed);
    QCOMPARE(t->localPath, target);
    // Exactly one file: the resumed task takes up its old file and does not add "Film (1).mkv"
    // beside it.
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files), QStringList { QStringLiteral("Film.mkv") });
    QCOMPARE(fileSha(target), sha(kBody));
    // Where the bytes were on disk, the last request must continue at 150000. The other rows leave
    // the offset open, as it depends on the moment of the kill.
    if (end.endsWith(QLatin1String("bytes")))
        QCOMPARE(rig.server.rangesOf(path).last(), "bytes=" + QByteArray::number(stallAt) + "-");
}

void TestDownloadManager::folderChangeKeepsEveryTasksFile()
{
    Rig rig;
    rig.server.route(QStringLiteral("/done.mkv"), Route::of(kBody));
    const DownloadTaskPtr done = rig.add(QStringLiteral("/done.mkv"));
    QVERIFY(rig.settle(done));
    const DownloadTaskPtr partial = rig.addStalled(QStringLiteral("/part.mkv"), 70000);
    QVERIFY(partial);
    awaitTask(rig.manager.pause(partial->id));
    QVERIFY(rig.settle(partial));
    const QString chosen = rig.root() + QStringLiteral("/chosen");
    // Applies to tasks started from here on: the two older files stay in the first folder, and
    // only the new download goes to the chosen one.
    awaitTask(rig.manager.setDownloadDirectory(chosen));
    rig.server.route(QStringLiteral("/new.mkv"), Route::of(kBody));
    const DownloadTaskPtr fresh = rig.add(QStringLiteral("/new.mkv"));
    QVERIFY(rig.settle(fresh));
    awaitTask(rig.manager.setDownloadDirectory(rig.root() + QStringLiteral("/third")));

    // The next run: every task keeps its own file, wherever the folder was at its first start.
    DownloadManagerService next(rig.prefs, fastTiming());
    awaitTask(next.ensureLoaded());
    // Newest first, as the list was before. The paths lie in two folders, and neither is the one
    // set last.
    const QStringList expected = { fresh->localPath, partial->localPath, done->localPath };
    QStringList paths;
    for (const DownloadTaskPtr &t : next.tasks())
        paths << t->localPath;
    QCOMPARE(paths, expected);
    QCOMPARE(QFileInfo(fresh->localPath).absolutePath(), chosen);
    const DownloadTaskPtr again = next.task(partial->id);
    QCOMPARE(again->receivedBytes, 70000);
    awaitTask(next.resume(again->id));
    // Written out because settle watches the rig's own manager, not this one.
    QVERIFY(waitUntil([&] { return !next.isRunning(again->id) && again->status != DownloadStatus::queued; }));
    QCOMPARE(again->status, DownloadStatus::completed);
    QCOMPARE(fileSha(partial->localPath), sha(kBody));
    // The completed and the resumed file; the third folder stays empty because no download started
    // after it was set.
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files).size(), 2);
    QVERIFY(QDir(rig.root() + QStringLiteral("/third")).entryList(QDir::Files).isEmpty());
}

// A run can end after the last byte but before the task is stored as completed. The file then
// holds all 300000 bytes while the task says paused, and resuming asks for a range that begins at
// the file's end.
void TestDownloadManager::refusedRangeOfAFullFileCompletes()
{
    Rig rig;
    rig.server.route(QStringLiteral("/full.mkv"), Route::of(kBody));
    QDir().mkpath(rig.folder());
    const QString path = rig.folder() + QStringLiteral("/full.mkv");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kBody);
    // Closed before loading, so that the size on disk is the full one when the manager looks at
    // it.
    f.close();
    DownloadTask t;
    t.id = QStringLiteral("9");
    t.status = DownloadStatus::paused;
    t.localPath = path;
    t.sourceUrl = rig.server.url(QStringLiteral("/full.mkv"));
    awaitTask(LocalDownloadStore().save({ t }));
    awaitTask(rig.manager.ensureLoaded());
    const DownloadTaskPtr task = rig.manager.task(QStringLiteral("9"));
    awaitTask(rig.manager.resume(task->id));
    QVERIFY(rig.settle(task));
    QCOMPARE(task->status, DownloadStatus::completed);
    // The 416 names a total of 300000, equal to what is held, so the task completes after this one
    // request and nothing is fetched again.
    QCOMPARE(rig.server.rangesOf(QStringLiteral("/full.mkv")), (QList<QByteArray> { "bytes=300000-" }));
    QCOMPARE(fileSha(path), sha(kBody));
}

void TestDownloadManager::folderPreferenceAndFailures()
{
    Rig rig;
    QCOMPARE(awaitTask(rig.manager.downloadDirectory()), rig.folder());
    // Without a downloads folder the default moves to the documents folder, under the same
    // subfolder name.
    rig.fakes.folders.downloadsPath.clear();
    QCOMPARE(awaitTask(rig.manager.downloadDirectory()),
        rig.fakes.folders.documentsPath + QStringLiteral("/NorveloDownloads"));

    const QString chosen = rig.dir.path() + QStringLiteral("/mine/deep");
    awaitTask(rig.manager.setDownloadDirectory(chosen));
    QVERIFY(QFileInfo(chosen).isDir());
    QCOMPARE(awaitTask(rig.manager.downloadDirectory()), chosen);

    // The choice counts only once it is stored: a failed write throws, and the earlier folder
    // stays in force.
    rig.prefs->failWrites = true;
    QVERIFY_THROWS_EXCEPTION(
        DownloadFileError, awaitTask(rig.manager.setDownloadDirectory(rig.dir.path() + "/other")));
    QCOMPARE(awaitTask(rig.manager.downloadDirectory()), chosen);

    // A folder that cannot be made fails the task with the saving text.
    rig.prefs->failWrites = false;
    QFile blocker(rig.dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Written straight into the preferences, because setDownloadDirectory would try to make the
    // folder itself and fail before a task could be added.
    rig.prefs->setString(
        DownloadManagerService::directoryPreference, blocker.fileName() + QStringLiteral("/sub"));
    rig.server.route(QStringLiteral("/x.mkv"), Route::of(kBody));
    const DownloadTaskPtr t = rig.add(QStringLiteral("/x.mkv"));
    QVERIFY(rig.settle(t));
    QCOMPARE(t->status, DownloadStatus::failed);
    QCOMPARE(t->error, Texts::downloadSaveFailed);
}

// "ID.mp4" is the fallback passed in by the test: it appears wherever the link leaves no usable
// name.
void TestDownloadManager::fileNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("last segment") << "https://h/a/Film.2024.mkv?x=1"
                                  << "Film.2024.mkv";
    QTest::newRow("trailing slash") << "https://h/a/Season1/"
                                    << "Season1";
    QTest::newRow("no path") << "https://h"
                             << "ID.mp4";
    // %25 decodes to a percent sign, and the result is not decoded again.
    QTest::newRow("decoded once") << "https://h/100%25.mkv"
                                  << "100%.mkv";
    // Decodes to "..", which would name the parent folder rather than a file.
    QTest::newRow("decodes to nothing usable") << "https://h/a/%2E%2E"
                                               << "ID.mp4";
    QTest::newRow("dots and blanks") << "https://h/a/.%20."
                                     << "ID.mp4";
    // Each forbidden character becomes one underscore: the six after "c" give six.
    QTest::newRow("forbidden characters") << "https://h/a%3Ab%2Ac%3F%22%3C%3E%7C%5C.mkv"
                                          << "a_b_c______.mkv";
    // The path is split before it is decoded, so an encoded slash belongs to the name and is
    // replaced instead of starting a new segment.
    QTest::newRow("encoded slash") << "https://h/x%2Fy.mkv"
                                   << "x_y.mkv";
    // Control characters are dropped, not replaced by underscores.
    QTest::newRow("control characters") << "https://h/a%0Ab%09c.mkv"
                                        << "abc.mkv";
    // Windows reserves such names with or without an extension and in either case, hence the
    // prefix.
    QTest::newRow("device name") << "https://h/CON.mkv"
                                 << "_CON.mkv";
    QTest::newRow("device name bare") << "https://h/lpt1"
                                      << "_lpt1";
    // 196 + 4 = 200 bytes: the base is shortened and the extension kept.
    QTest::newRow("long name keeps extension")
        << "https://h/" + QString(300, 'a') + ".mkv" << QString(196, 'a') + ".mkv";
    // The limit counts UTF-8 bytes, not characters: this letter takes two, so 98 * 2 + 4 = 200.
    QTest::newRow("long Persian name")
        << "https://h/" + QString(150, QChar(0x0641)) + ".mp4" << QString(98, QChar(0x0641)) + ".mp4";
}

void TestDownloadManager::fileNames()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    const QString got = DownloadAnswer::fileNameFromUrl(
        url, QStringLiteral("ID.mp4"), DownloadManagerService::maxNameBytes);
    QCOMPARE(got, name);
    QVERIFY(got.toUtf8().size() <= DownloadManagerService::maxNameBytes);
}

void TestDownloadManager::sizeLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("mb");
    QTest::newRow("GB") << "1.4 GB" << 1.4 * 1024;
    QTest::newRow("MB") << "700MB" << 700.0;
    // A comma works as the decimal point, and a lone "g" in lower case means gigabytes.
    QTest::newRow("comma g") << "1,5 g" << 1.5 * 1024;
    // A number without a unit counts as megabytes.
    QTest::newRow("bare") << "850" << 850.0;
    QTest::newRow("empty") << "" << 0.0;
    // Characters that could belong to a number but form none give 0, like an empty label.
    QTest::newRow("dots") << "..." << 0.0;
    QTest::newRow("words around") << "حجم 2.1GB" << 2.1 * 1024;
}

void TestDownloadManager::sizeLabels()
{
    QFETCH(QString, label);
    QFETCH(double, mb);
    QCOMPARE(DownloadAnswer::sizeMb(label), mb);
}

void TestDownloadManager::texts()
{
    using namespace std::chrono;
    // From 100 of a unit the decimal is dropped, judged before rounding: one byte less than 100 MB
    // still prints "100.0 MB". TB is the largest unit, so 2000 TB stays in it.
    const QList<std::pair<double, QString>> bytes = { { 512, "512 B" }, { 1023, "1023 B" },
        { 1024, "1.0 KB" }, { 1536, "1.5 KB" }, { 1024 * 1024, "1.0 MB" }, { 150.0 * 1024 * 1024, "150 MB" },
        { 100.0 * 1024 * 1024 - 1, "100.0 MB" }, { 1.4 * 1024 * 1024 * 1024, "1.4 GB" },
        { 2000.0 * 1024 * 1024 * 1024 * 1024, "2000 TB" } };
    for (const auto &[n, text] : bytes)
        QCOMPARE(formatBytes(n), text);
    QCOMPARE(formatSpeed(2.5 * 1024 * 1024), QStringLiteral("2.5 MB/s"));
    // Times are cut, not rounded: 119 seconds are one minute. Minutes of zero are left out, so
    // 3659 seconds read as one hour, while 7500 = 2 * 3600 + 5 * 60 names both parts.
    const QList<std::pair<int, QString>> etas = { { 0, "1" + Texts::etaSeconds },
        { 45, "45" + Texts::etaSeconds }, { 119, "1" + Texts::etaMinutes }, { 3600, "1" + Texts::etaHours },
        { 3659, "1" + Texts::etaHours },
        { 7500, "2" + Texts::etaHours + Texts::etaAnd + "5" + Texts::etaMinutes } };
    for (const auto &[s, text] : etas)
        QCOMPARE(formatEta(seconds(s)), text);
    // With an unknown total in the range, the size is the bytes already held plus the length of
    // this answer: 100 + 100.
    QCOMPARE(DownloadAnswer::totalFromHeaders("bytes 100-199/*", "100", 100), 200);
    // A total named in the range wins over the length, which covers only this part. Without
    // either, the size is 0, meaning unknown.
    QCOMPARE(DownloadAnswer::totalFromHeaders("bytes 0-9/5000", "10", 0), 5000);
    QCOMPARE(DownloadAnswer::totalFromHeaders({}, "x", 0), 0);
    // A length that takes the resumed size past the integer range is no size.
    QCOMPARE(DownloadAnswer::totalFromHeaders({}, "9223372036854775807", 100), 0);
}

// The other process of endedRunResumesIntoItsFile: one download, then the end it was told.
int endedRun(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString end = qEnvironmentVariable("QV_ENDED_RUN");
    const qint64 bytes = qEnvironmentVariable("QV_ENDED_BYTES").toLongLong();
    // Set up before the manager is built, so that it works in the parent's folders and not in the
    // user's.
    PlatformFakes fakes(qEnvironmentVariable("QV_ENDED_ROOT"));
    DownloadManagerService manager(std::make_shared<InMemoryPreferencesStore>(), fastTiming());
    // Only the quitting run ends here, on the first notice with enough bytes. In the killed runs
    // the process goes on until the parent ends it.
    QObject::connect(&manager, &DownloadManagerService::changed, &app, [&] {
        if (end == QLatin1String("quit-bytes") && !manager.tasks().isEmpty()
            && manager.tasks().first()->receivedBytes >= bytes)
            QCoreApplication::quit();
    });
    // Not awaited: the call goes on once app.exec() turns the event loop, and the notice above
    // reports its progress.
    manager.enqueue(QStringLiteral("Film"), QStringLiteral("1080p"), QStringLiteral("300KB"),
        qEnvironmentVariable("QV_ENDED_URL"), QStringLiteral("42"), 0);
    return app.exec();
}

// Written out instead of using a QTEST macro, because the child process must be told apart before
// an application object or the tests exist. The parent sets the variable only in the child's
// environment, so its own run takes the second path.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("QV_ENDED_RUN"))
        return endedRun(argc, argv);
    QCoreApplication app(argc, argv);
    TestDownloadManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_download_manager.moc"
