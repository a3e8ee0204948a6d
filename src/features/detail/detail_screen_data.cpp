#include "features/detail/detail_screen_data.h"

#include "core/repositories/zelvana_repository.h"

#include <stdexcept>

RepositoryDetailData::RepositoryDetailData(ZelvanaRepository *repository)
    : m_repository(repository)
{
}

ZelvanaRepository &RepositoryDetailData::repository()
{
    if (!m_repository)
        throw std::runtime_error("no repository");
    return *m_repository;
}

QCoro::Task<std::optional<MediaDetail>> RepositoryDetailData::mediaDetail(QString postId)
{
    co_return co_await repository().mediaDetail(postId);
}

QCoro::Task<QList<Season>> RepositoryDetailData::episodes(QString postId)
{
    co_return co_await repository().episodes(postId);
}

QCoro::Task<std::optional<MediaItem>> RepositoryDetailData::findById(QString postId)
{
    co_return co_await repository().findById(postId);
}

QCoro::Task<std::optional<bool>> RepositoryDetailData::toggleWatchlist(QString postId)
{
    co_return co_await repository().toggleWatchlist(postId);
}

QCoro::Task<std::optional<PostVoteResult>> RepositoryDetailData::ratePost(
    QString postId, QString previousType, QString type)
{
    co_return co_await repository().ratePost(postId, previousType, type);
}

QCoro::Task<CommentsPage> RepositoryDetailData::comments(QString postId, int page, QString sort)
{
    co_return co_await repository().comments(postId, page, sort);
}

QCoro::Task<std::optional<CommentItem>> RepositoryDetailData::postComment(
    QString content, qint64 parent, QString postId)
{
    co_return co_await repository().postComment(content, parent, postId);
}

QCoro::Task<std::optional<qint64>> RepositoryDetailData::rateComment(qint64 commentId, QString type)
{
    co_return co_await repository().rateComment(commentId, type);
}

QCoro::Task<std::optional<UserListDetail>> RepositoryDetailData::userListDetail(QString id)
{
    co_return co_await repository().userListDetail(id);
}

QCoro::Task<QList<MediaItem>> RepositoryDetailData::browseCatalog(SearchFilters filters, int page)
{
    co_return co_await repository().browseCatalog(filters, page);
}
