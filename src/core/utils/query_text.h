#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Query texts as the site reads them: form-decoded parameters ("+" is a blank), an ordered map
// where setting a present key replaces its value in place, and the strict encoding used for
// every query the client builds itself.
class QueryParams
{
public:
    // Parses "a=1&b=2" (no leading "?"); an element without "=" has an empty value, a repeated
    // key keeps its first place and its last value.
    static QueryParams parse(const QString &encodedQuery);

    void set(const QString &key, const QString &value);
    bool contains(const QString &key) const;
    QString value(const QString &key) const;
    const QList<QPair<QString, QString>> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }

    // key=value joined by "&"; an empty value is written as the key alone.
    QString encoded() const;

private:
    QList<QPair<QString, QString>> m_items;
};

// Form-decodes one component: "+" becomes a blank, then percent escapes are decoded as UTF-8.
QString formDecode(QStringView component);
// UTF-8, every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case), a blank as "+".
QString formEncode(const QString &component);
