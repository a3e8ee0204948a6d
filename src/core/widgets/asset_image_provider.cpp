/*
 * Decodes an image from the asset bundle's bytes and fits it to the requested box; an asset that
 * fails to load gives a null image instead of an exception.
 */
#include "core/widgets/asset_image_provider.h"

#include "core/widgets/windows_asset_bundle.h"

QImage AssetImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    try {
        image = QImage::fromData(WindowsAssetBundle::instance().load(id));
    } catch (const std::exception &) {
        return {};
    }
    // The size reported is the one before scaling.
    if (size)
        *size = image.size();
    if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
