#pragma once

#include <QByteArray>
#include <QString>

// What a download reads from outside: the download host's headers, the link's file name and the
// site's size label. Kept apart from the manager so the fuzz target can feed it.
namespace DownloadAnswer
{

// "bytes START-END/TOTAL": START and TOTAL, -1 where absent or "*".
struct ContentRange {
    qint64 start = -1;
    qint64 total = -1;
};
ContentRange contentRange(const QByteArray &header);

// The full size from Content-Range's total, else offset plus Content-Length, else 0.
qint64 totalFromHeaders(const QByteArray &contentRange, const QByteArray &contentLength, qint64 offset);

// The file name a link names, safe to place in a folder: no folder steps, separators, control
// characters or device names, at most maxNameBytes of UTF-8; fallback when nothing usable is left.
QString fileNameFromUrl(const QString &url, const QString &fallback, int maxNameBytes);

// A size label ("1.2 GB", "700MB", "850") in MB; 0 when it has no number.
double sizeMb(const QString &label);

} // namespace DownloadAnswer
