#include "core/models/download_task.h"
#include "core/utils/json.h"

#include <array>
#include <cmath>

namespace {
constexpr std::array<const char *, 5> kStatusNames = {"queued", "downloading", "paused",
                                                      "completed", "failed"};

int strictSmallInt(const Json &obj, std::string_view key)
{
    return int(json::strictInt(obj, key, 0));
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

qint64 DownloadTask::expectedBytes() const
{
    if (totalBytes >= 1)
        return totalBytes;
    return qint64(std::llround(sizeMb * 1024.0 * 1024.0));
}

std::optional<std::chrono::seconds> DownloadTask::eta() const
{
    const qint64 expected = expectedBytes();
    if (speedBps < 1 || receivedBytes >= expected)
        return std::nullopt;
    return std::chrono::seconds(qint64(std::ceil(double(expected - receivedBytes) / speedBps)));
}

DownloadTask DownloadTask::fromJson(const Json &record)
{
    DownloadTask t;
    t.id = json::text(record, "id");
    t.title = json::text(record, "title");
    t.quality = json::text(record, "quality");
    t.sizeMb = json::strictNumber(record, "sizeMb");
    t.progress = json::strictNumber(record, "progress");
    if (const Json *status = json::find(record, "status"))
        t.status = downloadStatusFromJson(*status);
    t.sourceUrl = json::text(record, "sourceUrl");
    t.localPath = json::text(record, "localPath");
    t.mediaId = json::text(record, "mediaId");
    t.season = strictSmallInt(record, "season");
    t.episode = strictSmallInt(record, "episode");
    t.receivedBytes = qint64(std::trunc(json::strictNumber(record, "receivedBytes")));
    t.totalBytes = qint64(std::trunc(json::strictNumber(record, "totalBytes")));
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
