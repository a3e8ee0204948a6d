/*
 * Splits a query into decoded key and value pairs, keeps them in a list in order of first
 * appearance, and writes them back in encoded form. Parsing stores through set, so repeated keys
 * follow the same replacement rule as later edits. Lookups scan the list from the start.
 */
#include "core/utils/query_text.h"

#include <QUrl>

QString formDecode(QStringView component)
{
    QString s = component.toString();
    // Must come before percent decoding: an encoded plus, "%2B", would otherwise turn into a blank
    // as well.
    s.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(s.toUtf8());
}

QString formEncode(const QString &component)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = component.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.'
            || b == '_' || b == '~') {
            out += QChar(b);
        } else if (b == ' ') {
            out += u'+';
        } else {
            out += u'%';
            out += QChar(kHex[b >> 4]);
            out += QChar(kHex[b & 0xF]);
        }
    }
    return out;
}

QueryParams QueryParams::parse(const QString &encodedQuery)
{
    QueryParams q;
    if (encodedQuery.isEmpty())
        return q;
    for (const QStringView part : QStringView(encodedQuery).split(u'&')) {
        if (part.isEmpty())
            continue;
        // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            q.set(formDecode(part), QString());
        else
            q.set(formDecode(part.first(eq)), formDecode(part.sliced(eq + 1)));
    }
    return q;
}

void QueryParams::set(const QString &key, const QString &value)
{
    for (auto &item : m_items) {
        if (item.first == key) {
            // Replacing in place keeps the order: "a=1&b=2&a=3" is stored as a=3, b=2.
            item.second = value;
            return;
        }
    }
    m_items.append({ key, value });
}

bool QueryParams::contains(const QString &key) const
{
    for (const auto &item : m_items) {
        if (item.first == key)
            return true;
    }
    return false;
}

QString QueryParams::value(const QString &key) const
{
    for (const auto &item : m_items) {
        if (item.first == key)
            return item.second;
    }
    // A missing key and a key with an empty value both read as empty; contains tells them apart.
    return {};
}

QString QueryParams::encoded() const
{
    QString out;
    for (const auto &[key, value] : m_items) {
        if (!out.isEmpty())
            out += u'&';
        out += formEncode(key);
        if (!value.isEmpty()) {
            out += u'=';
            out += formEncode(value);
        }
    }
    return out;
}
