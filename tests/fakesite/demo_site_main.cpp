// The demo site: the fake site's server with every area's demo routes, for running the app
// without the real site. Usage: quorvanta_demosite [--port N] [--data DIR]
#include "demo_registry.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char **argv)
{
    // Posters are painted with QPainter; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvanta_demosite"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
        QStringLiteral("N"), QStringLiteral("8471"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
        QStringLiteral("Folder for generated media (default: a cache folder)."), QStringLiteral("DIR"));
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }
    QString dataDir = parser.value(dataOption);
    if (dataDir.isEmpty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/media");
    QDir().mkpath(dataDir);

    FakeSite site { quint16(port) };
    if (!site.isListening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    DemoContext ctx { site, site.origin(), dataDir };
    demo::installAll(ctx);
    std::printf("demo site on %s\n", qPrintable(site.origin()));
    std::fflush(stdout);
    return app.exec();
}
