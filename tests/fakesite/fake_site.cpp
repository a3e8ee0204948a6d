/*
 * Runs a scripted HTTP server on the loopback address, driven by the Qt event loop. Server turns
 * an incoming request into a Request, records it, announces it, and asks FakeSite::answer() to
 * pick a Response from the route table, which is written at once or after its delay. RawSite
 * shares none of this: it works on bare sockets and sends fixed bytes, so it can break the
 * protocol in ways the HTTP server cannot.
 */
#include "fake_site.h"

#include "core/platform/clock.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace
{

// The names are upper case because answer() compares them directly with the stored route methods,
// which handle() upper-cases.
QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

bool pathMatches(const QString &pattern, const QString &path)
{
    if (pattern.endsWith(QLatin1String("/*")))
        return path.startsWith(pattern.left(pattern.size() - 1));
    return pattern == path;
}

void writeResponse(QHttpServerResponder &responder, const FakeSite::Response &r)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(r.status));
    // An empty type means no Content-Type header at all, which Response::empty() relies on.
    if (!r.contentType.isEmpty())
        responder.writeHeader("Content-Type", r.contentType);
    for (const auto &h : r.headers)
        responder.writeHeader(h.first, h.second);
    // This low-level writer adds no length by itself. Without it, a client on a kept-open
    // connection could not tell where the body ends.
    responder.writeHeader("Content-Length", QByteArray::number(r.body.size()));
    responder.writeBody(r.body);
}

} // namespace

// ---- Request ----

QString FakeSite::Request::queryValue(const QString &key, const QString &def) const
{
    for (const auto &item : query)
        if (item.first == key)
            return item.second;
    return def;
}

bool FakeSite::Request::hasQuery(const QString &key) const
{
    for (const auto &item : query)
        if (item.first == key)
            return true;
    return false;
}

QByteArray FakeSite::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QString FakeSite::Request::formValue(const QString &key, const QString &def) const
{
    QByteArray plusFixed = body;
    // Forms encode a space as '+', which QUrlQuery leaves alone. "a+b" becomes "a%20b" and then
    // reads as "a b", while a real plus arrives as "%2B" and survives.
    plusFixed.replace('+', "%20");
    const QUrlQuery form(QString::fromUtf8(plusFixed));
    if (!form.hasQueryItem(key))
        return def;
    return form.queryItemValue(key, QUrl::FullyDecoded);
}

// ---- Response ----

FakeSite::Response FakeSite::Response::json(const Json &body, int status)
{
    Response r;
    r.status = status;
    r.body = QByteArray::fromStdString(body.dump());
    r.contentType = "application/json; charset=UTF-8";
    return r;
}

