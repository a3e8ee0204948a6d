#pragma once

#include <QString>

// One of the user's own lists of titles on the site.
struct UserListItem {
    QString id;
    QString title;
    QString description;
    QString type = QStringLiteral("movies"); // "movies" or "series"
    bool archived = false;

    bool operator==(const UserListItem &) const = default;
};

#include "core/models/media_item.h"

#include <QList>

// A list's titles as cards, in the order the site sent them.
struct UserListDetail {
    QList<MediaItem> items;
};
