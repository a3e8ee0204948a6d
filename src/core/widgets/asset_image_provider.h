#pragma once

#include <QQuickImageProvider>

// image://asset/<asset key>: images read through the application's asset bundle.
class AssetImageProvider final : public QQuickImageProvider
{
public:
    AssetImageProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
