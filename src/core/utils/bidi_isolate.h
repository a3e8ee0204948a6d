#pragma once

// Parts joined into a text of the other direction (a number, a size or a Latin title inside a
// Persian sentence, a Persian phrase inside a left-to-right line) are wrapped in Unicode
// isolates, so the bidi algorithm keeps each part whole on its own side instead of reordering
// it with its neighbours. The texts of the table stay as they are; only the joins use these.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Bidi
{
// First-strong isolate: the part takes the direction of its own first letter.
QString isolate(const QString &part);
// Left-to-right isolate: numbers with units, paths, links.
QString isolateLtr(const QString &part);
// Right-to-left isolate: a Persian phrase (led by a number or not) inside a left-to-right line.
QString isolateRtl(const QString &part);
// A whole line that reads right to left whatever its first strong letter (a Latin word first,
// or only isolates and neutrals): led by a right-to-left mark.
QString rtlLine(const QString &line);
} // namespace Bidi

// The same for the views: BidiText.isolate(title) where a view joins texts.
class BidiText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString isolate(const QString &part) const { return Bidi::isolate(part); }
    Q_INVOKABLE QString isolateLtr(const QString &part) const { return Bidi::isolateLtr(part); }
    Q_INVOKABLE QString isolateRtl(const QString &part) const { return Bidi::isolateRtl(part); }
    Q_INVOKABLE QString rtlLine(const QString &line) const { return Bidi::rtlLine(line); }
};
