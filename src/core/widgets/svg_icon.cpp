/*
 * Draws an SVG asset as a one-colour icon, rendered at the pixel size of the screen it is on.
 * Property setters, window changes and the end of QML construction all lead to refresh(), which
 * picks the image that paint() then draws. The images come from a cache shared by all icons,
 * filled by render() from the bytes the asset bundle loads.
 */
#include "core/widgets/svg_icon.h"

#include "core/widgets/windows_asset_bundle.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <cmath>

SvgIcon::SvgIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
    setAntialiasing(true);
}

void SvgIcon::setAsset(const QString &asset)
{
    if (asset == m_asset)
        return;
    m_asset = asset;
    Q_EMIT assetChanged();
    refresh();
}

void SvgIcon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    Q_EMIT sizeChanged();
    refresh();
}

void SvgIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    refresh();
}

void SvgIcon::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Moving to another window or to a screen of another scale changes the pixels needed for the
    // same logical size.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        refresh();
}

void SvgIcon::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    refresh();
}

void SvgIcon::refresh()
{
    if (!isComponentComplete())
        return; // the view sets asset, size and colour one by one: drawn once, with all three
    const bool wasReady = ready();
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so the image has no fewer pixels than the square needs: size 24 at ratio 1.25
    // gives 30, at 1.1 it gives 27 instead of 26.4.
    const int pixels = int(std::ceil(m_size * ratio));
    m_image = m_asset.isEmpty() || pixels <= 0 ? QImage() : cached(m_asset, pixels, m_color);
    // Swapping one drawn icon for another leaves ready() as it was, so only a change between no
    // image and an image is signalled.
    if (wasReady != ready())
        Q_EMIT readyChanged();
    update();
}

void SvgIcon::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    // Drawn at the item's own square, centred when the item is stretched.
    const qreal edge = std::min(width(), height());
    const QRectF target((width() - edge) / 2, (height() - edge) / 2, edge, edge);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}

QImage SvgIcon::render(const QByteArray &svg, int pixels, const QColor &color)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || pixels <= 0)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The proportions come from the drawing's default size, then from its view box; with neither,
    // the drawing is taken as square.
    QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty())
        natural = renderer.viewBoxF().size();
    if (natural.isEmpty())
        natural = QSizeF(pixels, pixels);
    // A 48 x 24 drawing in 32 pixels becomes 32 x 16 and starts 8 pixels down.
    const QSizeF fitted = natural.scaled(pixels, pixels, Qt::KeepAspectRatio);
    const QRectF box(
        (pixels - fitted.width()) / 2, (pixels - fitted.height()) / 2, fitted.width(), fitted.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, box);
    // Replace the drawing's colours, keep its coverage.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

QImage SvgIcon::cached(const QString &asset, int pixels, const QColor &color)
{
    static QMutex mutex;
    static QCache<QString, QImage> cache(256);
    // Everything that alters the picture is in the key, so a new size or colour is a new entry.
    const QString key = asset + QLatin1Char('|') + QString::number(pixels) + QLatin1Char('|')
        + QString::number(color.rgba(), 16);
    {
        QMutexLocker lock(&mutex);
        // Copied while the lock is held: the cache owns the object and may delete it on a later
        // insert. The copy shares its pixels, so it is cheap.
        if (QImage *hit = cache.object(key))
            return *hit;
    }
    QImage image;
    try {
        // Loading and rendering run without the lock, so a slow icon does not hold up others. Two
        // threads may render the same key; the later insert replaces the earlier one.
        image = render(WindowsAssetBundle::instance().load(asset), pixels, color);
    } catch (const std::exception &) {
        return {}; // missing or unreadable: the empty square stays
    }
    // Failures are not cached, so the next request tries the asset again.
    if (!image.isNull()) {
        QMutexLocker lock(&mutex);
        cache.insert(key, new QImage(image));
    }
    return image;
}
