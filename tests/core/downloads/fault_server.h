#pragma once

// A download server that misbehaves on request: drops or stalls after some bytes, ignores or
// refuses ranges, answers with a wrong range, hides the total, sends more than it announced,
// ends a body by closing, offers gzip, answers with any status, redirects. Plain QTcpServer,
// HTTP/1.1, one file per path.

#include "core/platform/clock.h"

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

class FaultServer : public QObject
{
public:
    enum class Mode {
        Normal,
        IgnoreRange,
        Refuse416,
        WrongStart,
        UnknownTotal,
        ExtraBytes,
        CloseEnded, // no Content-Length, the size in a Content-Range, the body ended by a close
        Gzip,
        Status,
        Redirect
    };
    struct Route {
        Mode mode = Mode::Normal;
        QByteArray body;
        int status = 200; // Status mode
        QByteArray location; // Redirect mode
        qint64 cutAfter = -1; // body bytes sent before the cut
        int cutTimes = 0; // how many answers are cut
        bool stall = false; // a cut stalls (keeps the connection) instead of closing it
        qint64 trickle = 0; // after the cut, this many bytes every 100 ms (with stall)

        static Route of(QByteArray body, Mode mode = Mode::Normal, qint64 cutAfter = -1, int cutTimes = 0,
            bool stall = false)
        {
            Route r;
            r.mode = mode;
            r.body = std::move(body);
            r.cutAfter = cutAfter;
            r.cutTimes = cutTimes;
            r.stall = stall;
            return r;
        }
    };
    struct Request {
        QString path;
        QByteArray range;
        QByteArray acceptEncoding;
        QByteArray authorization;
        qint64 atMs = 0; // on the process's clock
    };

    QList<Request> requests;
    // How many bytes of the file the client holds. When set, a cut that closes the connection
    // waits until the client has taken the bytes before it, so the drop lands inside an answer
    // the client is reading: a connection closed before the client read a byte of its answer
    // makes Qt send the same request again on its own, a request the client never made.
    std::function<qint64()> clientHolds;
    // How many requests the client has seen written. When set, an answer that ends in a close
    // waits until the client has seen its request go out. Right after writing a request Qt looks
    // once for an answer already there, and reads one it finds there without marking the
    // connection as being read: a close then makes it send the request again by itself, even
    // with the answer's bytes delivered. Once the write is reported, that look is over.
    std::function<int()> clientSent;

    FaultServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                serve(s);
        });
    }
    ~FaultServer() override
    {
        for (QTcpSocket *s : m_server.findChildren<QTcpSocket *>()) {
            s->disconnect();
            delete s;
        }
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    void route(const QString &path, Route r) { m_routes.insert(path, std::move(r)); }
    Route &routeAt(const QString &path) { return m_routes[path]; }
    QList<QByteArray> rangesOf(const QString &path) const
    {
        QList<QByteArray> out;
        for (const Request &r : requests) {
            if (r.path == path)
                out << r.range;
        }
        return out;
    }
    // The latest answer stalled (no trickle) and the client holds every byte of it that was
    // sent: nothing is on its way, only a time-out can move things on.
    bool stalledAndHeld() const
    {
        return m_stalledRequest >= 0 && m_stalledRequest == requests.size() - 1 && clientHolds
            && clientHolds() >= m_stalledHeld;
    }

private:
    void serve(QTcpSocket *s)
    {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray &pending = m_pending[s];
            pending += s->readAll();
            while (pending.contains("\r\n\r\n")) {
                const qsizetype end = pending.indexOf("\r\n\r\n");
                const QByteArray head = pending.left(end);
                pending.remove(0, end + 4);
                answer(s, head);
            }
        });
        connect(s, &QObject::destroyed, this, [this, s] { m_pending.remove(s); });
    }

    static QByteArray headerOf(const QByteArray &head, const QByteArray &name)
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

    void answer(QTcpSocket *s, const QByteArray &head)
    {
        Request req;
        req.path = QString::fromLatin1(head.split(' ').value(1));
        req.range = headerOf(head, "Range");
        req.acceptEncoding = headerOf(head, "Accept-Encoding");
        req.authorization = headerOf(head, "Authorization");
        req.atMs = Platform::clock().nowMs();
        requests << req;

        Route &r = m_routes[req.path];
        const qint64 size = r.body.size();
        qint64 from = 0;
        if (req.range.startsWith("bytes="))
            from = req.range.mid(6, req.range.indexOf('-') - 6).toLongLong();

        QByteArray status = "200 OK";
        QList<QByteArray> headers;
        QByteArray body = r.body;
        bool closeDelimited = false;
        switch (r.mode) {
        case Mode::Status:
            s->write("HTTP/1.1 " + QByteArray::number(r.status) + " Nope\r\nContent-Length: 4\r\n\r\nnope");
            return;
        case Mode::Redirect:
            s->write("HTTP/1.1 302 Found\r\nLocation: " + r.location + "\r\nContent-Length: 0\r\n\r\n");
            return;
        case Mode::Refuse416:
            if (from > 0) {
                s->write("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */"
                    + QByteArray::number(size + 7) + "\r\nContent-Length: 0\r\n\r\n");
                return;
            }
            break;
        case Mode::WrongStart:
            if (from > 0) {
                status = "206 Partial Content";
                headers << "Content-Range: bytes 0-" + QByteArray::number(size - 1) + "/"
                        + QByteArray::number(size);
                from = 0;
            }
            break;
        case Mode::UnknownTotal:
            closeDelimited = true;
            from = 0;
            break;
        case Mode::ExtraBytes:
            closeDelimited = true;
            headers << "Content-Range: bytes 0-" + QByteArray::number(size - 11) + "/"
                    + QByteArray::number(size - 10);
            from = 0;
            break;
        case Mode::CloseEnded:
            closeDelimited = true;
            if (from == 0)
                headers << "Content-Range: bytes 0-" + QByteArray::number(size - 1) + "/"
                        + QByteArray::number(size);
            break;
        case Mode::Gzip:
            if (req.acceptEncoding.contains("gzip")) {
                headers << "Content-Encoding: gzip";
                body = "not the file: compressed bytes";
                from = 0;
            }
            break;
        case Mode::IgnoreRange:
            from = 0;
            break;
        case Mode::Normal:
            break;
        }
        if (r.mode == Mode::Normal || r.mode == Mode::Gzip || r.mode == Mode::Refuse416
            || r.mode == Mode::CloseEnded) {
            if (from >= size && from > 0) {
                s->write("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */"
                    + QByteArray::number(size) + "\r\nContent-Length: 0\r\n\r\n");
                return;
            }
            if (from > 0) {
                status = "206 Partial Content";
                headers << "Content-Range: bytes " + QByteArray::number(from) + "-"
                        + QByteArray::number(size - 1) + "/" + QByteArray::number(size);
            }
        }
        body = body.mid(from);
        if (closeDelimited)
            headers << "Connection: close";
        else
            headers << "Content-Length: " + QByteArray::number(body.size());
        headers << "Content-Type: video/x-matroska"
                << "Accept-Ranges: bytes";
        QByteArray out = "HTTP/1.1 " + status + "\r\n" + headers.join("\r\n") + "\r\n\r\n";
        if (r.cutTimes > 0 && r.cutAfter >= 0 && r.stall) {
            --r.cutTimes;
            s->write(out + body.left(r.cutAfter));
            if (r.trickle > 0)
                trickleOut(s, body.mid(r.cutAfter), r.trickle);
            else {
                m_stalledRequest = requests.size() - 1;
                m_stalledHeld = from + r.cutAfter;
            }
            return;
        }
        if (r.cutTimes > 0 && r.cutAfter >= 0) {
            --r.cutTimes;
            writeThenDrop(s, out + body.left(r.cutAfter), from + r.cutAfter);
            return;
        }
        if (closeDelimited) // the close ends the body: it too must land in an answer being read
            writeThenDrop(s, out + body, from + 1);
        else
            s->write(out + body);
    }

    // Writes an answer that the server then closes, once the client has seen the request go out,
    // and closes it once the client holds `held` bytes of the file.
    void writeThenDrop(QTcpSocket *s, QByteArray answer, qint64 held)
    {
        const int request = int(requests.size());
        once(
            s, [this, request] { return !clientSent || clientSent() >= request; },
            [this, s, answer, held] {
                s->write(answer);
                once(
                    s, [this, held] { return !clientHolds || clientHolds() >= held; },
                    [s] { s->disconnectFromHost(); });
            });
    }

    // Runs then() once ready() holds, looking every 2 ms while the socket is open.
    static void once(QTcpSocket *s, std::function<bool()> ready, std::function<void()> then)
    {
        if (ready()) {
            then();
            return;
        }
        auto *poll = new QTimer(s);
        QObject::connect(poll, &QTimer::timeout, s, [poll, ready, then] {
            if (!ready())
                return;
            poll->stop();
            then();
        });
        poll->start(2);
    }

    static void trickleOut(QTcpSocket *s, QByteArray rest, qint64 step)
    {
        auto *timer = new QTimer(s);
        auto left = std::make_shared<QByteArray>(std::move(rest));
        QObject::connect(timer, &QTimer::timeout, s, [s, left, step, timer] {
            s->write(left->left(step));
            left->remove(0, step);
            if (left->isEmpty())
                timer->stop();
        });
        timer->start(100);
    }

    QTcpServer m_server;
    qsizetype m_stalledRequest = -1;
    qint64 m_stalledHeld = 0;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
