/*
 * Exercises the log file through LogSink objects on temporary folders, and the process-wide
 * DiagnosticsLog with its helpers that shorten texts, values and links. A log call returns a task,
 * and lines are written in call order, so awaiting the last call is enough to have the earlier
 * lines on disk too. The process log keeps the path it first gets, so its data folder has to be
 * set before any test touches it.
 */
#include "await_task.h"
#include "core/debug/diagnostics_log.h"
#include "core/platform/mpv_player.h"
#include "core/utils/json.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// A file that cannot be opened reads as empty, so the caller's comparison fails instead of this
// helper.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY leaves only this helper; the calling test runs on, already marked as failed.
void writeBytes(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(size, 'x'));
}

} // namespace

class TestDiagnosticsLog : public QObject
{
    Q_OBJECT

    // The process log's application-data folder, for the whole run (the log keeps its path).
    QTemporaryDir dataHome;

private Q_SLOTS:
    // Qt Test runs this slot before the tests, and Qt derives the application-data folder from
    // this variable on Linux. Set any later, the process log could already have settled on the
    // user's real folder.
    void initTestCase() { qputenv("XDG_DATA_HOME", dataHome.path().toUtf8()); }

    void linesKeepCallOrderAndFormat()
    {
        QTemporaryDir dir;
        // Neither folder exists yet, so the sink has to create the whole path.
        LogSink sink(dir.path() + "/nested/folder");
        sink.log("api", "one");
        sink.log("auth", "two");
        awaitTask(sink.log("startup", QString::fromUtf8("سه")));
        const QStringList lines = QString::fromUtf8(readAll(sink.filePath())).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Group 1 is the optional second half of the fraction (milliseconds or microseconds are
        // both accepted), which is why the tag is group 2 and the message group 3.
        static const QRegularExpression stamp(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})? \\[(\\w+)\\] (.*)$"));
        QStringList tags, messages;
        for (const QString &line : lines) {
            const auto m = stamp.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            tags << m.captured(2);
            messages << m.captured(3);
        }
        QCOMPARE(tags, (QStringList { "api", "auth", "startup" }));
        QCOMPARE(messages, (QStringList { "one", "two", QString::fromUtf8("سه") }));
    }

    void sizeRuleAtFirstOpen_data()
    {
        QTest::addColumn<qint64>("sizeAtStart");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("over 512 KiB") << qint64(600000) << true;
        // 512 * 1024 = 524288: a file of just that size is kept, so the rule is "larger than", not
        // "at least".
        QTest::newRow("exactly 512 KiB") << qint64(524288) << false;
    }
    void sizeRuleAtFirstOpen()
    {
        QFETCH(qint64, sizeAtStart);
        QFETCH(bool, emptied);
        QTemporaryDir dir;
        LogSink sink(dir.path());
        // The file must be there before the first log call, since the size is looked at when the
        // sink first opens it.
        writeBytes(sink.filePath(), sizeAtStart);
        awaitTask(sink.log("api", "first"));
        const qint64 afterFirst = QFileInfo(sink.filePath()).size();
        // An emptied file holds just the new line, far below 600000 bytes; a kept one has grown by
        // that line. One comparison therefore tells both cases apart.
        QCOMPARE(afterFirst < sizeAtStart, emptied);
        // Tested once per run: later lines only append.
        awaitTask(sink.log("api", "second"));
        QVERIFY(QFileInfo(sink.filePath()).size() > afterFirst);
        QVERIFY(readAll(sink.filePath()).endsWith("[api] second\n"));
    }

    void writeFailureTurnsTheLogOff()
    {
        if (!QFile::exists("/dev/full"))
            QSKIP("needs /dev/full");
        QTemporaryDir dir;
        LogSink sink(dir.path());
        // /dev/full can be opened but refuses written data for lack of space, so this reaches the
        // failing write rather than a failing open.
        QVERIFY(QFile::link("/dev/full", sink.filePath()));
        sink.log("api", "lost");
        awaitTask(sink.log("api", "also lost")); // queued behind the failing one: tried, dropped
        QVERIFY(sink.isDisabled());
        // Room again: still nothing in this run.
        QVERIFY(QFile::remove(sink.filePath()));
        awaitTask(sink.log("api", "later"));
        QVERIFY(!QFile::exists(sink.filePath()));
    }

    void unopenableFolderTurnsTheLogOff()
    {
        QTemporaryDir dir;
        writeBytes(dir.path() + "/file", 1);
        LogSink sink(dir.path() + "/file/sub"); // a file where the folder should be
        awaitTask(sink.log("api", "x"));
        QVERIFY(sink.isDisabled());
    }

