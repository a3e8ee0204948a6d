// The wide title page's tab bodies: downloads, comments and users' lists.
#include "features/detail/desktop_detail_view_state.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/platform/platform.h"
#include "core/repositories/state_error.h"
#include "core/theme/download_tone.h"
#include "core/utils/bidi_isolate.h"
#include "core/utils/detached.h"
#include "features/detail/detail_navigator.h"
#include "features/detail/detail_screen_data.h"

#include <QColor>

#include <algorithm>

namespace
{

// The number of poster cells a list preview fills, and also the most lookups one preview needs,
// since its ids all go out in a single batch.
constexpr int previewCells = 6;
// Titles of a long list are looked up this many at a time.
constexpr int lookupsAtOnce = 6;

// Gives the colour as #AARRGGBB, the text form that QML reads as a colour with its alpha first.
QString toneName(QRgb tone)
{
    return QColor::fromRgba(tone).name(QColor::HexArgb);
}

// Turns a failed lookup into an empty answer, so one missing title can't bring down the batch it
// belongs to. Both parameters are taken by value because they must live in the coroutine frame
// across the wait.
QCoro::Task<std::optional<MediaItem>> lookUp(std::shared_ptr<DetailScreenData> data, QString postId)
{
    try {
        co_return co_await data->findById(postId);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Every id looked up, `batch` at a time; the answers in the order of the ids.
QCoro::Task<QList<std::optional<MediaItem>>> lookUpAll(
    std::shared_ptr<DetailScreenData> data, QStringList ids, int batch)
{
    // The batch must be above zero, or the loop would not advance. With 14 ids and a batch of 6
    // the starts are 0, 6 and 12, and the last round holds two.
    QList<std::optional<MediaItem>> found;
    for (qsizetype start = 0; start < ids.size(); start += batch) {
        std::vector<QCoro::Task<std::optional<MediaItem>>> running;
        // A QCoro task starts running when it is called, so filling this vector puts the whole
        // batch in flight before the first wait.
        for (qsizetype i = start; i < std::min<qsizetype>(ids.size(), start + batch); ++i)
            running.push_back(lookUp(data, ids.at(i)));
        // Awaiting in start order keeps the answers lined up with the ids, whichever lookup
        // finishes first. The next batch starts when this one has been collected.
        for (auto &task : running)
            found << co_await std::move(task);
    }
    co_return found;
}

} // namespace

// ---- downloads

bool DesktopDetailViewState::downloadAllowed() const
{
    // A refusal also shows the subscription notice, so callers just return on false and add no
    // message of their own.
    if (detail().canDownload)
        return true;
    notice(Texts::downloadNeedsSubscription);
    return false;
}

// The maps keep the order of downloadRows, because the view hands the row number back to
// openFilmDownload, which indexes the same list.
QVariantList DesktopDetailViewState::filmDownloads() const
{
    QVariantList out;
    for (const DownloadLink &l : detail().downloadRows) {
        const QRgb tone = resolveDownloadTone(l.color, l.dubbed, l.encoder, l.subtitleType, l.version);
        // Labels and tone are worked out here, so the view needs no download rules. The lightText
        // flag is set for the hard subtitle tone alone.
        out << QVariantMap { { QStringLiteral("version"), DetailRules::filmVersionLabel(l) },
            { QStringLiteral("quality"), l.quality }, { QStringLiteral("size"), l.size },
            { QStringLiteral("encoder"), l.encoder },
            { QStringLiteral("subtitle"), DetailRules::subtitleLabel(l.subtitleType) },
            { QStringLiteral("tone"), toneName(tone) },
            { QStringLiteral("lightText"), tone == DownloadTone::hardSubtitle } };
    }
    return out;
}

// Seasons hold groups and groups hold episode titles, in the order of the detail. The positions in
// these lists are what openEpisodeDownload, downloadGroup and copyGroup expect back.
QVariantList DesktopDetailViewState::seasonDownloads() const
{
    QVariantList out;
    for (const DownloadSeasonGroup &s : detail().downloadSeasons) {
        QVariantList groups;
        for (qsizetype i = 0; i < s.groups.size(); ++i) {
            const DownloadQualityGroup &g = s.groups.at(i);
            QStringList episodes;
            // An episode without a title gets the prefix and its number instead, so the list stays
            // as long as g.episodes and positions still match.
            for (const DownloadEpisodeLink &e : g.episodes)
                episodes << (e.title.isEmpty() ? Texts::episodeTitlePrefix + QString::number(e.episode)
                                               : e.title);
            const QRgb tone = resolveDownloadTone(g.color, g.dubbed, g.encoder, g.subtitleType, g.version);
            // The key joins the season's number and the group's position: the second group of
            // season 3 is "3:1". It must be built the same way as in toggleGroup, or openGroups
            // would not match the rows.
            groups << QVariantMap { { QStringLiteral("key"), QStringLiteral("%1:%2").arg(s.season).arg(i) },
                { QStringLiteral("version"), DetailRules::groupVersionLabel(g) },
                { QStringLiteral("quality"), g.quality }, { QStringLiteral("size"), g.size },
                { QStringLiteral("encoder"), g.encoder }, { QStringLiteral("episodeCount"), g.episodeCount },
                { QStringLiteral("tone"), toneName(tone) }, { QStringLiteral("episodes"), episodes } };
        }
        out << QVariantMap { { QStringLiteral("season"), s.season }, { QStringLiteral("groups"), groups } };
    }
    return out;
}

void DesktopDetailViewState::toggleSeason(int season)
{
    // QSet::remove tells whether the value was there, so one call closes an open season and a
    // false answer means it has to be opened.
    if (!m_openSeasons.remove(season))
        m_openSeasons.insert(season);
    Q_EMIT changed();
}

void DesktopDetailViewState::toggleGroup(int season, int index)
{
    // Takes the season's number, not its position in the list, unlike the download calls. The
    // format is that of the key in seasonDownloads.
    const QString key = QStringLiteral("%1:%2").arg(season).arg(index);
    if (!m_openGroups.remove(key))
        m_openGroups.insert(key);
    Q_EMIT changed();
}

// Turns positions from the view into a group, or null when either is out of range. The pointer
// leads into the current detail, so it must not be kept across a wait; callers pass the group on
// by value.
const DownloadQualityGroup *DesktopDetailViewState::group(int seasonIndex, int groupIndex) const
{
    const auto &seasons = detail().downloadSeasons;
    if (seasonIndex < 0 || seasonIndex >= seasons.size())
        return nullptr;
    const auto &groups = seasons.at(seasonIndex).groups;
    return groupIndex >= 0 && groupIndex < groups.size() ? &groups.at(groupIndex) : nullptr;
}

void DesktopDetailViewState::openFilmDownload(int row)
{
    const auto &rows = detail().downloadRows;
    if (row >= 0 && row < rows.size())
        detached(openDownloadTask(rows.at(row)));
}

void DesktopDetailViewState::openEpisodeDownload(int seasonIndex, int groupIndex, int episodeIndex)
{
    const DownloadQualityGroup *g = group(seasonIndex, groupIndex);
    if (!g || episodeIndex < 0 || episodeIndex >= g->episodes.size())
        return;
    // An episode has no download row of its own, so one is put together: the address comes from
    // the episode, while quality, version, size and encoder are those of its group.
    DownloadLink link;
    link.quality = g->quality;
    link.version = g->version;
    link.size = g->size;
    link.encoder = g->encoder;
    link.url = g->episodes.at(episodeIndex).url;
    detached(openDownloadTask(link));
}

void DesktopDetailViewState::downloadGroup(int seasonIndex, int groupIndex)
{
    if (const DownloadQualityGroup *g = group(seasonIndex, groupIndex))
        detached(downloadGroupTask(*g));
}

void DesktopDetailViewState::copyGroup(int seasonIndex, int groupIndex)
{
    if (const DownloadQualityGroup *g = group(seasonIndex, groupIndex))
        detached(copyGroupTask(*g));
}

// Nothing here is awaited, so the body runs through in one go and the reference to the detail
// stays valid. Both the film rows and the single episodes end up here.
QCoro::Task<> DesktopDetailViewState::openDownloadTask(DownloadLink link)
{
    const MediaDetail &title = detail();
    // The log records whether there is an address, not the address itself.
    DiagnosticsLog::log(QStringLiteral("download-ui"),
        QStringLiteral("tap quality=%1 hasUrl=%2 canDownload=%3")
            .arg(link.quality, link.url.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"),
                title.canDownload ? QStringLiteral("true") : QStringLiteral("false")));
    // The missing link is checked before the permission, so a row without an address reports that
    // and not the subscription.
    if (link.url.isEmpty()) {
        notice(Texts::downloadNoLink);
        co_return;
    }
    if (!downloadAllowed())
        co_return;
    DownloadJobItem item;
    item.url = link.url;
    item.title = title.item.title;
    item.quality = link.quality;
    item.sizeLabel = link.size;
    item.mediaId = title.item.id;
    handOff({ item }, link.quality);
}

// Makes one job per episode that has an address and skips the others, so the result can be shorter
// than the group or empty. Callers must handle the empty case.
QList<DownloadJobItem> DesktopDetailViewState::groupItems(
    const MediaItem &card, const DownloadQualityGroup &group)
{
    QList<DownloadJobItem> items;
    for (const DownloadEpisodeLink &e : group.episodes) {
        if (!e.url.isEmpty())
            // Isolated: a Latin title would turn the Persian line around on the downloads page.
            items.append(
                { e.url, Bidi::isolate(card.title) + Texts::groupItemEpisode + QString::number(e.episode),
                    group.quality, group.size, card.id, 0, e.episode });
    }
    return items;
}

QCoro::Task<> DesktopDetailViewState::downloadGroupTask(DownloadQualityGroup group)
{
    // Here the permission comes first, so a user without it sees the subscription notice even when
    // the group has no links.
    if (!downloadAllowed())
        co_return;
    const QList<DownloadJobItem> items = groupItems(detail().item, group);
    if (items.isEmpty()) {
        notice(Texts::downloadNoLinks);
        co_return;
    }
    handOff(items, group.quality);
}

void DesktopDetailViewState::handOff(QList<DownloadJobItem> items, QString quality)
{
    // The default sheet is made at the first hand-off unless setDownloadSheet has supplied one,
    // and is then kept for later downloads.
    if (!m_sheet)
        m_sheet = defaultDownloadSheet();
    m_sheet->showDownloadMethodSheet(m_sheetView, std::move(items), std::move(quality));
}

void DesktopDetailViewState::setSheetView(QQuickItem *view)
{
    // Setting the same item again raises no signal, which keeps a binding on sheetView from
    // running for nothing.
    if (m_sheetView == view)
        return;
    m_sheetView = view;
    Q_EMIT sheetViewChanged();
}

QCoro::Task<> DesktopDetailViewState::copyGroupTask(DownloadQualityGroup group)
{
    if (!downloadAllowed())
        co_return;
    // Addresses are trimmed before the test, so one made of blanks is left out and the copied text
    // has no empty lines.
    QStringList urls;
    for (const DownloadEpisodeLink &e : group.episodes) {
        const QString url = e.url.trimmed();
        if (!url.isEmpty())
            urls << url;
    }
    // With nothing to copy, the clipboard keeps its content and the notice about copied links is
    // not shown.
    if (urls.isEmpty())
        co_return;
    Platform::clipboard().setText(urls.join(u'\n'));
    notice(Texts::linksCopied);
}

// ---- comments

QVariantList DesktopDetailViewState::comments() const
{
    QVariantList out;
    // Before the first answer the list is empty as well; commentsLoaded tells that state from a
    // title without comments.
    if (!m_comments)
        return out;
    for (const CommentItem &c : m_comments->items)
        out << QVariantMap { { QStringLiteral("id"), c.id }, { QStringLiteral("author"), c.author },
            { QStringLiteral("date"), c.date }, { QStringLiteral("time"), c.time },
            { QStringLiteral("content"), c.content }, { QStringLiteral("likes"), c.likes },
            { QStringLiteral("dislikes"), c.dislikes }, { QStringLiteral("userVote"), c.userVote } };
    return out;
}

void DesktopDetailViewState::loadComments(bool more)
{
    detached(loadCommentsTask(more));
}

QCoro::Task<> DesktopDetailViewState::loadCommentsTask(bool more)
{
    // One load at a time: a call made while another is waiting is dropped, not queued. The flag is
    // set before the first wait, so a second call sees it at once.
    if (m_commentsLoading || !m_screen)
        co_return;
    // The page can be closed during the wait. This pointer turns null then, and it has to be
    // checked after each wait before a member is touched.
    QPointer<DesktopDetailViewState> self(this);
    m_commentsLoading = true;
    Q_EMIT commentsChanged();
    // The next page follows the last one received: after page 2 this asks for 3. Without a loaded
    // page the count starts from 0, so even a call for more asks for page 1.
    const int page = more ? int(m_comments ? m_comments->page : 0) + 1 : 1;
    try {
        // The local pointer keeps the data source alive during the request, even if this object
        // goes away.
        auto source = data();
        const QString id = detail().item.id;
        const QString sort = m_commentSort;
        CommentsPage answer = co_await source->comments(id, page, sort);
        if (!self)
            co_return;
        // The older items are put in front of the new ones inside the answer. Its page number and
        // page total then replace the old ones, which moves hasMoreComments forward.
        if (more && m_comments) {
            answer.items = m_comments->items + answer.items; // repeats stay
        }
        m_comments = std::move(answer);
    } catch (...) {
        // After a failure the comments already shown stay in place and the status text changes.
        // The flag below is still cleared, so another load can be tried.
        if (!self)
            co_return;
        m_commentStatus = Texts::commentsLoadFailed;
    }
    m_commentsLoading = false;
    Q_EMIT commentsChanged();
}

void DesktopDetailViewState::setCommentSort(const QString &sort)
{
    m_commentSort = sort;
    Q_EMIT commentsChanged();
    // The order is stored before the load starts, because loadCommentsTask reads it from the
    // member. A change of order starts again from page one.
    loadComments(false);
}

void DesktopDetailViewState::sendComment(const QString &text)
{
    detached(sendCommentTask(text));
}

QCoro::Task<> DesktopDetailViewState::sendCommentTask(QString text)
{
    // Text of nothing but blanks is ignored without a message.
    const QString content = text.trimmed();
    if (content.isEmpty() || !m_screen)
        co_return;
    QPointer<DesktopDetailViewState> self(this);
    std::optional<CommentItem> posted;
    std::optional<QString> refused; // the site's own message
    try {
        auto source = data();
        const QString id = detail().item.id;
        // The reply target is copied before the wait, so the comment goes to the one chosen when
        // it was sent.
        const qint64 parent = m_replyToId;
        posted = co_await source->postComment(content, parent, id);
    } catch (const StateError &refusal) {
        // A StateError carries a message fit to show. Other failures leave this empty, as does an
        // answer without a comment, and the login text stands in for it.
        refused = refusal.message();
    } catch (...) {
    }
    if (!self)
        co_return;
    if (!posted) {
        m_commentStatus = refused.value_or(Texts::commentNeedsLogin); // the text and the reply target stay
        Q_EMIT commentsChanged();
        co_return;
    }
    // The reply target is cleared after success alone, so a failed reply can be sent again to the
    // same comment.
    m_replyToId = 0;
    m_commentStatus = Texts::commentSent;
    Q_EMIT commentPosted();
    Q_EMIT commentsChanged();
    // Page one is asked for again instead of adding the posted comment by hand, so the list shown
    // is the site's own.
    loadComments(false);
}

void DesktopDetailViewState::replyToComment(int index)
{
    // The index comes from the view and may belong to a list since replaced by a shorter one,
    // hence the range check.
    if (!m_comments || index < 0 || index >= m_comments->items.size())
        return;
    const CommentItem &c = m_comments->items.at(index);
    m_replyToId = c.id;
    m_commentStatus = Texts::commentReplyTo + c.author;
    Q_EMIT commentsChanged();
    Q_EMIT replyStarted();
}

void DesktopDetailViewState::rateComment(int index, const QString &type)
{
    // The position is turned into an id here, before any wait, because a reload could put another
    // comment at that position.
    if (m_comments && index >= 0 && index < m_comments->items.size())
        detached(rateCommentTask(m_comments->items.at(index).id, type));
}

QCoro::Task<> DesktopDetailViewState::rateCommentTask(qint64 commentId, QString type)
{
    if (!m_screen)
        co_return;
    QPointer<DesktopDetailViewState> self(this);
    std::optional<qint64> answer;
    try {
        auto source = data();
        answer = co_await source->rateComment(commentId, type);
    } catch (...) {
    }
    if (!self)
        co_return;
    // A thrown error and an empty answer end in the same notice. The returned number is not used;
    // the reload brings the new counts.
    if (!answer) {
        notice(Texts::commentRateFailed);
        co_return;
    }
    loadComments(false);
}

// ---- users' lists

QStringList DesktopDetailViewState::previewPosters(int listIndex)
{
    const auto &lists = detail().relatedLists;
    if (listIndex < 0 || listIndex >= lists.size())
        return {};
    const RelatedListPreview &list = lists.at(listIndex);
    // The first request for a list starts its lookup, and later ones find the entry and start
    // none. Until the lookup is done the site's own posters are returned.
    auto found = m_previewPosters.constFind(list.id);
    if (found == m_previewPosters.constEnd()) {
        auto entry = std::make_shared<Preview>();
        // The entry goes into the table before the lookup starts, so a call that comes in
        // meanwhile finds it and doesn't start a second one.
        m_previewPosters.insert(list.id, entry);
        entry->asking = true;
        QPointer<DesktopDetailViewState> self(this);
        // The lambda captures nothing and takes what it needs as parameters: those are kept in the
        // coroutine frame, while captures would vanish with the temporary lambda at the first
        // wait.
        [](QPointer<DesktopDetailViewState> self, std::shared_ptr<Preview> entry,
            QCoro::Task<QStringList> task) -> QCoro::Task<> {
            try {
                QStringList posters = co_await std::move(task);
                if (!self)
                    co_return;
                entry->posters = std::move(posters);
                entry->done = true;
                // Titles all in the cache finish before previewPosters returns: its answer
                // carries them, and a signal now would re-enter the binding that asked.
                if (entry->asking)
                    co_return;
                // The answer came after previewPosters had returned, so the new revision and the
                // signal tell the view to ask again.
                ++self->m_previewRevision;
                Q_EMIT self->previewsChanged();
            } catch (...) {
                // the site's own posters stay
            }
        }(self, entry, listPreviewPosters(list));
        entry->asking = false;
        // The insert can move the table's content, and the old iterator stood at the end anyway,
        // so the entry is looked up afresh.
        found = m_previewPosters.constFind(list.id);
    }
    return (*found)->done ? (*found)->posters : list.posters;
}

QCoro::Task<QStringList> DesktopDetailViewState::listPreviewPosters(RelatedListPreview list)
{
    QStringList posters = list.posters.mid(0, previewCells);
    const qsizetype n = posters.size();
    // Ids are matched to posters by position. With 4 posters and 10 ids, n is 4 and mid(4, 2)
    // takes the fifth and sixth ids; with 6 posters there is nothing to look up.
    if (n < previewCells && list.postIds.size() > n) {
        const QStringList ids = list.postIds.mid(n, previewCells - n);
        auto source = data();
        const QList<std::optional<MediaItem>> found = co_await lookUpAll(source, ids, previewCells);
        // A title that was not found still adds an empty string, so the posters after it keep
        // their cells. No member is used after the wait.
        for (const auto &card : found)
            posters << (card ? card->posterUrl : QString());
    }
    co_return posters;
}

void DesktopDetailViewState::openRelatedList(int listIndex)
{
    const auto &lists = detail().relatedLists;
    if (listIndex >= 0 && listIndex < lists.size())
        detached(openRelatedListTask(lists.at(listIndex)));
}

QCoro::Task<> DesktopDetailViewState::openRelatedListTask(RelatedListPreview list)
{
    if (!m_screen)
        co_return;
    QPointer<DesktopDetailViewState> self(this);
    auto source = data();
    auto nav = navigator();
    try {
        QList<MediaItem> titles;
        // The site's full list is tried first. A list without an id skips the request and relies
        // on its post ids.
        if (!list.id.isEmpty()) {
            std::optional<UserListDetail> answer = co_await source->userListDetail(list.id);
            if (answer)
                titles = answer->items;
        }
        // The fallback looks up the ids six at a time and drops those not found, so the order
        // stays but the list can be shorter. It covers an empty answer; an error thrown by the
        // request goes to the catch below.
        if (titles.isEmpty() && !list.postIds.isEmpty()) {
            const QList<std::optional<MediaItem>> found
                = co_await lookUpAll(source, list.postIds, lookupsAtOnce);
            for (const auto &card : found) {
                if (card)
                    titles << *card;
            }
        }
        if (!self)
            co_return;
        nav->openListItems(list.title, titles, false);
    } catch (...) {
        if (self)
            notice(Texts::userListLoadFailed);
    }
}
