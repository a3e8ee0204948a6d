#include "core/utils/ecma_regex.h"

namespace
{
// ECMAScript WhiteSpace and LineTerminator code points, as class members.
const QString kSpaceMembers
    = QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                     "\\x{205F}\\x{3000}\\x{FEFF}");
const QString kLineTerminators = QStringLiteral("\\n\\r\\x{2028}\\x{2029}");
} // namespace

QString ecmaToPcre(QStringView pattern)
{
    QString out;
    out.reserve(pattern.size() + 16);
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            const QChar n = pattern[i + 1];
            ++i;
            if (n == u's') {
                out += inClass ? kSpaceMembers : (u'[' + kSpaceMembers + u']');
            } else if (n == u'S' && !inClass) {
                out += QStringLiteral("[^") + kSpaceMembers + u']';
            } else if (n == u'u' && i + 4 < pattern.size()) {
                // \uXXXX is ECMAScript's code unit escape; PCRE spells it \x{XXXX}.
                out += QStringLiteral("\\x{") + pattern.sliced(i + 1, 4).toString() + u'}';
                i += 4;
            } else {
                out += u'\\';
                out += n;
            }
            continue;
        }
        if (inClass) {
            if (c == u']')
                inClass = false;
            out += c;
            continue;
        }
        if (c == u'[') {
            inClass = true;
            out += c;
            // A leading "]" or "^]" is literal in PCRE but closes an empty class in ECMAScript;
            // the rules never use that form, so it is passed through.
            continue;
        }
        if (c == u'.') {
            out += QStringLiteral("[^") + kLineTerminators + u']';
        } else if (c == u'$') {
            out += QStringLiteral("\\z");
        } else {
            out += c;
        }
    }
    return out;
}

QRegularExpression ecmaRegex(QStringView pattern, bool caseInsensitive)
{
    QRegularExpression::PatternOptions opts = QRegularExpression::NoPatternOption;
    if (caseInsensitive)
        opts |= QRegularExpression::CaseInsensitiveOption;
    // No UseUnicodePropertiesOption: \d, \w and \b stay ASCII as in ECMAScript.
    return QRegularExpression(ecmaToPcre(pattern), opts);
}
