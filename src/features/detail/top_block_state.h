#pragma once

#include "features/detail/detail_layout_state.h"

// The compact layout's hero block: play, trailer, an episode from the episodes page, and the
// watchlist button. One play at a time; one toggle at a time.
class TopBlockState : public DetailLayoutState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inWatchlist READ inWatchlist NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit TopBlockState(QObject *parent = nullptr)
        : DetailLayoutState(parent)
    {
    }

    bool busy() const { return m_busy; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void playTrailer();
    Q_INVOKABLE void playEpisode(int season, int episode);
    Q_INVOKABLE void toggleWatchlist();
    // The rows under the block.
    Q_INVOKABLE void openActorGrid(int actorIndex);
    Q_INVOKABLE void openRelated(int index);
    Q_INVOKABLE void openUserList(int listIndex);

    QCoro::Task<> playTask(bool trailer, int season = 0, int episode = 0);
    QCoro::Task<> openUserListTask(RelatedListPreview list);

Q_SIGNALS:
    void changed();

protected:
    void screenSet() override;
    void stateChanged() override { Q_EMIT changed(); }

private:
    bool m_busy = false;
};
