/*
 * Reads a local subtitle file and turns it into checked UTF-8 text. readLocalSrt() moves the work
 * to another thread, where readLocalSrtNow() checks name, kind and size, reads in chunks and hands
 * the bytes to decodeLocalSrt(). That function picks the encoding, unifies line ends and demands
 * at least one usable cue. Refusals are thrown as one of three shared exception constants, while
 * open and read errors become LocalFileError.
 */
#include "features/player/srt_import.h"

#include "core/utils/ecma_regex.h"
#include "core/utils/fresh_thread.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace
{

// Windows-1256, bytes 0x80 to 0xFF.
constexpr char16_t cp1256Upper[128] = {
    0x20AC,
    0x067E,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0679,
    0x2039,
    0x0152,
    0x0686,
    0x0698,
    0x0688,
    0x06AF,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x06A9,
    0x2122,
    0x0691,
    0x203A,
    0x0153,
    0x200C,
    0x200D,
    0x06BA,
    0x00A0,
    0x060C,
    0x00A2,
    0x00A3,
    0x00A4,
    0x00A5,
    0x00A6,
    0x00A7,
    0x00A8,
    0x00A9,
    0x06BE,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x00AF,
    0x00B0,
    0x00B1,
    0x00B2,
    0x00B3,
    0x00B4,
    0x00B5,
    0x00B6,
    0x00B7,
    0x00B8,
    0x00B9,
    0x061B,
    0x00BB,
    0x00BC,
    0x00BD,
    0x00BE,
    0x061F,
    0x06C1,
    0x0621,
    0x0622,
    0x0623,
    0x0624,
    0x0625,
    0x0626,
    0x0627,
    0x0628,
    0x0629,
    0x062A,
    0x062B,
    0x062C,
    0x062D,
    0x062E,
    0x062F,
    0x0630,
    0x0631,
    0x0632,
    0x0633,
    0x0634,
    0x0635,
    0x0636,
    0x00D7,
    0x0637,
    0x0638,
    0x0639,
    0x063A,
    0x0640,
    0x0641,
    0x0642,
    0x0643,
    0x00E0,
    0x0644,
    0x00E2,
    0x0645,
    0x0646,
    0x0647,
    0x0648,
    0x00E7,
    0x00E8,
    0x00E9,
    0x00EA,
    0x00EB,
    0x0649,
    0x064A,
    0x00EE,
    0x00EF,
    0x064B,
    0x064C,
    0x064D,
    0x064E,
    0x00F4,
    0x064F,
    0x0650,
    0x00F7,
    0x0651,
    0x00F9,
    0x0652,
    0x00FB,
    0x00FC,
    0x200E,
    0x200F,
    0x06D2,
};

// Maps every byte to exactly one character and so cannot fail, which is why it comes last in
// decodeLocalSrt(). Bytes below 0x80 are ASCII; the others index the table, so 0x80 takes entry 0,
// U+20AC.
QString fromCp1256(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b < 0x80 ? QChar(b) : QChar(cp1256Upper[b - 0x80]));
    }
    return text;
}

QString fromUtf16(const QByteArray &bytes, bool littleEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Starts at 2 to skip the byte order mark. Little endian bytes 41 00 give 0x00 << 8 | 0x41,
    // the letter A; surrogate pairs are copied as two units.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text.append(QChar(char16_t(littleEndian ? (b << 8 | a) : (a << 8 | b))));
    }
    return text;
}

// Matches a timing line followed directly by a line with visible text; "00:00:01,000 -->
// 00:00:02,500" and then "Hi" passes, but a blank line in between does not. Only \n counts as a
// line end here, so line ends must be unified first. Multiline mode lets ^ match at any line, not
// just at the start of the text.
const QRegularExpression &cuePattern()
{
    static const QRegularExpression cue = [] {
        QRegularExpression re = ecmaRegex(QStringLiteral(
            "^[ \\t]*\\d+:[0-5]\\d:[0-5]\\d[,.]\\d{3}[ \\t]+-->[ \\t]+\\d+:[0-5]\\d:[0-5]\\d[,.]\\d{3}[^\\n]*\\n[ \\t]*[^ \\t\\n]"));
        re.setPatternOptions(re.patternOptions() | QRegularExpression::MultilineOption);
        return re;
    }();
    return cue;
}

} // namespace

// The constructor is private, so code elsewhere throws copies of these three constants and tells
// them apart by issue().
const SrtImportException SrtImportException::fileType { SrtImportIssue::fileType };
const SrtImportException SrtImportException::tooLarge { SrtImportIssue::tooLarge };
const SrtImportException SrtImportException::invalid { SrtImportIssue::invalid };

const char *SrtImportException::what() const noexcept
{
    switch (m_issue) {
    case SrtImportIssue::fileType:
        return "subtitle file type refused";
    case SrtImportIssue::tooLarge:
        return "subtitle file too large";
    case SrtImportIssue::invalid:
        break;
    }
    return "subtitle file invalid";
}

QString decodeLocalSrt(const QByteArray &bytes)
{
    QString text;
    const bool le = bytes.startsWith("\xFF\xFE");
    const bool be = bytes.startsWith("\xFE\xFF");
    if (le || be) {
        // UTF-16 units take two bytes, so an odd length means a cut or damaged file.
        if (bytes.size() % 2 != 0)
            throw SrtImportException::invalid;
        text = fromUtf16(bytes, le);
    } else {
        // Stateless makes a sequence cut off at the end count as an error instead of being held
        // for more input. ConvertInitialBom keeps a leading mark in the text, which is removed
        // below.
        QStringDecoder utf8(QStringConverter::Utf8,
            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text = utf8.decode(bytes);
        // Asked only after the assignment, because decode() is lazy and converts when its result
        // becomes a QString.
        if (utf8.hasError())
            text = fromCp1256(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF goes first; otherwise each pair would become two line ends, and the blank line after
    // the timing would make the cue pattern fail.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The NUL test also refuses UTF-16 without a mark, whose ASCII characters pass as valid UTF-8
    // with zero bytes between them.
    if (text.contains(QChar(0)) || !cuePattern().match(text).hasMatch())
        throw SrtImportException::invalid;
    return text;
}

QByteArray readLocalSrtNow(const QString &path)
{
    if (!path.toLower().endsWith(QLatin1String(".srt")))
        throw SrtImportException::fileType;
    const QFileInfo info(path); // follows links
    if (!info.exists() || !info.isFile())
        throw SrtImportException::invalid;
    // A cheap refusal before opening; a file of exactly 4 MiB is still accepted.
    if (info.size() > SrtImport::kMaxBytes)
        throw SrtImportException::tooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LocalFileError(file.errorString().toStdString());
    // The limit holds while reading too: a file that grew since is refused.
    QByteArray bytes;
    char chunk[64 * 1024];
    while (true) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw LocalFileError(file.errorString().toStdString());
        if (n == 0)
            break;
        bytes.append(chunk, n);
        // Checked after each chunk, so at most 64 KiB beyond the limit is ever held.
        if (bytes.size() > SrtImport::kMaxBytes)
            throw SrtImportException::tooLarge;
    }
    return decodeLocalSrt(bytes).toUtf8();
}

QCoro::Task<QByteArray> readLocalSrt(QString path)
{
    // Captures its own copy of the path, so the other thread does not depend on this coroutine's
    // parameter.
    auto work = [path] { return readLocalSrtNow(path); };
    QByteArray bytes = co_await onFreshThread(std::move(work));
    co_return bytes;
}
