#pragma once

#include "core/models/download_task.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

// Why the task file could not be written.
class DownloadStoreError : public std::runtime_error
{
public:
    explicit DownloadStoreError(const QString &why)
        : std::runtime_error(why.toStdString())
    {
    }
};

// The download manager's task list between runs: "download_tasks.json" in the documents folder,
// one compact JSON array, rewritten whole at every save. A save replaces the file in one step,
// so a crash mid-save leaves the previous list; a file that does not decode is set aside as
// "download_tasks.json.bad" before anything overwrites it. The file is readable by the user only.
class LocalDownloadStore
{
public:
    static inline const QString fileName = QStringLiteral("download_tasks.json");
    static inline const QString badSuffix = QStringLiteral(".bad");

    // The tasks of the file in file order; empty when it is missing, empty or unusable.
    QCoro::Task<QList<DownloadTask>> load();
    // Throws DownloadStoreError.
    QCoro::Task<> save(QList<DownloadTask> tasks);
    // The same, done before it returns. Throws DownloadStoreError.
    static void saveNow(const QList<DownloadTask> &tasks);

    // The documents folder's file, looked up anew at each call.
    static QString filePath();

    static QByteArray encode(const QList<DownloadTask> &tasks);
    static std::optional<QList<DownloadTask>> decode(const QByteArray &bytes);
    // Replaces the file at path with bytes through a temporary file renamed over it.
    static void writeAtomically(const QString &path, const QByteArray &bytes);
};
