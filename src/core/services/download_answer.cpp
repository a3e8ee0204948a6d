/*
 * Turns untrusted text from a download (headers, a link, a size label) into values the download
 * manager can use. The functions are independent and keep no state beyond their compiled patterns.
 * Bad input does not throw: it gives -1, 0 or the caller's fallback.
 */
#include "core/services/download_answer.h"

#include <QRegularExpression>
#include <QUrl>

namespace
{

// Matches with or without an extension and in any case: "CON" and "con.mp4" match, "console.mp4"
// does not.
bool isWindowsDeviceName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

// At most maxBytes of UTF-8, cut from the base so that the extension stays.
QString limitNameBytes(const QString &name, int maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString ext = dot > 0 ? name.mid(dot) : QString();
    // An "extension" longer than half the limit is treated as part of the name, so it can be cut
    // as well.
    if (ext.toUtf8().size() > maxBytes / 2)
        ext.clear();
    QString base = dot > 0 && !ext.isEmpty() ? name.left(dot) : name;
    // With a limit of 10, "abcdefgh.mp4" becomes "abcdef.mp4". A high surrogate left at the end
    // has lost its partner, so it goes too.
    while (!base.isEmpty() && (base + ext).toUtf8().size() > maxBytes) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + ext;
}

} // namespace

namespace DownloadAnswer
{

ContentRange contentRange(const QByteArray &header)
{
    static const QRegularExpression re(QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-\\d+|\\*)/(\\d+|\\*)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    ContentRange r;
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(header));
    if (!m.hasMatch())
        return r;
    bool ok = false;
    if (m.capturedLength(1) > 0) {
        const qint64 start = m.captured(1).toLongLong(&ok);
        r.start = ok ? start : -1;
    }
    const qint64 total = m.captured(2).toLongLong(&ok);
    r.total = ok ? total : -1;
    return r;
}

qint64 totalFromHeaders(const QByteArray &contentRange, const QByteArray &contentLength, qint64 offset)
{
    static const QRegularExpression totalRe(QStringLiteral("/(\\d+)\\s*$"));
    if (!contentRange.isEmpty()) {
        const QRegularExpressionMatch m = totalRe.match(QString::fromLatin1(contentRange));
        if (m.hasMatch()) {
            bool ok = false;
            const qint64 total = m.captured(1).toLongLong(&ok);
            // A total too large for 64 bits means unknown; Content-Length is not tried then.
            return ok ? total : 0;
        }
    }
    bool ok = false;
    const qint64 length = contentLength.trimmed().toLongLong(&ok);
    // A sum past the integer range is no size.
    qint64 sum = 0;
    return ok && length > 0 && !__builtin_add_overflow(offset, length, &sum) ? sum : 0;
}

QString fileNameFromUrl(const QString &url, const QString &fallback, int maxNameBytes)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return fallback;
    // Split while still encoded, so "%2F" does not separate segments: "/a/b%2Fc.mp4" yields
    // "b/c.mp4" after decoding and "b_c.mp4" after the replacement below.
    const QStringList segments = parsed.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return fallback;
    QString name = QUrl::fromPercentEncoding(segments.last().toUtf8());
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(forbidden, QStringLiteral("_"));
    QString clean;
    for (const QChar c : std::as_const(name)) {
        if (c.category() != QChar::Other_Control)
            clean.append(c);
    }
    // Names that the file system would read as a folder step or trims to nothing.
    static const QRegularExpression dotsAndBlanks(QStringLiteral("^[.\\s]*$"));
    if (clean.isEmpty() || dotsAndBlanks.match(clean).hasMatch())
        return fallback;
    // Tested after control characters are gone, since removing one could leave a device name. The
    // length limit comes last because the prefix adds a byte.
    if (isWindowsDeviceName(clean))
        clean.prepend(QLatin1Char('_'));
    return limitNameBytes(clean, maxNameBytes);
}

double sizeMb(const QString &label)
{
    QString text = label.toUpper();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression re(QStringLiteral("([0-9.]+)\\s*(GB|MB|G|M)?"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double value = m.captured(1).toDouble(&ok);
    if (!ok)
        return 0;
    // "1,2 GB" is read as 1.2 and gives 1228.8; a label without a unit counts as MB.
    return m.captured(2).contains(QLatin1Char('G')) ? value * 1024 : value;
}

} // namespace DownloadAnswer
