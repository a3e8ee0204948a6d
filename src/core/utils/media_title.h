#pragma once

#include <QString>

#include <optional>

// Title rules shared by the card mappers and the poster caption: Persian or Latin, the leading
// "download film/series" phrase, and which title a card shows.
class MediaTitle
{
public:
    static bool hasPersian(const QString &s);
    static QString stripDownloadPrefix(const QString &s);
    static QString preferEnglish(const std::optional<QString> &english, const std::optional<QString> &persian,
        const std::optional<QString> &title);
    static QString englishCaption(const QString &s);
};
