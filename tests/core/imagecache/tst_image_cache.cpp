#include "core/widgets/windows_image_cache.h"
#include "fake_site.h"
#include "manual_clock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

QNetworkCacheMetaData metaFor(const QString &url)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(QUrl(url));
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    return meta;
}

mode_t modeOf(const QString &path)
{
    struct stat info {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

QByteArray get(QNetworkAccessManager &manager, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    if (!done.wait(5000))
        return {};
    return reply->readAll();
}

// Answers each request with the head and the first `part` bytes of a picture's body, and the
// rest only when told: a reply stays midway for as long as a test needs.
class HalfAnsweringSite : public QTcpServer
{
public:
    HalfAnsweringSite(bool chunked, int size, int part)
        : m_chunked(chunked)
        , m_body(size, 'p')
        , m_part(part)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request[socket] += socket->readAll();
                    if (!m_request[socket].contains("\r\n\r\n") || m_answered.contains(socket))
                        return;
                    m_answered << socket;
                    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                      "Cache-Control: max-age=3600\r\n";
                    head += m_chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                                      : "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
                    socket->write(head + "\r\n" + framed(m_body.left(m_part)));
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/poster.png").arg(serverPort())); }
    QByteArray body() const { return m_body; }
    void finishAll()
    {
        for (QTcpSocket *socket : std::as_const(m_answered))
            socket->write(framed(m_body.mid(m_part)) + (m_chunked ? "0\r\n\r\n" : ""));
    }

private:
    QByteArray framed(const QByteArray &part) const
    {
        return m_chunked ? QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n" : part;
    }
    bool m_chunked;
    QByteArray m_body;
    int m_part;
    QHash<QTcpSocket *, QByteArray> m_request;
    QList<QTcpSocket *> m_answered;
};

// One image loader's manager over a cache of its own, and the buffers its cache holds for
// replies under way.
struct LoaderManager {
    QTemporaryDir temp;
    std::shared_ptr<WindowsImageCache> store = std::make_shared<WindowsImageCache>(temp.path());
    ImageCacheNetworkFactory factory { store };
    std::unique_ptr<QNetworkAccessManager> manager { factory.create(nullptr) };

    qsizetype buffers() const { return manager->cache()->findChildren<QIODevice *>().size(); }
};

} // namespace

class TestImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderAndIndexLieInTheTemporaryFolder()
    {
        QTemporaryDir temp;
        WindowsImageCache cache(temp.path());
        QVERIFY(cache.usable());
        QCOMPARE(cache.folder(), temp.path() + QStringLiteral("/quorvantaImageCache"));
        QCOMPARE(cache.indexPath(), temp.path() + QStringLiteral("/quorvantaImageCache/index.json"));
        QCOMPARE(modeOf(cache.folder()), mode_t(0700));
    }

    void entriesSurviveARestartAndOldOnesGo()
    {
        QTemporaryDir temp;
        ManualClock clock;
        clock.setWallClock(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
        constexpr qint64 day = 24 * 3600 * 1000;
        WindowsImageCache::Options options;
        options.maxEntries = 2;
        {
            WindowsImageCache cache(temp.path(), options);
            cache.insert(metaFor("https://img.example/a.jpg"), "aaa");
            clock.advance(1000);
            cache.insert(metaFor("https://img.example/b.jpg"), "bb");
            clock.advance(1000);
            QFile index(cache.indexPath());
            QVERIFY(index.open(QIODevice::ReadOnly));
            const QByteArray beforeHit = index.readAll();
            index.close();
            QVERIFY(cache.data(QUrl("https://img.example/a.jpg"))); // a is now the fresher one
            // A hit leaves the index file alone; its touch goes with the next write.
            QVERIFY(index.open(QIODevice::ReadOnly));
            QCOMPARE(index.readAll(), beforeHit);
            index.close();
            clock.advance(1000);
            cache.insert(metaFor("https://img.example/c.jpg"), "c");
            QCOMPARE(cache.count(), 2);
            QVERIFY(!cache.data(QUrl("https://img.example/b.jpg")));
        }
        {
            WindowsImageCache again(temp.path(), options);
            QCOMPARE(again.data(QUrl("https://img.example/a.jpg")).value_or(""), QByteArray("aaa"));
            QCOMPARE(
                again.metaData(QUrl("https://img.example/c.jpg")).url(), QUrl("https://img.example/c.jpg"));
            QCOMPARE(again.size(), 4);
            clock.advance(20 * day);
            QVERIFY(again.data(QUrl("https://img.example/a.jpg"))); // the last act before it closes
        }
        // Twenty days on, only the entry touched then is still fresh: that touch was written at
        // the close.
        clock.advance(20 * day);
        {
            WindowsImageCache fresh(temp.path(), options);
            QCOMPARE(fresh.count(), 1);
            QVERIFY(fresh.data(QUrl("https://img.example/a.jpg")));
        }

        clock.advance(31 * day);
        WindowsImageCache later(temp.path(), options);
        QCOMPARE(later.count(), 0);
        QCOMPARE(QDir(later.folder()).entryList({ "*.bin" }, QDir::Files).size(), 0);
    }

    // The index is written by the interval: a change after a quiet interval at once, the changes
    // within one together at its end, never for a hit, and what is left when the cache closes.
    void indexIsWrittenOncePerInterval()
    {
        QTemporaryDir temp;
        ManualClock clock;
        WindowsImageCache::Options options;
        options.indexWriteIntervalMs = 3000;
        // The writes waiting on the clock, once the cache's hop to the application's thread is made.
        const auto waitingWrites = [&clock] {
            QCoreApplication::processEvents();
            return clock.waiting();
        };
        const QString indexPath = temp.path() + QStringLiteral("/quorvantaImageCache/index.json");
        const auto keysOnDisk = [&indexPath] {
            QFile file(indexPath);
            QStringList keys;
            if (!file.open(QIODevice::ReadOnly))
                return keys;
            for (const QJsonValue &e :
                QJsonDocument::fromJson(file.readAll()).object().value("entries").toArray())
                keys << e.toObject().value("key").toString().section(u'/', -1);
            keys.sort();
            return keys;
        };
        auto cache = std::make_unique<WindowsImageCache>(temp.path(), options);
        cache->insert(metaFor("https://img.example/a.jpg"), "a");
        QCOMPARE(keysOnDisk(), QStringList { "a.jpg" });
        QCOMPARE(waitingWrites(), 0);

        clock.advance(1000);
        cache->insert(metaFor("https://img.example/b.jpg"), "b");
        clock.advance(500);
        cache->insert(metaFor("https://img.example/c.jpg"), "c");
        QVERIFY(cache->remove(QUrl("https://img.example/a.jpg")));
        QCOMPARE(waitingWrites(), 1); // one write for all three
        clock.advance(1499);
        QCOMPARE(keysOnDisk(), QStringList { "a.jpg" }); // nothing yet within the interval
        clock.advance(1); // the interval's end
        QCOMPARE(keysOnDisk(), (QStringList { "b.jpg", "c.jpg" }));

        // Hits write nothing and schedule nothing, however many.
        for (int i = 0; i < 20; ++i) {
            clock.advance(400);
            QVERIFY(cache->data(QUrl("https://img.example/b.jpg")));
            QVERIFY(cache->metaData(QUrl("https://img.example/c.jpg")).isValid());
        }
        QCOMPARE(waitingWrites(), 0);

        // A change after a quiet interval goes at once again; the one after it waits.
        cache->insert(metaFor("https://img.example/d.jpg"), "d");
        QCOMPARE(keysOnDisk(), (QStringList { "b.jpg", "c.jpg", "d.jpg" }));
        cache->insert(metaFor("https://img.example/e.jpg"), "e");
        QCOMPARE(waitingWrites(), 1);
        clock.advance(2999);
        QCOMPARE(keysOnDisk(), (QStringList { "b.jpg", "c.jpg", "d.jpg" }));
        // Closed before the interval's end: the close writes it, and the write due then finds
        // nothing to do.
        cache.reset();
        QCOMPARE(keysOnDisk(), (QStringList { "b.jpg", "c.jpg", "d.jpg", "e.jpg" }));
        clock.advance(1);
        QCOMPARE(WindowsImageCache(temp.path(), options).count(), 4);
        // No part file is left beside the index.
        QCOMPARE(
            QDir(temp.path() + QStringLiteral("/quorvantaImageCache")).entryList({ "*.part" }, QDir::Files),
            QStringList());
    }

    void corruptIndexEmptiesTheCache_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::newRow("not JSON") << QByteArray("{\"version\":1,\"entr");
        QTest::newRow("a list") << QByteArray("[1,2,3]");
        QTest::newRow("other version") << QByteArray("{\"version\":9,\"entries\":[]}");
        QTest::newRow("entries not a list") << QByteArray("{\"version\":1,\"entries\":{}}");
        QTest::newRow("file outside the folder") << QByteArray(
            "{\"version\":1,\"entries\":[{\"key\":\"https://img.example/a.jpg\",\"file\":\"../outside\",\"size\":3,\"stored\":1,\"touched\":1}]}");
        QTest::newRow("file not the key's") << QByteArray(
            "{\"version\":1,\"entries\":[{\"key\":\"https://img.example/a.jpg\",\"file\":\"0000000000000000000000000000000000000000\",\"size\":3,\"stored\":1,\"touched\":1}]}");
        QTest::newRow("size of the wrong type") << QByteArray(
            "{\"version\":1,\"entries\":[{\"key\":\"https://img.example/a.jpg\",\"file\":\"x\",\"size\":\"3\",\"stored\":1,\"touched\":1}]}");
    }
    void corruptIndexEmptiesTheCache()
    {
        QFETCH(QByteArray, index);
        QTemporaryDir temp;
        const QString outside = temp.path() + QStringLiteral("/quorvantaImageCache/../outside.bin");
        {
            WindowsImageCache cache(temp.path());
            cache.insert(metaFor("https://img.example/a.jpg"), "aaa");
        }
        QFile out(outside);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("not ours");
        out.close();
        QFile file(temp.path() + QStringLiteral("/quorvantaImageCache/index.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(index);
        file.close();

        WindowsImageCache cache(temp.path());
        QVERIFY(cache.usable());
        QCOMPARE(cache.count(), 0);
        QVERIFY(!cache.data(QUrl("https://img.example/a.jpg")));
        QCOMPARE(QDir(cache.folder()).entryList({ "*.bin", "*.meta" }, QDir::Files).size(), 0);
        QVERIFY(QFile::exists(outside)); // never touched through the index
        cache.insert(metaFor("https://img.example/b.jpg"), "b"); // and still works
        QCOMPARE(WindowsImageCache(temp.path()).count(), 1);
    }

    void sharedTemporaryFolderSafety()
    {
        QTemporaryDir temp;
        const QString folder = temp.path() + QStringLiteral("/quorvantaImageCache");

        // Our own folder left open to others is closed again.
        QVERIFY(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(folder).constData(), 0777);
        QVERIFY(WindowsImageCache(temp.path()).usable());
        QCOMPARE(modeOf(folder), mode_t(0700));

        // A link planted in its place is refused.
        QTemporaryDir elsewhere;
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), folder));
        WindowsImageCache linked(temp.path());
        QVERIFY(!linked.usable());
        linked.insert(metaFor("https://img.example/a.jpg"), "a");
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        QFile::remove(folder);

        // A folder of another user is refused.
        if (::geteuid() != 0)
            QSKIP("changing a folder's owner needs root");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        WindowsImageCache foreign(temp.path());
        QVERIFY(!foreign.usable());
        QCOMPARE(foreign.refusal(), QStringLiteral("owned by another user"));
        ImageCacheNetworkFactory factory(std::make_shared<WindowsImageCache>(temp.path()));
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        QVERIFY(!manager->cache());
    }

    // Whatever was planted in the folder before it was ours is gone, and nothing is written
    // through a link.
    void plantedEntriesAreNeverWrittenThrough_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");
        QTest::newRow("folder open to others, linked index") << 0777 << "index.json" << true;
        QTest::newRow("private folder, linked index") << 0700 << "index.json" << true;
        QTest::newRow("private folder, linked image file")
            << 0700
            << QString::fromLatin1(
                   QCryptographicHash::hash("https://img.example/a.jpg", QCryptographicHash::Sha1).toHex()
                   + ".bin")
            << true;
        QTest::newRow("private folder, someone else's file") << 0700 << "notes.txt" << false;
        QTest::newRow("private folder, a subfolder") << 0700 << "sub" << false;
    }
    void plantedEntriesAreNeverWrittenThrough()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, link);
        QTemporaryDir temp;
        QTemporaryDir elsewhere;
        const QString folder = temp.path() + QStringLiteral("/quorvantaImageCache");
        const QString outside = elsewhere.path() + QStringLiteral("/precious");
        {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        QVERIFY(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(folder).constData(), mode_t(mode));
        const QString planted = folder + u'/' + name;
        if (link)
            QVERIFY(QFile::link(outside, planted));
        else if (name == QLatin1String("sub"))
            QVERIFY(QDir().mkpath(planted + QStringLiteral("/deeper")));
        else
            QVERIFY(QFile::copy(outside, planted));

        WindowsImageCache cache(temp.path());
        QVERIFY(cache.usable());
        cache.insert(metaFor("https://img.example/a.jpg"), "image bytes");
        QCOMPARE(cache.data(QUrl("https://img.example/a.jpg")), std::optional<QByteArray>("image bytes"));

        QFile f(outside);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("precious"));
        for (const QFileInfo &entry : QDir(folder).entryInfoList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QVERIFY2(entry.isFile() && !entry.isSymLink(), qPrintable(entry.fileName()));
            QVERIFY2(entry.fileName() != QLatin1String("notes.txt"), "a foreign file stayed");
        }
    }

    void networkImagesComeFromTheCacheOnTheSecondLoad()
    {
        FakeSite site;
        site.route("GET", "/poster.png",
            FakeSite::Response::raw("png-bytes", "image/png").withHeader("Cache-Control", "max-age=3600"));
        QTemporaryDir temp;
        // The cache is opened by the first manager, not before.
        int opened = 0;
        ImageCacheNetworkFactory factory([&opened, folder = temp.path()] {
            ++opened;
            return std::make_shared<WindowsImageCache>(folder);
        });
        QVERIFY(QDir(temp.path()).isEmpty());
        std::unique_ptr<QNetworkAccessManager> first(factory.create(nullptr));
        QCOMPARE(opened, 1);
        std::unique_ptr<QNetworkAccessManager> second(factory.create(nullptr)); // another loader thread's
        const QUrl url(site.origin() + QStringLiteral("/poster.png"));
        QCOMPARE(get(*first, url), QByteArray("png-bytes"));
        QCOMPARE(get(*second, url), QByteArray("png-bytes"));
        QCOMPARE(site.count("GET", "/poster.png"), 1);
        QCOMPARE(opened, 1);
    }

    // An image request given up once its answer has begun (a cell scrolled away, its page closed)
    // leaves no half-filled buffer behind in the manager's cache, and stores nothing. Qt hands
    // the cache a small body of known length only once it is whole, a large one as it comes.
    void requestGivenUpMidwayLeavesNoBuffer_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("part");
        QTest::addColumn<bool>("closeIt"); // as the image loader cancels; else abort()
        const int big = 4 << 20;
        const int small = 16 << 10;
        QTest::newRow("large, part of it, aborted") << false << big << 1000 << false;
        QTest::newRow("large, part of it, closed") << false << big << 1000 << true;
        QTest::newRow("chunked, part of it, aborted") << true << big << 1000 << false;
        QTest::newRow("chunked, part of it, closed") << true << big << 1000 << true;
        QTest::newRow("small, whole, closed before its end") << false << small << small << true;
    }
    void requestGivenUpMidwayLeavesNoBuffer()
    {
        QFETCH(bool, chunked);
        QFETCH(int, size);
        QFETCH(int, part);
        QFETCH(bool, closeIt);
        HalfAnsweringSite site(chunked, size, part);
        QVERIFY(site.listen(QHostAddress::LocalHost));
        LoaderManager loader;

        std::unique_ptr<QNetworkReply> reply(loader.manager->get(QNetworkRequest(site.url())));
        qsizetype held = -1;
        connect(reply.get(), &QNetworkReply::readyRead, this, [&] {
            if (held >= 0)
                return;
            held = loader.buffers(); // what came, kept for the cache
            if (closeIt)
                reply->close();
            else
                reply->abort();
        });
        QTRY_VERIFY(held >= 0);
        QCOMPARE(held, 1);
        QVERIFY(reply->isFinished());
        reply.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(loader.buffers(), 0);
        QCOMPARE(loader.store->count(), 0);
    }

    // Two cells showing the same picture: the request given up leaves the other one's buffer
    // alone (the other goes on filling it and stores the picture), and its own goes after both.
    void requestGivenUpBesideAnotherOfTheSameImage()
    {
        HalfAnsweringSite site(false, 4 << 20, 1000);
        QVERIFY(site.listen(QHostAddress::LocalHost));
        LoaderManager loader;

        std::unique_ptr<QNetworkReply> first(loader.manager->get(QNetworkRequest(site.url())));
        std::unique_ptr<QNetworkReply> second(loader.manager->get(QNetworkRequest(site.url())));
        QSignalSpy firstData(first.get(), &QNetworkReply::readyRead);
        QSignalSpy secondData(second.get(), &QNetworkReply::readyRead);
        QTRY_VERIFY(!firstData.isEmpty() && !secondData.isEmpty());
        QCOMPARE(loader.buffers(), 2);
        first->abort();
        QCOMPARE(loader.buffers(), 2); // no running reply's buffer is taken from under it
        site.finishAll();
        QSignalSpy secondDone(second.get(), &QNetworkReply::finished);
        QVERIFY(secondDone.wait(5000));
        QCOMPARE(second->error(), QNetworkReply::NoError);
        QCOMPARE(second->readAll(), site.body());
        QCOMPARE(loader.store->data(site.url()), site.body());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(loader.buffers(), 0);
    }
};

QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
