#pragma once

#include <QString>

#include <optional>

// Per-list and per-ticket paths. The id from the site or the user becomes exactly one path
// segment: "/", "?", "#" and "%" are percent-encoded. An id that no encoding keeps a single
// segment (empty, "." or "..", which URL handling turns back into dot segments) yields nothing,
// and the caller sends no request.
struct ApiEndpoints {
    static std::optional<QString> pathSegment(const QString &id);

    static std::optional<QString> accountList(const QString &id);
    static std::optional<QString> accountListItems(const QString &id);
    static std::optional<QString> accountListArchive(const QString &id);
    static std::optional<QString> supportTicket(const QString &id);
    static std::optional<QString> supportTicketReply(const QString &id);
};
