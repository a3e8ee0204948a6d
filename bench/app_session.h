#pragma once

// What the benchmarks that run the real application share: a private Xvfb display, the demo
// site on the port the build talks to.

#include "core/config/app_config.h"
#include "process_memory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace bench
{

// The origin this build talks to, when it is a port of this machine; else a message and -1.
inline int demoOriginPort()
{
    const QUrl origin(AppConfig::baseUrl());
    if (origin.host() != u"127.0.0.1" || origin.port() <= 0) {
        std::fprintf(stderr,
            "this build talks to %s; configure one with -DQUORVANTA_SITE_ORIGIN=http://127.0.0.1:PORT\n",
            qPrintable(AppConfig::baseUrl()));
        return -1;
    }
    return origin.port();
}

// Xvfb on a display number of its own choosing.
struct PrivateDisplay {
    QProcess xvfb;
    QString name; // ":N"

    bool start()
    {
        xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        xvfb.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        if (!xvfb.waitForReadyRead(10000)) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return false;
        }
        name = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
        return true;
    }
    ~PrivateDisplay()
    {
        xvfb.kill();
        xvfb.waitForFinished(3000);
    }
};

// The demo site on a given port, up once it accepts connections.
struct DemoSite {
    QProcess site;

    bool start(const QString &program, quint16 port)
    {
        site.start(program, { QStringLiteral("--port"), QString::number(port) });
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(100))
                return true;
            QThread::msleep(100);
        }
        std::fprintf(stderr, "the demo site did not start\n");
        return false;
    }
    // On a first start the site makes its clips in the background; it says when they are whole.
    bool mediaReady(int timeoutMs = 240000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!out.contains("demo media ready") && !deadline.hasExpired()) {
            site.waitForReadyRead(500);
            out += site.readAllStandardOutput();
        }
        return out.contains("demo media ready");
    }
    QByteArray out;
    ~DemoSite()
    {
        site.kill();
        site.waitForFinished(3000);
    }
};

// The environment the application runs in: the display, and a home and temporary folder of the
// benchmark's own, kept across runs as a user's are across launches (the image cache lies in
// the temporary folder).
inline QProcessEnvironment appEnvironment(const QString &display, const QString &homeName)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), QDir::temp().filePath(homeName));
    env.insert(QStringLiteral("TMPDIR"), env.value(QStringLiteral("HOME")) + QStringLiteral("/tmp"));
    QDir().mkpath(env.value(QStringLiteral("TMPDIR")));
    return env;
}

} // namespace bench
