/*
 * Maps a download task to and from its JSON record and derives its expected size and remaining
 * time. toJson() and fromJson() share their key names, so a renamed key must change in both. The
 * status travels as a name, and speedBps is not written, so a loaded task starts with speed 0.
 */
#include "core/models/download_task.h"
#include "core/utils/json.h"

#include <array>
#include <cmath>

namespace
{
// The position is the enum value: a status is cast to an index for writing and the index cast back
// on reading, so the order must match DownloadStatus.
constexpr std::array<const char *, 5> kStatusNames
    = { "queued", "downloading", "paused", "completed", "failed" };

// A byte count is never negative; one below zero or past qint64 is as unreadable as a text.
qint64 byteCount(const Json &record, std::string_view key)
{
    const qint64 n = json::strictTruncatedInt(record, key);
    if (n < 0)
        throw json::TypeError(std::string(key), "byte count", "negative number");
    return n;
}
} // namespace

QString downloadStatusName(DownloadStatus status)
{
    return QString::fromLatin1(kStatusNames.at(size_t(status)));
}

DownloadStatus downloadStatusFromJson(const Json &value)
{
    if (value.is_string()) {
        const auto &s = value.get_ref<const std::string &>();
        for (size_t i = 0; i < kStatusNames.size(); ++i) {
            if (s == kStatusNames[i])
                return DownloadStatus(i);
        }
    }
    return DownloadStatus::queued;
}

qint64 DownloadTask::announcedBytes() const
{
    // A sizeMb of 1.5 gives 1572864.
    return json::roundedInt(sizeMb * 1024.0 * 1024.0).value_or(0);
}

qint64 DownloadTask::expectedBytes() const
{
    if (totalBytes >= 1)
        return totalBytes;
    return announcedBytes();
}

std::optional<std::chrono::seconds> DownloadTask::eta() const
{
    const qint64 expected = expectedBytes();
    // The speed test keeps the division away from 0; the size test covers a finished task as well
    // as an unknown size, where expected is 0.
    if (speedBps < 1 || receivedBytes >= expected)
        return std::nullopt;
    // With 1000 bytes left at 300 per second, 3.33 becomes 4; rounding up means a task with bytes
    // left is never given 0 seconds.
    const std::optional<qint64> seconds
        = json::truncatedInt(std::ceil(double(expected - receivedBytes) / speedBps));
    if (!seconds)
        return std::nullopt;
    return std::chrono::seconds(*seconds);
}

DownloadTask DownloadTask::fromJson(const Json &record)
{
    DownloadTask t;
    t.id = json::text(record, "id");
    t.title = json::text(record, "title");
    t.quality = json::text(record, "quality");
    t.sizeMb = json::strictNumber(record, "sizeMb");
    t.progress = json::strictNumber(record, "progress");
    // A record without a status keeps the struct's initial queued.
    if (const Json *status = json::find(record, "status"))
        t.status = downloadStatusFromJson(*status);
    t.sourceUrl = json::text(record, "sourceUrl");
    t.localPath = json::text(record, "localPath");
    t.mediaId = json::text(record, "mediaId");
    t.season = json::strictInt32(record, "season");
    t.episode = json::strictInt32(record, "episode");
    t.receivedBytes = byteCount(record, "receivedBytes");
    t.totalBytes = byteCount(record, "totalBytes");
    t.error = json::text(record, "error");
    return t;
}

Json DownloadTask::toJson() const
{
    Json o = Json::object();
    o["id"] = json::toStd(id);
    o["title"] = json::toStd(title);
    o["quality"] = json::toStd(quality);
    o["sizeMb"] = sizeMb;
    o["progress"] = progress;
    o["status"] = json::toStd(downloadStatusName(status));
    o["sourceUrl"] = json::toStd(sourceUrl);
    o["localPath"] = json::toStd(localPath);
    o["mediaId"] = json::toStd(mediaId);
    o["season"] = season;
    o["episode"] = episode;
    o["receivedBytes"] = receivedBytes;
    o["totalBytes"] = totalBytes;
    o["error"] = json::toStd(error);
    return o;
}
