/*
 * Keeps a list of downloads across runs and carries each one out as a coroutine that can be
 * paused, resumed and retried. enqueue, resume and restart save the list and hand the task to
 * _startDownload, which settles the file name and calls _transfer per attempt; _transfer gets its
 * answer from _open. m_runningTokens holds a token per running id: pause, restart and remove
 * cancel through it, and its removal at the end of _startDownload tells waitForRelease that the
 * file is free. The manager may be deleted during a suspension, so coroutines test a QPointer
 * before using members again.
 */
#include "core/services/download_manager_service.h"

#include "core/services/download_answer.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/platform/clock.h"
#include "core/platform/platform.h"
#include "core/platform/preferences_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>

namespace
{

using SteadyClock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time does not disturb the speed or the
// notify and save intervals.
qint64 msSince(SteadyClock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t).count();
}

RequestFailure transportFailure(RequestFailure::Kind kind, const QString &message)
{
    RequestFailure f;
    f.kind = kind;
    f.message = message;
    f.method = QStringLiteral("GET");
    return f;
}

// A reply that ended without a usable answer.
RequestFailure failureOfReply(QNetworkReply::NetworkError error, const QString &detail)
{
    RequestFailure f = transportFailure(RequestFailure::Kind::Other, QString());
    f.describeTransportError(error, detail);
    return f;
}

// Reads an unused answer to its end (its errors do not matter), so the connection stays usable.
QCoro::Task<> drain(std::unique_ptr<HttpTransfer> fetch)
{
    fetch->stream([](const QByteArray &) { return true; });
    co_await fetch->finished();
}

// A header's text for the log, "null" when the answer has none.
QString headerText(const HttpTransfer &fetch, const QByteArray &name)
{
    return fetch.hasRawHeader(name) ? QString::fromLatin1(fetch.rawHeader(name)) : QStringLiteral("null");
}

// Whatever is not a time-out becomes Cancelled with the token's reason, and _startDownload turns
// that kind into a paused task rather than a failed one.
RequestFailure failureOfStop(HttpTransfer::Stop stop, const DownloadTiming &timing, const CancelToken &token)
{
    using K = RequestFailure::Kind;
    switch (stop) {
    case HttpTransfer::Stop::ConnectTimeout:
        return transportFailure(
            K::ConnectTimeout, QStringLiteral("connect time-out after %1 ms").arg(timing.connectTimeoutMs));
    case HttpTransfer::Stop::ReceiveTimeout:
        return transportFailure(
            K::ReceiveTimeout, QStringLiteral("receive time-out after %1 ms").arg(timing.receiveTimeoutMs));
    default:
        return transportFailure(K::Cancelled, token.reason());
    }
}

// Callers set errno to 0 before the file operation, so a code of 0 means the system left none.
// Qt's own permission error is then mapped to EACCES, which lets _describeFileError still pick the
// text about permissions.
DownloadFileError fileErrorOf(const QFile &file, int code)
{
    if (code == 0 && file.error() == QFileDevice::PermissionsError)
        code = EACCES;
    return DownloadFileError(file.errorString() + QStringLiteral(": ") + file.fileName(), code);
}

// Only a regular file is ever deleted or emptied, never a link or a folder put in its place.
bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isSymLink();
}
void removeRegularFile(const QString &path)
{
    if (isRegularFile(path))
        QFile::remove(path);
}
// Emptied rather than deleted, so the name stays reserved for its task.
void emptyRegularFile(const QString &path)
{
    if (isRegularFile(path))
        QFile::resize(path, 0);
}

// Not owned through this pointer: instance() gives the object it creates to qApp, and an installed
// one belongs to its installer.
DownloadManagerService *installedManager = nullptr;

} // namespace

DownloadManagerService::DownloadManagerService(
    std::shared_ptr<PreferencesStore> prefs, DownloadTiming timing, QObject *parent)
    : QObject(parent)
    , m_prefs(std::move(prefs))
    , m_timing(timing)
    , m_lanes { new HttpClient(timing.idleCloseMs, this) }
{
    if (!m_prefs)
        m_prefs = std::make_shared<SettingsPreferencesStore>();
    // A quit ends the event loop under running transfers: their counts and paths go to disk now.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DownloadManagerService::saveNow);
}

// Clears the pointer only when it is this object, so destroying another manager leaves the
// installed one in place.
DownloadManagerService::~DownloadManagerService()
{
    if (installedManager == this)
        installedManager = nullptr;
}

// Creates a manager on first use when none was installed, so install() has to come before the
// first call for its service to be the one that is used. The null preferences make the constructor
// choose the settings store.
DownloadManagerService &DownloadManagerService::instance()
{
    if (!installedManager)
        installedManager = new DownloadManagerService(nullptr, DownloadTiming(), qApp);
    return *installedManager;
}