FakeSite::Response FakeSite::Response::raw(QByteArray body, QByteArray contentType, int status)
{
    Response r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

FakeSite::Response FakeSite::Response::empty(int status)
{
    Response r;
    r.status = status;
    // Clears the default JSON type, since there is no body to describe.
    r.contentType.clear();
    return r;
}

FakeSite::Response FakeSite::Response::redirect(const QByteArray &location, int status)
{
    Response r = empty(status);
    r.headers.append(qMakePair(QByteArray("Location"), location));
    return r;
}

// Works out an inclusive span, first to lastByte, from the Range header. With 1000 bytes,
// "bytes=0-99" gives the first 100, "bytes=900-" gives 900 to 999 and "bytes=-200" gives 800 to
// 999.
FakeSite::Response FakeSite::Response::bytesWithRanges(
    const Request &request, const QByteArray &data, const QByteArray &contentType)
{
    const qint64 size = data.size();
    const QByteArray range = request.header("Range").trimmed();
    Response r = raw(data, contentType, 200);
    r.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    if (range.isEmpty())
        return r;

    // Accepts a single range only. For "bytes=0-1,5-6" or a bare "bytes=-", first stays -1 and the
    // answer is 416.
    static const QRegularExpression re(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto m = re.match(QString::fromLatin1(range));
    qint64 first = -1;
    qint64 lastByte = size - 1;
    if (m.hasMatch() && !(m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
        if (m.captured(1).isEmpty()) { // suffix: the last n bytes
            const qint64 n = m.captured(2).toLongLong();
            // A suffix longer than the data gives all of it. A suffix of 0 sets first to size,
            // which the check below refuses.
            first = n > 0 ? qMax<qint64>(0, size - n) : size;
        } else {
            first = m.captured(1).toLongLong();
            if (!m.captured(2).isEmpty())
                lastByte = qMin(lastByte, m.captured(2).toLongLong());
        }
    }
    if (first < 0 || first >= size || lastByte < first) {
        Response bad = empty(416);
        bad.headers.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return bad;
    }
    r.status = 206;
    // Both ends are included, hence the + 1: 900 to 999 is 100 bytes.
    r.body = data.mid(first, lastByte - first + 1);
    r.headers.append(qMakePair(QByteArray("Content-Range"),
        "bytes " + QByteArray::number(first) + '-' + QByteArray::number(lastByte) + '/'
            + QByteArray::number(size)));
    return r;
}

// Reads the whole file again for each request, even for a small range, so a changed file shows up
// at the next request.
FakeSite::Response FakeSite::Response::fileWithRanges(
    const Request &request, const QString &filePath, const QByteArray &contentType)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return json({ { "code", "not_found" } }, 404);
    return bytesWithRanges(request, f.readAll(), contentType);
}

// ---- Server ----

class FakeSite::Server : public QAbstractHttpServer
{
public:
    explicit Server(FakeSite *site)
        : m_site(site)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Request rec;
        rec.method = methodName(request.method());
        rec.path = request.url().path(QUrl::FullyDecoded);
        rec.rawPath = request.url().path(QUrl::FullyEncoded);
        rec.query = request.query().queryItems(QUrl::FullyDecoded);
        rec.body = request.body();
        // The last argument turns exceptions off, so a body that is not JSON comes back as
        // discarded and is stored as null. A body holding the JSON value null therefore looks the
        // same.
        rec.json = Json::parse(rec.body.toStdString(), nullptr, false);
        if (rec.json.is_discarded())
            rec.json = nullptr;
        rec.headers = request.headers();
        rec.authorization = rec.header("Authorization");
        // This is real elapsed time, while delays below run on Platform::clock(); moving a manual
        // clock does not change it.
        rec.atMs = m_site->m_clock.elapsed();

        // Recorded before a handler runs, so a handler that calls last() finds its own request
        // there.
        m_site->m_requests.append(rec);
        Q_EMIT m_site->requestReceived(rec);
        // The response is fixed on arrival, even when it goes out late. Changing the routes
        // meanwhile does not affect it.
        const Response response = m_site->answer(rec);

        if (response.delayMs <= 0) {
            QHttpServerResponder responder = makeResponder(request, socket);
            writeResponse(responder, response);
            Q_EMIT m_site->answered(rec, response.status);
            return true;
        }
        // The responder is made now, while the request lives; it is written later only if the
        // socket is still there (a client that gave up has its socket deleted by the server).
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QPointer<QTcpSocket> guard(socket);
        QPointer<FakeSite> site(m_site);
        Platform::clock().callAfter(response.delayMs, m_site, [responder, guard, response, site, rec] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState) {
                writeResponse(*responder, response);
                if (site)
                    Q_EMIT site->answered(rec, response.status);
            } else if (site) {
                // Only delayed answers can be counted here; the immediate branch above does not
                // check the socket.
                ++site->m_abandoned;
            }
        });
        // True tells the base class that the request is taken care of, also when the answer is
        // still to come. False would make it call missingHandler().
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        writeResponse(responder, Response::json({ { "code", "rest_no_route" } }, 404));
    }

private:
    FakeSite *m_site;
};

// ---- FakeSite ----

FakeSite::FakeSite(quint16 port, QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<Server>(this))
{
    // Started before listening, so arrival times are valid from the first request.
    m_clock.start();
    if (port == 8001 || port == 8002) {
        qWarning("FakeSite: ports 8001 and 8002 are reserved");
        // m_port stays 0, which is what isListening() tests; the constructor does not throw.
        return;
    }
    // Returns the port actually taken, which matters when 0 asked for a free one, or 0 on failure.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        qWarning("FakeSite: could not listen on 127.0.0.1:%u", unsigned(port));
}

// Defined here because the unique_ptr needs the complete Server type to delete it, and the header
// only declares it.
FakeSite::~FakeSite() = default;

QString FakeSite::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString FakeSite::apiBase() const
{
    return origin() + QStringLiteral("/wp-json");
}

void FakeSite::route(const QByteArray &method, const QString &path, Response response)
{
    handle(method, path, [response](const Request &) { return response; });
}

void FakeSite::json(const QByteArray &method, const QString &path, const Json &body, int status)
{
    route(method, path, Response::json(body, status));
}

