/*
 * Holds the state a wide title page binds to and the actions it calls. An invokable method checks
 * its input and starts a task; the task stores its result in a member and raises the signal its
 * properties are tied to. There are separate signals for the page in general, the comments and the
 * previews, so a change in one does not make the others' bindings run. Lists go to the view as
 * plain maps, and the view answers with positions in them, which are checked against the current
 * data.
 */
#pragma once

#include "core/models/comment_item.h"
#include "core/platform/clock.h"
#include "features/detail/detail_layout_state.h"
#include "features/detail/detail_rules.h"
#include "features/detail/download_sheet.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <memory>

// State of the wide title page: the selected tab, the bookmark, votes, play actions with their
// one guard, the downloads tab's accordions and hand-off, comments and the users' lists'
// preview posters (looked up once per list for the page's life).
class DesktopDetailViewState : public DetailLayoutState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(bool bookmarked READ bookmarked NOTIFY changed)
    Q_PROPERTY(bool voting READ voting NOTIFY changed)
    Q_PROPERTY(QString myVote READ myVote NOTIFY changed)
    Q_PROPERTY(QString likesText READ likesText NOTIFY changed)
    Q_PROPERTY(QString dislikesText READ dislikesText NOTIFY changed)
    Q_PROPERTY(QString satisfactionText READ satisfactionText NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(QVariantList openSeasons READ openSeasons NOTIFY changed)
    Q_PROPERTY(QStringList openGroups READ openGroups NOTIFY changed)
    Q_PROPERTY(QVariantList filmDownloads READ filmDownloads NOTIFY screenChanged)
    Q_PROPERTY(QVariantList seasonDownloads READ seasonDownloads NOTIFY screenChanged)
    Q_PROPERTY(QVariantList moreInfoRows READ moreInfoRows NOTIFY screenChanged)
    Q_PROPERTY(QVariantList comments READ comments NOTIFY commentsChanged)
    Q_PROPERTY(bool commentsLoaded READ commentsLoaded NOTIFY commentsChanged)
    Q_PROPERTY(bool commentsLoading READ commentsLoading NOTIFY commentsChanged)
    Q_PROPERTY(bool hasMoreComments READ hasMoreComments NOTIFY commentsChanged)
    Q_PROPERTY(QString commentSort READ commentSort NOTIFY commentsChanged)
    Q_PROPERTY(QString commentStatus READ commentStatus NOTIFY commentsChanged)
    Q_PROPERTY(int replyToId READ replyToId NOTIFY commentsChanged)
    Q_PROPERTY(int previewRevision READ previewRevision NOTIFY previewsChanged)
    // The page item the download method sheet opens over.
    Q_PROPERTY(QQuickItem *sheetView READ sheetView WRITE setSheetView NOTIFY sheetViewChanged)

public:
    // How long play actions stay blocked after a trailer was sent to the browser.
    struct Timing {
        std::chrono::milliseconds trailerLock { 2000 };
    };

    explicit DesktopDetailViewState(QObject *parent = nullptr);
    ~DesktopDetailViewState() override;

    // Takes effect at the next trailer; a lock already running keeps its time.
    void setTiming(Timing timing) { m_timing = timing; }
    void setDownloadSheet(std::shared_ptr<DownloadSheet> sheet) { m_sheet = std::move(sheet); }
    QQuickItem *sheetView() const { return m_sheetView; }
    void setSheetView(QQuickItem *view);

    int selectedTab() const { return m_selectedTab; }
    // The flag itself belongs to the base class, which reports its changes through stateChanged.
    bool bookmarked() const { return inWatchlist(); }
    bool voting() const { return m_voting; }
    QString myVote() const { return m_myVote; }
    DetailRules::VoteFigures voteFigures() const;
    QString likesText() const;
    QString dislikesText() const;
    QString satisfactionText() const;
    bool playing() const { return m_playing; }
    QVariantList openSeasons() const;
    // Keys of the form "season:position", in no fixed order.
    QStringList openGroups() const { return QStringList(m_openGroups.begin(), m_openGroups.end()); }
    QVariantList filmDownloads() const;
    QVariantList seasonDownloads() const;
    QVariantList moreInfoRows() const;
    QVariantList comments() const;
    // The typed page for callers in C++; the comments property gives the view the same items as
    // maps.
    const std::optional<CommentsPage> &commentsPage() const { return m_comments; }
    bool commentsLoaded() const { return m_comments.has_value(); }
    bool commentsLoading() const { return m_commentsLoading; }
    // True on page 2 of 3, false on page 3 of 3, and false before anything has loaded.
    bool hasMoreComments() const { return m_comments && m_comments->page < m_comments->totalPages; }
    QString commentSort() const { return m_commentSort; }
    QString commentStatus() const { return m_commentStatus; }
    int replyToId() const { return int(m_replyToId); }
    // Goes up by one when a lookup ends after previewPosters has already returned. A binding that
    // reads it next to previewPosters is run again and gets the new posters.
    int previewRevision() const { return m_previewRevision; }

    Q_INVOKABLE void selectTab(int tab);
    // The title itself is played with season and episode both zero; playEpisode passes real
    // numbers through the same path.
    Q_INVOKABLE void play() { detachedPlay(false, 0, 0); }
    Q_INVOKABLE void playTrailer() { detachedPlay(true, 0, 0); }
    Q_INVOKABLE void playEpisode(int season, int episode) { detachedPlay(false, season, episode); }
    Q_INVOKABLE void playLatestEpisode();
    Q_INVOKABLE void showDownloads();
    Q_INVOKABLE void toggleBookmark();
    Q_INVOKABLE void vote(const QString &type);
    Q_INVOKABLE void openActor(int index);
    Q_INVOKABLE void openArchive(const QString &kind, const QString &value);
    Q_INVOKABLE void openRelated(int index);
    // downloads tab
    Q_INVOKABLE void toggleSeason(int season);
    // The season is its number here, while the index is the group's position in that season.
    Q_INVOKABLE void toggleGroup(int season, int index);
    Q_INVOKABLE void openFilmDownload(int row);
    // All three are positions counted from zero, so seasonIndex is not the season's number.
    // Positions out of range are ignored.
    Q_INVOKABLE void openEpisodeDownload(int seasonIndex, int groupIndex, int episodeIndex);
    Q_INVOKABLE void downloadGroup(int seasonIndex, int groupIndex);
    Q_INVOKABLE void copyGroup(int seasonIndex, int groupIndex);
    Q_INVOKABLE static int episodeColumns(double availableWidth)
    {
        return DetailRules::episodeColumns(availableWidth);
    }
    // comments tab
    Q_INVOKABLE void loadComments(bool more = false);
    Q_INVOKABLE void setCommentSort(const QString &sort);
    // The box's text; the view clears the box when commentPosted is raised.
    Q_INVOKABLE void sendComment(const QString &text);
    Q_INVOKABLE void replyToComment(int index);
    Q_INVOKABLE void rateComment(int index, const QString &type);
    // users' lists tab
    Q_INVOKABLE QStringList previewPosters(int listIndex);
    Q_INVOKABLE void openRelatedList(int listIndex);

    Q_INVOKABLE static QSizeF posterSize(double width) { return DetailRules::posterSize(width); }
    Q_INVOKABLE double headerHeight(double width) const;

    // The tasks behind the invokable calls, open to callers that want to await the end. Arguments
    // are passed by value because a reference could be dead after the first wait.
    QCoro::Task<> playTask(bool trailer, int season, int episode);
    QCoro::Task<> voteTask(QString type);
    QCoro::Task<> loadCommentsTask(bool more);
    QCoro::Task<> sendCommentTask(QString text);
    QCoro::Task<> rateCommentTask(qint64 commentId, QString type);
    QCoro::Task<> openDownloadTask(DownloadLink link);
    QCoro::Task<> downloadGroupTask(DownloadQualityGroup group);
    QCoro::Task<> copyGroupTask(DownloadQualityGroup group);
    QCoro::Task<> openRelatedListTask(RelatedListPreview list);
    // Lookups of one list's further posters; at most six, all at once.
    QCoro::Task<QStringList> listPreviewPosters(RelatedListPreview list);

    // The rule: a single link, a group download and a group copy stop here unless downloads are allowed.
    bool downloadAllowed() const;
    // Needs nothing from the page, just the title's card for the name and id and the group for the
    // rest.
    static QList<DownloadJobItem> groupItems(const MediaItem &card, const DownloadQualityGroup &group);

Q_SIGNALS:
    // The general signal: tab, votes, playing and open accordions. The download and information
    // rows follow screenChanged instead, so opening an accordion does not rebuild them.
    void changed();
    void commentsChanged();
    void previewsChanged();
    void sheetViewChanged();
    // Raised for the view: open the episodes dialog; scroll to the tab bar; the comment box.
    void episodesRequested();
    void downloadsShown();
    void commentPosted();
    void replyStarted();

protected:
    // Both hooks pass the base class's news on as changed, so bindings on bookmarked and on the
    // vote texts are read again.
    void screenSet() override;
    void stateChanged() override { Q_EMIT changed(); }

private:
    void detachedPlay(bool trailer, int season, int episode);
    // Null for positions out of range. The group still belongs to the detail and is only borrowed.
    const DownloadQualityGroup *group(int seasonIndex, int groupIndex) const;
    // The one way to the download method sheet, for single links and whole groups. Permission must
    // have been checked before.
    void handOff(QList<DownloadJobItem> items, QString quality);

    Timing m_timing;
    // Position in the tab bar: 0 is downloads, where the page starts, and 4 is comments.
    int m_selectedTab = 0;
    // Holds season numbers, while m_openGroups holds text keys. Neither is cleared when a season
    // closes, so its groups are still open when it is opened again.
    QSet<int> m_openSeasons;
    QSet<QString> m_openGroups;
    bool m_voting = false;
    // Empty while no vote is known. It is sent along with the next vote as the previous one.
    QString m_myVote;
    // The last accepted answer to a vote. It is kept because the loaded detail still has the
    // figures from before.
    std::optional<PostVoteResult> m_lastVote;
    // Empty until the first answer arrives, which is different from a page with no items. It holds
    // all pages joined so far, with the number of the latest.
    std::optional<CommentsPage> m_comments;
    QString m_commentSort = QStringLiteral("new");
    bool m_commentsLoading = false;
    QString m_commentStatus;
    // The comment being answered; zero means the next one is not a reply.
    qint64 m_replyToId = 0;
    // Set from the start of a play action until the player call ends, or until the trailer lock
    // runs out.
    bool m_playing = false;
    ClockTimer m_trailerLock;
    // One list's lookup. It is shared between the table and the running coroutine, so the
    // coroutine can still use it if the page closes first. After a failed lookup done stays false
    // and the site's posters go on being shown.
    struct Preview {
        bool done = false;
        bool asking = false; // previewPosters is still on the stack
        QStringList posters;
    };
    // Kept by list id, not by position. Entries are not removed after a failure, so a list is
    // looked up once.
    QHash<QString, std::shared_ptr<Preview>> m_previewPosters;
    int m_previewRevision = 0;
    std::shared_ptr<DownloadSheet> m_sheet;
    // The view owns the item; this pointer becomes null by itself when the item is destroyed.
    QPointer<QQuickItem> m_sheetView;
};
