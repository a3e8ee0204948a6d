// Start-up of the home page against the demo site, under a private Xvfb display: the time from
// starting the application to its "home rendered: " line and its peak memory at that moment,
// beside a bare Qt Quick window that shows the same number of network images from the same site.
//
// The application reads the site origin it was built with, so run this from a build configured
// with -DQUORVANTA_SITE_ORIGIN=http://127.0.0.1:<port> (tools/run-demo.sh uses port 8471):
//     bench_home_startup [--runs N] [--app PATH] [--demo PATH]
// The bare window is this program started again with --bare.
#include "core/utils/json.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_config.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QHostAddress>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Peak resident memory of a running process, in KiB.
qint64 peakKib(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct Run
{
    double ms = -1;
    qint64 kib = -1;
};

// Starts a program and waits for a line on its standard output that begins with marker.
Run timeToLine(const QString &program, const QStringList &args, const QProcessEnvironment &env,
               const QByteArray &marker, int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    Run run;
    QByteArray pending;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop, [&] {
        pending += p.readAllStandardOutput();
        if (pending.contains(marker)) {
            run.ms = clock.nsecsElapsed() / 1e6;
            run.kib = peakKib(p.processId());
            loop.quit();
        } else if (pending.contains("[startup] home failed") || pending.contains("[startup] home unavailable")) {
            loop.quit(); // the home page will not render in this run
        }
    });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    p.start(program, args);
    loop.exec();
    p.kill();
    p.waitForFinished(3000);
    if (run.ms < 0)
        std::fprintf(stderr, "%s: no \"%s\" line; output:\n%s\n", qPrintable(program), marker.constData(),
                     (pending + p.readAll()).right(2000).constData());
    return run;
}

// The image addresses the home page shows: every featured poster and backdrop, every card.
QStringList homeImages(const QString &origin)
{
    QNetworkAccessManager nam;
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(origin + QStringLiteral("/wp-json/site/v1/route/homePage"))));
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
            urls << (s.layout == SectionLayout::landscape && m.backdropUrl && !m.backdropUrl->isEmpty() ? *m.backdropUrl
                                                                                                   : m.posterUrl);
    urls.removeAll(QString());
    return urls;
}

// The reference: a window of the same size with one Image per address. It writes its line
// (through the message log, so on standard error) after the frame that shows the last image.
int bareWindow(int argc, char **argv, const QStringList &urls)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Window {
    id: w
    width: 1280; height: 720; visible: true; color: "black"
    property var urls: []
    property int settled: 0
    readonly property bool allSettled: settled >= urls.length
    onAllSettledChanged: if (allSettled) update()
    onFrameSwapped: if (allSettled && !done) { done = true; console.info("[bare] images shown") }
    property bool done: false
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
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("urls"), urls}}));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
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
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each program."), QStringLiteral("N"),
                                  QStringLiteral("3"));
    QCommandLineOption appOption(QStringLiteral("app"), QStringLiteral("The application."), QStringLiteral("PATH"),
                                 here + QStringLiteral("/../src/quorvanta"));
    QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("The demo site."), QStringLiteral("PATH"),
                                  here + QStringLiteral("/../tests/fakesite/quorvanta_demosite"));
    parser.addOptions({runsOption, appOption, demoOption});
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    const QUrl origin(AppConfig::baseUrl());
    if (origin.host() != u"127.0.0.1" || origin.port() <= 0) {
        std::fprintf(stderr, "this build talks to %s; configure one with -DQUORVANTA_SITE_ORIGIN=http://127.0.0.1:PORT\n",
                     qPrintable(AppConfig::baseUrl()));
        return 2;
    }

    // A private display and the demo site.
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForReadyRead(10000)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        xvfb.kill();
        xvfb.waitForFinished(3000);
        return 2;
    }
    const QString display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
    QProcess demo;
    demo.start(parser.value(demoOption), {QStringLiteral("--port"), QString::number(origin.port())});
    bool listening = false;
    for (int i = 0; i < 100 && !listening; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(origin.port()));
        listening = probe.waitForConnected(100);
        if (!listening)
            QThread::msleep(100);
    }
    if (!listening) {
        std::fprintf(stderr, "the demo site did not start\n");
        demo.kill();
        xvfb.kill();
        demo.waitForFinished(3000);
        xvfb.waitForFinished(3000);
        return 2;
    }

    const QStringList images = homeImages(AppConfig::baseUrl());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QUORVANTA_STARTUP_LOG"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), QDir::temp().filePath(QStringLiteral("bench_home_startup")));
    QDir().mkpath(env.value(QStringLiteral("HOME")));

    QList<double> appMs, bareMs;
    qint64 appKib = 0, bareKib = 0;
    for (int i = 0; i < runs; ++i) {
        const Run a = timeToLine(parser.value(appOption), {}, env, "[startup] home rendered: ", 60000);
        const Run b = timeToLine(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--bare")} + images,
                                 env, "[bare] images shown", 60000);
        if (a.ms >= 0)
            appMs << a.ms;
        if (b.ms >= 0)
            bareMs << b.ms;
        appKib = std::max(appKib, a.kib);
        bareKib = std::max(bareKib, b.kib);
    }
    demo.kill();
    xvfb.kill();
    demo.waitForFinished(3000);
    xvfb.waitForFinished(3000);

    std::printf("network images on the home page: %lld (runs: %d)\n", static_cast<long long>(images.size()), runs);
    std::printf("%-34s %10s %14s\n", "", "median ms", "peak RSS MiB");
    std::printf("%-34s %10.1f %14.1f\n", "app: start to \"home rendered\"", median(appMs), appKib / 1024.0);
    std::printf("%-34s %10.1f %14.1f\n", "bare Qt Quick window, same images", median(bareMs), bareKib / 1024.0);
    return appMs.isEmpty() || bareMs.isEmpty() ? 1 : 0;
}
