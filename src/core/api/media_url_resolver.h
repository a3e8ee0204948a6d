#pragma once

#include <QString>

#include <optional>

// Image links of the site's answers to absolute URLs on the site origin: upload paths without an
// origin, development servers left in the content, and cast photos wrapped in an image proxy.
class MediaUrlResolver
{
public:
    // Both give only web links (http or https with a host), else the empty text.
    static QString resolve(const std::optional<QString> &link);
    static QString resolveCastImage(const std::optional<QString> &link);
    // The check alone, for links kept as stored: the link when it is a web link, else empty.
    static QString webImage(const QString &link);
};
