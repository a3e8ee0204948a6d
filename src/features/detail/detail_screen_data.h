#pragma once

#include "core/models/comment_item.h"
#include "core/models/media_detail.h"
#include "core/models/search_filters.h"
#include "core/models/user_list_item.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QObject;
class ZelvanaRepository;

// What the title page reads from and sends to the site. The repository serves it in the app;
// tests pass one over the fake site or a fake.
class DetailScreenData
{
public:
    virtual ~DetailScreenData() = default;
    virtual QCoro::Task<std::optional<MediaDetail>> mediaDetail(QString postId) = 0;
    virtual QCoro::Task<QList<Season>> episodes(QString postId) = 0;
    virtual QCoro::Task<std::optional<MediaItem>> findById(QString postId) = 0;
    // The membership after the toggle; none when it failed or was refused.
    virtual QCoro::Task<std::optional<bool>> toggleWatchlist(QString postId) = 0;
    virtual QCoro::Task<std::optional<PostVoteResult>> ratePost(
        QString postId, QString previousType, QString type)
        = 0;
    virtual QCoro::Task<CommentsPage> comments(QString postId, int page, QString sort) = 0;
    virtual QCoro::Task<std::optional<CommentItem>> postComment(
        QString content, qint64 parent, QString postId)
        = 0;
    virtual QCoro::Task<std::optional<qint64>> rateComment(qint64 commentId, QString type) = 0;
    virtual QCoro::Task<std::optional<UserListDetail>> userListDetail(QString id) = 0;
    virtual QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) = 0;

    static std::shared_ptr<DetailScreenData> over(ZelvanaRepository &repository);
    // The repository above inViewTree.
    static std::shared_ptr<DetailScreenData> forView(const QObject *inViewTree);
};
