/*
 * Holds the data of one title and exposes most of it through Qt's property system, so a card can
 * be read by property name. Optional fields reach their properties through the private getters,
 * which turn a missing text into an empty one and a missing number into an invalid QVariant. C++
 * code reads the fields directly and can still tell missing from empty. The properties are
 * CONSTANT, so a changed card has to be handed over as a new value.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// One title card: every list, row and grid of titles shows these. A value; nothing in it points
// back to the payload it came from.
struct MediaItem {
    // Gives the struct a meta-object without making it a QObject, so it stays copyable. The macro
    // leaves the access level private, hence the explicit public below.
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString titleFa READ titleFaText CONSTANT)
    Q_PROPERTY(QString logoUrl READ logoUrlText CONSTANT)
    Q_PROPERTY(bool dubbed MEMBER dubbed CONSTANT)
    Q_PROPERTY(bool hasSubtitledVersion MEMBER hasSubtitledVersion CONSTANT)
    Q_PROPERTY(QVariant year READ yearValue CONSTANT)
    Q_PROPERTY(QVariant imdbRating READ imdbRatingValue CONSTANT)
    Q_PROPERTY(QString badge READ badgeText CONSTANT)
    Q_PROPERTY(QString season READ seasonText CONSTANT)
    Q_PROPERTY(QString part READ partText CONSTANT)
    Q_PROPERTY(QString posterUrl MEMBER posterUrl CONSTANT)
    Q_PROPERTY(QString backdropUrl READ backdropUrlText CONSTANT)
    Q_PROPERTY(QStringList genres MEMBER genres CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString plot READ plotText CONSTANT)
    Q_PROPERTY(QString cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QString cardTitleWithYear READ cardTitleWithYear CONSTANT)

public:
    QString id;
    std::optional<QString> logoUrl;
    QString title;
    std::optional<QString> titleFa;
    bool dubbed = false;
    bool hasSubtitledVersion = false;
    std::optional<int> year;
    std::optional<double> imdbRating;
    std::optional<QString> badge;
    std::optional<QString> season;
    std::optional<QString> part;
    QString posterUrl;
    std::optional<QString> backdropUrl;
    QStringList genres;
    QString kind = QStringLiteral("movie");
    // This field, like imdbVotes, satisfaction and country, has no property and is read from C++
    // only.
    std::optional<QString> duration;
    std::optional<QString> plot;
    std::optional<QString> imdbVotes;
    std::optional<int> satisfaction;
    std::optional<QString> country;

    // Merges what another card of the same title knows. Flags are only raised, never cleared;
    // the Persian title is taken only when this card has none.
    MediaItem withCardMetadata(bool otherDubbed, const std::optional<QString> &otherTitleFa = {},
        bool otherHasSubtitledVersion = false) const;

    QString cardTitle() const;
    QString cardTitleWithYear() const;

    // A missing titleFa and an empty one make two cards unequal, although the titleFa property
    // reads the same for both.
    bool operator==(const MediaItem &) const = default;

private:
    QString titleFaText() const { return titleFa.value_or(QString()); }
    QString logoUrlText() const { return logoUrl.value_or(QString()); }
    QString badgeText() const { return badge.value_or(QString()); }
    QString seasonText() const { return season.value_or(QString()); }
    QString partText() const { return part.value_or(QString()); }
    QString backdropUrlText() const { return backdropUrl.value_or(QString()); }
    QString plotText() const { return plot.value_or(QString()); }
    // The invalid QVariant keeps a missing year apart from a year of 0.
    QVariant yearValue() const { return year ? QVariant(*year) : QVariant(); }
    QVariant imdbRatingValue() const { return imdbRating ? QVariant(*imdbRating) : QVariant(); }
};

Q_DECLARE_METATYPE(MediaItem)
