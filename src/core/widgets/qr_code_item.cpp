/*
 * Turns a text into a QR picture and paints it in a Qt Quick item. renderQrCode() works in whole
 * pixels and keeps nothing; the item calls it anew on each paint, so the setters and size changes
 * only have to ask for a repaint.
 */
#include "core/widgets/qr_code_item.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

QImage renderQrCode(const QString &text, int size, int margin)
{
    if (text.isEmpty() || size <= 0)
        return {};
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), QRcode_free);
    if (!code || code->width <= 0)
        return {};
    const int modules = code->width;
    // Integer division rounds the module down: size 200 with margin 10 and 21 modules gives 180 /
    // 21 = 8 pixels, and the offset below becomes (200 - 168) / 2 = 16.
    const int module = (size - 2 * qMax(0, margin)) / modules;
    if (module < 1)
        return {};
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int offset = (size - module * modules) / 2;
    QPainter painter(&image);
    // The bytes run row by row; only the lowest bit of each is the module's colour, 1 for dark.
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                painter.fillRect(offset + x * module, offset + y * module, module, module, Qt::black);
    return image;
}

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void QrCodeItem::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setMargin(int margin)
{
    if (m_margin == margin)
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    const int side = int(qMin(width(), height()));
    const QImage image = renderQrCode(m_text, side, m_margin);
    // A 300 x 200 item gets a side of 200, drawn at x 50 and y 0.
    const int x = int((width() - side) / 2);
    const int y = int((height() - side) / 2);
    if (image.isNull()) {
        painter->fillRect(x, y, side, side, Qt::white);
        return;
    }
    painter->drawImage(x, y, image);
}
