/*
 * Checks how DownloadTask and AppUpdateInfo are read from JSON, how a task is written back, and
 * how its expected size and remaining time are derived. The tests are mostly table-driven: a slot
 * ending in _data fills named columns, and Qt Test then runs the slot without that suffix once per
 * row. Records go through the real parser as text, so number forms such as 12.9 or
 * 18446744073709551615 reach fromJson as the parser holds them. A task record with a wrong number
 * field throws, while an update answer falls back to empty or zero values.
 */
#include "core/models/app_update_info.h"
#include "core/models/download_task.h"
#include "core/utils/json.h"

#include <QTest>

#include <limits>

namespace
{
// Keeps the iteration order of the object, so comparing the result with a list checks the order of
// the keys as well as their names.
QStringList keysOf(const Json &o)
{
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Gives the fields values other than zero, empty or queued, so that one lost on the way through
// JSON shows up in the comparison.
DownloadTask sampleTask()
{
    return DownloadTask { .id = "t1",
        .title = "Film",
        .quality = "1080p",
        .sizeMb = 1.5,
        .sourceUrl = "https://dl.example/a.mkv",
        .mediaId = "77",
        .season = 2,
        .episode = 5,
        .progress = 0.25,
        .status = DownloadStatus::paused,
        .localPath = "/tmp/a.mkv",
        .receivedBytes = 10,
        .totalBytes = 40,
        .error = "x",
        .speedBps = 999 };
}

// Sets just the inputs of expectedBytes() and eta(). The parameters take total before received,
// but the initializers have to follow the declaration order of the fields.
DownloadTask transferTask(double sizeMb, qint64 total, qint64 received, double speed)
{
    return DownloadTask {
        .sizeMb = sizeMb, .receivedBytes = received, .totalBytes = total, .speedBps = speed
    };
}
} // namespace

class TestUpdateRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taskRoundTrip()
    {
        DownloadTask t = sampleTask();
        const Json written = t.toJson();
        // The list is exact: a new, missing or moved key fails here. speedBps is not among the
        // keys, because the current speed is not saved.
        QCOMPARE(keysOf(written),
            QStringList({ "id", "title", "quality", "sizeMb", "progress", "status", "sourceUrl", "localPath",
                "mediaId", "season", "episode", "receivedBytes", "totalBytes", "error" }));
        QCOMPARE(QString::fromStdString(written["status"].get<std::string>()), "paused");
        QVERIFY(written["sizeMb"].is_number_float());
        // The number form matters on the way back, since a season written as 1.0 would be refused
        // by fromJson.
        QVERIFY(written["season"].is_number_integer());

        // Going through dump and parse tests the text form, not just the object in memory.
        const DownloadTask back = DownloadTask::fromJson(*json::parse(json::dump(written)));
        // The speed was not written, so the task read back has 0 there. Without this reset the 999
        // of the sample would make the comparison fail.
        t.speedBps = 0;
        QCOMPARE(back, t);
    }

