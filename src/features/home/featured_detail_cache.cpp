/*
 * Orders the identifiers that FeaturedEnrichment::run works through, starting from an index that
 * may lie outside the list.
 */
#include "features/home/featured_detail_cache.h"

QStringList featuredWorkList(const QStringList &ids, int currentIndex)
{
    QStringList work;
    if (ids.isEmpty())
        return work;
    const int current = std::clamp(currentIndex, 0, static_cast<int>(ids.size()) - 1);
    const QString &head = ids.at(current);
    if (!head.isEmpty())
        work << head;
    // Repeats of the head are dropped with it; other repeats stay in the list.
    for (const QString &id : ids)
        if (id != head && !id.isEmpty())
            work << id;
    return work;
}
