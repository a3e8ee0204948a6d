/*
 * Accepts a link only if its scheme, host and user info pass and no decoded component holds a
 * control character or line break.
 */
#include "core/utils/web_link.h"

#include <algorithm>

namespace
{

bool hasControlCharacter(const QString &text)
{
    // The line and paragraph separators, U+2028 and U+2029, have Unicode categories of their own,
    // so the control category alone would miss them.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
}

} // namespace

bool isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The decoded form too: an encoded line break is still one for whoever decodes it.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty() && url.userInfo().isEmpty()
        && url.authority(QUrl::FullyEncoded).indexOf(u'@') < 0
        && !hasControlCharacter(url.host(QUrl::FullyDecoded))
        && !hasControlCharacter(url.path(QUrl::FullyDecoded))
        && !hasControlCharacter(url.query(QUrl::FullyDecoded))
        && !hasControlCharacter(url.fragment(QUrl::FullyDecoded));
}

bool isWebLink(const QString &text)
{
    // The raw text is tested before parsing, so the answer does not depend on how QUrl encodes
    // such characters.
    return !hasControlCharacter(text) && isWebLink(QUrl(text));
}
