#pragma once

#include "core/models/artist_entry.h"
#include "core/models/artist_profile.h"
#include "core/models/media_item.h"
#include "core/models/paged_result.h"
#include "core/models/search_filters.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QObject;
class ZelvanaRepository;

// What the artist pages need of the site: the directory, one artist's page of works, and the
// catalogue search by an artist's name.
class ArtistsData
{
public:
    virtual ~ArtistsData() = default;
    virtual QCoro::Task<PagedResult<ArtistEntry>> artists(
        QString career, QString gender, int page, QString search)
        = 0;
    virtual QCoro::Task<std::optional<ArtistProfile>> artistProfile(QString termId, QString name, int page)
        = 0;
    virtual QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) = 0;

    static std::shared_ptr<ArtistsData> over(ZelvanaRepository &repository);
    static std::shared_ptr<ArtistsData> forView(const QObject *inViewTree);
};
