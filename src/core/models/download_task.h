#pragma once

#include "core/utils/json_fwd.h"

#include <QString>

#include <chrono>
#include <optional>

// State of one download; stored in the task file by member name.
enum class DownloadStatus { queued, downloading, paused, completed, failed };

QString downloadStatusName(DownloadStatus status);
// The member whose name equals the text exactly; anything else is queued.
DownloadStatus downloadStatusFromJson(const Json &value);

// One entry of the built-in download manager. Mutable: the manager changes it in place while it
// works and saves every task to the task file through toJson().
struct DownloadTask {
    QString id;
    QString title;
    QString quality;
    double sizeMb = 0;
    QString sourceUrl;
    QString mediaId;
    int season = 0;
    int episode = 0;
    double progress = 0;
    DownloadStatus status = DownloadStatus::queued;
    QString localPath;
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
    QString error;
    double speedBps = 0; // in memory only

    // sizeMb in bytes, rounded; 0 when it has no byte count (not finite, past qint64).
    qint64 announcedBytes() const;
    // totalBytes once the server reported it, else the announced size.
    qint64 expectedBytes() const;
    // Remaining time at the present speed, rounded up; absent when stalled or done.
    std::optional<std::chrono::seconds> eta() const;

    // Throws json::TypeError on a value of the wrong kind (the whole task list is then dropped).
    static DownloadTask fromJson(const Json &record);
    Json toJson() const;

    bool operator==(const DownloadTask &) const = default;
};
