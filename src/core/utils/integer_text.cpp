/*
 * Parses an optionally signed run of ASCII digits, or gives nullopt.
 */
#include "core/utils/integer_text.h"

std::optional<qint64> parseIntegerText(const QString &text)
{
    const QString t = text.trimmed();
    const int start = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    if (t.size() == start)
        return std::nullopt;
    for (int i = start; i < t.size(); ++i)
        if (t.at(i) < u'0' || t.at(i) > u'9')
            return std::nullopt;
    bool ok = false;
    // Digits alone can still be out of range: 9223372036854775808 leaves ok false.
    const qint64 value = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