void DownloadManagerService::install(DownloadManagerService *service)
{
    installedManager = service;
}

int DownloadManagerService::fetchesInFlight() const
{
    int n = 0;
    for (const HttpClient *lane : m_lanes)
        n += lane->inFlight();
    return n;
}

// Spreads transfers over several clients: the first one below transfersPerLane is taken, and when
// all are full a new one is added, so a start does not wait for a slot. New lanes are children of
// the manager and stay in the list for later transfers.
HttpClient *DownloadManagerService::freeLane()
{
    for (HttpClient *lane : std::as_const(m_lanes)) {
        if (lane->inFlight() < transfersPerLane)
            return lane;
    }
    m_lanes.append(new HttpClient(m_timing.idleCloseMs, this));
    return m_lanes.last();
}

// Null when the id is unknown. The shared pointer keeps a task alive for a running coroutine even
// after remove() has taken it off the list.
DownloadTaskPtr DownloadManagerService::task(const QString &id) const
{
    for (const DownloadTaskPtr &t : m_tasks) {
        if (t->id == id)
            return t;
    }
    return nullptr;
}

double DownloadManagerService::totalSpeedBps() const
{
    double sum = 0;
    for (const DownloadTaskPtr &t : m_tasks) {
        if (t->status == DownloadStatus::downloading)
            sum += t->speedBps;
    }
    return sum;
}

int DownloadManagerService::completedCount() const
{
    int n = 0;
    for (const DownloadTaskPtr &t : m_tasks)
        n += t->status == DownloadStatus::completed ? 1 : 0;
    return n;
}

// ---- list ----

QCoro::Task<> DownloadManagerService::ensureLoaded()
{
    if (m_loaded)
        co_return;
    QPointer<DownloadManagerService> self(this);
    QList<DownloadTask> stored = co_await m_store.load();
    if (!self || m_loaded)
        co_return;
    const QStringList folders = co_await knownFolders();
    if (!self || m_loaded)
        co_return;
    m_tasks.clear();
    for (DownloadTask &t : stored) {
        // No transfer survives the end of the process, so what was running or waiting comes back
        // as paused and needs a resume.
        if (t.status == DownloadStatus::downloading || t.status == DownloadStatus::queued)
            t.status = DownloadStatus::paused;
        t.speedBps = 0;
        // A path from the file is trusted only inside a folder the downloads were ever kept in.
        if (!t.localPath.isEmpty() && !isUsableLocalPath(t.localPath, folders))
            t.localPath.clear();
        // A completed task keeps its stored counts, even when its file has since been moved or
        // deleted.
        if (t.status != DownloadStatus::completed)
            takePartialLength(t);
        m_tasks.append(std::make_shared<DownloadTask>(std::move(t)));
    }
    m_loaded = true;
    notify();
}

// The file's length on disk is the truth for a resume. With 250 bytes there and 1000 expected,
// progress is 0.25; a missing file gives 0, and the clamp holds a file longer than expected at 1.
void DownloadManagerService::takePartialLength(DownloadTask &t)
{
    // The file may hold more than the last save counted (a crash) or less (a lost tail).
    const QFileInfo file(t.localPath);
    t.receivedBytes = !t.localPath.isEmpty() && file.isFile() ? file.size() : 0;
    const qint64 expected = t.expectedBytes();
    t.progress = expected > 0 ? std::clamp(double(t.receivedBytes) / double(expected), 0.0, 1.0) : 0.0;
}

// A file that does not exist yet is acceptable, because a path is saved before its file is made.
// Links and folders are not.
bool DownloadManagerService::isUsableLocalPath(const QString &path, const QStringList &folders) const
{
    const QFileInfo info(path);
    if (!QDir::isAbsolutePath(path) || info.isSymLink() || info.isDir())
        return false;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // cleanPath resolves ".." before the comparison, so "/dl/../etc/x" has the parent "/etc" and
    // fails against "/dl". The parent must equal a known folder; a subfolder of one does not
    // match.
    const QString parent = QFileInfo(QDir::cleanPath(path)).absolutePath();
    return std::any_of(folders.begin(), folders.end(), [&](const QString &folder) {
        return QString::compare(parent, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), cs) == 0;
    });
}

// Copies the tasks by value, so a save that suspends works on a fixed state while transfers go on
// changing the shared ones.
QList<DownloadTask> DownloadManagerService::snapshot() const
{
    QList<DownloadTask> list;
    list.reserve(m_tasks.size());
    for (const DownloadTaskPtr &t : m_tasks)
        list.append(*t);
    return list;
}

QCoro::Task<> DownloadManagerService::_persist()
{
    try {
        co_await m_store.save(snapshot());
    } catch (...) {
        // The list stays in memory; the next save tries again.
    }
}

