#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One SVG icon asset drawn in one colour in a size × size square. The square is kept even when
// the asset is missing or unreadable, so the layout never moves.
class SvgIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit SvgIcon(QQuickItem *parent = nullptr);

    QString asset() const { return m_asset; }
    void setAsset(const QString &asset);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool ready() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

    // The SVG rendered to fit a px × px square, centred, proportions kept, every painted pixel
    // in `color` with the drawing's own coverage. Null when the data is no SVG.
    static QImage render(const QByteArray &svg, int pixels, const QColor &color);
    // The rendered icon of an asset key, cached; null when the asset is missing or broken.
    static QImage cached(const QString &asset, int pixels, const QColor &color);

Q_SIGNALS:
    void assetChanged();
    void sizeChanged();
    void colorChanged();
    void readyChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private:
    void refresh();

    QString m_asset;
    qreal m_size = 24;
    QColor m_color = Qt::white;
    QImage m_image;
};
