#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

// True once an image item has a decoded picture: status Ready and a picture that is not empty.
// A RoundedImage is checked by the Image inside it.
inline bool pictureLoaded(QQuickItem *item)
{
    if (!item)
        return false;
    if (!item->inherits("QQuickImage")) {
        for (QQuickItem *child : item->findChildren<QQuickItem *>()) {
            if (child->inherits("QQuickImage"))
                return pictureLoaded(child);
        }
        return false;
    }
    // sourceSize reads back what a view asked for (a width alone reads as w × 0); the implicit
    // size is the decoded picture's.
    return item->property("status").toInt() == 1 /* Image.Ready */ && item->implicitWidth() > 0
        && item->implicitHeight() > 0;
}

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
