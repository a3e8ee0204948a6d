#pragma once

#include <QFont>
#include <QQuickItem>
#include <QRectF>
#include <QTextLayout>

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

// A Text's string laid out on one line in its font, as the bidi algorithm orders it: x(i) is
// where the cursor before position i sits, so a check can tell which end a word reads from.
class LaidOutLine
{
public:
    explicit LaidOutLine(QQuickItem *text)
        : m_text(text->property("text").toString())
        , m_layout(m_text, text->property("font").value<QFont>())
    {
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        m_line.setLineWidth(100000);
        m_layout.endLayout();
    }
    const QString &text() const { return m_text; }
    qreal x(qsizetype position) const { return m_line.cursorToX(int(position)); }
    qreal width() const { return m_line.naturalTextWidth(); }

private:
    QString m_text;
    QTextLayout m_layout;
    QTextLine m_line;
};