    void taskReading_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("title");
        QTest::newRow("only id") << QByteArray(R"({"id":"a"})") << int(DownloadStatus::queued) << qint64(0)
                                 << 0.0 << QString();
        // Status names are matched with their case; one that is not recognised reads as queued and
        // does not throw.
        QTest::newRow("wrong case status") << QByteArray(R"({"status":"Paused"})")
                                           << int(DownloadStatus::queued) << qint64(0) << 0.0 << QString();
        QTest::newRow("numeric status")
            << QByteArray(R"({"status":2})") << int(DownloadStatus::queued) << qint64(0) << 0.0 << QString();
        QTest::newRow("failed status") << QByteArray(R"({"status":"failed"})") << int(DownloadStatus::failed)
                                       << qint64(0) << 0.0 << QString();
        // Byte counts may be written as reals and lose their fraction: 12.9 becomes 12.
        QTest::newRow("real bytes cut") << QByteArray(R"({"receivedBytes":12.9})")
                                        << int(DownloadStatus::queued) << qint64(12) << 0.0 << QString();
        QTest::newRow("integer progress")
            << QByteArray(R"({"progress":1})") << int(DownloadStatus::queued) << qint64(0) << 1.0 << "";
        // A null counts as an absent key, and a number in a text field is taken in its text form,
        // so 7 becomes "7".
        QTest::newRow("nulls and text form")
            << QByteArray(R"({"progress":null,"receivedBytes":null,"title":7})")
            << int(DownloadStatus::queued) << qint64(0) << 0.0 << "7";
    }

    void taskReading()
    {
        QFETCH(QByteArray, record);
        // The parse result is dereferenced unchecked, so a row must hold valid JSON.
        const DownloadTask t = DownloadTask::fromJson(*json::parse(record));
        QTEST(int(t.status), "status");
        QTEST(t.receivedBytes, "received");
        QTEST(t.progress, "progress");
        QTEST(t.title, "title");
        // No row gives a season or a source link, so both have to keep their defaults.
        QCOMPARE(t.season, 0);
        QCOMPARE(t.sourceUrl, QString());
    }

    void taskTypeErrors_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("bytes as text") << QByteArray(R"({"receivedBytes":"12"})");
        // Season is stricter than the byte counts: even the whole value 1.0 is refused because it
        // is stored as a real.
        QTest::newRow("season real") << QByteArray(R"({"season":1.0})");
        QTest::newRow("episode text") << QByteArray(R"({"episode":"3"})");
        QTest::newRow("size as text") << QByteArray(R"({"sizeMb":"85"})");
        QTest::newRow("progress bool") << QByteArray(R"({"progress":true})");
        // A number with no byte count or no season number is as unreadable as a text.
        QTest::newRow("bytes past range") << QByteArray(R"({"receivedBytes":1e300})");
        // This is 2^63, one more than the largest qint64. That largest value rounds to the same
        // double, so a limit test written as "not greater than max" would let it through.
        QTest::newRow("bytes just past range") << QByteArray(R"({"totalBytes":9223372036854775808.0})");
        // The parser holds 2^64 - 1 as an unsigned integer; a plain cast to qint64 would turn it
        // into -1.
        QTest::newRow("bytes past range as integer") << QByteArray(R"({"totalBytes":18446744073709551615})");
        QTest::newRow("negative bytes") << QByteArray(R"({"receivedBytes":-1})");
        // This is 2^32 + 1, which would silently become season 1 if it were narrowed to a 32-bit
        // int.
        QTest::newRow("season past int") << QByteArray(R"({"season":4294967297})");
        QTest::newRow("episode past qint64") << QByteArray(R"({"episode":18446744073709551615})");
    }

    void taskTypeErrors()
    {
        QFETCH(QByteArray, record);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, DownloadTask::fromJson(*json::parse(record)));
    }

    void derivedValues_data()
    {
        QTest::addColumn<double>("sizeMb");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<double>("speed");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<int>("eta"); // -1: absent
        // With no total reported, the size comes from sizeMb: 0.5 * 1024 * 1024 = 524288 bytes.
        QTest::newRow("announced size") << 0.5 << qint64(0) << qint64(0) << 0.0 << qint64(524288) << -1;
        // A reported total replaces the 9 MB announced. The time is rounded up: 1000 / 300 is
        // 3.33, which gives 4.
        QTest::newRow("reported total wins")
            << 9.0 << qint64(1000) << qint64(0) << 300.0 << qint64(1000) << 4;
        // A speed of 0.5 is too low for an estimate, although 1000 / 0.5 would give a usable
        // number.
        QTest::newRow("slow speed") << 0.0 << qint64(1000) << qint64(0) << 0.5 << qint64(1000) << -1;
        QTest::newRow("done") << 0.0 << qint64(1000) << qint64(1000) << 300.0 << qint64(1000) << -1;
        // The size works out to exactly 0.5 byte and is rounded to 1, not down to 0.
        QTest::newRow("half byte rounds away")
            << 1.0 / (2.0 * 1024 * 1024) << qint64(0) << qint64(0) << 0.0 << qint64(1) << -1;
        // A size that does not fit in qint64 counts as unknown and gives 0, so there is no time
        // either, despite the speed.
        QTest::newRow("announced size past range")
            << 1e300 << qint64(0) << qint64(0) << 300.0 << qint64(0) << -1;
        // In double arithmetic the largest qint64 divided by 1.0 is 2^63, which no longer fits, so
        // the time is absent while the byte count stays exact.
        QTest::newRow("time past range") << 0.0 << std::numeric_limits<qint64>::max() << qint64(0) << 1.0
                                         << std::numeric_limits<qint64>::max() << -1;
    }

    void derivedValues()
    {
        QFETCH(double, sizeMb);
        QFETCH(qint64, total);
        QFETCH(qint64, received);
        QFETCH(double, speed);
        QFETCH(qint64, expected);
        QFETCH(int, eta);
        const DownloadTask t = transferTask(sizeMb, total, received, speed);
        QCOMPARE(t.expectedBytes(), expected);
        // Presence is compared first, because the count may be read only when there is a value.
        QCOMPARE(t.eta().has_value(), eta >= 0);
        if (eta >= 0)
            QCOMPARE(t.eta()->count(), qint64(eta));
    }

    void updateInfo_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("versionName");
        QTest::addColumn<QString>("url");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("mandatory");
        // update_url and version are used when download_url and version_name are missing.
        QTest::newRow("fallback keys") << QByteArray(R"({"update_url":"u.exe","version":"27"})") << "27"
                                       << "u.exe" << 0.0 << false;
        QTest::newRow("download_url wins")
            << QByteArray(R"({"download_url":"a","update_url":"b","version_name":"2.1"})") << "2.1"
            << "a" << 0.0 << false;
        QTest::newRow("null download_url skipped")
            << QByteArray(R"({"download_url":null,"update_url":"b"})") << ""
            << "b" << 0.0 << false;
        // A version code of 0 does not count as a version, so the name stays empty instead of
        // becoming "0".
        QTest::newRow("code zero") << QByteArray(R"({"version_code":0})") << ""
                                   << "" << 0.0 << false;
        // Without a name, the version code supplies it, cut to a whole number: 41.9 gives "41".
        QTest::newRow("real code cut") << QByteArray(R"({"version_code":41.9})") << "41"
                                       << "" << 0.0 << false;
        QTest::newRow("size as text") << QByteArray(R"({"size":"85.5"})") << ""
                                      << "" << 85.5 << false;
        QTest::newRow("size key order") << QByteArray(R"({"file_size_mb":3,"size":9})") << ""
                                        << "" << 3.0 << false;
        QTest::newRow("force") << QByteArray(R"({"force":true})") << ""
                               << "" << 0.0 << true;
        // The flags count only as JSON booleans; the text "true" and the number 1 both leave the
        // update optional.
        QTest::newRow("mandatory text ignored") << QByteArray(R"({"mandatory":"true","force":1})") << ""
                                                << "" << 0.0 << false;
        QTest::newRow("numeric name") << QByteArray(R"({"version_name":3,"version_code":9})") << "3"
                                      << "" << 0.0 << false;
        // A code outside the qint64 range is ignored like a missing one, where a task record would
        // throw.
        QTest::newRow("code past range") << QByteArray(R"({"version_code":1e300})") << ""
                                         << "" << 0.0 << false;
        QTest::newRow("negative code past range")
            << QByteArray(R"({"version_code":-1e19,"size":1e300})") << ""
            << "" << 0.0 << false;
        // The size is held to a range too, whether it comes as a number or as text.
        QTest::newRow("unsigned code past range")
            << QByteArray(R"({"version_code":18446744073709551615,"file_size_mb":"1e300"})") << ""
            << "" << 0.0 << false;
    }

    void updateInfo()
    {
        QFETCH(QByteArray, answer);
        const AppUpdateInfo info = AppUpdateInfo::fromJson(*json::parse(answer));
        QTEST(info.versionName, "versionName");
        QTEST(info.downloadUrl, "url");
        QTEST(info.fileSizeMb, "size");
        QTEST(info.mandatory, "mandatory");
    }
};

QTEST_GUILESS_MAIN(TestUpdateRecords)
#include "tst_update_records.moc"
