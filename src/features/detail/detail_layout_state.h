#pragma once

#include "features/detail/tv_detail_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class DetailNavigator;
class DetailScreenData;
class PlaybackGate;
struct PlayerStream;

// What both layouts of the title page share: the page state they show, its sources, the
// trailer's stream and the notice line. Each layout makes a fresh one.
class DetailLayoutState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(TvDetailScreenState *screen READ screen WRITE setScreen NOTIFY screenChanged)

public:
    explicit DetailLayoutState(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    TvDetailScreenState *screen() const { return m_screen; }
    void setScreen(TvDetailScreenState *screen);

    // The title shown; an empty one before the page has it.
    const MediaDetail &detail() const;
    const QList<Season> &seasons() const;
    bool limited() const { return m_screen && m_screen->limited(); }

    bool inWatchlist() const { return m_inWatchlist; }
    // Follows the membership the site reports; a failed or refused toggle keeps the flag and
    // says so. One toggle at a time.
    QCoro::Task<> toggleWatchlistTask();

Q_SIGNALS:
    void screenChanged();

protected:
    virtual void screenSet() { }
    // The layout's own change signal.
    virtual void stateChanged() = 0;
    std::shared_ptr<DetailScreenData> data() const;
    std::shared_ptr<DetailNavigator> navigator() const;
    PlaybackGate *gate() const;
    static void notice(const QString &text);
    // A web link goes to the browser; any other counts as not opened.
    static bool openInBrowser(const QString &url);
    PlayerStream trailerStream() const;

    QPointer<TvDetailScreenState> m_screen;
    bool m_inWatchlist = false;
    bool m_toggling = false;
};
