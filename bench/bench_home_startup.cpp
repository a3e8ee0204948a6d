// Start-up of the home page against the demo site, under a private Xvfb display: the time from
// starting the application to its "home rendered: " line and its peak memory at that moment,
// beside a bare Qt Quick window that shows the same number of network images from the same site.
//
// The application reads the site origin it was built with, so run this from a build configured
// with -DQUORVANTA_SITE_ORIGIN=http://127.0.0.1:<port> (tools/run-demo.sh uses port 8471):
//     bench_home_startup [--runs N] [--app PATH] [--demo PATH] [--baseline PATH] [--latency MS]
// --baseline: an earlier build of the application (same origin), measured in turn with the others.
// --latency: the site answers through a link that delays everything it sends by MS, as a
// distant site would (both programs go through it).
// The bare window is this program started again with --bare.
//
// Beside the totals it prints where the application's time goes: the application writes the
// moments of its start-up on the monotonic clock when QUORVANTA_STARTUP_LOG is "1", and this
// program reads the same clock just before it starts each process.
#include "app_session.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_config.h"
#include "core/utils/json.h"
#include "core/widgets/frame_watch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace
{

double monotonicMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Run {
    double ms = -1;
    qint64 kib = -1;
    // Moments the program reported, in ms after its start.
    std::map<QString, double> moments;
};

// "<prefix>main 123.4, application 130.2, …" on the monotonic clock, as ms after startedAt.
std::map<QString, double> readMoments(const QByteArray &output, const QByteArray &prefix, double startedAt)
{
    std::map<QString, double> out;
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype at = line.indexOf(prefix);
        if (at < 0)
            continue;
        for (const QString &part :
            QString::fromUtf8(line.mid(at + prefix.size())).split(QStringLiteral(", "))) {
            const qsizetype blank = part.lastIndexOf(u' ');
            bool ok = false;
            const double value = part.mid(blank + 1).toDouble(&ok);
            if (blank > 0 && ok)
                out[part.left(blank)] = value - startedAt;
        }
    }
    return out;
}

// Starts a program and waits for a line on its output that begins with marker; then, for a
// moment more, for the line of its moments.
Run timeToLine(const QString &program, const QStringList &args, const QProcessEnvironment &env,
    const QByteArray &marker, const QByteArray &momentsPrefix, int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    Run run;
    QByteArray pending;
    QEventLoop loop;
    double startedAt = 0;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop, [&] {
        pending += p.readAllStandardOutput();
        if (run.ms < 0 && pending.contains(marker)) {
            run.ms = clock.nsecsElapsed() / 1e6;
            run.kib = bench::peakKib(p.processId());
        }
        if (run.ms >= 0 && momentsPrefix.isEmpty()) {
            loop.quit();
        } else if (run.ms >= 0) {
            const qsizetype at = pending.indexOf(momentsPrefix);
            if (at >= 0 && pending.indexOf('\n', at) > 0)
                loop.quit();
        } else if (pending.contains("[startup] home failed")
            || pending.contains("[startup] home unavailable")) {
            loop.quit(); // the home page will not render in this run
        }
    });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QTimer moreMoments; // the moments follow the marker at once; don't wait long for them
    moreMoments.setSingleShot(true);
    QObject::connect(&moreMoments, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &moreMoments, [&] {
        if (run.ms >= 0 && !moreMoments.isActive())
            moreMoments.start(2000);
    });
    startedAt = monotonicMs();
    clock.start();
    p.start(program, args);
    loop.exec();
    if (!momentsPrefix.isEmpty())
        run.moments = readMoments(pending, momentsPrefix, startedAt);
    p.kill();
    p.waitForFinished(3000);
    if (run.ms < 0)
        std::fprintf(stderr, "%s: no \"%s\" line; output:\n%s\n", qPrintable(program), marker.constData(),
            (pending + p.readAll()).right(2000).constData());
    return run;
}

// A link with latency between the programs and the demo site: what the site sends reaches the
// program delayMs later, in order; what the program sends goes through at once.
class SlowLink : public QObject
{
public:
    SlowLink(quint16 sitePort, int delayMs)
        : m_sitePort(sitePort)
        , m_delayMs(delayMs)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &SlowLink::accept);
    }
    bool listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

private:
    void accept()
    {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            auto *site = new QTcpSocket(client);
            site->connectToHost(QHostAddress::LocalHost, m_sitePort); // writes wait in its buffer
            connect(client, &QTcpSocket::readyRead, site, [client, site] { site->write(client->readAll()); });
            connect(site, &QTcpSocket::readyRead, client, [this, client, site] {
                later(client, [bytes = site->readAll()](QTcpSocket *c) { c->write(bytes); });
            });
            connect(site, &QTcpSocket::disconnected, client,
                [this, client] { later(client, [](QTcpSocket *c) { c->disconnectFromHost(); }); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        }
    }
    template <typename F> void later(QTcpSocket *client, F step)
    {
        // Precise timers of one interval fire in the order they were started.
        QTimer::singleShot(m_delayMs, Qt::PreciseTimer, client, [c = QPointer<QTcpSocket>(client), step] {
            if (c)
                step(c.data());
        });
    }

    QTcpServer m_server;
    quint16 m_sitePort;
    int m_delayMs;
};

