/*
 * Feeds subtitle bytes and files to the SRT import and checks the text that comes out, or the
 * issue carried by the exception when the input is refused. The decodes rows work on byte arrays
 * in memory, while readsFiles and givesUtf8 go through files in a temporary folder that lives as
 * long as the test object. The tables mark a refusal differently: an empty expected text in
 * decodes, a set issue in readsFiles.
 */
#include "features/player/srt_import.h"
#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QByteArray cue = "1\n00:00:01,000 --> 00:00:02,500\nHello\n";

// Writes the byte order mark, then two bytes per UTF-16 code unit. Little endian puts the low byte
// first: the digit 1 (0x0031) becomes 31 00, and 00 31 in big endian.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<SrtImportIssue>)

class TstSrtImport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the full path, so a data row can make its file and name it in one expression. A file
    // that already has the name is overwritten, so rows need names of their own.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // empty: refused as invalid
        const QString persian = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nسلام پ\n");
        QTest::newRow("utf-8") << cue << QString::fromUtf8(cue);
        QTest::newRow("utf-8 mark dropped once")
            << QByteArray("\xEF\xBB\xBF") + cue << QString::fromUtf8(cue);
        QTest::newRow("utf-16 le") << utf16(persian, true) << persian;
        QTest::newRow("utf-16 be") << utf16(persian, false) << persian;
        // The helper adds a mark of its own, so these bytes start FF FE FF FE; neither mark may
        // reach the text.
        QTest::newRow("utf-16 second mark dropped") << utf16(QChar(0xFEFF) + persian, true) << persian;
        QTest::newRow("utf-16 odd length") << utf16(persian, true) + 'x' << QString();
        // Dropping two bytes removes the mark. The rest are all below 0x80 and so pass as UTF-8,
        // but the zero high byte of the digits is a NUL, and that gets the text refused.
        QTest::newRow("utf-16 without mark holds nul") << utf16(persian, true).mid(2) << QString();
        // Not valid UTF-8: read through Windows-1256 (0x81 is pe, 0x9D the non-joiner).
        QTest::newRow("windows-1256")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xD3\xE1\xC7\xE3 \x81\x9D\xFF\n")
            << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nسلام پ\u200Cے\n");
        // CR LF and a lone CR both count as one line end, so A\rB\r gives two lines.
        QTest::newRow("cr lf and cr only") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\rB\r")
                                           << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\nB\n");
        QTest::newRow("full stops, blanks and tabs")
            << QByteArray(" \t0:00:01.000 \t-->\t0:00:02.000 x\n  A")
            << QStringLiteral(" \t0:00:01.000 \t-->\t0:00:02.000 x\n  A");
        QTest::newRow("three-digit hours") << QByteArray("100:00:01,000 --> 100:00:02,000\nA")
                                           << QStringLiteral("100:00:01,000 --> 100:00:02,000\nA");
        QTest::newRow("minutes of 60") << QByteArray("00:60:01,000 --> 00:60:02,000\nA") << QString();
        QTest::newRow("seconds of 60") << QByteArray("00:00:60,000 --> 00:01:02,000\nA") << QString();
        QTest::newRow("no blank around the arrow")
            << QByteArray("00:00:01,000-->00:00:02,000\nA") << QString();
        // The text has to start right below the times; the A further down does not make this a
        // cue.
        QTest::newRow("empty first text line")
            << QByteArray("00:00:01,000 --> 00:00:02,000\n\nA") << QString();
        QTest::newRow("blank first text line")
            << QByteArray("00:00:01,000 --> 00:00:02,000\n \t\nA") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("nul inside") << QByteArray(cue).append('\0') << QString();
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        if (text.isEmpty()) {
            try {
                decodeLocalSrt(bytes);
                // QFAIL returns from the function, so an accepted input ends the row here.
                QFAIL("accepted");
            } catch (const SrtImportException &e) {
                QCOMPARE(e.issue(), SrtImportIssue::invalid);
            }
            return;
        }
        QCOMPARE(decodeLocalSrt(bytes), text);
    }

    void readsFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<SrtImportIssue>>("issue");
        // The 38 bytes of the cue and 4194266 letters make 4194304 bytes, 4 x 1024 x 1024: the
        // limit itself is still accepted.
        QByteArray exact = cue;
        exact.append(QByteArray(4194304 - cue.size(), 'a'));
        QTest::newRow("exactly 4 MiB") << write("exact.srt", exact) << std::optional<SrtImportIssue>();
        QTest::newRow("one byte more")
            << write("big.srt", exact + "a") << std::optional(SrtImportIssue::tooLarge);
        QTest::newRow("capital extension") << write("CAPS.SRT", cue) << std::optional<SrtImportIssue>();
        QTest::newRow("other last extension")
            << write("a.srt.txt", cue) << std::optional(SrtImportIssue::fileType);
        QTest::newRow("sub file") << write("a.sub", cue) << std::optional(SrtImportIssue::fileType);
        QTest::newRow("no cue") << write("text.srt", "just words\n")
                                << std::optional(SrtImportIssue::invalid);
        // The extension is right here and for the folder below, so the issue is invalid and not
        // fileType.
        QTest::newRow("missing") << dir.path() + "/missing.srt" << std::optional(SrtImportIssue::invalid);
        QDir(dir.path()).mkdir("folder.srt");
        QTest::newRow("folder") << dir.path() + "/folder.srt" << std::optional(SrtImportIssue::invalid);
    }
    void readsFiles()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<SrtImportIssue>, issue);
        try {
            // On a thread of its own, as the player calls it.
            const QByteArray bytes = waitTask(readLocalSrt(path));
            // An empty issue means the file must be accepted; arriving here with one set is a
            // failure.
            QVERIFY2(!issue, "accepted");
            QVERIFY(bytes.startsWith(cue));
        } catch (const SrtImportException &e) {
            // In a row that expects success this fails with the exception's own message, before
            // the empty optional is read.
            QVERIFY2(issue, e.what());
            QCOMPARE(e.issue(), *issue);
        }
    }

    void givesUtf8()
    {
        // UTF-16 with CR LF goes in; UTF-8 with LF alone and no mark must come out.
        const QString path
            = write("fa.srt", utf16(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nسلام\r\n"), true));
        QCOMPARE(QString::fromUtf8(readLocalSrtNow(path)),
            QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nسلام\n"));
    }
};

#include "tst_srt_import.moc"

QObject *makeTstSrtImport()
{
    return new TstSrtImport;
}
