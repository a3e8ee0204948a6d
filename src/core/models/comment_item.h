/*
 * Plain values for a title's comments: single comments, a page of them with its paging numbers,
 * and the vote counts of the title itself.
 */
#pragma once

#include <QList>
#include <QString>

#include <optional>

struct CommentItem {
    qint64 id = 0;
    QString author;
    QString date;
    QString time;
    QString content;
    qint64 likes = 0;
    qint64 dislikes = 0;
    QString userVote; // "like", "dislike" or empty

    bool operator==(const CommentItem &) const = default;
};

struct CommentsPage {
    QList<CommentItem> items;
    qint64 total = 0;
    qint64 page = 1;
    // A default page is page 1 of 1, so an empty result still has a valid page range.
    qint64 totalPages = 1;

    static const CommentsPage &empty();

    bool operator==(const CommentsPage &) const = default;
};

// The title's vote counts after a vote of the user.
struct PostVoteResult {
    qint64 likes = 0;
    qint64 dislikes = 0;
    qint64 percent = 0;
    qint64 total = 0;
    std::optional<QString> userVote;

    bool operator==(const PostVoteResult &) const = default;
};
