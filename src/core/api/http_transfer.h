#pragma once

// One HTTP request on the wire, for every caller that talks HTTP: the REST client, the download
// manager, the installer and subtitle downloads, the player's status probe. Only this folder builds
// network objects; everything else starts a transfer on an HttpClient:
//
//     HttpRequest request;
//     request.url = link;
//     request.connectTimeoutMs = 20000;
//     request.receiveTimeoutMs = 45000;
//     std::unique_ptr<HttpTransfer> transfer = client.start(std::move(request));
//     co_await transfer->headers();        // the final answer's head, or the end
//     if (transfer->stop() == HttpTransfer::Stop::None && transfer->status() == 200) {
//         transfer->stream(sink);          // the body piece by piece, held back until now
//         co_await transfer->finished();
//     }
//
// Dropping the transfer aborts it. Time-outs, the byte limit, a refused redirect, a refusing sink
// and the cancel token all abort the reply and say why in stop(), so a time-out stays apart from a
// cancellation (Qt's own transfer time-out ends like a user abort).

#include "core/api/cancel_token.h"
#include "core/platform/clock.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class HttpClient;

enum class RedirectRule {
    Answer, // never followed: the redirect is the answer
    NoLessSafe, // followed, never from https to http
    Verified, // followed where HttpRequest::allowRedirect says so, else the transfer stops
};

struct HttpRequest {
    HttpRequest() { }
    QUrl url;
    QByteArray method = "GET";
    std::optional<QByteArray> body;
    QList<QPair<QByteArray, QByteArray>> headers;
    void addHeader(QByteArray name, QByteArray value)
    {
        headers.append(qMakePair(std::move(name), std::move(value)));
    }
    RedirectRule redirects = RedirectRule::NoLessSafe;
    // Verified: asked with each resolved target.
    std::function<bool(const QUrl &)> allowRedirect;
    // No cookies sent or kept and no saved credentials: links to servers that are not the API.
    bool withoutSession = false;
    // 0 turns a limit off. The connect time-out runs until the request is out; from then the
    // receive time-out counts the silence between pieces of the answer. Qt reports no send for
    // some requests (a body-less POST): receiveFromStart runs the receive time-out from the start
    // too. The total time-out bounds the whole transfer and ends as a receive time-out.
    int connectTimeoutMs = 0;
    int receiveTimeoutMs = 0;
    bool receiveFromStart = false;
    int totalTimeoutMs = 0;
    // The time-outs wait on the process's clock (Platform::clock()), which tests move by hand;
    // else on Qt's timers.
    bool processClock = false;
    // A larger answer stops as soon as its size shows, announced or while it arrives; -1: none.
    qint64 maxBytes = -1;
    // Bounds the reply's buffer while the body is held back and the pieces handed to the sink;
    // 0: unbounded, each piece is what has arrived.
    qint64 readBufferBytes = 0;
    std::optional<CancelToken> cancelToken;
};

class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    enum class Stop {
        None,
        ConnectTimeout,
        ReceiveTimeout,
        Cancelled,
        RedirectRefused,
        TooLarge,
        SinkRefused
    };
    // Takes one piece of the body; false stops the transfer.
    using Sink = std::function<bool(const QByteArray &)>;

    ~HttpTransfer() override;

    // Resumes once the head of the final answer is known (a redirect being followed is not one),
    // or once the transfer has ended.
    QCoro::Task<> headers();
    // Resumes once the transfer has ended.
    QCoro::Task<> finished();
    // Hands the body to sink, what arrived so far first; a null sink holds the body back again.
    void stream(Sink sink);

    bool hasHeaders() const { return m_headersKnown; }
    bool isFinished() const { return m_finished; }
    Stop stop() const { return m_stop; }
    const HttpRequest &request() const { return m_request; }
    std::optional<int> status() const;
    QVariant header(QNetworkRequest::KnownHeaders header) const;
    bool hasRawHeader(const QByteArray &name) const;
    QByteArray rawHeader(const QByteArray &name) const;
    // The body's size by Content-Length, -1 without one.
    qint64 announcedBytes() const;
    qint64 receivedBytes() const { return m_received; }
    QNetworkReply::NetworkError error() const;
    QString errorString() const;
    QUrl url() const;

Q_SIGNALS:
    void headersReady();
    void ended();
    // The bytes arrived so far, held back or not.
    void progressed(qint64 received);

private:
    friend class HttpClient;
    HttpTransfer(HttpClient *client, QNetworkReply *reply, HttpRequest request);
    void activity();
    void signalHeaders();
    void stopWith(Stop why);
    void pump();
    void release();

    QPointer<HttpClient> m_client;
    QPointer<QNetworkReply> m_reply;
    HttpRequest m_request;
    Clock &clock() const;

    ClockTimer m_connectTimer;
    ClockTimer m_receiveTimer;
    ClockTimer m_totalTimer;
    qint64 m_lastActivityMs = 0;
    Sink m_sink;
    Stop m_stop = Stop::None;
    qint64 m_received = 0;
    bool m_headersKnown = false;
    bool m_headersQueued = false;
    bool m_headersSignalled = false;
    bool m_finished = false;
    bool m_endSeen = false;
    bool m_released = false;
};

// The owner of one network access manager: starts transfers on it and closes its keep-alive
// connections a while after the last one ended.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    explicit HttpClient(int idleCloseMs = 3000, QObject *parent = nullptr);
    ~HttpClient() override;

    std::unique_ptr<HttpTransfer> start(HttpRequest request);
    // Transfers on the wire now.
    int inFlight() const { return m_inFlight; }

    // The client for links to other servers that has no part in anything of the API (the
    // player's probes and subtitle files); made on first use, for the rest of the run.
    static HttpClient &shared();

    // The wire itself, for tests that watch what it finishes.
    QNetworkAccessManager *manager() const { return m_manager; }

private:
    friend class HttpTransfer;
    void transferEnded();

    QNetworkAccessManager *m_manager;
    QTimer m_idle;
    int m_idleCloseMs;
    int m_inFlight = 0;
};
