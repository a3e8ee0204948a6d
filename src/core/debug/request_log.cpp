/*
 * Builds the API client's log lines and hands them to DiagnosticsLog without waiting for the
 * write. None of the writing functions tests the path with isTracked, so that choice lies with the
 * caller. A request line carries the query as text, an answer or failure line the elapsed time and
 * a digest of the body. Nothing is kept between calls, so the caller has to pass the start time
 * back in to get a duration.
 */
#include "core/debug/request_log.h"
#include "core/utils/json.h"

#include "core/debug/diagnostics_log.h"

#include <QDateTime>
#include <QStringList>

namespace
{

const QString tagApi = QStringLiteral("api");

// The wall clock is read again here, so t0 must come from the same clock: 1000 at the start and
// 1250 now give "250ms".
QString elapsed(qint64 t0)
{
    return t0 > 0 ? QString::number(QDateTime::currentMSecsSinceEpoch() - t0) + QStringLiteral("ms")
                  : QStringLiteral("?");
}

} // namespace

namespace RequestLog
{

// The first three routes must match in full, so a trailing slash or an attached query makes them
// miss. The last two match anywhere in the path, which takes in longer routes around them.
bool isTracked(const QString &path)
{
    return path == QLatin1String("/site/v1/route/advancedsearch")
        || path == QLatin1String("/site/v1/route/play") || path == QLatin1String("/site/v1/route/single")
        || path.contains(QLatin1String("/account/playset"))
        || path.contains(QLatin1String("/progress/resume"));
}

// A query that is not an object also gives "{}".
QString queryText(const Json &query)
{
    QStringList entries;
    if (query.is_object())
        for (auto it = query.begin(); it != query.end(); ++it)
            entries << json::toQString(it.key()) + QStringLiteral(": ")
                    + json::textForm(it.value(), QStringLiteral("null"));
    return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}

QString summarize(const Json &body)
{
    if (!body.is_object())
        return DiagnosticsLog::clip(body);
    const Json *dataObj = json::find(body, "data");
    // Payload fields are looked up inside "data" when that is an object and in the body itself
    // otherwise, so wrapped and flat answers give the same summary. The success, code and message
    // fields are read from the outer body in both cases.
    const Json &d = dataObj && dataObj->is_object() ? *dataObj : body;
    const QString null = QStringLiteral("null");
    QStringList parts;
    if (json::has(body, "success"))
        parts << QStringLiteral("success=") + json::textForm(body["success"], null);
    if (const Json *code = json::present(body, "code"))
        parts << QStringLiteral("code=") + json::textForm(*code, null);
    if (const Json *message = json::present(body, "message"))
        parts << QStringLiteral("message=") + DiagnosticsLog::clip(*message, 120);
    if (const Json *sources = json::find(d, "sources"); sources && sources->is_array())
        parts << QStringLiteral("sources=") + QString::number(sources->size());
    // Goes through safeUrl because the query of a media link can carry a token.
    if (const Json *stream = json::present(d, "stream_url"))
        parts << QStringLiteral("stream=") + DiagnosticsLog::safeUrl(json::textForm(*stream));
    if (json::has(d, "can_play"))
        parts << QStringLiteral("can_play=") + json::textForm(d["can_play"], null);
    if (json::has(d, "can_download"))
        parts << QStringLiteral("can_download=") + json::textForm(d["can_download"], null);
    if (const Json *rows = json::find(d, "download_rows"); rows && rows->is_array()) {
        // Rows without a usable link are counted apart: three rows, one of them with an empty url,
        // give "download_rows=3 (with url: 2)".
        int withUrl = 0;
        for (const Json &row : *rows)
            if (row.is_object() && !json::text(row, "url").isEmpty())
                ++withUrl;
        parts << QStringLiteral("download_rows=%1 (with url: %2)").arg(rows->size()).arg(withUrl);
    }
    if (const Json *trailer = json::present(d, "trailer_url"))
        parts << QStringLiteral("trailer=") + DiagnosticsLog::safeUrl(json::textForm(*trailer));
    // Fields that were not found leave no trace, so an object with none of them gives an empty
    // summary.
    return parts.join(u' ');
}

void sessionReadFailed(const QString &path, const QString &error)
{
    DiagnosticsLog::log(QStringLiteral("auth"),
        QStringLiteral("session read failed for ") + path + QStringLiteral(": ")
            + DiagnosticsLog::clip(error));
}

// Only the page number of the query is logged. A query without one reads "paged=null", the same as
// an explicit null.
void searchStarted(const QString &path, const Json &query)
{
    const Json *paged = json::find(query, "paged");
    DiagnosticsLog::log(tagApi,
        QStringLiteral("-> GET ") + path + QStringLiteral(" paged=")
            + (paged ? json::textForm(*paged, QStringLiteral("null")) : QStringLiteral("null")));
}

void requestStarted(const QByteArray &method, const QString &path, const Json &query, Session session)
{
    // The last branch takes whatever is neither Sent nor Withheld, so a value added to Session
    // would be logged as MISSING until it has a branch here.
    const QString state = session == Session::Sent ? QStringLiteral("sent")
        : session == Session::Withheld             ? QStringLiteral("withheld")
                                                   : QStringLiteral("MISSING");
    DiagnosticsLog::log(tagApi,
        QStringLiteral("-> ") + QString::fromLatin1(method) + u' ' + path + u' ' + queryText(query)
            + QStringLiteral(" session=") + state);
}

void answered(const QString &path, int status, qint64 t0, const Json &body)
{
    DiagnosticsLog::log(tagApi,
        QStringLiteral("<- ") + path + u' ' + QString::number(status) + QStringLiteral(" in ") + elapsed(t0)
            + u' ' + summarize(body));
}

// Takes text where answered takes a number, so a failure that has no HTTP status can be logged by
// the name of its kind.
void failed(const QString &path, const QString &statusOrKind, qint64 t0, const Json &body)
{
    DiagnosticsLog::log(tagApi,
        QStringLiteral("<- ") + path + u' ' + statusOrKind + QStringLiteral(" in ") + elapsed(t0) + u' '
            + summarize(body));
}

} // namespace RequestLog