    void theProcessLogWritesUnderTestsToo()
    {
        // The product has no test switch: here too the lines go to the application-data folder,
        // which each test points at a folder of its own.
        QVERIFY(DiagnosticsLog::sink().filePath().startsWith(dataHome.path()));
        awaitTask(DiagnosticsLog::log("api", "x"));
        QFile f(DiagnosticsLog::sink().filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Looks for the line anywhere, because the other tests of this run write to the same
        // process log.
        QVERIFY(f.readAll().contains("[api] x"));
    }

    void clip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        const QString s200(200, 'a');
        // Each line feed becomes one blank, the last one included, so a clipped text cannot start
        // a new log line.
        QTest::newRow("line feeds become blanks") << "a\nb\n" << 200 << "a b ";
        QTest::newRow("exactly 200 unchanged") << s200 << 200 << s200;
        // The ellipsis comes on top of the maximum: 201 characters become 200 and the mark, so the
        // result can be one longer than the limit.
        QTest::newRow("201 cut") << s200 + "b" << 200 << s200 + QChar(0x2026);
        QTest::newRow("own maximum") << "abcdef" << 3 << QStringLiteral("abc") + QChar(0x2026);
    }
    void clip()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        QCOMPARE(DiagnosticsLog::clip(text, max), expected);
    }

    void clipOfValues()
    {
        // A missing value and a JSON null read the same in the log.
        QCOMPARE(DiagnosticsLog::clip(std::optional<QString>()), QStringLiteral("null"));
        QCOMPARE(DiagnosticsLog::clip(Json(nullptr)), QStringLiteral("null"));
        // A floating-point number keeps its decimal part, so 7.0 is not shown as the integer 7.
        QCOMPARE(DiagnosticsLog::clip(Json(7.0)), QStringLiteral("7.0"));
        QCOMPARE(DiagnosticsLog::clip(Json(false)), QStringLiteral("false"));
    }

    void safeUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // This mark stands between the host and the last segment in all valid results, whether or
        // not segments were dropped; without a path nothing follows it.
        const QString dots = QStringLiteral("/\u2026/");
        QTest::newRow("query, port, user and segments dropped")
            << "https://u:p@cdn.example:8443/a/b/file.mp4?token=SECRET#x"
            << "https://cdn.example" + dots + "file.mp4";
        QTest::newRow("trailing slash keeps last non-empty") << "https://h.example/a/b/"
                                                             << "https://h.example" + dots + "b";
        QTest::newRow("no path") << "https://h.example"
                                 << "https://h.example" + dots;
        QTest::newRow("no host") << "/just/a/path"
                                 << "(invalid url)";
        QTest::newRow("not a url") << "http://exa mple.com/x"
                                   << "(invalid url)";
        QTest::newRow("path parameter") << "https://h.example/a/x.mp4;jsessionid=S"
                                        << "https://h.example" + dots + "x.mp4";
        // %3F and %3D are an encoded question mark and equals sign. The segment is decoded before
        // it is cut, otherwise the token would stay in the name.
        QTest::newRow("encoded query") << "https://h.example/a/x.mp4%3Ftoken%3DS"
                                       << "https://h.example" + dots + "x.mp4";
        QTest::newRow("encoded parameter, capitals") << "https://h.example/x.mp4%3bsid=S?t=1"
                                                     << "https://h.example" + dots + "x.mp4";
        // %0A decodes to a line feed, which turns into a blank as in clip, so the entry stays on
        // one line.
        QTest::newRow("encoded line break") << "https://h.example/a%0Ab.mp4"
                                            << "https://h.example" + dots + "a b.mp4";
    }
    void safeUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(DiagnosticsLog::safeUrl(url), expected);
    }

    // An option this libmpv does not know is named once, however many players are made with it.
    void refusedPlayerOptionLoggedOnce()
    {
        QVERIFY(DiagnosticsLog::sink().filePath().startsWith(dataHome.path()));
        MpvPlayer::Options options;
        // Without video and audio output the player needs neither a display nor a sound device.
        options.video = MpvPlayer::VideoOutput::None;
        options.audio = false;
        // The second option is one libmpv knows: it must not appear among the refused ones, so the
        // count below covers both options.
        options.extra = { { "no-such-option-here", "yes" }, { "keep-open", "yes" } };
        for (int i = 0; i < 2; ++i) {
            MpvPlayer player(options);
            // A refused option is only reported; the player stays usable.
            QVERIFY(!player.isDisposed());
        }
        // Lines are written in order, so once this one is done, the refusals logged while the
        // players were made are in the file.
        awaitTask(DiagnosticsLog::log("test", "flush"));
        const QStringList lines
            = QString::fromUtf8(readAll(DiagnosticsLog::sink().filePath())).split('\n', Qt::SkipEmptyParts);
        const QStringList refused = lines.filter("refused option");
        QCOMPARE(refused.size(), 1);
        QVERIFY2(
            refused.first().endsWith("[player] libmpv refused option no-such-option-here: option not found"),
            qPrintable(refused.first()));
    }
};

QTEST_MAIN(TestDiagnosticsLog)
#include "tst_diagnostics_log.moc"
