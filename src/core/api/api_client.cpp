#include "core/api/api_client.h"

#include "core/config/app_config.h"
#include "core/debug/request_log.h"
#include "core/platform/clock.h"
#include "core/utils/fresh_thread.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <QCoro/QCoroSignal>

#include <functional>

namespace
{

const QString advancedSearchPath = QStringLiteral("/site/v1/route/advancedsearch");

// The most of an answer the network thread holds for a reply before it waits for the window's
// thread to take it. Unbounded, a fast link piles up megabytes between two turns of that thread,
// and taking them is one long copy there.
constexpr qint64 kReplyBufferBytes = 256 * 1024;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

Json decodeBody(const QByteArray &bytes, const QByteArray &contentType)
{
    if (contentType.toLower().contains("json")) {
        if (bytes.trimmed().isEmpty())
            return nullptr;
        if (auto parsed = json::parse(bytes))
            return std::move(*parsed);
    }
    return json::toStd(QString::fromUtf8(bytes));
}

RequestFailure cancelledFailure(const QString &reason)
{
    RequestFailure f;
    f.kind = RequestFailure::Kind::Cancelled;
    f.message = reason;
    return f;
}

// Errors that Qt derives from an answer's status (content, protocol and server errors; 400 is a
// "protocol" one). Below 200 the connection itself failed.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return int(error) >= 200;
}

} // namespace

ApiLimits::ApiLimits()
    : maxAnswerBytes(AppConfig::maxAnswerBytes())
{
}

ApiClient::ApiClient(std::shared_ptr<AuthStorage> storage, QString apiBase, ApiTiming timing, QObject *parent)
    : QObject(parent)
    , m_storage(std::move(storage))
    , m_apiBase(apiBase.isEmpty() ? AppConfig::apiBase() : std::move(apiBase))
    , m_timing(timing)
    , m_http(new HttpClient(timing.keepAliveIdleMs, this))
{
    const QUrl base(m_apiBase);
    m_origin.setScheme(base.scheme());
    m_origin.setHost(base.host());
    m_origin.setPort(base.port());
}

ApiClient::~ApiClient() = default;

bool ApiClient::needsSession(const QString &path)
{
    if (path == QLatin1String("/site/v1/route/play") || path == QLatin1String("/site/v1/route/single"))
        return true;
    return path.contains(QLatin1String("/zelvana/v1/"))
        && !path.contains(QLatin1String("/zelvana/v1/auth/login"))
        && !path.contains(QLatin1String("/zelvana/v1/auth/register"))
        && !path.contains(QLatin1String("/zelvana/v1/auth/qr"));
}

bool ApiClient::isTransient(const RequestFailure &f)
{
    if (f.isTimeout())
        return true;
    if (f.kind == RequestFailure::Kind::BadResponse)
        return false;
    const QString m = f.message.value_or(QString());
    return m.contains(QLatin1String("Connection closed")) || m.contains(QLatin1String("Connection refused"))
        || m.contains(QLatin1String("Socket error")) || m.contains(QLatin1String("HTTP protocol error"));
}

