#pragma once

// The built-in download manager: the task list, one transfer per running task with resumption
// by byte range, retries of transient failures, the download folder and the task file. One
// object for the run, built at start-up (or on first use) and reached through instance().
//
// Downloads go through a network client of this service's own: no authorization, no cookies of
// the site, bodies streamed to disk through a bounded read buffer.

#include "core/api/cancel_token.h"
#include "core/api/http_transfer.h"
#include "core/api/request_failure.h"
#include "core/models/download_task.h"
#include "core/services/local_download_store.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <stdexcept>

class PreferencesStore;

using DownloadTaskPtr = std::shared_ptr<DownloadTask>;

// Durations of the manager, injectable so tests run on short ones.
struct DownloadTiming {
    int connectTimeoutMs = 20000;
    int receiveTimeoutMs = 45000;
    int retryPauseUnitMs = 2000; // the n-th retry waits n times this
    int notifyIntervalMs = 250;
    int saveIntervalMs = 5000;
    int releasePollMs = 50;
    int idleCloseMs = 3000;
};

// A refused answer of a download server; carries the text for the user.
class DownloadFailure : public std::runtime_error
{
public:
    explicit DownloadFailure(QString text)
        : std::runtime_error(text.toStdString())
        , text(std::move(text))
    {
    }
    QString text;
};

// The target file could not be created, written or closed; osCode is the system's error code
// where one is known, else 0.
class DownloadFileError : public std::runtime_error
{
public:
    DownloadFileError(QString message, int osCode)
        : std::runtime_error(message.toStdString())
        , message(std::move(message))
        , osCode(osCode)
    {
    }
    QString message;
    int osCode = 0;
};

class DownloadManagerService : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxAttempts = 4;
    static constexpr qint64 readBufferBytes = 256 * 1024;
    static constexpr int maxNameBytes = 200;
    static inline const QString directoryPreference = QStringLiteral("norvelo_download_directory");
    // Every folder chosen so far: a task's file inside one of them is its own.
    static inline const QString directoriesPreference = QStringLiteral("norvelo_download_directories");
    static inline const QString defaultFolderName = QStringLiteral("NorveloDownloads");
    static inline const QString logTag = QStringLiteral("download");

    // prefs: where the download folder is kept (the application's settings when null).
    explicit DownloadManagerService(
        std::shared_ptr<PreferencesStore> prefs = {}, DownloadTiming timing = {}, QObject *parent = nullptr);
    ~DownloadManagerService() override;

    // The one manager of the run: the installed one, else one made on first use.
    static DownloadManagerService &instance();
    static void install(DownloadManagerService *service);

    QCoro::Task<> ensureLoaded();
    // Adds a task at the front and starts it; nothing for an empty URL.
    QCoro::Task<> enqueue(
        QString title, QString quality, QString sizeLabel, QString sourceUrl, QString mediaId, int episode);
    QCoro::Task<> pause(QString id);
    QCoro::Task<> resume(QString id);
    QCoro::Task<> restart(QString id);
    QCoro::Task<> remove(QString id);

    // The chosen folder or the default one (not created here).
    QCoro::Task<QString> downloadDirectory();
    // Creates the folder and keeps its absolute path; throws DownloadFileError when it cannot.
    QCoro::Task<> setDownloadDirectory(QString path);

    // Newest first; the records are shared with the transfers that update them.
    QList<DownloadTaskPtr> tasks() const { return m_tasks; }
    DownloadTaskPtr task(const QString &id) const;
    double totalSpeedBps() const;
    int completedCount() const;
    bool isRunning(const QString &id) const { return m_runningTokens.contains(id); }
    // Requests open on the network (none during a retry's pause).
    int fetchesInFlight() const;
    const DownloadTiming &timing() const { return m_timing; }

    // The working rules, public for the tests.
    // A path in folder that names no file and is none of taken. Throws DownloadFileError.
    static QString _freePath(const QString &folder, const QString &name, const QSet<QString> &taken = {});
    static QString _describeStatus(int status);
    static QString _describeError(RequestFailure::Kind kind);
    static QString _describeFileError(int osCode);
    static bool _isTransient(const RequestFailure &failure);
    // A stable number for the quality label in a task id.
    static quint32 qualityHash(const QString &quality);

Q_SIGNALS:
    // After every change of the list or of a task (at most every notifyIntervalMs per transfer).
    void changed();

private:
    QCoro::Task<> _startDownload(DownloadTaskPtr task);
    QCoro::Task<> _transfer(DownloadTaskPtr task, CancelToken token);
    QCoro::Task<std::unique_ptr<HttpTransfer>> _open(DownloadTaskPtr task, CancelToken token, qint64 offset);
    QCoro::Task<> _persist();
    // The whole list written at once, for the quit.
    void saveNow();
    QList<DownloadTask> snapshot() const;
    QSet<QString> takenPaths() const;
    // Creates the file empty; false when something exists there already. Throws DownloadFileError.
    static bool reserveFile(const QString &path);
    static void takePartialLength(DownloadTask &t);
    // The default folder, the present one and every one chosen before.
    QCoro::Task<QStringList> knownFolders();
    QCoro::Task<> waitForRelease(QString id);
    void notify() { Q_EMIT changed(); }
    QString nextId(const QString &quality);
    QString defaultDirectory() const;
    bool isUsableLocalPath(const QString &path, const QStringList &folders) const;

    std::shared_ptr<PreferencesStore> m_prefs;
    DownloadTiming m_timing;
    LocalDownloadStore m_store;
    // A client with room for one more transfer.
    HttpClient *freeLane();

    // Qt opens at most six connections to one host and queues the other requests, where their
    // time-outs run out: each client carries at most that many transfers, and the next takes
    // the rest (the first stays for the run, the others come as needed).
    static constexpr int transfersPerLane = 6;
    QList<HttpClient *> m_lanes;
    QList<DownloadTaskPtr> m_tasks;
    QHash<QString, CancelToken> m_runningTokens;
    QSet<QString> m_restarting;
    bool m_loaded = false;
    int m_idCounter = 0;
};

// Sizes, speeds and remaining times in words (Latin digits).
QString formatBytes(double bytes);
QString formatSpeed(double bytesPerSecond);
QString formatEta(std::chrono::seconds remaining);
