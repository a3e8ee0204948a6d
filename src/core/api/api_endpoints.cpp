#include "core/api/api_endpoints.h"

#include <QUrl>

namespace
{
std::optional<QString> join(const char *prefix, const QString &id, const char *suffix = "")
{
    const auto segment = ApiEndpoints::pathSegment(id);
    if (!segment)
        return std::nullopt;
    return QLatin1String(prefix) + *segment + QLatin1String(suffix);
}
} // namespace

std::optional<QString> ApiEndpoints::pathSegment(const QString &id)
{
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

std::optional<QString> ApiEndpoints::accountList(const QString &id)
{
    return join("/zelvana/v1/account/lists/", id);
}

std::optional<QString> ApiEndpoints::accountListItems(const QString &id)
{
    return join("/zelvana/v1/account/lists/", id, "/items");
}

std::optional<QString> ApiEndpoints::accountListArchive(const QString &id)
{
    return join("/zelvana/v1/account/lists/", id, "/archive");
}

std::optional<QString> ApiEndpoints::supportTicket(const QString &id)
{
    return join("/zelvana/v1/support/tickets/", id);
}

std::optional<QString> ApiEndpoints::supportTicketReply(const QString &id)
{
    return join("/zelvana/v1/support/tickets/", id, "/reply");
}
