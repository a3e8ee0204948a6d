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
};

QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
