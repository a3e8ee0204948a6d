/*
 * Keeps the download list as one JSON array in the user's documents folder. Loading treats an
 * absent file as an empty list and moves one that doesn't decode out of the way; saving encodes
 * the whole list and replaces the file in a single step. Failures to save are thrown as
 * DownloadStoreError, while a failed load just gives no tasks.
 */
#include "core/services/local_download_store.h"

#include "core/platform/platform.h"
#include "core/utils/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString LocalDownloadStore::filePath()
{
    const QString folder = Platform::knownFolders().documents();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

QByteArray LocalDownloadStore::encode(const QList<DownloadTask> &tasks)
{
    Json list = Json::array();
    for (const DownloadTask &t : tasks)
        list.push_back(t.toJson());
    return json::dump(list);
}

// All or nothing: one record that is no object, or has a field of the wrong type, rejects the
// whole list, so load() sets the file aside instead of going on with part of it.
std::optional<QList<DownloadTask>> LocalDownloadStore::decode(const QByteArray &bytes)
{
    const std::optional<Json> parsed = json::parse(bytes);
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    QList<DownloadTask> tasks;
    try {
        for (const Json &record : *parsed) {
            if (!record.is_object())
                return std::nullopt;
            tasks.append(DownloadTask::fromJson(record));
        }
    } catch (const json::TypeError &) {
        return std::nullopt;
    }
    return tasks;
}

QCoro::Task<QList<DownloadTask>> LocalDownloadStore::load()
{
    const QString path = filePath();
    QFile file(path);
    if (path.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
        co_return QList<DownloadTask>();
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        co_return QList<DownloadTask>();
    std::optional<QList<DownloadTask>> tasks = decode(bytes);
    if (tasks)
        co_return *tasks;
    // Kept for a look later: the next save would otherwise overwrite the only copy.
    const QString bad = path + badSuffix;
    // QFile::rename() doesn't overwrite, so an older bad copy must go first; only the latest is
    // kept.
    QFile::remove(bad);
    QFile::rename(path, bad);
    co_return QList<DownloadTask>();
}

QCoro::Task<> LocalDownloadStore::save(QList<DownloadTask> tasks)
{
    // Runs to the end without suspending; an exception from the write reaches the caller through
    // the awaited task.
    saveNow(tasks);
    co_return;
}

void LocalDownloadStore::saveNow(const QList<DownloadTask> &tasks)
{
    const QString path = filePath();
    if (path.isEmpty())
        throw DownloadStoreError(QStringLiteral("no documents folder"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeAtomically(path, encode(tasks));
}

void LocalDownloadStore::writeAtomically(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file, so the previous list stays intact until commit()
    // succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DownloadStoreError(QStringLiteral("cannot open the task file: ") + file.errorString());
    // The links may carry their owner's tokens: readable by the user only, on every save.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        throw DownloadStoreError(QStringLiteral("cannot make the task file private: ") + file.errorString());
    }
    // A short write counts as a failure too, or a truncated list could replace a whole one.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw DownloadStoreError(QStringLiteral("cannot write the task file: ") + file.errorString());
    }
    if (!file.commit())
        throw DownloadStoreError(QStringLiteral("cannot replace the task file: ") + file.errorString());
}
