#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

// Visible items of that name in an item tree, delegates included (items made by a view or a
// Repeater have no QObject parent, so findChild misses them).
inline QList<QQuickItem *> visibleItems(QQuickItem *from, const QString &name)
{
    QList<QQuickItem *> out;
    if (!from || !from->isVisible())
        return out;
    if (from->objectName() == name)
        out << from;
    for (QQuickItem *child : from->childItems())
        out << visibleItems(child, name);
    return out;
}
