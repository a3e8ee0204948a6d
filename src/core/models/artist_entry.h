/*
 * Plain value holding one artist's names, career, image address and ids, compared field by field.
 */
#pragma once

#include <QString>

#include <optional>

struct ArtistEntry {
    QString persianName;
    QString englishName;
    QString career;
    QString imageUrl;
    QString id;
    std::optional<qint64> termId;

    bool operator==(const ArtistEntry &) const = default;
};