QUrl ApiClient::urlFor(const QString &path, const Json &query) const
{
    const bool absolute = path.startsWith(QLatin1String("http:")) || path.startsWith(QLatin1String("https:"));
    QString url = absolute ? path : m_apiBase + path;
    if (query.is_object() && !query.empty()) {
        QStringList pairs;
        for (auto it = query.begin(); it != query.end(); ++it) {
            const QString value = json::textForm(it.value(), QString());
            pairs << QString::fromLatin1(QUrl::toPercentEncoding(json::toQString(it.key()))) + u'='
                    + QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        url += (url.contains(u'?') ? u'&' : u'?') + pairs.join(u'&');
    }
    return QUrl(url, QUrl::StrictMode);
}

bool ApiClient::isOwnOrigin(const QUrl &url) const
{
    return url.isValid() && url.scheme() == m_origin.scheme()
        && url.host().compare(m_origin.host(), Qt::CaseInsensitive) == 0 && url.port() == m_origin.port();
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, Json query, RequestOptions options)
{
    // A named Call: GCC 12 destroys brace-initialised temporaries of a co_await expression twice.
    Call call { "GET", std::move(path), std::move(query), std::nullopt, std::move(options) };
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, Json data, RequestOptions options)
{
    std::optional<Json> body;
    if (!data.is_null())
        body = std::move(data);
    Call call { "POST", std::move(path), Json::object(), std::move(body), std::move(options) };
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiResponse> ApiClient::put(QString path, Json body)
{
    Call call { "PUT", std::move(path), Json::object(), std::move(body), {} };
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiResponse> ApiClient::del(QString path, Json query)
{
    Call call { "DELETE", std::move(path), std::move(query), std::nullopt, {} };
    co_return co_await send(std::move(call));
}

// Runs the request through the hooks: request (t0, log line, authorization), then answer or
// failure (log line, retry of plain reads).
QCoro::Task<ApiResponse> ApiClient::send(Call call)
{
    std::optional<RequestFailure> first;
    for (;;) {
        call.t0 = nowMs();
        if (call.path == advancedSearchPath)
            RequestLog::searchStarted(call.path, call.query);
        std::optional<QString> header;
        if (needsSession(call.path)) {
            std::optional<QString> readError;
            try {
                header = co_await m_storage->basicAuthHeader();
            } catch (const std::exception &e) {
                readError = QString::fromUtf8(e.what());
            }
            if (readError)
                RequestLog::sessionReadFailed(call.path, *readError);
            // The header goes to the configured origin only; the log says what actually goes out.
            RequestLog::Session session = header ? RequestLog::Session::Sent : RequestLog::Session::Missing;
            if (header && !isOwnOrigin(urlFor(call.path, call.query))) {
                header.reset();
                session = RequestLog::Session::Withheld;
            }
            if (RequestLog::isTracked(call.path))
                RequestLog::requestStarted(call.method, call.path, call.query, session);
        }

        std::optional<RequestFailure> failure;
        std::optional<ApiResponse> answer;
        try {
            answer = co_await perform(call, header);
        } catch (const RequestFailure &f) {
            failure = f;
        }
        if (answer) {
            if (RequestLog::isTracked(call.path))
                RequestLog::answered(call.path, answer->status, call.t0, answer->data);
            co_return *answer;
        }

        if (RequestLog::isTracked(call.path))
            RequestLog::failed(call.path,
                failure->status ? QString::number(*failure->status) : RequestFailure::kindName(failure->kind),
                call.t0, failure->hasAnswer ? failure->body : Json(nullptr));
        if (!first)
            first = failure;
        const int a = call.retryAttempt;
        const bool retry = call.method == "GET" && !call.options.noRetry && a < 2 && isTransient(*failure);
        if (!retry)
            throw *first;
        call.retryAttempt = a + 1;
        co_await Platform::sleepFor(std::chrono::milliseconds((a + 1) * m_timing.retryPauseMs));
    }
}

// One request on the wire. The answer is taken piece by piece as it arrives, and the pieces are
// joined where it is decoded: one more copy of a big answer here would hold the window.
QCoro::Task<ApiResponse> ApiClient::perform(Call call, std::optional<QString> authorization)
{
    RequestFailure failure;
    failure.method = QString::fromLatin1(call.method);
    failure.path = call.path;
    failure.query = call.query;
    failure.retryAttempt = call.retryAttempt;

    const std::optional<CancelToken> token = call.options.cancelToken;
    if (token && token->isCancelled()) {
        failure.kind = RequestFailure::Kind::Cancelled;
        failure.message = token->reason();
        throw failure;
    }

    HttpRequest request;
    request.url = urlFor(call.path, call.query);
    request.method = call.method;
    request.addHeader("Accept", "application/json");
    if (authorization)
        request.addHeader("Authorization", authorization->toLatin1());
    if (call.body) {
        request.body = json::dump(*call.body);
        request.addHeader("Content-Type", "application/json");
    }
    // Redirects are followed within the site's own origin only: the session goes with them.
    request.redirects = RedirectRule::Verified;
    const QPointer<ApiClient> self(this);
    request.allowRedirect = [self](const QUrl &target) { return self && self->isOwnOrigin(target); };
    const int receiveMs = call.options.receiveTimeoutMs.value_or(m_timing.receiveTimeoutMs);
    request.connectTimeoutMs = m_timing.connectTimeoutMs;
    request.receiveTimeoutMs = receiveMs;
    // Qt reports no send for a request without a body other than GET (a body-less POST emits
    // nothing until the answer): only there does the receive time-out also run from the start.
    request.receiveFromStart = !call.body && call.method != "GET";
    const qint64 maxBytes = m_limits.maxAnswerBytes;
    request.maxBytes = maxBytes;
    request.readBufferBytes = kReplyBufferBytes;
    request.cancelToken = token;

    std::unique_ptr<HttpTransfer> transfer = m_http->start(std::move(request));
    QByteArrayList pieces;
    transfer->stream([&pieces](const QByteArray &piece) {
        pieces.append(piece);
        return true;
    });
    co_await transfer->finished();
    const std::optional<int> status = transfer->status();
    const QNetworkReply::NetworkError error = transfer->error();
    const QString errorText = transfer->errorString();
    const QByteArray contentType = transfer->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const HttpTransfer::Stop stop = transfer->stop();
    transfer.reset();

    switch (stop) {
    case HttpTransfer::Stop::ConnectTimeout:
        failure.kind = RequestFailure::Kind::ConnectTimeout;
        failure.message = QStringLiteral("connect time-out after %1 ms").arg(m_timing.connectTimeoutMs);
        throw failure;
    case HttpTransfer::Stop::ReceiveTimeout:
        failure.kind = RequestFailure::Kind::ReceiveTimeout;
        failure.message = QStringLiteral("receive time-out after %1 ms").arg(receiveMs);
        throw failure;
    case HttpTransfer::Stop::Cancelled:
    case HttpTransfer::Stop::SinkRefused: // the sink above takes every piece
        failure.kind = RequestFailure::Kind::Cancelled;
        failure.message = token ? token->reason() : QString();
        throw failure;
    case HttpTransfer::Stop::RedirectRefused:
        failure.kind = RequestFailure::Kind::BadResponse;
        failure.message = QStringLiteral("redirect to another origin not followed");
        failure.hasAnswer = true;
        failure.status = status.value_or(302);
        failure.body = co_await decode(std::move(pieces), contentType);
        throw failure;
    case HttpTransfer::Stop::TooLarge:
        failure.kind = RequestFailure::Kind::BadResponse;
        failure.message = QStringLiteral("answer larger than %1 bytes, not read").arg(maxBytes);
        failure.status = status;
        throw failure;
    case HttpTransfer::Stop::None:
        break;
    }

    if (error == QNetworkReply::NoError && status && *status >= 200 && *status <= 299) {
        Json data = co_await decode(std::move(pieces), contentType);
        co_return ApiResponse { *status, std::move(data) };
    }
    if (status && (*status < 200 || *status > 299)
        && (error == QNetworkReply::NoError || isStatusError(error))) {
        failure.kind = RequestFailure::Kind::BadResponse;
        failure.message = QStringLiteral("status %1").arg(*status);
        failure.hasAnswer = true;
        failure.status = status;
        failure.body = co_await decode(std::move(pieces), contentType);
        throw failure;
    }
    failure.describeTransportError(error, errorText);
    throw failure;
}

QCoro::Task<Json> ApiClient::decode(QByteArrayList pieces, QByteArray contentType)
{
    const std::function<void(qsizetype)> observer = m_limits.decoding;
    qsizetype size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    if (size < m_limits.offThreadBytes) {
        const QByteArray bytes = pieces.join();
        if (observer)
            observer(bytes.size());
        co_return decodeBody(bytes, contentType);
    }
    // A big answer takes the UI thread for seconds; it is joined and decoded beside it, and its
    // pieces are freed there too (the thread's callable is destroyed on the UI thread). Only the
    // result (moved, not copied) comes back.
    auto work = [pieces = std::move(pieces), contentType = std::move(contentType), observer]() mutable {
        const QByteArray bytes = pieces.join();
        pieces.clear();
        if (observer)
            observer(bytes.size());
        return decodeBody(bytes, contentType);
    };
    Json data = co_await onFreshThread(std::move(work));
    co_return data;
}

// ---- hedged read ----

namespace
{

// The shared state of one hedged read; `done` fires once it settles.
struct HedgeState {
    bool settled = false;
    int launched = 0;
    int failed = 0;
    int maxAttempts = 1;
    QList<CancelToken> tokens;
    // The pause before the next attempt joins, on the process clock.
    ClockTimer timer;
    std::optional<ApiResponse> answer;
    std::optional<RequestFailure> failure;
    std::exception_ptr otherError;
    std::function<void()> launch;

    void finish()
    {
        timer.stop();
        for (CancelToken &t : tokens)
            if (!t.isCancelled())
                t.cancel(QStringLiteral("settled"));
    }
    void settleWith(std::optional<ApiResponse> a, std::optional<RequestFailure> f, std::exception_ptr e = {})
    {
        if (settled)
            return;
        settled = true;
        answer = std::move(a);
        failure = std::move(f);
        otherError = e;
        finish();
        done.cancel(QStringLiteral("settled"));
    }
    CancelToken done;
};

} // namespace

QCoro::Task<ApiResponse> ApiClient::getHedged(QString path, Json query, HedgeOptions options)
{
    if (options.cancelToken && options.cancelToken->isCancelled()) {
        RequestFailure f = cancelledFailure(options.cancelToken->reason());
        f.method = QStringLiteral("GET");
        f.path = path;
        f.query = query;
        throw f;
    }
    auto state = std::make_shared<HedgeState>();
    state->timer.setSingleShot(true);
    const int maxAttempts = qMax(1, options.maxAttempts);
    std::weak_ptr<HedgeState> weak = state;
    QPointer<ApiClient> self(this);

    if (options.cancelToken) {
        const CancelToken outer = *options.cancelToken;
        connect(outer.notifier(), &CancelTokenState::cancelledNow, &state->timer, [weak, outer, path, query] {
            if (auto s = weak.lock()) {
                RequestFailure f = cancelledFailure(outer.reason());
                f.method = QStringLiteral("GET");
                f.path = path;
                f.query = query;
                s->settleWith(std::nullopt, f);
            }
        });
    }

    // Each attempt runs on its own; it reports to the state and catches everything itself.
    const auto runAttempt = [](QPointer<ApiClient> client, std::weak_ptr<HedgeState> weakState, Call call,
                                CancelToken token) -> QCoro::Task<> {
        std::optional<ApiResponse> answer;
        std::optional<RequestFailure> failure;
        std::exception_ptr other;
        try {
            if (!client)
                co_return;
            answer = co_await client->send(call);
        } catch (const RequestFailure &f) {
            failure = f;
        } catch (...) {
            other = std::current_exception();
        }
        auto s = weakState.lock();
        if (!s || s->settled)
            co_return;
        if (answer) {
            s->settleWith(answer, std::nullopt);
            co_return;
        }
        if (token.isCancelled())
            co_return;
        ++s->failed;
        if (failure && failure->hasAnswer && failure->status && *failure->status < 500) {
            s->settleWith(std::nullopt, failure);
            co_return;
        }
        if (s->failed < s->launched)
            co_return; // others are still running
        if (s->launched < s->maxAttempts) {
            s->timer.stop();
            s->launch();
            co_return;
        }
        s->settleWith(std::nullopt, failure, failure ? std::exception_ptr() : other);
    };

    state->maxAttempts = maxAttempts;
    state->launch = [weak, self, path, query, options, maxAttempts, runAttempt] {
        auto s = weak.lock();
        if (!s || !self || s->settled || s->launched >= maxAttempts)
            return;
        ++s->launched;
        CancelToken token;
        s->tokens.append(token);
        RequestOptions attemptOptions;
        attemptOptions.cancelToken = token;
        attemptOptions.noRetry = true;
        attemptOptions.receiveTimeoutMs = options.attemptTimeoutMs;
        Call call { "GET", path, query, std::nullopt, attemptOptions };
        runAttempt(self, weak, std::move(call), token);
        if (s->launched < maxAttempts && !s->settled) {
            s->timer.stop();
            s->timer.start(options.hedgeAfterMs);
        }
    };
    connect(&state->timer, &ClockTimer::timeout, &state->timer, [weak] {
        if (auto s = weak.lock(); s && s->launch)
            s->launch();
    });

    state->launch();
    if (!state->settled)
        co_await qCoro(state->done.notifier(), &CancelTokenState::cancelledNow);

    if (state->answer)
        co_return *state->answer;
    if (state->failure)
        throw *state->failure;
    std::rethrow_exception(state->otherError);
}
