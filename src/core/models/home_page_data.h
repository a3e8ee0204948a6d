#pragma once

#include "core/models/media_item.h"

#include <QList>
#include <QString>

#include <optional>

enum class SectionLayout { poster, landscape };

// One titled row of the home page; never empty.
struct ContentSection {
    QString title; // a single blank when the block had none
    QList<MediaItem> items;
    SectionLayout layout = SectionLayout::poster;
    std::optional<QString> archiveLink; // query for SearchFilters::mergeFromCategoryLink

    bool operator==(const ContentSection &) const = default;
};

struct HomePromoData {
    bool enabled = true;
    QString title;
    QString text;
    QString link;

    static HomePromoData disabled() { return { false, {}, {}, {} }; }
    bool hasContent() const { return !text.trimmed().isEmpty() || !title.trimmed().isEmpty(); }

    bool operator==(const HomePromoData &) const = default;
};

struct HomePageData {
    QList<MediaItem> hero;
    QList<ContentSection> sections;
    HomePromoData promo;

    bool operator==(const HomePageData &) const = default;
};
