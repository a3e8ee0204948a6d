#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The QR code of `text` (automatic version, error correction L, 8-bit mode) as a size x size
// image: dark square modules of a whole number of pixels, centred, on white with at least `margin`
// white pixels around them. A null image when the text is empty or does not fit.
QImage renderQrCode(const QString &text, int size, int margin);

// Paints renderQrCode(text, min(width, height), margin) centred in the item.
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int margin() const { return m_margin; }
    void setMargin(int margin);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void marginChanged();

private:
    QString m_text;
    int m_margin = 10;
};
