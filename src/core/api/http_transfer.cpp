/*
 * Drives HTTP requests over QNetworkReply: the reply's signals note activity for the timers and
 * push body pieces to the sink through pump(). Limits, refusals and cancellation meet in
 * stopWith(), which records a reason and queues an abort; the reply's finished signal then does
 * the closing work. Waiting coroutines resume from queued signals, outside the reply's own call
 * stack. HttpClient counts the transfers it starts, and each gives its place back through
 * release(), which lets the idle timer close kept connections.
 */
#include "core/api/http_transfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <QCoro/QCoroSignal>

HttpTransfer::HttpTransfer(HttpClient *client, QNetworkReply *reply, HttpRequest request)
    : m_client(client)
    , m_reply(reply)
    , m_request(std::move(request))
{
    // Once this buffer is full Qt stops reading from the connection, so a body held back without a
    // sink can't grow in memory.
    if (m_request.readBufferBytes > 0)
        reply->setReadBufferSize(m_request.readBufferBytes);
    // These timers and clock() must follow the same clock, because the receive timer's handler
    // compares its firing with times taken from nowMs().
    for (ClockTimer *timer : { &m_connectTimer, &m_receiveTimer, &m_totalTimer }) {
        timer->setSingleShot(true);
        if (!m_request.processClock)
            timer->setClock(&Platform::systemClock());
    }
    connect(&m_connectTimer, &ClockTimer::timeout, this, [this] { stopWith(Stop::ConnectTimeout); });
    // Activity only notes the time: the timer is armed once a period, not once a piece, and when
    // it comes early it waits out the rest of the quiet time.
    connect(&m_receiveTimer, &ClockTimer::timeout, this, [this] {
        // With a limit of 45000, a timer armed at 0 and the last piece at 30000, it fires at
        // 45000, finds 15000 quiet and restarts for 30000, so the stop comes at 75000.
        const qint64 quietMs = clock().nowMs() - m_lastActivityMs;
        if (quietMs < m_request.receiveTimeoutMs)
            m_receiveTimer.start(int(m_request.receiveTimeoutMs - quietMs));
        else
            stopWith(Stop::ReceiveTimeout);
    });
    connect(&m_totalTimer, &ClockTimer::timeout, this, [this] { stopWith(Stop::ReceiveTimeout); });

    connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::activity);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::activity);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        activity();
        // An answer of exactly maxBytes passes; one byte more stops it before any body is handed
        // over. Without a readable length, pump() does the counting instead.
        if (m_request.maxBytes >= 0) {
            bool known = false;
            const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known && announced > m_request.maxBytes)
                stopWith(Stop::TooLarge);
        }
        // The answer of a redirect that is being followed is not the head the caller waits for.
        const int code = status().value_or(0);
        // A 3xx without a Location, such as 304, leads nowhere and so counts as the final head.
        const bool passing = m_request.redirects != RedirectRule::Answer && code >= 300 && code < 400
            && m_reply->hasRawHeader("Location");
        if (!passing) {
            m_headersKnown = true;
            signalHeaders();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        activity();
        pump();
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this](qint64 received, qint64) { Q_EMIT progressed(received); });
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        // Under the other rules Qt decides by itself. For Verified it waits for redirectAllowed(),
        // and a request without an allowRedirect function refuses each redirect.
        if (m_request.redirects != RedirectRule::Verified)
            return;
        if (m_request.allowRedirect && m_request.allowRedirect(m_reply->url().resolved(target)))
            Q_EMIT m_reply->redirectAllowed();
        else
            stopWith(Stop::RedirectRefused);
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_connectTimer.stop();
        m_receiveTimer.stop();
        m_totalTimer.stop();
        // The remaining bytes reach the sink before m_finished is set, so a sink that refuses the
        // last piece still shows up in stop().
        pump();
        m_finished = true;
        release();
        if (m_reply->error() == QNetworkReply::NoError && status())
            m_headersKnown = true;
        // Signalled after a failure too, or headers() would wait forever when no head came;
        // hasHeaders() tells the cases apart. Being queued before the call below, headersReady
        // also comes before ended.
        signalHeaders();
        // Queued: the caller must not go on (and maybe drop this transfer) inside the reply's signal.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Kept apart from m_finished: a caller that awaits finished() between the reply's
                // end and this call still has to wait for ended().
                m_endSeen = true;
                Q_EMIT ended();
            },
            Qt::QueuedConnection);
    });
    if (m_request.cancelToken) {
        // A token cancelled once the answer is complete, before the caller has resumed, stops
        // nothing: the answer stands.
        connect(m_request.cancelToken->notifier(), &CancelTokenState::cancelledNow, this, [this] {
            if (!m_finished)
                stopWith(Stop::Cancelled);
        });
    }

    if (m_request.connectTimeoutMs > 0)
        m_connectTimer.start(m_request.connectTimeoutMs);
    if (m_request.receiveFromStart && m_request.receiveTimeoutMs > 0) {
        // The silence counts from here. While the timer runs, activity() moves only this time and
        // leaves the timer alone.
        m_lastActivityMs = clock().nowMs();
        m_receiveTimer.start(m_request.receiveTimeoutMs);
    }
    if (m_request.totalTimeoutMs > 0)
        m_totalTimer.start(m_request.totalTimeoutMs);
    // A token cancelled earlier has already emitted its one signal, so it must be checked by hand.
    // The abort is queued, and start() still returns a transfer, with stop() already set.
    if (m_request.cancelToken && m_request.cancelToken->isCancelled())
        stopWith(Stop::Cancelled);
}

