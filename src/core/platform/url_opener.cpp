/*
 * Sorts links by kind and lets only those that pass their check reach the virtual openWebLink(),
 * which the Qt implementation hands to the desktop services.
 */
#include "core/platform/url_opener.h"

#include "core/utils/web_link.h"

#include <QDesktopServices>

bool UrlOpener::openUrl(const QUrl &url)
{
    return isWebLink(url) && openWebLink(url);
}

bool UrlOpener::openMessengerLink(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("bale") && scheme != QLatin1String("ble"))
        return false;
    // The web-link rules (host, no user info, no control characters) under an https stand-in.
    QUrl asWeb = url;
    // Only the check sees this copy; the link that is opened keeps its own scheme.
    asWeb.setScheme(QStringLiteral("https"));
    return isWebLink(asWeb) && openWebLink(url);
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
