#pragma once

#include "core/widgets/playback_gate.h"
#include "features/player/playback_access.h"

#include <QPointer>

class QQuickItem;

// The asking screen as the gate sees it in the running app: notices through the notice host,
// the questions as dialogs over the window, the account and purchase pages on the root stack.
class ViewPlaybackPort final : public PlaybackUiPort
{
public:
    explicit ViewPlaybackPort(QPointer<QObject> caller)
        : m_caller(std::move(caller))
    {
    }

    bool isOpen() const override { return !m_caller.isNull(); }
    void clearNotices() override;
    void showProgress() override;
    void removeProgress() override;
    void notice(const QString &text) override;
    QCoro::Task<bool> ask(Question question) override;
    QCoro::Task<std::optional<bool>> pushAccount() override;
    QCoro::Task<std::optional<bool>> pushPurchase() override;

    // The progress notice's own time.
    static constexpr int kProgressMs = 40000;

private:
    QQuickItem *callerItem() const;
    QPointer<QObject> m_caller;
};

// The gate of the app: sign-in and purchase on the way to a stream.
class AccessPlaybackGate final : public PlaybackGate
{
public:
    explicit AccessPlaybackGate(ZelvanaRepository *repository);

    QCoro::Task<std::optional<PlayerStream>> requestPlayback(
        QPointer<QObject> caller, QString postId, int season, int episode, bool showProgress) override;

private:
    QPointer<ZelvanaRepository> m_repository;
};