// The image addresses the home page shows: every featured poster and backdrop, every card.
QStringList homeImages(const QString &origin)
{
    QNetworkAccessManager nam;
    QNetworkReply *reply
        = nam.get(QNetworkRequest(QUrl(origin + QStringLiteral("/wp-json/site/v1/route/homePage"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const auto answer = json::parse(reply->readAll());
    reply->deleteLater();
    QStringList urls;
    if (!answer)
        return urls;
    const HomePageData page = ZelvanaMappers::homePageFromJson(*answer);
    for (const MediaItem &m : page.hero) {
        urls << m.posterUrl;
        if (m.backdropUrl && !m.backdropUrl->isEmpty())
            urls << *m.backdropUrl;
    }
    for (const ContentSection &s : page.sections)
        for (const MediaItem &m : s.items)
            urls << (s.layout == SectionLayout::landscape && m.backdropUrl && !m.backdropUrl->isEmpty()
                    ? *m.backdropUrl
                    : m.posterUrl);
    urls.removeAll(QString());
    return urls;
}

// The reference: a window of the same size with one Image per address. It writes its line (on
// standard error) after the first frame whose scene was taken over once every image had settled,
// the rule the application's home page follows for its line.
int bareWindow(int argc, char **argv, const QStringList &urls)
{
    const double mainAt = monotonicMs();
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    FrameWatch watch; // the frame whose scene was taken over once every image had settled
    engine.rootContext()->setContextProperty(QStringLiteral("watch"), &watch);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Window {
    id: w
    width: 1280; height: 720; visible: true; color: "black"
    property var urls: []
    property int settled: 0
    readonly property bool allSettled: settled >= urls.length
    onAllSettledChanged: if (allSettled) watch.arm(0)
    Flow {
        anchors.fill: parent
        Repeater {
            model: w.urls
            Image {
                required property string modelData
                width: 120; height: 180
                source: modelData
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                onStatusChanged: if (status === Image.Ready || status === Image.Error) w.settled++
            }
        }
    }
}
)",
        QUrl(QStringLiteral("file:///bare.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({ { QStringLiteral("urls"), urls } }));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    // Its moments, on the clock and in the form of the application's.
    const double createdAt = monotonicMs();
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    std::atomic<double> firstFrameAt { 0 };
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            double unset = 0;
            firstFrameAt.compare_exchange_strong(unset, monotonicMs());
        },
        Qt::DirectConnection);
    watch.setWindow(window);
    QObject::connect(&watch, &FrameWatch::shown, &app, [&] {
        std::fprintf(stderr, "[bare] images shown\n");
        std::fprintf(stderr,
            "[bare] moments (monotonic ms): main %.3f, root view %.3f, first frame %.3f, images shown %.3f\n",
            mainAt, createdAt, firstFrameAt.load(), monotonicMs());
    });
    return app.exec();
}

double median(QList<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--bare") == 0) {
            QStringList urls;
            for (int j = i + 1; j < argc; ++j)
                urls << QString::fromLocal8Bit(argv[j]);
            return bareWindow(argc, argv, urls);
        }
    }

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QString here = QCoreApplication::applicationDirPath();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each program."),
        QStringLiteral("N"), QStringLiteral("3"));
    QCommandLineOption appOption(QStringLiteral("app"), QStringLiteral("The application."),
        QStringLiteral("PATH"), here + QStringLiteral("/../src/quorvanta"));
    QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("The demo site."),
        QStringLiteral("PATH"), here + QStringLiteral("/../tests/fakesite/quorvanta_demosite"));
    QCommandLineOption baselineOption(QStringLiteral("baseline"),
        QStringLiteral("An earlier build of the application, measured in the same runs."),
        QStringLiteral("PATH"));
    QCommandLineOption latencyOption(QStringLiteral("latency"),
        QStringLiteral("Delay everything the site sends by MS."), QStringLiteral("MS"), QStringLiteral("0"));
    parser.addOptions({ runsOption, appOption, demoOption, baselineOption, latencyOption });
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    const int originPort = bench::demoOriginPort();
    if (originPort < 0)
        return 2;

    // A private display and the demo site.
    bench::PrivateDisplay display;
    if (!display.start())
        return 2;
    // With a latency the site listens on the next port and the slow link on the origin's.
    const int latencyMs = std::max(0, parser.value(latencyOption).toInt());
    const quint16 sitePort = quint16(originPort + (latencyMs > 0 ? 1 : 0));
    SlowLink link(sitePort, latencyMs);
    if (latencyMs > 0 && !link.listen(quint16(originPort))) {
        std::fprintf(stderr, "port %d is taken\n", originPort);
        return 2;
    }
    bench::DemoSite demo;
    if (!demo.start(parser.value(demoOption), sitePort))
        return 2;

    QStringList images = homeImages(AppConfig::baseUrl());
    // The site names its own port in its image addresses; the bare window goes through the link.
    for (QString &image : images) {
        QUrl url(image);
        if (url.port() == sitePort)
            url.setPort(originPort);
        image = url.toString();
    }
    QProcessEnvironment env = bench::appEnvironment(display.name, QStringLiteral("bench_home_startup"));
    env.insert(QStringLiteral("QUORVANTA_STARTUP_LOG"), QStringLiteral("1"));

    const QString baseline = parser.value(baselineOption);
    QList<double> appMs, bareMs, appMib, bareMib, baselineMs, baselineMib;
    std::map<QString, QList<double>> appMoments, bareMoments;
    for (int i = 0; i < runs; ++i) {
        const Run a = timeToLine(parser.value(appOption), {}, env,
            "[startup] home rendered: ", "[startup] start-up moments (monotonic ms): ", 60000);
        if (!baseline.isEmpty()) {
            const Run earlier = timeToLine(baseline, {}, env, "[startup] home rendered: ", {}, 60000);
            if (earlier.ms >= 0) {
                baselineMs << earlier.ms;
                baselineMib << earlier.kib / 1024.0;
            }
        }
        const Run b = timeToLine(QCoreApplication::applicationFilePath(),
            QStringList { QStringLiteral("--bare") } + images, env, "[bare] images shown",
            "[bare] moments (monotonic ms): ", 60000);
        if (a.ms >= 0) {
            appMs << a.ms;
            appMib << a.kib / 1024.0;
            for (const auto &[name, at] : a.moments)
                appMoments[name] << at;
        }
        if (b.ms >= 0) {
            bareMs << b.ms;
            bareMib << b.kib / 1024.0;
            for (const auto &[name, at] : b.moments)
                bareMoments[name] << at;
        }
    }
    std::printf("network images on the home page: %lld (runs: %d, medians",
        static_cast<long long>(images.size()), runs);
    if (latencyMs > 0)
        std::printf(", site %d ms away", latencyMs);
    std::printf(")\n");
    std::printf("%-36s %10s %14s\n", "", "ms", "peak RSS MiB");
    std::printf("%-36s %10.1f %14.1f\n", "app: start to \"home rendered\"", median(appMs), median(appMib));
    std::printf(
        "%-36s %10.1f %14.1f\n", "bare Qt Quick window, same images", median(bareMs), median(bareMib));
    if (!appMs.isEmpty() && !bareMs.isEmpty())
        std::printf("%-36s %10.2f %14.2f\n", "app / bare", median(appMs) / median(bareMs),
            median(appMib) / median(bareMib));
    if (!baselineMs.isEmpty() && !bareMs.isEmpty()) {
        std::printf("%-36s %10.1f %14.1f\n", "baseline app", median(baselineMs), median(baselineMib));
        std::printf("%-36s %10.2f %14.2f\n", "baseline app / bare", median(baselineMs) / median(bareMs),
            median(baselineMib) / median(bareMib));
    }

    // Each phase ends at a moment; in the order the moments come, a phase lasts from the one
    // before it.
    const auto phases = [](const char *title, const std::map<QString, QList<double>> &moments,
                            const std::map<QString, const char *> &labels) {
        QList<std::pair<double, QString>> order;
        for (const auto &[name, values] : moments)
            order.append({ median(values), name });
        std::sort(order.begin(), order.end());
        std::printf("\n%-36s %10s %10s\n", title, "ends at ms", "lasts ms");
        double before = 0;
        for (const auto &[at, name] : order) {
            const auto label = labels.find(name);
            const QByteArray text = label != labels.end() ? QByteArray(label->second) : name.toUtf8();
            std::printf("%-36s %10.1f %10.1f\n", text.constData(), at, at - before);
            before = at;
        }
    };
    phases("app phases", appMoments,
        { { QStringLiteral("main"), "process start to main" },
            { QStringLiteral("application"), "application and QML types" },
            { QStringLiteral("fonts"), "bundled fonts" },
            { QStringLiteral("engine"), "image cache and engine" },
            { QStringLiteral("repository"), "repository, stores, services" },
            { QStringLiteral("root view"), "root view compiled and created" },
            { QStringLiteral("first frame"), "first frame" },
            { QStringLiteral("home answer"), "home answer received" },
            { QStringLiteral("home rendered"), "home rendered" } });
    phases("bare window phases", bareMoments,
        { { QStringLiteral("main"), "process start to main" },
            { QStringLiteral("root view"), "window compiled and created" },
            { QStringLiteral("first frame"), "first frame" },
            { QStringLiteral("images shown"), "images shown" } });
    return appMs.isEmpty() || bareMs.isEmpty() ? 1 : 0;
}
