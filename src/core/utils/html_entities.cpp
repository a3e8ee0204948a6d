/*
 * Decodes character references in one left-to-right pass over UTF-16 text. At each ampersand the
 * decoder first measures a candidate up to its semicolon, then turns the body into a code point,
 * by table lookup for names or by base 10 or 16 arithmetic for numbers. Text that does not form a
 * complete reference is copied unchanged, so malformed input passes through instead of failing.
 */
#include "core/utils/html_entities.h"

#include <QHash>

#include <optional>

namespace
{

const QHash<QString, char32_t> &namedReferences()
{
    // Built on the first call and shared afterwards. Keys are case-sensitive and hold neither the
    // ampersand nor the semicolon, so AMP finds nothing.
    static const QHash<QString, char32_t> table {
        { QStringLiteral("amp"), U'&' },
        { QStringLiteral("lt"), U'<' },
        { QStringLiteral("gt"), U'>' },
        { QStringLiteral("quot"), U'"' },
        { QStringLiteral("apos"), U'\'' },
        { QStringLiteral("nbsp"), 0x00A0 },
        { QStringLiteral("hellip"), 0x2026 },
        { QStringLiteral("ndash"), 0x2013 },
        { QStringLiteral("mdash"), 0x2014 },
        { QStringLiteral("lsquo"), 0x2018 },
        { QStringLiteral("rsquo"), 0x2019 },
        { QStringLiteral("ldquo"), 0x201C },
        { QStringLiteral("rdquo"), 0x201D },
        { QStringLiteral("laquo"), 0x00AB },
        { QStringLiteral("raquo"), 0x00BB },
        { QStringLiteral("copy"), 0x00A9 },
        { QStringLiteral("eacute"), 0x00E9 },
        { QStringLiteral("egrave"), 0x00E8 },
        { QStringLiteral("aacute"), 0x00E1 },
        { QStringLiteral("iacute"), 0x00ED },
        { QStringLiteral("oacute"), 0x00F3 },
        { QStringLiteral("uacute"), 0x00FA },
        { QStringLiteral("ntilde"), 0x00F1 },
        { QStringLiteral("uuml"), 0x00FC },
        { QStringLiteral("ouml"), 0x00F6 },
        { QStringLiteral("auml"), 0x00E4 },
    };
    return table;
}

// QChar::isLetter would also accept letters outside ASCII, which none of the table's names
// contain.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

void appendCodePoint(QString &out, char32_t cp)
{
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        // A lone surrogate is kept as the single UTF-16 unit it names.
        out += QChar(char16_t(cp));
        return;
    }
    // Code points above U+FFFF become a surrogate pair: 0x1F600 adds two units.
    out += QString::fromUcs4(&cp, 1);
}

// Value of a run of digits in the given base; nullopt past U+10FFFF (which also covers runs too
// long for 64 bits, since the check comes before every multiplication).
std::optional<char32_t> numericValue(QStringView digits, int base)
{
    quint64 v = 0;
    for (QChar c : digits) {
        // Lowercasing lets one formula serve both cases: F becomes f, 5 past a, giving 15. Callers
        // pass only digits valid for the base.
        const int d = isAsciiDigit(c) ? c.unicode() - u'0' : (c.toLower().unicode() - u'a' + 10);
        v = v * quint64(base) + quint64(d);
        if (v > 0x10FFFF)
            return std::nullopt;
    }
    return char32_t(v);
}

} // namespace

QString decodeHtmlEntities(const QString &s)
{
    if (!s.contains(u'&'))
        return s;
    QString out;
    // A reference takes at least four units and yields at most two, so the result never outgrows
    // this.
    out.reserve(s.size());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        // Find the extent of a reference starting here: "&" body ";".
        qsizetype j = i + 1;
        qsizetype bodyStart = j;
        int base = 0; // 16, 10, or 0 for a name
        if (j < n && s[j] == u'#') {
            ++j;
            // The x counts only with a hex digit after it; otherwise it fails the decimal test too
            // and j becomes -1.
            if (j < n && (s[j] == u'x' || s[j] == u'X') && j + 1 < n && isHexDigit(s[j + 1])) {
                base = 16;
                ++j;
                bodyStart = j;
                while (j < n && isHexDigit(s[j]))
                    ++j;
            } else if (j < n && isAsciiDigit(s[j])) {
                base = 10;
                bodyStart = j;
                while (j < n && isAsciiDigit(s[j]))
                    ++j;
            } else {
                j = -1;
            }
        } else if (j < n && isAsciiLetter(s[j])) {
            while (j < n && (isAsciiLetter(s[j]) || isAsciiDigit(s[j])))
                ++j;
        } else {
            j = -1;
        }
        // Only the ampersand is copied and scanning resumes right behind it, so in "&x&lt;" the
        // second reference is still decoded.
        if (j < 0 || j >= n || s[j] != u';') {
            out += c;
            ++i;
            continue;
        }
        const QStringView body = QStringView(s).sliced(bodyStart, j - bodyStart);
        const QStringView whole = QStringView(s).sliced(i, j + 1 - i);
        if (base != 0) {
            if (const auto cp = numericValue(body, base))
                appendCodePoint(out, *cp);
            else
                out += whole;
        } else {
            const auto &table = namedReferences();
            const auto it = table.constFind(body.toString());
            if (it != table.constEnd())
                appendCodePoint(out, *it);
            else
                out += whole;
        }
        // For "&amp;lt;" this lands on the l, leaving "&lt;" in the output.
        i = j + 1;
    }
    return out;
}
