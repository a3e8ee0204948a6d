#pragma once

#include <QList>
#include <QString>

#include <optional>

// One page of a paged list, with whether the site accepted the request and what to show.
template <typename T> struct PagedResult {
    QList<T> items;
    int page = 1;
    bool hasMore = false;
    bool ok = false;
    std::optional<QString> message;

    static PagedResult empty(const std::optional<QString> &message)
    {
        return PagedResult { {}, 1, false, false, message };
    }

    bool operator==(const PagedResult &) const = default;
};
