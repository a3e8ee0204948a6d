#pragma once

#include "core/models/media_item.h"

#include <QList>
#include <QString>
#include <QStringList>

// An artist's page: texts as the site sends them (dates and age are display texts) and one page
// of works.
struct ArtistProfile {
    QString name;
    QString persianName;
    QString imageUrl;
    QString biography;
    QString birthday;
    QString birthdayJalaliText;
    QString birthPlace;
    QString deathday;
    QString deathdayJalaliText;
    QString age;
    QString gender;
    QStringList careers;
    QList<MediaItem> filmography;
    int page = 1;
    int totalPages = 1;

    bool operator==(const ArtistProfile &) const = default;
};
