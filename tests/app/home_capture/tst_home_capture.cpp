#include "core/config/app_config.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The real executable against the demo site: the start-up capture of the home page. The site
// origin is a build setting, so this runs in a build pointed at a local port
// (-DQUORVANTA_SITE_ORIGIN=http://127.0.0.1:PORT); the picture is kept under artifacts/.
class TestHomeCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capturesTheHomePage()
    {
        const QUrl origin(AppConfig::baseUrl());
        if (origin.host() != u"127.0.0.1" || origin.port() <= 0)
            QSKIP("this build talks to a remote origin; configure one with a local demo origin");

        // The port is the build's: another run of this test on the machine (a second copy of the
        // suite) waits until the first has let it go.
        QLockFile portLock(
            QDir::tempPath() + QStringLiteral("/quorvanta-demo-port-%1.lock").arg(origin.port()));
        portLock.setStaleLockTime(0);
        QVERIFY(portLock.tryLock(240000));

        QProcess demo;
        demo.start(
            QStringLiteral(QV_DEMO_PATH), { QStringLiteral("--port"), QString::number(origin.port()) });
        QVERIFY(demo.waitForStarted(10000));
        // The site says why it did not come up (the port taken, say).
        const bool up = QTest::qWaitFor(
            [&] {
                QTcpSocket probe;
                probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(origin.port()));
                return probe.waitForConnected(200);
            },
            10000);
        QVERIFY2(up, demo.readAllStandardError().constData());

        QTemporaryDir home;
        const QString out = QStringLiteral(QV_CAPTURE_OUT);
        QDir().mkpath(QFileInfo(out).path());
        QFile::remove(out);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANTA_STARTUP_LOG"), QStringLiteral("1"));
        env.insert(QStringLiteral("QUORVANTA_STARTUP_CAPTURE"), out);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("TMPDIR"), home.path());
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(QV_APP_PATH));
        QVERIFY(app.waitForStarted(10000));
        QByteArray lines;
        QTRY_VERIFY_WITH_TIMEOUT(
            (lines += app.readAllStandardOutput(), lines.contains("[startup] home screenshot")), 60000);
        app.kill();
        app.waitForFinished(5000);
        demo.kill();
        demo.waitForFinished(5000);
        QVERIFY2(lines.contains("[startup] home rendered: "), lines.constData());

        const QImage shot(out);
        QVERIFY2(!shot.isNull(), lines.constData());
        QVERIFY(shot.width() >= 640 && shot.height() >= 480);
        // Not blank: the page has many distinct colours (posters, text, the accent banner).
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 7)
            for (int x = 0; x < shot.width(); x += 7)
                colours.insert(shot.pixel(x, y) & 0xF0F0F0);
        QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));

        // The start-up moments the benchmark reads: each once, in the order start-up reaches them.
        // The home answer is taken up once the event loop runs, after the root view exists.
        const QByteArray prefix = "[startup] start-up moments (monotonic ms): ";
        const qsizetype at = lines.indexOf(prefix);
        QVERIFY2(at >= 0, lines.constData());
        const QString moments = QString::fromUtf8(lines.mid(at + prefix.size()).split('\n').first());
        QMap<QString, double> when;
        for (const QString &part : moments.split(QStringLiteral(", "))) {
            const qsizetype blank = part.lastIndexOf(u' ');
            QVERIFY2(blank > 0 && !when.contains(part.left(blank)), qPrintable(moments));
            when.insert(part.left(blank), part.mid(blank + 1).toDouble());
        }
        const QStringList order { "main", "application", "fonts", "engine", "repository", "root view",
            "first frame", "home rendered" };
        for (qsizetype i = 0; i < order.size(); ++i) {
            QVERIFY2(when.value(order[i]) > 0, qPrintable(order[i] + QStringLiteral(" in ") + moments));
            if (i > 0)
                QVERIFY2(when[order[i]] >= when[order[i - 1]], qPrintable(moments));
        }
        QVERIFY2(
            when.value("home answer") >= when["root view"] && when["home answer"] <= when["home rendered"],
            qPrintable(moments));
    }
};

QTEST_GUILESS_MAIN(TestHomeCapture)
#include "tst_home_capture.moc"
