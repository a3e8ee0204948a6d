// The demo site answers at once on a first start, inside a fresh D-Bus session as a desktop
// login gives, while its clips are still being made; a clip's route answers once its file is whole.
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

class TstDemoStart : public QObject
{
    Q_OBJECT

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Status of one GET, or -1 when no answer came within timeoutMs.
    static int get(QNetworkAccessManager &net, const QString &url, int timeoutMs)
    {
        QNetworkRequest request{QUrl(url)};
        request.setTransferTimeout(timeoutMs);
        QNetworkReply *reply = net.get(request);
        QTest::qWaitFor([reply] { return reply->isFinished(); }, timeoutMs + 1000);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        reply->deleteLater();
        return reply->isFinished() && status.isValid() ? status.toInt() : -1;
    }

private Q_SLOTS:
    void firstAnswerDoesNotWaitForMedia()
    {
        const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (session.isEmpty())
            QSKIP("dbus-run-session is not installed");
        QTemporaryDir home, data;
        QVERIFY(home.isValid() && data.isValid());
        const quint16 port = freePort();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        QProcess demo;
        demo.setProcessEnvironment(env);
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(session, {QStringLiteral("--"), QStringLiteral(QV_DEMO_PATH), QStringLiteral("--port"),
                             QString::number(port), QStringLiteral("--data"), data.path()});
        QVERIFY(demo.waitForStarted(10000));
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += demo.readAll(), out.contains("demo site on")), 10000);

        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        QNetworkAccessManager net;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(get(net, origin + QStringLiteral("/wp-json/site/v1/route/homePage"), 5000), 200);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("first answer after %1 ms").arg(clock.elapsed())));

        // The media route speaks for itself meanwhile, then serves the finished clip.
        const int early = get(net, origin + QStringLiteral("/media/trailer.mp4"), 5000);
        QVERIFY2(early == 503 || early == 200, qPrintable(QString::number(early)));
        QTRY_VERIFY_WITH_TIMEOUT((out += demo.readAll(), out.contains("demo media ready")), 240000);
        QCOMPARE(get(net, origin + QStringLiteral("/media/trailer.mp4"), 5000), 200);

        // dbus-run-session does not pass a signal on: end the site by its own data folder.
        QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-f"), data.path()});
        if (!demo.waitForFinished(5000))
            demo.kill();
    }
};

QTEST_GUILESS_MAIN(TstDemoStart)
#include "tst_demo_start.moc"