// The synchronous counterpart of _persist for the moment of quitting, when no event loop is left
// to finish a coroutine.
void DownloadManagerService::saveNow()
{
    // A list never read in this run must not replace the one on disk.
    if (!m_loaded)
        return;
    try {
        LocalDownloadStore::saveNow(snapshot());
    } catch (...) {
    }
}

quint32 DownloadManagerService::qualityHash(const QString &quality)
{
    // FNV-1a over the UTF-8 bytes: the same label gives the same number in every run.
    quint32 h = 2166136261u;
    for (const char c : quality.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

// The id is stamp, quality hash and counter joined by underscores. The loop also checks the list,
// because the counter is only unique within a run while loaded tasks carry ids from earlier ones.
QString DownloadManagerService::nextId(const QString &quality)
{
    // A season queued in one loop shares the millisecond and the quality: the run's counter
    // keeps the ids apart.
    const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    QString id;
    do {
        id = QString::number(stamp) + QLatin1Char('_') + QString::number(qualityHash(quality))
            + QLatin1Char('_') + QString::number(++m_idCounter);
    } while (task(id));
    return id;
}

// Loads the list first, since a task added before that would be wiped by ensureLoaded. An empty
// link is dropped silently. The task is saved before it starts, and the start is not awaited, so
// this returns while the transfer is still going.
QCoro::Task<> DownloadManagerService::enqueue(
    QString title, QString quality, QString sizeLabel, QString sourceUrl, QString mediaId, int episode)
{
    QPointer<DownloadManagerService> self(this);
    co_await ensureLoaded();
    if (!self || sourceUrl.isEmpty())
        co_return;
    auto t = std::make_shared<DownloadTask>();
    t->id = nextId(quality);
    t->title = title;
    t->quality = quality;
    t->sizeMb = DownloadAnswer::sizeMb(sizeLabel);
    t->sourceUrl = sourceUrl;
    t->mediaId = mediaId;
    t->season = 0;
    t->episode = episode;
    m_tasks.prepend(t);
    co_await _persist();
    if (!self)
        co_return;
    notify();
    _startDownload(t);
}

// Only signals: the status changes to paused later, when _startDownload sees the cancelled token.
// An id that is not running is left as it is. The token is copied because the iterator is const,
// and cancelling the copy has to reach the transfer's own copy.
QCoro::Task<> DownloadManagerService::pause(QString id)
{
    const auto it = m_runningTokens.constFind(id);
    if (it != m_runningTokens.constEnd()) {
        CancelToken token = *it;
        token.cancel(QStringLiteral("paused"));
    }
    co_return;
}

QCoro::Task<> DownloadManagerService::resume(QString id)
{
    QPointer<DownloadManagerService> self(this);
    const DownloadTaskPtr t = task(id);
    // Only paused and failed tasks are taken, so a second resume finds the task queued or
    // downloading and does nothing. An id in m_restarting is left to restart(), which will start
    // it itself.
    if (!t || m_restarting.contains(id)
        || (t->status != DownloadStatus::paused && t->status != DownloadStatus::failed))
        co_return;
    t->status = DownloadStatus::queued;
    t->error.clear();
    co_await _persist();
    if (!self)
        co_return;
    notify();
    _startDownload(t);
}

// Polls until _startDownload has dropped the token. Cancelling only asks for a stop, and the old
// transfer may still have the file open until then.
QCoro::Task<> DownloadManagerService::waitForRelease(QString id)
{
    QPointer<DownloadManagerService> self(this);
    while (self && self->m_runningTokens.contains(id))
        co_await Platform::sleepFor(std::chrono::milliseconds(m_timing.releasePollMs));
}

// Starts over from byte zero, whatever the status, completed included. m_restarting blocks a
// second restart and a resume during the wait; without it two callers could reset and start the
// same task.
QCoro::Task<> DownloadManagerService::restart(QString id)
{
    QPointer<DownloadManagerService> self(this);
    const DownloadTaskPtr t = task(id);
    if (!t || m_restarting.contains(id))
        co_return;
    m_restarting.insert(id);
    if (const auto it = m_runningTokens.constFind(id); it != m_runningTokens.constEnd()) {
        CancelToken token = *it;
        token.cancel(QStringLiteral("restart"));
    }
    // The file is deleted only once the old transfer has let go of it.
    co_await waitForRelease(id);
    if (!self)
        co_return;
    m_restarting.remove(id);
    // Compares the pointer, not just the id, so a task taken off the list during the wait is not
    // brought back.
    if (task(id) != t)
        co_return; // removed meanwhile
    // _transfer takes its offset from the file's length, so an emptied file makes the next request
    // ask for the whole. Clearing totalBytes also lets the new answer have a different size from
    // the old one.
    emptyRegularFile(t->localPath);
    t->receivedBytes = 0;
    t->totalBytes = 0;
    t->progress = 0;
    t->speedBps = 0;
    t->error.clear();
    t->status = DownloadStatus::queued;
    co_await _persist();
    if (!self)
        co_return;
    notify();
    _startDownload(t);
}

// The task leaves the list at once, while its file has to wait for the transfer to let go. A
// completed download keeps its file; only a partial one is deleted.
QCoro::Task<> DownloadManagerService::remove(QString id)
{
    QPointer<DownloadManagerService> self(this);
    if (const auto it = m_runningTokens.constFind(id); it != m_runningTokens.constEnd()) {
        CancelToken token = *it;
        token.cancel(QStringLiteral("removed"));
    }
    DownloadTaskPtr found;
    // Walks backwards so that removeAt does not shift entries still to be visited.
    for (qsizetype i = m_tasks.size() - 1; i >= 0; --i) {
        if (m_tasks[i]->id == id) {
            found = m_tasks[i];
            m_tasks.removeAt(i);
        }
    }
    co_await _persist();
    if (!self)
        co_return;
    notify();
    if (!found || found->status == DownloadStatus::completed)
        co_return;
    co_await waitForRelease(id);
    // Tested again because the transfer may have finished before the cancel reached it, and a
    // finished file is kept.
    if (found->status != DownloadStatus::completed)
        removeRegularFile(found->localPath);
}

// ---- folder ----

QString DownloadManagerService::defaultDirectory() const
{
    QString base = Platform::knownFolders().downloads();
    if (base.isEmpty())
        base = Platform::knownFolders().documents();
    return base + QLatin1Char('/') + defaultFolderName;
}

QCoro::Task<QString> DownloadManagerService::downloadDirectory()
{
    const std::optional<QString> chosen = m_prefs->string(directoryPreference);
    co_return chosen && !chosen->isEmpty() ? *chosen : defaultDirectory();
}

// The folders that isUsableLocalPath accepts: those remembered, the default and the present one.
// Duplicates do no harm there, as one match is enough.
QCoro::Task<QStringList> DownloadManagerService::knownFolders()
{
    QStringList folders = m_prefs->stringList(directoriesPreference).value_or(QStringList());
    const QString present = co_await downloadDirectory();
    folders << defaultDirectory() << present;
    co_return folders;
}

// Throws DownloadFileError when the folder cannot be made or kept. Running and started tasks stay
// where they are, because their localPath is already set; only tasks without one use the new
// folder.
QCoro::Task<> DownloadManagerService::setDownloadDirectory(QString path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        throw DownloadFileError(QStringLiteral("cannot create the folder ") + path, 0);
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The folders left behind stay known: the tasks started there keep their files.
    QStringList known = m_prefs->stringList(directoriesPreference).value_or(QStringList());
    const QString present = co_await downloadDirectory();
    for (const QString &folder : { present, absolute }) {
        if (!known.contains(folder))
            known << folder;
    }
    // The list is stored before the choice. If the second write fails, a folder is known but
    // unused, whereas the other order could leave downloads in a folder the next load would not
    // accept.
    if (!m_prefs->setStringList(directoriesPreference, known)
        || !m_prefs->setString(directoryPreference, absolute))
        throw DownloadFileError(QStringLiteral("cannot keep the folder in the preferences"), 0);
    notify();
}

// ---- one start ----

QCoro::Task<> DownloadManagerService::_startDownload(DownloadTaskPtr t)
{
    if (t->sourceUrl.isEmpty() || m_runningTokens.contains(t->id))
        co_return;
    // Registered before the first suspension, so a second start of the same id does nothing.
    CancelToken token;
    const QString id = t->id;
    m_runningTokens.insert(id, token);
    QPointer<DownloadManagerService> self(this);
    t->status = DownloadStatus::downloading;
    t->error.clear();
    t->speedBps = 0;
    co_await _persist();
    if (!self)
        co_return;
    notify();

    try {
        const QString folder = co_await downloadDirectory();
        if (!self)
            co_return;
        if (!QDir().mkpath(folder))
            throw DownloadFileError(QStringLiteral("cannot create the folder ") + folder, errno);
        if (t->localPath.isEmpty()) {
            const QString name
                = DownloadAnswer::fileNameFromUrl(t->sourceUrl, t->id + QStringLiteral(".mp4"), maxNameBytes);
            // The path reaches the task file before the file exists: a crash in between leaves
            // no file that no task knows of, and the next run goes on under the same name.
            do {
                // When reserveFile reports that the name was just taken, the loop asks again. The
                // failed path now exists on disk and usually also counts in takenPaths(), so the
                // next round gives another name.
                t->localPath = _freePath(folder, name, takenPaths());
                co_await _persist();
                if (!self)
                    co_return;
            } while (!reserveFile(t->localPath));
        }
        // Each attempt calls _transfer afresh, and that reads the file's length again, so a retry
        // goes on from the bytes already saved instead of starting over.
        for (int attempt = 0;; ++attempt) {
            try {
                co_await _transfer(t, token);
                if (!self)
                    co_return;
                t->progress = 1;
                t->speedBps = 0;
                t->error.clear();
                t->status = DownloadStatus::completed;
                break;
            } catch (const RequestFailure &failure) {
                if (!self)
                    co_return;
                // Rethrown to the outer handlers when the user stopped it, when a retry would not
                // help, or when this was the last of maxAttempts.
                if (token.isCancelled() || !_isTransient(failure) || attempt + 1 >= maxAttempts)
                    throw;
            }
            t->speedBps = 0;
            notify();
            // The pause grows with each attempt: one unit after the first failure, two after the
            // second. It stands outside the handler because co_await is not allowed inside a catch
            // block.
            co_await Platform::sleepFor(std::chrono::milliseconds((attempt + 1) * m_timing.retryPauseUnitMs));
            if (!self)
                co_return;
            // A pause or removal during the sleep only shows in the token, so it is tested before
            // another request goes out.
            if (token.isCancelled())
                throw transportFailure(RequestFailure::Kind::Cancelled, token.reason());
        }
    } catch (const DownloadFailure &failure) {
        t->speedBps = 0;
        DiagnosticsLog::log(logTag, QStringLiteral("failed: ") + failure.text);
        t->status = DownloadStatus::failed;
        t->error = failure.text;
    } catch (const DownloadFileError &failure) {
        t->speedBps = 0;
        DiagnosticsLog::log(logTag, QStringLiteral("file error: ") + DiagnosticsLog::clip(failure.message));
        t->status = DownloadStatus::failed;
        t->error = _describeFileError(failure.osCode);
    } catch (const RequestFailure &failure) {
        t->speedBps = 0;
        DiagnosticsLog::log(logTag,
            QStringLiteral("failed ") + DiagnosticsLog::safeUrl(t->sourceUrl) + QStringLiteral(": ")
                + RequestFailure::kindName(failure.kind) + QLatin1Char(' ')
                + DiagnosticsLog::clip(failure.message.value_or(QString()), 160));
        // The token is tested as well as the kind, because a cancelled transfer may surface as
        // some other network error and should still end as paused. The error text stays empty
        // then.
        if (failure.kind == RequestFailure::Kind::Cancelled || token.isCancelled()) {
            t->status = DownloadStatus::paused;
        } else {
            t->status = DownloadStatus::failed;
            t->error = _describeError(failure.kind);
        }
    } catch (...) {
        t->speedBps = 0;
        t->status = DownloadStatus::failed;
        t->error = Texts::downloadFailed;
    }
    if (!self)
        co_return;
    // A failure before the first byte leaves only the empty file this start made.
    if (t->status == DownloadStatus::failed && isRegularFile(t->localPath)
        && QFileInfo(t->localPath).size() == 0)
        removeRegularFile(t->localPath);
    // From here waitForRelease lets restart and remove go on. The status is already final, with no
    // suspension in between, so whoever sees the id gone also sees the outcome.
    m_runningTokens.remove(id);
    co_await _persist();
    if (self)
        notify();
}

// Returns a transfer whose headers have arrived and whose body is not read yet, whatever the HTTP
// status; judging the status is left to _transfer. A stop or a transport error before the headers
// is thrown as RequestFailure.
QCoro::Task<std::unique_ptr<HttpTransfer>> DownloadManagerService::_open(
    DownloadTaskPtr t, CancelToken token, qint64 offset)
{
    HttpRequest request;
    request.url = QUrl(t->sourceUrl);
    request.url.setUserInfo(QString()); // credentials in a link never become an Authorization header
    request.addHeader("Accept", "*/*");
    // Offsets must count the bytes on the wire: no transparent decompression.
    request.addHeader("Accept-Encoding", "identity");
    // An offset of 400 sends "bytes=400-": everything from the byte after the 400 already on disk.
    // At 0 the header is left out and a plain 200 is expected.
    if (offset > 0)
        request.addHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
    request.redirects = RedirectRule::NoLessSafe;
    request.withoutSession = true;
    request.connectTimeoutMs = m_timing.connectTimeoutMs;
    request.receiveTimeoutMs = m_timing.receiveTimeoutMs;
    // Also from the start: not every stack reports the request's send.
    request.receiveFromStart = true;
    request.readBufferBytes = readBufferBytes;
    // The process's clock: the transfer tests move it by hand.
    request.processClock = true;
    request.cancelToken = token;
    std::unique_ptr<HttpTransfer> fetch = freeLane()->start(std::move(request));
    co_await fetch->headers();
    if (fetch->stop() != HttpTransfer::Stop::None)
        throw failureOfStop(fetch->stop(), m_timing, token);
    if (!fetch->hasHeaders())
        throw failureOfReply(fetch->error(), fetch->errorString());
    co_return fetch;
}

// One attempt. It settles with the server where to continue, opens the file to append or to
// overwrite, streams the body into it and then decides whether the file is whole. Returning means
// complete; every other end is an exception that _startDownload sorts.
QCoro::Task<> DownloadManagerService::_transfer(DownloadTaskPtr t, CancelToken token)
{
    QPointer<DownloadManagerService> self(this);
    const QFileInfo existing(t->localPath);
    qint64 offset = existing.isFile() ? existing.size() : 0;
    t->receivedBytes = offset;

    std::unique_ptr<HttpTransfer> fetch;
    int status = 0;
    bool append = false;
    // Runs at most twice: both branches that continue need an offset above 0 and set it to 0, so
    // the second request asks for the whole file and has to be taken or refused.
    for (bool first = true;; first = false) {
        fetch = co_await _open(t, token, offset);
        if (!self)
            throw transportFailure(RequestFailure::Kind::Cancelled, QStringLiteral("manager gone"));
        status = fetch->status().value_or(0);
        if (first)
            DiagnosticsLog::log(logTag,
                QStringLiteral("GET ") + DiagnosticsLog::safeUrl(t->sourceUrl) + QStringLiteral(" offset=")
                    + QString::number(offset) + QStringLiteral(" -> ") + QString::number(status)
                    + QStringLiteral(" type=") + headerText(*fetch, "Content-Type")
                    + QStringLiteral(" length=") + headerText(*fetch, "Content-Length")
                    + QStringLiteral(" ranges=") + headerText(*fetch, "Accept-Ranges"));
        if (status == 416 && offset > 0) {
            // The server has nothing past our length: when its size is exactly that, we are done.
            const DownloadAnswer::ContentRange range
                = DownloadAnswer::contentRange(fetch->rawHeader("Content-Range"));
            // The range was read before this line because drain takes the transfer over and fetch
            // is null afterwards.
            co_await drain(std::move(fetch));
            if (!self)
                throw transportFailure(RequestFailure::Kind::Cancelled, QStringLiteral("manager gone"));
            if (range.total == offset) {
                t->totalBytes = offset;
                t->receivedBytes = offset;
                co_return;
            }
            emptyRegularFile(t->localPath);
            offset = 0;
            t->receivedBytes = 0;
            continue;
        }
        if (status != 200 && status != 206) {
            co_await drain(std::move(fetch));
            throw DownloadFailure(_describeStatus(status));
        }
        append = status == 206 && offset > 0;
        if (append) {
            // Appended only when the piece starts at our length and belongs to the same file.
            const DownloadAnswer::ContentRange range
                = DownloadAnswer::contentRange(fetch->rawHeader("Content-Range"));
            // A size unknown on either side cannot contradict, so it passes. If the task recorded
            // 1000 and the answer says 1200, the file on the server has changed, and appending
            // would join two different files.
            const bool sameFile = range.total < 0 || t->totalBytes < 1 || range.total == t->totalBytes;
            if (range.start != offset || !sameFile) {
                fetch.reset(); // a whole other file may follow: not read
                offset = 0;
                continue;
            }
        }
        break;
    }
    // A 200 to a ranged request carries the whole file from its first byte, so the count restarts
    // and the open below truncates.
    if (!append) {
        offset = 0;
        t->receivedBytes = 0;
    }
    // For a 206 at offset 400, "bytes 400-999/1000" gives 1000 directly; with "*" as the total, a
    // Content-Length of 600 plus the offset gives the same. For a whole file the offset passed is
    // 0.
    const qint64 total = DownloadAnswer::totalFromHeaders(
        fetch->hasRawHeader("Content-Range") ? fetch->rawHeader("Content-Range") : QByteArray(),
        fetch->rawHeader("Content-Length"), append ? offset : 0);
    if (total > 0)
        t->totalBytes = total;

    QFile file(t->localPath);
    // Unbuffered, so each piece goes straight to the system: a write error shows at the piece that
    // caused it with its errno, and the length on disk keeps up with receivedBytes for a later
    // resume.
    const QIODevice::OpenMode mode
        = QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate);
    errno = 0;
    if (!file.open(mode))
        throw fileErrorOf(file, errno);

    SteadyClock::time_point windowStart = SteadyClock::now();
    qint64 windowBytes = 0;
    bool notifiedOnce = false;
    SteadyClock::time_point lastNotify = SteadyClock::now();
    SteadyClock::time_point lastSave = SteadyClock::now();
    const qint64 fallbackTotal = t->announcedBytes();
    std::optional<DownloadFileError> writeError;
    // Copied because the manager, and m_timing with it, may be gone while pieces still arrive or
    // when the failure text is built.
    const DownloadTiming timing = m_timing;

    // The lambda refers to locals of this coroutine. They stay valid because the function waits
    // for finished() and then takes the handler off before any of them is destroyed.
    fetch->stream([&](const QByteArray &piece) {
        // Returning false refuses the piece, so nothing more is written after a cancel.
        if (token.isCancelled())
            return false;
        errno = 0;
        if (file.write(piece) != piece.size()) {
            writeError = fileErrorOf(file, errno);
            return false;
        }
        offset += piece.size();
        t->receivedBytes = offset;
        const qint64 denominator = t->totalBytes >= 1 ? t->totalBytes : fallbackTotal;
        t->progress
            = denominator > 0 ? std::clamp(double(t->receivedBytes) / double(denominator), 0.0, 1.0) : 0.0;
        windowBytes += piece.size();
        const qint64 elapsed = msSince(windowStart);
        // The first figure comes after 300 ms, later ones every 700 ms or more. Each new window
        // counts for 40 percent: at 2,000,000 B/s, a window at 3,000,000 gives 0.6 * 2,000,000 +
        // 0.4 * 3,000,000 = 2,400,000.
        if (elapsed >= (t->speedBps >= 1 ? 700 : 300)) {
            const double instant = double(windowBytes) * 1000.0 / double(elapsed);
            t->speedBps = t->speedBps >= 1 ? 0.6 * t->speedBps + 0.4 * instant : instant;
            windowStart = SteadyClock::now();
            windowBytes = 0;
        }
        // The first piece is announced at once, so the view leaves zero quickly; after that the
        // interval limits how often listeners are woken.
        if (self && (!notifiedOnce || msSince(lastNotify) >= timing.notifyIntervalMs)) {
            notifiedOnce = true;
            lastNotify = SteadyClock::now();
            self->notify();
        }
        if (self && msSince(lastSave) >= timing.saveIntervalMs) {
            lastSave = SteadyClock::now();
            // Not awaited: this callback is no coroutine, and the stream should not wait for the
            // disk. _persist swallows its own errors.
            self->_persist();
        }
        return true;
    });
    co_await fetch->finished();
    fetch->stream(nullptr);
    const HttpTransfer::Stop stop = fetch->stop();
    const QNetworkReply::NetworkError error = fetch->error();
    const QString errorText = fetch->errorString();
    fetch.reset();
    file.close();

    // A failed write is what ended the transfer, so its cause comes before anything the network
    // side reports. Cancellation precedes stop and error for the same reason.
    if (writeError)
        throw *writeError;
    if (file.error() != QFileDevice::NoError)
        throw fileErrorOf(file, 0);
    if (token.isCancelled())
        throw transportFailure(RequestFailure::Kind::Cancelled, token.reason());
    if (stop != HttpTransfer::Stop::None)
        throw failureOfStop(stop, timing, token);
    if (error != QNetworkReply::NoError)
        throw failureOfReply(error, errorText);
    // Without a known size, an end without error counts as complete, and the received length
    // becomes the total.
    if (t->totalBytes <= 0 || t->receivedBytes >= t->totalBytes) {
        t->totalBytes = t->receivedBytes;
        co_return;
    }
    // The answer ended early without a network error. ConnectionError counts as transient, so
    // _startDownload tries again from the length reached.
    throw transportFailure(RequestFailure::Kind::ConnectionError,
        QStringLiteral("Connection closed before the full file was received"));
}

// ---- rules ----

bool DownloadManagerService::_isTransient(const RequestFailure &f)
{
    using K = RequestFailure::Kind;
    switch (f.kind) {
    case K::ConnectTimeout:
    case K::SendTimeout:
    case K::ReceiveTimeout:
    case K::ConnectionError:
        return true;
    case K::Other: {
        const QString m = f.message.value_or(QString());
        return m.startsWith(QLatin1String("Socket error"))
            || m.startsWith(QLatin1String("HTTP protocol error"));
    }
    default:
        return false;
    }
}

// Picks the text shown on the task. Cancelled needs none here, since _startDownload turns it into
// paused before asking.
QString DownloadManagerService::_describeError(RequestFailure::Kind kind)
{
    using K = RequestFailure::Kind;
    switch (kind) {
    case K::ConnectTimeout:
        return Texts::downloadConnectTimeout;
    case K::ReceiveTimeout:
        return Texts::downloadReceiveTimeout;
    case K::BadCertificate:
        return Texts::downloadBadCertificate;
    case K::ConnectionError:
        return Texts::downloadConnectionLost;
    default:
        return Texts::downloadFailed;
    }
}

// Takes the errno value that fileErrorOf collected; a code of 0, used where the system gave none,
// ends in the general text.
QString DownloadManagerService::_describeFileError(int osCode)
{
    if (osCode == 1 || osCode == 13)
        return Texts::downloadNoPermission;
    if (osCode == 28)
        return Texts::downloadNoSpace;
    return Texts::downloadSaveFailed;
}

// Called only for statuses other than 200 and 206. Whatever is below 500 and not named above,
// including a leftover redirect or a missing status counted as 0, is described as a bad answer.
QString DownloadManagerService::_describeStatus(int status)
{
    const QString n = QString::number(status);
    if (status == 401 || status == 403)
        return Texts::downloadAccessDeniedPrefix + n + Texts::downloadAccessDeniedSuffix;
    if (status == 404)
        return Texts::downloadNotFound;
    if (status == 429)
        return Texts::downloadTooManyRequests;
    if (status < 500)
        return Texts::downloadBadAnswerPrefix + n + Texts::downloadBadAnswerSuffix;
    return Texts::downloadServerDownPrefix + n + Texts::downloadServerDownSuffix;
}

// Tries the name itself, then numbered ones, then one with a time stamp in front, and throws when
// all are occupied. "film.mp4" becomes "film (1).mp4", with the number before the extension so
// that the file type stays.
QString DownloadManagerService::_freePath(
    const QString &folder, const QString &name, const QSet<QString> &taken)
{
    const QString dir = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const auto free = [&dir, &taken](const QString &candidate) {
        const QString path = dir + QLatin1Char('/') + candidate;
        // The candidate must land directly in the folder: a name with a step such as "../x" would
        // resolve to another parent and is turned down.
        if (QFileInfo(QDir::cleanPath(path)).absolutePath() != dir)
            return QString();
        // taken covers paths that belong to tasks whose file is not on disk. The link test is
        // separate because exists() follows links and says false for a broken one.
        if (taken.contains(path) || QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return QString();
        return path;
    };
    if (QString path = free(name); !path.isEmpty())
        return path;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int i = 1; i <= 999; ++i) {
        if (QString path = free(base + QStringLiteral(" (") + QString::number(i) + QLatin1Char(')') + ext);
            !path.isEmpty())
            return path;
    }
    const QString stamped = QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('_') + name;
    if (QString path = free(stamped); !path.isEmpty())
        return path;
    throw DownloadFileError(
        QStringLiteral("no free file name for ") + name + QStringLiteral(" in ") + dir, 0);
}

// Includes paused and failed tasks, whose names stay theirs for a resume.
QSet<QString> DownloadManagerService::takenPaths() const
{
    QSet<QString> paths;
    for (const DownloadTaskPtr &t : m_tasks) {
        if (!t->localPath.isEmpty())
            paths.insert(t->localPath);
    }
    return paths;
}

// NewOnly checks and creates in one step, so two programs cannot both get the name that _freePath
// found free. False means try another name; an error such as a read-only folder throws, since
// another name would not help.
bool DownloadManagerService::reserveFile(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false; // made by someone else meanwhile: another name
    throw fileErrorOf(file, errno);
}

// ---- texts ----

QString formatBytes(double bytes)
{
    if (bytes < 1024)
        return QString::number(qint64(std::trunc(bytes))) + QStringLiteral(" B");
    static const char *const units[] = { "KB", "MB", "GB", "TB" };
    double value = bytes / 1024;
    int unit = 0;
    // Stops at TB, so larger values show as a large count of TB. 1536 bytes give "1.5 KB", and
    // from 100 on the decimals are dropped.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    const QString number
        = value < 100 ? QString::number(value, 'f', 1) : QString::number(std::llround(value));
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString formatSpeed(double bytesPerSecond)
{
    return formatBytes(bytesPerSecond) + QStringLiteral("/s");
}

QString formatEta(std::chrono::seconds remaining)
{
    const qint64 total = remaining.count();
    if (total < 3600) {
        const qint64 minutes = total / 60;
        if (minutes >= 1)
            return QString::number(minutes) + Texts::etaMinutes;
        // Never shows zero: 0 or a negative rest is shown as 1 second.
        return QString::number(std::clamp<qint64>(total, 1, 59)) + Texts::etaSeconds;
    }
    const qint64 hours = total / 3600;
    // Seconds are cut off from here on: 5430 s gives 1 hour and 30 minutes, and 3630 s gives just
    // 1 hour.
    const qint64 minutes = (total % 3600) / 60;
    QString text = QString::number(hours) + Texts::etaHours;
    if (minutes >= 1)
        text += Texts::etaAnd + QString::number(minutes) + Texts::etaMinutes;
    return text;
}
