#pragma once

// The one way to the site's REST API: base URL, time-outs, the session's Basic authorization
// (only for paths that need it and only to the configured origin), retries of plain reads and
// hedged reads; the log lines of the tracked routes are RequestLog's. Every request either gives its answer
// or raises RequestFailure.
//
// GCC 12 destroys a braced temporary inside a co_await expression twice (an aggregate `T{...}`, a
// lambda with captures): build options, bodies and queries as named locals, then co_await. The
// option types below have constructors so that `RequestOptions{...}` does not compile.

#include "core/api/auth_storage.h"
#include "core/api/cancel_token.h"
#include "core/api/http_transfer.h"
#include "core/api/request_failure.h"
#include "core/utils/json.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

struct ApiResponse {
    int status = 0;
    Json data; // a JSON answer as its value, any other answer as its text
};

// Durations of the client, injectable so tests run on short ones.
struct ApiTiming {
    int connectTimeoutMs = 15000;
    int receiveTimeoutMs = 15000;
    int retryPauseMs = 350; // the n-th retry waits n times this
    int keepAliveIdleMs = 3000;
};

// Sizes of the answers: the largest one read (a larger one fails as soon as its size shows, in
// its header or while it arrives), and the size from which an answer is decoded on a thread of its
// own so that the window keeps running.
struct ApiLimits {
    ApiLimits();
    qint64 maxAnswerBytes;
    qint64 offThreadBytes = 64 * 1024;
    // Called on the thread that decodes each answer, with the answer's size; for the tests.
    std::function<void(qsizetype)> decoding;
};

struct RequestOptions {
    RequestOptions() { }
    std::optional<int> receiveTimeoutMs;
    std::optional<CancelToken> cancelToken;
    bool noRetry = false;
};

struct HedgeOptions {
    HedgeOptions() { }
    std::optional<CancelToken> cancelToken;
    int hedgeAfterMs = 1500;
    int attemptTimeoutMs = 8000;
    int maxAttempts = 3;
};

class ApiClient : public QObject
{
    Q_OBJECT

public:
    // apiBase: the site origin followed by "/wp-json".
    explicit ApiClient(std::shared_ptr<AuthStorage> storage, QString apiBase = {}, ApiTiming timing = {},
        QObject *parent = nullptr);
    ~ApiClient() override;

    // query: a JSON object whose values are sent in their text form.
    QCoro::Task<ApiResponse> get(QString path, Json query = Json::object(), RequestOptions options = {});
    QCoro::Task<ApiResponse> post(QString path, Json data = nullptr, RequestOptions options = {});
    QCoro::Task<ApiResponse> put(QString path, Json body);
    QCoro::Task<ApiResponse> del(QString path, Json query = Json::object());
    QCoro::Task<ApiResponse> getHedged(QString path, Json query = Json::object(), HedgeOptions options = {});

    AuthStorage &storage() const { return *m_storage; }
    QString apiBase() const { return m_apiBase; }
    // The client on the wire, for the site's own downloads (the installer) and tests.
    HttpClient *http() const { return m_http; }
    QNetworkAccessManager *transport() const { return m_http->manager(); }
    const ApiTiming &timing() const { return m_timing; }
    const ApiLimits &limits() const { return m_limits; }
    void setLimits(ApiLimits limits) { m_limits = std::move(limits); }

    // Rules of the paths and failures (public for the tests and the repository).
    static bool needsSession(const QString &path);
    static bool isTransient(const RequestFailure &failure);
    // The full URL of a path: the base followed by the path, or the path itself when absolute.
    QUrl urlFor(const QString &path, const Json &query) const;
    bool isOwnOrigin(const QUrl &url) const;

private:
    struct Call {
        QByteArray method;
        QString path;
        Json query = Json::object();
        std::optional<Json> body;
        RequestOptions options;
        int retryAttempt = 0;
        qint64 t0 = 0;
    };
    QCoro::Task<ApiResponse> send(Call call);
    QCoro::Task<ApiResponse> perform(Call call, std::optional<QString> authorization);
    QCoro::Task<Json> decode(QByteArrayList pieces, QByteArray contentType);

    std::shared_ptr<AuthStorage> m_storage;
    QString m_apiBase;
    QUrl m_origin;
    ApiTiming m_timing;
    ApiLimits m_limits;
    HttpClient *m_http;
};
