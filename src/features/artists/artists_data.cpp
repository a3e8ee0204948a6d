/*
 * Serves the artist pages' three reads by passing each one to a ZelvanaRepository, so the pages
 * themselves work against the ArtistsData interface. forView finds the repository from an object
 * in the view tree and hands it to over, which wraps it in the adapter. The adapter keeps no
 * results between calls and catches nothing, so a failed read reaches the awaiting page state as
 * an exception.
 */
#include "features/artists/artists_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"
#include "core/repositories/zelvana_repository.h"

namespace
{

class RepositoryArtistsData final : public ArtistsData
{
public:
    explicit RepositoryArtistsData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }

    // The strings come by value, so the coroutine owns them while it is suspended and can move
    // them into the query.
    QCoro::Task<PagedResult<ArtistEntry>> artists(
        QString career, QString gender, int page, QString search) override
    {
        ZelvanaRepository &repo = repository();
        ZelvanaRepository::ArtistsQuery query;
        query.career = std::move(career);
        query.gender = std::move(gender);
        query.page = page;
        query.search = std::move(search);
        co_return co_await repo.artists(std::move(query));
    }
    QCoro::Task<std::optional<ArtistProfile>> artistProfile(QString termId, QString name, int page) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.artistProfile(std::move(termId), std::move(name), page);
    }
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.browseCatalog(std::move(filters), page);
    }

private:
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<ArtistsData> ArtistsData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryArtistsData>(repository);
}

std::shared_ptr<ArtistsData> ArtistsData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
