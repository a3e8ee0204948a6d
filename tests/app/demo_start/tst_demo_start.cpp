// The demo site answers at once on a first start, inside a fresh D-Bus session as a desktop
// login gives, while its clips are still being made; a clip's route answers once its file is whole.
// A second site started beside it on the same data folder (as tests running side by side do)
// leaves every clip whole. Every title it lists opens its page and plays. A ticket or a content
// request filed on it heads the list read after it, and the new ticket opens.
#include "await_task.h"
#include "demo_session.h"
#include "features/detail/detail_screen_data.h"
#include "features/detail/tv_detail_screen_state.h"

#include <QDir>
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
        QNetworkRequest request { QUrl(url) };
        request.setTransferTimeout(timeoutMs);
        QNetworkReply *reply = net.get(request);
        // An unfinished reply is told by its missing status below.
        (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, timeoutMs + 1000);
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
        demo.start(session,
            { QStringLiteral("--"), QStringLiteral(QV_DEMO_PATH), QStringLiteral("--port"),
                QString::number(port), QStringLiteral("--data"), data.path() });
        QVERIFY(demo.waitForStarted(10000));
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += demo.readAll(), out.contains("demo site on")), 10000);
        QProcess beside;
        beside.setProcessEnvironment(env);
        beside.setProcessChannelMode(QProcess::MergedChannels);
        beside.start(QStringLiteral(QV_DEMO_PATH),
            { QStringLiteral("--port"), QString::number(freePort()), QStringLiteral("--data"), data.path() });
        QVERIFY(beside.waitForStarted(10000));

        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        QNetworkAccessManager net;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(get(net, origin + QStringLiteral("/wp-json/site/v1/route/homePage"), 5000), 200);
        QVERIFY2(clock.elapsed() < 1000,
            qPrintable(QStringLiteral("first answer after %1 ms").arg(clock.elapsed())));

        // The media route speaks for itself meanwhile, then serves the finished clip.
        const int early = get(net, origin + QStringLiteral("/media/trailer.mp4"), 5000);
        QVERIFY2(early == 503 || early == 200, qPrintable(QString::number(early)));
        QTRY_VERIFY_WITH_TIMEOUT((out += demo.readAll(), out.contains("demo media ready")), 240000);
        QCOMPARE(get(net, origin + QStringLiteral("/media/trailer.mp4"), 5000), 200);
        QByteArray besideOut;
        QTRY_VERIFY_WITH_TIMEOUT(
            (besideOut += beside.readAll(), besideOut.contains("demo media ready")), 240000);
        const QString probe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        const QStringList clips = QDir(data.path()).entryList({ QStringLiteral("*.mp4") });
        QVERIFY2(!clips.isEmpty() && clips.filter(QStringLiteral(".part.")).isEmpty(),
            qPrintable(clips.join(' ')));
        for (const QString &clip : clips) {
            if (probe.isEmpty())
                break;
            QProcess streams;
            streams.start(probe,
                { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                    QStringLiteral("stream=codec_type"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                    data.filePath(clip) });
            QVERIFY(streams.waitForFinished(30000));
            const QByteArray types = streams.readAllStandardOutput();
            QVERIFY2(streams.exitCode() == 0 && types.contains("video") && types.contains("audio"),
                qPrintable(clip + QStringLiteral(": ") + QString::fromUtf8(streams.readAllStandardError())));
        }
        beside.terminate();
        if (!beside.waitForFinished(5000))
            beside.kill();

        // dbus-run-session does not pass a signal on: end the site by its own data folder.
        QProcess::execute(QStringLiteral("pkill"), { QStringLiteral("-f"), data.path() });
        if (!demo.waitForFinished(5000))
            demo.kill();
    }

    void everyListedTitleOpensItsPage()
    {
        DemoSession demo;
        QVERIFY(demo.start(QStringLiteral(QV_DEMO_PATH)));
        const std::optional<HomePageData> home = awaitTask(demo.repo->homePage());
        QVERIFY(home);
        QList<MediaItem> listed = home->hero;
        for (const ContentSection &section : home->sections)
            listed += section.items;
        QVERIFY(listed.size() > 2);
        // The short films' genre is listed only when asked for by name.
        SearchFilters shorts;
        shorts.advgenre = QStringLiteral("فیلم کوتاه");
        const QList<MediaItem> shortFilms = awaitTask(demo.repo->browseCatalog(shorts, 1));
        QVERIFY(!shortFilms.isEmpty());
        listed += shortFilms;
        QVERIFY(awaitTask(demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success);
        for (const MediaItem &card : listed) {
            // Opened from home, without the card: a title the site does not serve is the error view.
            TvDetailScreenState page;
            page.setData(DetailScreenData::over(*demo.repo));
            page.setPostId(card.id);
            page.load();
            QTRY_VERIFY(!page.loading());
            QVERIFY2(page.showing(), qPrintable(card.id + QStringLiteral(": ") + page.error()));
            QCOMPARE(page.detail()->item.id, card.id);
            const bool series = page.detail()->item.kind == QLatin1String("series");
            QVERIFY2(page.seasons().isEmpty() != series, qPrintable(card.id));
            const int episode = series ? page.seasons().first().episodes.first().number : 0;
            const PlayerStream stream = awaitTask(
                demo.repo->playStream(card.id, series ? page.seasons().first().season : 0, episode));
            QVERIFY2(!stream.streamUrl.isEmpty(), qPrintable(card.id));
        }
    }

    void filedTicketAndRequestHeadTheirLists()
    {
        DemoSession demo;
        QVERIFY(demo.start(QStringLiteral(QV_DEMO_PATH)));
        QVERIFY(awaitTask(demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success);
        const QString subject = QStringLiteral("زیرنویس ندارد");
        QCOMPARE(awaitTask(
                     demo.repo->createSupportTicket(QStringLiteral("متن"), subject, QStringLiteral("other"))),
            std::nullopt);
        const QList<SupportTicket> tickets = awaitTask(demo.repo->supportTickets());
        QVERIFY(!tickets.isEmpty());
        QCOMPARE(tickets.first().subject, subject);
        const std::optional<SupportTicket> opened = awaitTask(demo.repo->supportTicket(tickets.first().id));
        QVERIFY(opened);
        QCOMPARE(opened->subject, subject);

        ZelvanaRepository::ContentRequestDraft draft;
        draft.title = QStringLiteral("Northern Tide");
        QCOMPARE(awaitTask(demo.repo->createContentRequest(draft)), std::nullopt);
        const QList<ContentRequestItem> requests = awaitTask(demo.repo->contentRequests());
        QVERIFY(!requests.isEmpty());
        QCOMPARE(requests.first().title, draft.title);
    }

    // The film's and the series' download links lead to files the demo site serves, in pieces
    // as the download manager resumes them.
    void everyDownloadLinkIsServed()
    {
        DemoSession demo;
        QVERIFY(demo.start(QStringLiteral(QV_DEMO_PATH)));
        QVERIFY(awaitTask(demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success);
        QStringList links;
        for (const QString &id : { QStringLiteral("201"), QStringLiteral("202") }) {
            TvDetailScreenState page;
            page.setData(DetailScreenData::over(*demo.repo));
            page.setPostId(id);
            page.load();
            QTRY_VERIFY(!page.loading());
            QVERIFY2(page.showing(), qPrintable(id + QStringLiteral(": ") + page.error()));
            for (const DownloadLink &row : page.detail()->downloadRows)
                links << row.url;
            for (const DownloadSeasonGroup &season : page.detail()->downloadSeasons)
                for (const DownloadQualityGroup &group : season.groups)
                    for (const DownloadEpisodeLink &episode : group.episodes)
                        links << episode.url;
        }
        QVERIFY(links.size() > 4);
        QVERIFY(demo.mediaReady());
        QNetworkAccessManager net;
        const QString origin = QStringLiteral("http://127.0.0.1:%1/").arg(demo.port);
        for (const QString &link : links) {
            QVERIFY2(link.startsWith(origin), qPrintable(link));
            QNetworkRequest request { QUrl(link) };
            request.setRawHeader("Range", "bytes=16-31");
            request.setTransferTimeout(10000);
            QNetworkReply *reply = net.get(request);
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 15000);
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
            QCOMPARE(reply->readAll().size(), 16);
            reply->deleteLater();
        }
    }
};

QTEST_GUILESS_MAIN(TstDemoStart)
#include "tst_demo_start.moc"
