/*
 * Drives the desktop detail view state against a fake site: votes, playback, bookmark, related
 * lists, downloads and comments. The fixture loads a page for a post id, hands it to a view
 * together with a recording sheet, and leaves both ready for use. A slot then swaps the site's
 * answers, runs the view's tasks to their end and checks three things: the view's properties, the
 * recorded requests and the notice on show. An answer must be set before the call that fetches it,
 * and a page already loaded does not see a later change.
 */
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/utils/bidi_isolate.h"
#include "core/widgets/notice_host.h"
#include "detail_env.h"
#include "due_events.h"
#include "fake_platform.h"
#include "features/detail/desktop_detail_view_state.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using Response = FakeSite::Response;
using Json = FakeSite::Json;

namespace
{

// Member order matters: the view is declared after the page it points to, and the page after the
// environment it came from. Destruction runs in reverse, so the view goes before the page and the
// page before the environment.
struct Wide {
    DetailEnv env;
    std::unique_ptr<TvDetailScreenState> page;
    std::unique_ptr<DesktopDetailViewState> view = std::make_unique<DesktopDetailViewState>();
    std::shared_ptr<FakeSheet> sheet = std::make_shared<FakeSheet>();

    // Signing in comes before the load because the site's answer depends on the session, for
    // example whether downloads are allowed. The load is awaited before the view gets the page, so
    // tests start from finished detail data.
    explicit Wide(const QString &postId, bool signedIn = true)
    {
        if (signedIn)
            env.signIn();
        page = env.page(postId);
        awaitTask(page->loadTask(), 20000);
        view->setScreen(page.get());
        view->setDownloadSheet(sheet);
    }
    // Empty when no notice is showing, so text from a dismissed notice cannot pass for a visible
    // one.
    QString notice() const
    {
        return NoticeHost::instance()->shown() ? NoticeHost::instance()->text() : QString();
    }
};

} // namespace