// Replaces the handler in place, so the table holds at most one entry per method and path.
// answer() depends on this when it takes the first exact match.
void FakeSite::handle(const QByteArray &method, const QString &path, Handler handler)
{
    const QByteArray m = method.toUpper();
    for (Entry &e : m_routes) {
        if (e.method == m && e.path == path) {
            e.handler = std::move(handler);
            return;
        }
    }
    m_routes.append({ m, path, std::move(handler) });
}

void FakeSite::sequence(const QByteArray &method, const QString &path, QList<Response> responses)
{
    // The position is shared because copies of a std::function copy what it captured; each copy
    // would otherwise count by itself. With responses A and B, three requests get A, B, B. The
    // index is clamped to the last entry while next keeps growing.
    auto state = std::make_shared<std::pair<QList<Response>, int>>(std::move(responses), 0);
    handle(method, path, [state](const Request &) {
        auto &[list, next] = *state;
        if (list.isEmpty())
            return Response::empty(204);
        const Response r = list.at(qMin(next, int(list.size()) - 1));
        ++next;
        return r;
    });
}

void FakeSite::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

void FakeSite::clearRoutes()
{
    // The fallback goes too, but recorded requests stay.
    m_routes.clear();
    m_fallback = nullptr;
}

FakeSite::Response FakeSite::answer(const Request &request)
{
    // Exact paths win over "/*" prefixes; among prefixes the longest wins.
    const Entry *best = nullptr;
    for (const Entry &e : m_routes) {
        if (e.method != request.method || !pathMatches(e.path, request.path))
            continue;
        if (e.path == request.path)
            return e.handler(request);
        if (!best || e.path.size() > best->path.size())
            best = &e;
    }
    if (best)
        return best->handler(request);
    if (m_fallback)
        return m_fallback(request);
    return Response::json({ { "code", "rest_no_route" }, { "message", "No route was found." } }, 404);
}

QList<FakeSite::Request> FakeSite::requests(const QByteArray &method, const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.method == method && r.path == path)
            out.append(r);
    return out;
}

FakeSite::Request FakeSite::last() const
{
    return m_requests.isEmpty() ? Request {} : m_requests.last();
}

int FakeSite::count(const QString &path) const
{
    int n = 0;
    for (const Request &r : m_requests)
        n += r.path == path;
    return n;
}

int FakeSite::count(const QByteArray &method, const QString &path) const
{
    return int(requests(method, path).size());
}

// Routes and the abandoned() count are kept.
void FakeSite::clearRequests()
{
    m_requests.clear();
}

// ---- RawSite ----

RawSite::RawSite(Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_server(new QTcpServer(this))
{
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qWarning("RawSite: could not listen");
        return;
    }
    m_port = m_server->serverPort();
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // Several connections may be waiting by the time the signal is handled, so the loop takes
        // them all.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            ++m_connections;
            // The server is the socket's parent, so without this closed sockets would pile up
            // until the server goes.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // One buffer per connection, kept alive by the lambda that captures it.
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                // A request can arrive in pieces, so nothing is sent until the blank line that
                // ends the headers is in. A body is not waited for.
                if (!received->contains("\r\n\r\n"))
                    return;
                // The mode is read at this point, so setMode() also affects connections already
                // open.
                switch (m_mode) {
                case Mode::Hang:
                    break;
                case Mode::CloseAtOnce:
                    socket->disconnectFromHost();
                    break;
                case Mode::CloseMidAnswer:
                    // Announces 1000 bytes but sends 27, so the client can tell that the body was
                    // cut.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 1000\r\n\r\n{\"success\":true,\"data\":{\"ti");
                    socket->flush();
                    // Qt sends what is still buffered before it closes, so the client gets the
                    // partial answer first and then the end of the connection.
                    socket->disconnectFromHost();
                    break;
                case Mode::CloseMidHeaders:
                    socket->write("HTTP/1.1 200 OK\r\nContent-Ty");
                    socket->flush();
                    socket->disconnectFromHost();
                    break;
                case Mode::AnnounceHuge:
                    // Five body bytes follow the 1 GiB announcement and the connection stays open,
                    // so the client has to end the exchange itself.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 1073741824\r\n\r\n[\"x\",");
                    break;
                }
            });
        }
    });
}

// The server is a child object, so QObject deletes it.
RawSite::~RawSite() = default;

QString RawSite::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}
