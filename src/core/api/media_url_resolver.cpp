#include "core/api/media_url_resolver.h"

#include "core/config/app_config.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/query_text.h"
#include "core/utils/web_link.h"

#include <QRegularExpression>
#include <QUrl>

namespace
{

// Development servers whose origin may still appear in uploaded content, in replacement order.
const QList<QRegularExpression> &developmentOrigins()
{
    static const QList<QRegularExpression> origins {
        ecmaRegex(u"https?://127\\.0\\.0\\.1:8001"),
        ecmaRegex(u"https?://127\\.0\\.0\\.1:8002"),
        ecmaRegex(u"https?://localhost:8001", true),
        ecmaRegex(u"https?://localhost:8002", true),
        ecmaRegex(u"https?://192\\.168\\.\\d+\\.\\d+:8001"),
        ecmaRegex(u"https?://192\\.168\\.\\d+\\.\\d+:8002"),
        ecmaRegex(u"https?://10\\.\\d+\\.\\d+\\.\\d+:8001"),
        ecmaRegex(u"https?://10\\.\\d+\\.\\d+\\.\\d+:8002"),
    };
    return origins;
}

QString replaceDevelopmentOrigins(QString t, const QString &origin)
{
    // Every development origin ends in ":8001" or ":8002"; most links name none of them.
    if (!t.contains(QLatin1String(":800")))
        return t;
    for (const QRegularExpression &re : developmentOrigins()) {
        const QRegularExpressionMatch m = re.match(t);
        if (m.hasMatch())
            t.replace(m.capturedStart(), m.capturedLength(), origin);
    }
    return t;
}

QString uploadOrOrigins(const QString &t, const QString &origin)
{
    if (t.startsWith(QLatin1String("/wp-content/")))
        return origin + t;
    if (t.startsWith(QLatin1String("wp-content/")))
        return origin + u'/' + t;
    return replaceDevelopmentOrigins(t, origin);
}

} // namespace

QString MediaUrlResolver::resolve(const std::optional<QString> &link)
{
    if (!link || link->isEmpty())
        return {};
    return webImage(uploadOrOrigins(link->trimmed(), AppConfig::baseUrl()));
}

QString MediaUrlResolver::webImage(const QString &link)
{
    // Image views load whatever source they get: a file, a resource of the app, inline data, a
    // share on another host (on Windows the system offers it the user's credentials) or a path
    // relative to the view. Only a web link is an image of the site.
    return isWebLink(link) ? link : QString();
}

QString MediaUrlResolver::resolveCastImage(const std::optional<QString> &link)
{
    const QString r = resolve(link);
    if (r.isEmpty())
        return {};
    QUrl url(r);
    if (!url.isValid())
        return r;
    if (!url.hasQuery())
        return url.toString(QUrl::FullyEncoded);
    const QueryParams q = QueryParams::parse(url.query(QUrl::FullyEncoded));
    const QString src = q.value(QStringLiteral("src")).trimmed();
    if (!src.isEmpty()) {
        const QString s = resolve(src);
        if (s.startsWith(QLatin1String("http")))
            return s;
    }
    url.setQuery(q.encoded(), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}
