#pragma once

// What the API client writes to the diagnostics log: which routes are tracked, and the request
// and answer lines with their one-line summaries. The Authorization header never reaches these.

#include "core/utils/json_fwd.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace RequestLog
{

// Whether the session header went out with a request: sent, none stored, or stored but kept
// back from a link on another origin.
enum class Session { Sent, Missing, Withheld };

bool isTracked(const QString &path);
// "{key: value, …}", "{}" for an empty map.
QString queryText(const Json &query);
// One line about an answer body.
QString summarize(const Json &body);

// "session read failed for <path>: <error>", under "auth".
void sessionReadFailed(const QString &path, const QString &error);
// "-> GET <path> paged=<n>", written for the advanced search.
void searchStarted(const QString &path, const Json &query);
// "-> <METHOD> <path> <query> session=…", for a tracked path that needs a session.
void requestStarted(const QByteArray &method, const QString &path, const Json &query, Session session);
// "<- <path> <status> in <n>ms <summary>"; t0 in milliseconds since the epoch, 0 when unknown.
void answered(const QString &path, int status, qint64 t0, const Json &body);
// "<- <path> <status or kind name> in <n>ms <summary>".
void failed(const QString &path, const QString &statusOrKind, qint64 t0, const Json &body);

} // namespace RequestLog
