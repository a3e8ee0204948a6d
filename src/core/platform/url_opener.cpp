#include "core/platform/url_opener.h"

#include "core/utils/web_link.h"

#include <QDesktopServices>

bool UrlOpener::openUrl(const QUrl &url)
{
    return isWebLink(url) && openWebLink(url);
}

bool QtUrlOpener::openWebLink(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtUrlOpener::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
