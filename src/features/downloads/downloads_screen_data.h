/*
 * Separates the downloads page from the download manager behind an abstract interface. The list
 * and the totals are read synchronously, while loading, the directory and the actions on a
 * download are awaited as tasks.
 */
#pragma once

#include "core/models/download_task.h"
#include "core/services/download_manager_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class QObject;

// What the page needs of the download manager.
class DownloadsScreenData
{
public:
    virtual ~DownloadsScreenData() = default;
    // Typed as plain QObject, which has no changed() of its own, so a typed connect needs a cast
    // first.
    virtual QObject *notifier() = 0; // emits changed()
    virtual QCoro::Task<> ensureLoaded() = 0;
    virtual QList<DownloadTaskPtr> tasks() const = 0;
    virtual int completedCount() const = 0;
    virtual double totalSpeedBps() const = 0;
    virtual QCoro::Task<QString> downloadDirectory() = 0;
    virtual QCoro::Task<> setDownloadDirectory(QString path) = 0;
    virtual QCoro::Task<> pause(QString id) = 0;
    virtual QCoro::Task<> resume(QString id) = 0;
    virtual QCoro::Task<> restart(QString id) = 0;
    virtual QCoro::Task<> remove(QString id) = 0;

    // The result refers to manager without owning it, so manager must live longer.
    static std::shared_ptr<DownloadsScreenData> over(DownloadManagerService &manager);
    // The download manager built at start-up.
    static std::shared_ptr<DownloadsScreenData> forView(const QObject *inViewTree);
};
