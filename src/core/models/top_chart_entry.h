/*
 * Holds one ranked row of a chart, with rank 0 until one is set.
 */
#pragma once

#include <QString>

struct TopChartEntry {
    int rank = 0;
    QString postId;
    QString title;
    QString posterUrl;
    QString rating;
    QString votes;
    QString release;
    QString runtime;
    QString extra;
    QString itemType;

    bool operator==(const TopChartEntry &) const = default;
};
