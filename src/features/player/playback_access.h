#pragma once

#include "core/models/player_stream.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// What the playback gate needs of the screen that asked: notices, the two questions, the account
// and purchase pages on the root stack (each giving the flag it closed with, or none), and
// whether the asking view is still open.
class PlaybackUiPort
{
public:
    enum class Question { SignIn, Subscription };

    virtual ~PlaybackUiPort() = default;
    virtual bool isOpen() const = 0;
    virtual void clearNotices() = 0;
    virtual void showProgress() = 0;
    virtual void removeProgress() = 0;
    virtual void notice(const QString &text) = 0;
    // True only when the user accepted.
    virtual QCoro::Task<bool> ask(Question question) = 0;
    virtual QCoro::Task<std::optional<bool>> pushAccount() = 0;
    virtual QCoro::Task<std::optional<bool>> pushPurchase() = 0;
};

// Asks the site for a stream; leads to sign-in or purchase when the site refuses for want of
// them, at most once each, so the site is asked at most three times. Never fails: every other
// outcome ends as a notice or none.
struct PlaybackAccess {
    std::function<QCoro::Task<PlayerStream>(QString postId, int season, int episode)> playStream;
    std::function<void(QString tag, QString message)> log;

    QCoro::Task<std::optional<PlayerStream>> requestPlayback(PlaybackUiPort &port, QString postId,
        int season = 0, int episode = 0, bool showProgress = false) const;
};