// Every slot builds its own Wide, so site, session and page start fresh. What outlives a slot is
// process-wide: the notice host, cleared in init(), and the Platform overrides, which the slots
// that set them undo with a scope guard.
class TestDetailWide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each slot; without it a notice from the previous slot could satisfy
    // a check here.
    void init() { NoticeHost::instance()->dismiss(); }

    void votesFollowTheAnswers()
    {
        Wide w(QStringLiteral("201"));
        // 120 × 0.86 is 103.2, shown as 103: until a vote is answered the count is worked out from
        // the percentage.
        QCOMPARE(w.view->likesText(), QString("103" + Texts::detailLikeSuffix)); // 120 × 86 % from the page
        awaitTask(w.view->voteTask(QStringLiteral("like")));
        QCOMPARE(w.view->myVote(), QStringLiteral("like"));
        // The count is taken from the site's answer; adding one locally would have given 104.
        QCOMPARE(w.view->likesText(), QString("99" + Texts::detailLikeSuffix));
        // Pressed again: the request names the previous vote; without a user vote in the answer a
        // falling total clears the pill, a steady one keeps it.
        const QString rate = DetailEnv::path("/zelvana/v1/posts/rate");
        // This answer serves the next three votes. The first brings the total down to 119, which
        // clears the like. After that 119 meets 119, which is no fall, so the dislike is set and
        // survives a second press.
        w.env.site.json("POST", rate,
            { { "success", true }, { "data", { { "likes", 98 }, { "dislikes", 22 }, { "total", 119 } } } });
        awaitTask(w.view->voteTask(QStringLiteral("like")));
        QCOMPARE(QString::fromStdString(w.env.site.last().json.value("previous_type", std::string())),
            QStringLiteral("like"));
        QCOMPARE(w.view->myVote(), QString());
        awaitTask(w.view->voteTask(QStringLiteral("dislike")));
        QCOMPARE(w.view->myVote(), QStringLiteral("dislike"));
        awaitTask(w.view->voteTask(QStringLiteral("dislike")));
        QCOMPARE(w.view->myVote(), QStringLiteral("dislike")); // the total did not fall
        // A refusal keeps counts and vote.
        w.env.site.json("POST", rate, { { "success", false } });
        // Taken after the earlier answers, so the check below compares with the last accepted
        // count and not with the page's first one.
        const QString before = w.view->likesText();
        awaitTask(w.view->voteTask(QStringLiteral("like")));
        QCOMPARE(w.view->likesText(), before);
        QCOMPARE(w.notice(), Texts::voteRefused);
        // The flag has to drop after a refusal too, since a vote pressed while it is set is
        // ignored.
        QVERIFY(!w.view->voting());
    }

    void oneVoteAtATimeAndNoneWithoutId()
    {
        Wide w(QStringLiteral("201"));
        // The 200 ms delay keeps the like in flight while the dislike is pressed.
        w.env.site.route("POST", DetailEnv::path("/zelvana/v1/posts/rate"),
            Response::json({ { "success", true }, { "data", { { "likes", 1 } } } }).delayed(200));
        w.view->vote(QStringLiteral("like"));
        w.view->vote(QStringLiteral("dislike"));
        QTRY_VERIFY(!w.view->voting());
        // One request in all: the second press is dropped, not kept for later.
        QCOMPARE(w.env.site.count("POST", DetailEnv::path("/zelvana/v1/posts/rate")), 1);

        // A screen loaded from an empty item has no post id to vote on. It is declared before the
        // view that points to it, so it outlives that view.
        TvDetailScreenState reduced;
        reduced.setItem(MediaItem {});
        reduced.setData(DetailScreenData::over(w.env.repo));
        awaitTask(reduced.loadTask());
        DesktopDetailViewState limited;
        limited.setScreen(&reduced);
        awaitTask(limited.voteTask(QStringLiteral("like")));
        // Still the one request from above: the task ends normally without asking the site.
        QCOMPARE(w.env.site.count("POST", DetailEnv::path("/zelvana/v1/posts/rate")), 1);
    }

    void playGuardAndGateArguments()
    {
        Wide w(QStringLiteral("202"));
        // Holding the gate leaves the first play request unanswered, so the two calls after it
        // arrive while playing() is still true.
        w.env.gate.hold = true;
        w.view->playLatestEpisode();
        w.view->play();
        w.view->playTrailer();
        QVERIFY(w.view->playing());
        w.env.gate.released = true;
        QTRY_VERIFY(!w.view->playing());
        QCOMPARE(w.env.gate.calls.size(), 1);
        // The series' facts name no part, so the highest season's highest episode plays.
        QCOMPARE(w.env.gate.calls.first(), (FakeGate::Call { QStringLiteral("202"), 2, 4, true }));
        // A single player opens after the release; the two ignored calls are not made up for
        // later.
        QCOMPARE(w.env.nav->log, QStringList { "player  202" });
    }

    void trailerInTheBrowserLocksPlayForTwoSeconds()
    {
        FakeUrlOpener opener;
        Platform::setUrlOpener(&opener);
        // Platform keeps a pointer to a local object, so it must be reset on every way out,
        // including a failed check that returns early. The guard is declared after the opener and
        // therefore runs before the opener is destroyed.
        const auto restore = qScopeGuard([] { Platform::setUrlOpener(nullptr); });
        Wide w(QStringLiteral("202"));
        // Shortens the lock to 150 ms so the test can wait for its end.
        w.view->setTiming({ std::chrono::milliseconds(150) });
        awaitTask(w.view->playTask(true, 0, 0));
        QCOMPARE(opener.openedUrls, QList<QUrl> { QUrl("https://www.aparat.com/v/salt") });
        // The task is over but playing() stays true: the lock outlasts the opening of the browser.
        QVERIFY(w.view->playing());
        w.view->play(); // within the lock: ignored
        // Neither the trailer nor the ignored play() asked the gate for a stream.
        QVERIFY(w.env.gate.calls.isEmpty());
        // The lock has to end first, or the next trailer call would be ignored and no failure
        // notice would appear.
        QTRY_VERIFY(!w.view->playing());
        opener.succeed = false;
        awaitTask(w.view->playTask(true, 0, 0));
        QCOMPARE(w.notice(), Texts::trailerOpenFailed);
    }

    void trailerWithAnotherSchemeDoesNotOpen()
    {
        FakeUrlOpener opener;
        Platform::setUrlOpener(&opener);
        const auto restore = qScopeGuard([] { Platform::setUrlOpener(nullptr); });
        Wide w(QStringLiteral("201"));
        Json film = TitleDataSite::film();
        // The one trailer link left is a file link, as the other field is blanked below; there is
        // nothing else to fall back on.
        film["trailer_file_url"] = "file:///etc/passwd.mp4";
        film["trailer_url"] = "";
        w.env.site.json("GET", DetailEnv::path("/site/v1/route/single"), film);
        // The fixture's page was loaded before the answer changed, so a second page and view are
        // made to pick up the altered film.
        auto page = w.env.page(QStringLiteral("201"));
        awaitTask(page->loadTask());
        DesktopDetailViewState view;
        view.setScreen(page.get());
        awaitTask(view.playTask(true, 0, 0));
        // The link reaches neither the app's player nor the browser, and the user is told with the
        // same notice as for a failed opening.
        QVERIFY(w.env.nav->players.isEmpty());
        QVERIFY(opener.openedUrls.isEmpty());
        QCOMPARE(w.notice(), Texts::trailerOpenFailed);
    }

    void bookmarkFollowsTheSite()
    {
        Wide w(QStringLiteral("202"));
        // The starting state comes from the site's answer for this title, so the first toggle
        // removes the bookmark.
        QVERIFY(w.view->bookmarked());
        awaitTask(w.view->toggleWatchlistTask());
        QVERIFY(!w.view->bookmarked());
        w.env.site.json("POST", DetailEnv::path("/zelvana/v1/watchlist/toggle"), { { "success", false } });
        awaitTask(w.view->toggleWatchlistTask());
        // A refused toggle leaves the bookmark as it was, here unset, and shows a notice.
        QVERIFY(!w.view->bookmarked());
        QCOMPARE(w.notice(), Texts::watchlistToggleFailed);
    }

    void previewLookupsOncePerList()
    {
        Wide w(QStringLiteral("201"));
        const QString single = DetailEnv::path("/site/v1/route/single");
        // Loading the page has already used this route, so lookups are counted from here.
        const int before = w.env.singles();
        // One poster sent, five further ids of which "0" and "" were dropped by the mapper:
        // 204 and 202 are looked up, 203 is not (the site's poster stands for it).
        QCOMPARE(w.view->previewPosters(0),
            QStringList { w.env.site.origin() + "/wp-content/uploads/demo/203.jpg" });
        // The first read returns the poster already known and starts the lookups; the revision
        // rises when their results are in, which tells a reader to ask again.
        QTRY_COMPARE(w.view->previewRevision(), 1);
        const QStringList posters = w.view->previewPosters(0);
        // One poster sent plus two looked up. A failed lookup keeps its cell as an empty string,
        // so the later posters do not move up.
        QCOMPARE(posters.size(), 3);
        QVERIFY(posters.at(1).isEmpty()); // 204 has no page on this site: a dark cell
        QVERIFY(posters.at(2).endsWith(QLatin1String("202.jpg")));
        const int lookups = w.env.singles() - before;
        // A tab change, repeated reads and a vote are all things that could start the lookups
        // again; none of them may.
        w.view->selectTab(3);
        w.view->previewPosters(0);
        awaitTask(w.view->voteTask(QStringLiteral("like")));
        w.view->previewPosters(0);
        // Lets requests still under way finish, so a late extra lookup would show in the count.
        QVERIFY(requestsSettled(*w.env.client));
        QCOMPARE(w.env.singles() - before, lookups);
        QCOMPARE(w.env.site.count("GET", single) > 0, true);
    }

    void openListInOrderWithFailuresDropped()
    {
        Wide w(QStringLiteral("201"));
        // The list's own request is made to fail, yet a list still opens below with the titles
        // that could be found.
        w.env.site.json("GET", DetailEnv::path("/zelvana/v1/lists/31"), { { "success", false } }, 500);
        awaitTask(w.view->openRelatedListTask(w.page->detail()->relatedLists.first()));
        QCOMPARE(w.env.nav->lists.size(), 1);
        QStringList ids;
        for (const MediaItem &m : w.env.nav->lists.first())
            ids << m.id;
        QCOMPARE(ids, (QStringList { "202" })); // 203 and 204 have no page here
    }

    // ---- downloads

    void groupItemsAndCopy()
    {
        Json series = TitleDataSite::series();
        series["can_download"] = true;
        Wide w(QStringLiteral("202"));
        w.env.site.json("GET", DetailEnv::path("/site/v1/route/single"), series);
        // The fixture has already loaded the series with its old answer, so page and view are made
        // again to see can_download.
        w.page = w.env.page(QStringLiteral("202"));
        awaitTask(w.page->loadTask());
        w.view = std::make_unique<DesktopDetailViewState>();
        w.view->setScreen(w.page.get());
        w.view->setDownloadSheet(w.sheet);
        QVERIFY(w.page->detail()->canDownload);
        const DownloadQualityGroup &group = w.page->detail()->downloadSeasons.first().groups.first();
        const auto items = DesktopDetailViewState::groupItems(w.page->detail()->item, group);
        QCOMPARE(items.size(), 8);
        // The title is isolated so that its writing direction cannot reorder the episode label and
        // number after it.
        QCOMPARE(items.at(2).title,
            QString(Bidi::isolate(w.page->detail()->item.title) + Texts::groupItemEpisode + "3"));
        QCOMPARE(items.at(2).episode, 3);
        QCOMPARE(items.at(2).season, 0);
        QQuickItem pageItem;
        w.view->setSheetView(&pageItem);
        awaitTask(w.view->downloadGroupTask(group));
        QCOMPARE(w.sheet->shown.size(), 1);
        // The sheet receives exactly what groupItems() returns, so the checks on items above hold
        // for the queued downloads too.
        QCOMPARE(w.sheet->shown.first(), items);
        QCOMPARE(w.sheet->qualities, QStringList { "1080p" });
        QCOMPARE(w.sheet->views, QList<QQuickItem *> { &pageItem }); // the sheet opens over the page

        FakeClipboard clipboard;
        Platform::setClipboard(&clipboard);
        const auto restore = qScopeGuard([] { Platform::setClipboard(nullptr); });
        DownloadQualityGroup three;
        // Padded, blank and plain links together: four episodes become three lines, because links
        // are trimmed and a link of spaces adds no line, not even an empty one.
        three.episodes = { { 1, {}, QStringLiteral(" https://a/1 ") }, { 2, {}, QStringLiteral("  ") },
            { 3, {}, QStringLiteral("https://a/3") }, { 4, {}, QStringLiteral("https://a/4") } };
        awaitTask(w.view->copyGroupTask(three));
        QCOMPARE(clipboard.contents, QStringLiteral("https://a/1\nhttps://a/3\nhttps://a/4"));
        QCOMPARE(w.notice(), Texts::linksCopied);

        // An episode button queues one item: the title alone, episode 0.
        w.view->openEpisodeDownload(0, 0, 2);
        // There is no task to await here, so the sheet is polled until its second opening, after
        // the group's.
        QTRY_COMPARE(w.sheet->shown.size(), 2);
        QCOMPARE(w.sheet->shown.last().first().title, w.page->detail()->item.title);
        QCOMPARE(w.sheet->shown.last().first().episode, 0);
    }

    void withoutDownloadRightNothingLeaves()
    {
        Wide w(QStringLiteral("202"), false); // signed out: the site says no downloads
        QVERIFY(!w.page->detail()->canDownload);
        FakeClipboard clipboard;
        Platform::setClipboard(&clipboard);
        const auto restore = qScopeGuard([] { Platform::setClipboard(nullptr); });
        // The groups are in the page even without the right to download, so the refusal has to
        // come from the actions themselves.
        const DownloadQualityGroup &group = w.page->detail()->downloadSeasons.first().groups.first();
        DownloadLink link;
        link.url = QStringLiteral("https://dl.example/x.mkv");
        awaitTask(w.view->openDownloadTask(link));
        QCOMPARE(w.notice(), Texts::downloadNeedsSubscription);
        // The same text is expected three times; dismissing in between proves that each action
        // shows it anew.
        NoticeHost::instance()->dismiss();
        awaitTask(w.view->downloadGroupTask(group));
        QCOMPARE(w.notice(), Texts::downloadNeedsSubscription);
        NoticeHost::instance()->dismiss();
        awaitTask(w.view->copyGroupTask(group));
        QCOMPARE(w.notice(), Texts::downloadNeedsSubscription);
        QVERIFY(w.sheet->shown.isEmpty());
        QVERIFY(clipboard.contents.isEmpty());
        // A link without url says so first.
        awaitTask(w.view->openDownloadTask(DownloadLink {}));
        // This user lacks the right as well, so the text shows that the link is checked before the
        // right.
        QCOMPARE(w.notice(), Texts::downloadNoLink);
    }

    // ---- comments

    void commentsLoadOnceAndPage()
    {
        Wide w(QStringLiteral("201"));
        const QString comments = DetailEnv::path("/zelvana/v1/comments");
        w.view->selectTab(4);
        QTRY_VERIFY(w.view->commentsLoaded());
        w.view->selectTab(0);
        w.view->selectTab(4);
        // A second load started by returning to the tab would be counted by now.
        QVERIFY(requestsSettled(*w.env.client));
        QCOMPARE(w.env.site.count("GET", comments), 1);
        // More appends, repeats kept.
        Json page2 = { { "success", true },
            { "data",
                { { "items", Json::array({ { { "id", 9001 }, { "author", "x" }, { "content", "again" } } }) },
                    { "total", 4 }, { "page", 2 }, { "total_pages", 2 } } } };
        w.env.site.json("GET", comments, page2);
        awaitTask(w.view->loadCommentsTask(true));
        QCOMPARE(w.env.site.last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        // Three comments from the first load plus one from page 2. The repeated id 9001 is not
        // filtered out, so first and last match.
        QCOMPARE(w.view->comments().size(), 4);
        QCOMPARE(
            w.view->comments().first().toMap().value("id"), w.view->comments().last().toMap().value("id"));
        // Page 2 of 2 was the last.
        QVERIFY(!w.view->hasMoreComments());
    }

    void commentLoadGuardAndNoticeStays()
    {
        Wide w(QStringLiteral("201"));
        const QString comments = DetailEnv::path("/zelvana/v1/comments");
        // The delay keeps the first load running while the sort is changed.
        w.env.site.route("GET", comments, Response::json({ { "success", true } }).delayed(150));
        w.view->loadComments(false);
        w.view->setCommentSort(QStringLiteral("old")); // dropped while a load runs
        QTRY_VERIFY(!w.view->commentsLoading());
        QCOMPARE(w.env.site.count("GET", comments), 1);
        // The new sort is kept although its reload was dropped, so the site still saw a single
        // request.
        QCOMPARE(w.view->commentSort(), QStringLiteral("old"));
        // A mapping failure leaves the notice, which a later good load does not clear.
        w.env.site.json("GET", comments, { { "success", true }, { "data", { { "items", "bad" } } } });
        awaitTask(w.view->loadCommentsTask(false));
        QCOMPARE(w.view->commentStatus(), Texts::commentsLoadFailed);
        w.env.site.json("GET", comments, { { "success", true }, { "data", { { "items", Json::array() } } } });
        awaitTask(w.view->loadCommentsTask(false));
        QCOMPARE(w.view->commentStatus(), Texts::commentsLoadFailed);
    }

    void postingAndRating()
    {
        Wide w(QStringLiteral("201"));
        const QString post = DetailEnv::path("/zelvana/v1/comments");
        // Replying goes by position in the loaded list, so the comments have to be there first.
        awaitTask(w.view->loadCommentsTask(false));
        awaitTask(w.view->sendCommentTask(QStringLiteral("   ")));
        // Text of spaces alone counts as empty and is never sent.
        QCOMPARE(w.env.site.count("POST", post), 0);

        w.view->replyToComment(1);
        QCOMPARE(w.view->commentStatus(), QString(Texts::commentReplyTo + "نگار"));
        // Position 1 is turned into the comment's id, which is what the site gets as parent.
        QCOMPARE(w.view->replyToId(), 9002);
        w.env.site.json("POST", post, { { "success", false } });
        // Watches all three sends below: the count stays 0 through both refusals and becomes 1
        // with the accepted comment.
        QSignalSpy posted(w.view.get(), &DesktopDetailViewState::commentPosted);
        awaitTask(w.view->sendCommentTask(QStringLiteral(" hi ")));
        // A refusal without a message of its own falls back to the sign-in text.
        QCOMPARE(w.view->commentStatus(), Texts::commentNeedsLogin);
        QCOMPARE(w.view->replyToId(), 9002); // the target and the text stay
        QCOMPARE(posted.size(), 0);

        // A refusal inside a 200, even one that carries a comment, is no comment: the site's
        // message shows, the text stays.
        w.env.site.json("POST", post,
            { { "success", false }, { "message", "دیدگاه تکراری است" },
                { "data", { { "id", 9100 }, { "content", "hi" } } } });
        awaitTask(w.view->sendCommentTask(QStringLiteral(" hi ")));
        QCOMPARE(w.view->commentStatus(), QStringLiteral("دیدگاه تکراری است"));
        QCOMPARE(w.view->replyToId(), 9002);
        QCOMPARE(posted.size(), 0);

        w.env.site.json(
            "POST", post, { { "success", true }, { "data", { { "id", 9100 }, { "content", "hi" } } } });
        // Comments are read and posted on the same path, so the GETs are counted apart to spot the
        // reload.
        const int loads = w.env.site.count("GET", post);
        awaitTask(w.view->sendCommentTask(QStringLiteral(" hi ")));
        // The reply target survived two refusals and still goes out with the accepted send; only
        // then is it reset to 0.
        QCOMPARE(w.env.site.requests("POST", post).last().json.value("parent", 0), 9002);
        QCOMPARE(w.view->replyToId(), 0);
        QCOMPARE(w.view->commentStatus(), Texts::commentSent);
        QCOMPARE(posted.size(), 1);
        // An accepted comment reloads the list once.
        QTRY_COMPARE(w.env.site.count("GET", post), loads + 1);

        w.env.site.json("POST", DetailEnv::path("/zelvana/v1/comments/rate"), { { "success", false } });
        // Lets that reload finish before the rating is tried.
        QTRY_VERIFY(!w.view->commentsLoading());
        awaitTask(w.view->rateCommentTask(9001, QStringLiteral("like")));
        QCOMPARE(w.notice(), Texts::commentRateFailed);
    }
};

// The object has no parent, so the caller owns it.
QObject *newDetailWideTest()
{
    return new TestDetailWide;
}

#include "tst_detail_wide.moc"
