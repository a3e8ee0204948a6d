#pragma once

// A scripted HTTP site for tests and the demo site. It listens on 127.0.0.1 on a free port
// (never a fixed one), answers per route as the test scripts it, and records every request.
//
//     FakeSite site;                                   // listens at once
//     site.json("POST", "/wp-json/zelvana/v1/login", {{"success", true}});
//     site.route("GET", "/wp-json/site/v1/route/homePage",
//                FakeSite::Response::raw("not json", "text/plain", 200).delayed(300));
//     site.handle("GET", "/media/*", [](const FakeSite::Request &r) {
//         return FakeSite::Response::bytesWithRanges(r, data, "video/mp4"); });
//     ... client.get(site.origin() + "/wp-json/...") ...
//     QCOMPARE(site.count("POST", "/wp-json/zelvana/v1/login"), 1);
//     QCOMPARE(site.last().authorization, "Basic ...");
//
// Routes match the method and the exact path (no query); a path ending in "/*" matches every path
// below it. A later route for the same method and path replaces the earlier one. Unrouted requests
// get 404 {"code":"rest_no_route"} (or the fallback handler) and are recorded too.
//
// Late answers: Response::delayed(ms) answers after ms on the process's clock (a test's
// ManualClock holds them until it is moved on). The client may give up meanwhile; the answer is
// then dropped (the socket is watched), which is safe with this server. answered() tells when an
// answer has gone out. A site that
// never answers or closes mid-answer is a RawSite (below), a plain TCP server.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class QTcpSocket;
class QTcpServer;

class FakeSite : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    // One request as it arrived.
    struct Request {
        QByteArray method; // "GET", "POST", ...
        QString path; // decoded path, no query
        QString rawPath; // path as sent, percent-encoding kept
        QList<QPair<QString, QString>> query; // decoded query items in order
        QByteArray body; // raw body
        Json json; // body parsed as JSON, or null when it is not JSON
        QByteArray authorization; // Authorization header, empty when none
        QList<QPair<QByteArray, QByteArray>> headers;
        qint64 atMs = 0; // arrival, in ms since the site started

        // Decoded query value (first occurrence), or def when absent.
        QString queryValue(const QString &key, const QString &def = {}) const;
        bool hasQuery(const QString &key) const;
        // Header by case-insensitive name, empty when absent.
        QByteArray header(const QByteArray &name) const;
        // Form field of an application/x-www-form-urlencoded body.
        QString formValue(const QString &key, const QString &def = {}) const;
    };

    // One scripted answer.
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;

        static Response json(const Json &body, int status = 200);
        static Response raw(QByteArray body, QByteArray contentType = "text/plain", int status = 200);
        static Response empty(int status = 204);
        // A redirect to location (absolute or relative).
        static Response redirect(const QByteArray &location, int status = 302);
        // data served with byte ranges: "Range: bytes=a-b" / "a-" / "-n" give 206 with
        // Content-Range, an unsatisfiable range 416, no range 200; Accept-Ranges always.
        static Response bytesWithRanges(
            const Request &request, const QByteArray &data, const QByteArray &contentType);
        // A file read from disk, with ranges; 404 when it cannot be read.
        static Response fileWithRanges(
            const Request &request, const QString &filePath, const QByteArray &contentType);

        Response delayed(int ms) const
        {
            Response r = *this;
            r.delayMs = ms;
            return r;
        }
        Response withHeader(QByteArray name, QByteArray value) const
        {
            Response r = *this;
            r.headers.append({ std::move(name), std::move(value) });
            return r;
        }
    };

    using Handler = std::function<Response(const Request &)>;

    // Listens on 127.0.0.1. port 0 takes a free port; 8001 and 8002 are refused.
    explicit FakeSite(quint16 port = 0, QObject *parent = nullptr);
    ~FakeSite() override;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT", no trailing slash.
    QString origin() const;
    // origin() + "/wp-json".
    QString apiBase() const;

    // Scripting. method is upper case ("GET"); path is the full path, e.g. "/wp-json/zelvana/v1/login".
    void route(const QByteArray &method, const QString &path, Response response);
    void json(const QByteArray &method, const QString &path, const Json &body, int status = 200);
    void handle(const QByteArray &method, const QString &path, Handler handler);
    // Answers in turn, the last one repeating (e.g. a failure, then a success).
    void sequence(const QByteArray &method, const QString &path, QList<Response> responses);
    // Answers requests that match no route (default: 404 rest_no_route).
    void setFallback(Handler handler);
    void clearRoutes();

    // Recording.
    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QByteArray &method, const QString &path) const;
    Request last() const; // the most recent request; a default one when none arrived
    int count() const { return int(m_requests.size()); }
    int count(const QString &path) const; // any method
    int count(const QByteArray &method, const QString &path) const;
    void clearRequests();
    // Late answers dropped because the client had gone (cancelled or timed out) by then.
    int abandoned() const { return m_abandoned; }

Q_SIGNALS:
    // Emitted when a request arrives, before it is answered.
    void requestReceived(const FakeSite::Request &request);
    // Emitted once the answer to request has been written to its connection.
    void answered(const FakeSite::Request &request, int status);

private:
    class Server;
    friend class Server;
    struct Entry {
        QByteArray method;
        QString path;
        Handler handler;
    };
    Response answer(const Request &request);

    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
    QList<Entry> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    int m_abandoned = 0;
    QElapsedTimer m_clock;
};

// A plain TCP site for the failures an HTTP server will not produce.
class RawSite : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        Hang, // reads the request, never answers, keeps the connection open
        CloseAtOnce, // closes as soon as the request has arrived
        CloseMidAnswer, // status line, headers with a longer Content-Length, part of the body, close
        CloseMidHeaders, // part of the status line and headers, then close
        AnnounceHuge, // headers announcing a 1 GiB JSON body, a little of it, then silence
    };

    explicit RawSite(Mode mode, QObject *parent = nullptr);
    ~RawSite() override;

    quint16 port() const { return m_port; }
    QString origin() const;
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    // Connections accepted so far.
    int connections() const { return m_connections; }

private:
    Mode m_mode;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    int m_connections = 0;
};
