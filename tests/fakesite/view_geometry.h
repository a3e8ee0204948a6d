#pragma once

#include <QQuickItem>
#include <QRectF>

#include <algorithm>

// What an item shows, in `to`'s coordinates: for a Text, the painted line within its box as its
// effective alignment places it (a box as wide as its parent may still draw its words at the
// wrong end); for any other item, its box. Layout checks compare these edges.
inline QRectF shownRect(QQuickItem *item, QQuickItem *to)
{
    QRectF r(0, 0, item->width(), item->height());
    if (item->inherits("QQuickText")) {
        const double left = item->property("leftPadding").toDouble();
        const double right = item->property("rightPadding").toDouble();
        const double inner = std::max(0.0, item->width() - left - right);
        const double w = std::min(item->property("contentWidth").toDouble(), inner);
        const int align = item->property("effectiveHorizontalAlignment").toInt();
        double x = left;
        if (align & Qt::AlignRight)
            x = item->width() - right - w;
        else if (align & Qt::AlignHCenter)
            x = left + (inner - w) / 2;
        r = QRectF(x, 0, w, item->height());
    }
    return item->mapRectToItem(to, r);
}
