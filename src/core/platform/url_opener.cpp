#include "core/platform/url_opener.h"

#include <QDesktopServices>

bool QtUrlOpener::openUrl(const QUrl &url)
{
    if (!url.isValid() || url.isLocalFile())
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtUrlOpener::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