HttpTransfer::~HttpTransfer()
{
    if (m_reply) {
        // Deleting an open reply closes its connection. Aborting it first would race the error
        // Qt has already posted for a refused answer, and Qt reports that second error.
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    release();
}

// Reached from the reply's end and from the destructor; the flag keeps the client's count from
// dropping twice for one transfer. A client that is already gone is skipped.
void HttpTransfer::release()
{
    if (m_released)
        return;
    m_released = true;
    if (m_client)
        m_client->transferEnded();
}

QCoro::Task<> HttpTransfer::headers()
{
    // Awaiting a signal that has already fired would never resume, hence the flag, which is set
    // just before the signal is emitted.
    if (!m_headersSignalled)
        co_await qCoro(this, &HttpTransfer::headersReady);
}

QCoro::Task<> HttpTransfer::finished()
{
    if (!m_endSeen)
        co_await qCoro(this, &HttpTransfer::ended);
}

void HttpTransfer::stream(Sink sink)
{
    m_sink = std::move(sink);
    // Bytes that arrived while no sink was set have had their readyRead already, so they are
    // fetched here and not left for a signal that may not come again.
    pump();
}

void HttpTransfer::activity()
{
    // Any sign of progress ends the connect phase, and from then on the receive time-out takes
    // over.
    m_connectTimer.stop();
    m_lastActivityMs = clock().nowMs();
    if (m_request.receiveTimeoutMs > 0 && !m_receiveTimer.isActive() && !m_finished)
        m_receiveTimer.start(m_request.receiveTimeoutMs);
}

Clock &HttpTransfer::clock() const
{
    return m_request.processClock ? Platform::clock() : Platform::systemClock();
}

// Queued once: the caller must not go on inside the reply's own signal.
void HttpTransfer::signalHeaders()
{
    if (m_headersQueued)
        return;
    m_headersQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_headersSignalled = true;
            Q_EMIT headersReady();
        },
        Qt::QueuedConnection);
}

