/*
 * Serves the title page's data interface from a ZelvanaRepository. Each request is awaited on the
 * repository and its answer handed back unchanged, so an empty optional or an exception reaches
 * the caller, which has to deal with it. Callers hold the adapter through a shared pointer to the
 * interface and do not see the concrete class.
 */
#include "features/detail/detail_screen_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositoryDetailData final : public DetailScreenData
{
public:
    explicit RepositoryDetailData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }

    // Arguments are taken by value here and in the methods below, so they live in the coroutine's
    // own frame until the await ends, even if the caller's strings are gone by then.
    QCoro::Task<std::optional<MediaDetail>> mediaDetail(QString postId) override
    {
        co_return co_await repository().mediaDetail(postId);
    }
    QCoro::Task<QList<Season>> episodes(QString postId) override
    {
        co_return co_await repository().episodes(postId);
    }
    QCoro::Task<std::optional<MediaItem>> findById(QString postId) override
    {
        co_return co_await repository().findById(postId);
    }
    QCoro::Task<std::optional<bool>> toggleWatchlist(QString postId) override
    {
        co_return co_await repository().toggleWatchlist(postId);
    }
    QCoro::Task<std::optional<PostVoteResult>> ratePost(
        QString postId, QString previousType, QString type) override
    {
        co_return co_await repository().ratePost(postId, previousType, type);
    }
    QCoro::Task<CommentsPage> comments(QString postId, int page, QString sort) override
    {
        co_return co_await repository().comments(postId, page, sort);
    }
    QCoro::Task<std::optional<CommentItem>> postComment(
        QString content, qint64 parent, QString postId) override
    {
        co_return co_await repository().postComment(content, parent, postId);
    }
    QCoro::Task<std::optional<qint64>> rateComment(qint64 commentId, QString type) override
    {
        co_return co_await repository().rateComment(commentId, type);
    }
    QCoro::Task<std::optional<UserListDetail>> userListDetail(QString id) override
    {
        co_return co_await repository().userListDetail(id);
    }
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) override
    {
        co_return co_await repository().browseCatalog(filters, page);
    }

private:
    // Resolved through the RepositoryRef at each request, so the methods do not hold on to a
    // reference from an earlier one.
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<DetailScreenData> DetailScreenData::over(ZelvanaRepository &repository)
{
    // Each call makes a new adapter; callers given the same repository share that repository, not
    // the adapter.
    return std::make_shared<RepositoryDetailData>(repository);
}

std::shared_ptr<DetailScreenData> DetailScreenData::forView(const QObject *inViewTree)
{
    // The view serves only to find the repository and is not passed on to the adapter.
    return over(RepositoryProvider::of(inViewTree));
}
