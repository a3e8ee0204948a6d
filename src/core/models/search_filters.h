#pragma once

#include <QList>
#include <QString>

#include <optional>

// One catalogue query. Every field has a default, so designated initialisers can give any subset;
// the all-default value is the default filter set.
struct SearchFilters {
    QString advorderby = QStringLiteral("new");
    std::optional<QString> advimdbrate;
    std::optional<QString> advtype;
    std::optional<QString> categoryLink; // its query and path are merged into the query
    std::optional<QString> advgenre;
    std::optional<QString> advcountry;
    std::optional<QString> advlanguage;
    std::optional<QString> advcast;
    std::optional<QString> advdirector;
    std::optional<QString> advwriter;
    std::optional<int> minRelease;
    std::optional<int> maxRelease;
    std::optional<double> minImdb;
    std::optional<double> maxImdb;
    bool dubbed = false;
    bool only4k = false;

    // The query text, "?advancedsearch=on&...", every key and value strictly encoded. Throws
    // FormatError when categoryLink is not a URI reference.
    QString buildAdvancedSearchPath(const QString &keyword = {}) const;

    // A clickable value of a title page ("genre", "release", "actor"...) as a filter set.
    static SearchFilters fromArchiveChip(const QString &kind, const QString &value);

    // This set overlaid with a category link's query; an unparsable link changes nothing.
    SearchFilters mergeFromCategoryLink(const QString &link) const;

    bool operator==(const SearchFilters &) const = default;
};

struct FilterOption {
    QString title;
    QString link; // an archive link for a category, else the value itself

    bool operator==(const FilterOption &) const = default;
};

struct SearchFilterOptions {
    QList<FilterOption> categories;
    QList<FilterOption> movieGenres;
    QList<FilterOption> seriesGenres;
    QList<FilterOption> countries;
    QList<FilterOption> languages;

    bool operator==(const SearchFilterOptions &) const = default;
};

// The twelve fixed archive categories, each linked to the site's own category when one carries
// its marker.
QList<FilterOption> referenceArchiveCategories(const QList<FilterOption> &categories);