// The first reason stays: if the sink refuses and a timer fires before the queued abort runs,
// stop() still says SinkRefused. The abort is queued because this is called from within the
// reply's signals and from pump(), and abort() emits finished at once.
void HttpTransfer::stopWith(Stop why)
{
    // The sink may be running (its caller paused the download): it is dropped by stream() only.
    if (m_stop == Stop::None)
        m_stop = why;
    if (m_reply)
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void HttpTransfer::pump()
{
    // The conditions are checked again after each piece, since the sink may have paused the
    // download or caused a stop.
    while (m_sink && m_stop == Stop::None && m_reply && m_reply->bytesAvailable() > 0) {
        const QByteArray piece
            = m_request.readBufferBytes > 0 ? m_reply->read(m_request.readBufferBytes) : m_reply->readAll();
        if (piece.isEmpty())
            break;
        m_received += piece.size();
        // With maxBytes 1000 and pieces of 600 and 500, the count reaches 1100 and the second
        // piece is withheld: the sink has 600 bytes while receivedBytes() says 1100.
        if (m_request.maxBytes >= 0 && m_received > m_request.maxBytes) {
            stopWith(Stop::TooLarge);
            break;
        }
        if (!m_sink(piece))
            stopWith(Stop::SinkRefused);
    }
}

std::optional<int> HttpTransfer::status() const
{
    const QVariant code = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    return code.isValid() ? std::optional<int>(code.toInt()) : std::nullopt;
}

QVariant HttpTransfer::header(QNetworkRequest::KnownHeaders header) const
{
    return m_reply ? m_reply->header(header) : QVariant();
}

bool HttpTransfer::hasRawHeader(const QByteArray &name) const
{
    return m_reply && m_reply->hasRawHeader(name);
}

QByteArray HttpTransfer::rawHeader(const QByteArray &name) const
{
    return m_reply ? m_reply->rawHeader(name) : QByteArray();
}

qint64 HttpTransfer::announcedBytes() const
{
    // The flag separates a missing length, -1, from an announced empty body, 0.
    bool known = false;
    const qint64 length = header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known ? length : -1;
}

QNetworkReply::NetworkError HttpTransfer::error() const
{
    // With the reply gone this reports a failure, so a caller can't take the lost transfer for a
    // success.
    return m_reply ? m_reply->error() : QNetworkReply::OperationCanceledError;
}

QString HttpTransfer::errorString() const
{
    return m_reply ? m_reply->errorString() : QString();
}

QUrl HttpTransfer::url() const
{
    return m_reply ? m_reply->url() : m_request.url;
}

// ---- client ----

HttpClient::HttpClient(int idleCloseMs, QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_idleCloseMs(idleCloseMs)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_inFlight == 0)
            m_manager->clearConnectionCache();
    });
}

HttpClient::~HttpClient() = default;

std::unique_ptr<HttpTransfer> HttpClient::start(HttpRequest request)
{
    QNetworkRequest wire(request.url);
    for (const auto &[name, value] : std::as_const(request.headers))
        wire.setRawHeader(name, value);
    QNetworkRequest::RedirectPolicy policy = QNetworkRequest::NoLessSafeRedirectPolicy;
    if (request.redirects == RedirectRule::Answer)
        policy = QNetworkRequest::ManualRedirectPolicy;
    else if (request.redirects == RedirectRule::Verified)
        policy = QNetworkRequest::UserVerifiedRedirectPolicy;
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, policy);
    if (request.withoutSession) {
        wire.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        wire.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    }
    // Paid back by transferEnded(), once for each transfer. Stopping the idle timer keeps the
    // connections open for reuse: with 3000 ms, a request 2000 ms after the last one ended still
    // finds them.
    ++m_inFlight;
    m_idle.stop();
    // A GET with a body, like any other method, needs the custom call; a missing body is then sent
    // as an empty one.
    QNetworkReply *reply = request.body || request.method != "GET"
        ? m_manager->sendCustomRequest(wire, request.method, request.body.value_or(QByteArray()))
        : m_manager->get(wire);
    return std::unique_ptr<HttpTransfer>(new HttpTransfer(this, reply, std::move(request)));
}

void HttpClient::transferEnded()
{
    // Keep-alive connections are closed a few idle seconds after the last transfer.
    if (--m_inFlight == 0)
        m_idle.start(m_idleCloseMs);
}

HttpClient &HttpClient::shared()
{
    // The application object owns the client and deletes it; the QPointer then turns null, so a
    // later call makes a new client and doesn't return a dangling one.
    static QPointer<HttpClient> client;
    if (!client)
        client = new HttpClient(3000, QCoreApplication::instance());
    return *client;
}
