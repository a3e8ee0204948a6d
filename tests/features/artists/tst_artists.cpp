/*
 * Checks the view states behind the desktop artists grid and the artist page against a fake site,
 * without a window. A test sets the site's answers, drives the state by calls such as start, load
 * or frameShown, then compares both what was asked and what the state now holds. Answers come
 * through the event loop, so the QTRY_ checks wait for them, and a new answer has to be set before
 * the call that asks for it. Tests that depend on timing move a manual clock by hand. Fixtures are
 * built inside the tests, so no test relies on an earlier one.
 */
#include "answer_watch.h"
#include "core/config/app_texts.h"
#include "features/artists/artists_data.h"
#include "features/artists/desktop_artist_detail_screen_state.h"
#include "features/artists/desktop_artists_screen_state.h"
#include "manual_clock.h"
#include "site_repository.h"

#include <QTest>

namespace
{

// These paths serve twice: as the route the fake site answers, and as the key by which its
// received requests are listed and counted.
const QString kArtists = QStringLiteral("/wp-json/site/v1/route/artistsApp");
const QString kArtist = QStringLiteral("/wp-json/zelvana/v1/artist");
const QString kSearch = QStringLiteral("/wp-json/site/v1/route/advancedsearch");
using Json = FakeSite::Json;
using Response = FakeSite::Response;

// An artists page: each row {termId (0: none), id}.
Json artistsPage(std::initializer_list<std::pair<int, const char *>> rows, int page, int totalPages)
{
    // Starts as an array so that a page without rows still sends an empty list, not null.
    Json items = Json::array();
    for (const auto &[term, id] : rows) {
        Json row = { { "id", id }, { "english_name", std::string("A") + id } };
        // A term of 0 is left out of the row altogether, so such an artist can be told apart by
        // its id alone.
        if (term)
            row["term_id"] = term;
        items.push_back(row);
    }
    return { { "status", true },
        { "data", { { "items", items }, { "page", page }, { "total_pages", totalPages } } } };
}

// Rows for both sources of works, the profile's filmography and the catalogue search. Using the
// same ids in both makes overlaps between them.
Json works(std::initializer_list<int> ids)
{
    Json items = Json::array();
    for (int id : ids)
        items.push_back({ { "id", id }, { "title", "W" + std::to_string(id) } });
    return items;
}

Json profile(std::initializer_list<int> ids, int page, int totalPages, Json extra = Json::object())
{
    Json data = { { "name", "Leila Hatami" }, { "filmography", works(ids) },
        { "pagination", { { "page", page }, { "total_pages", totalPages } } } };
    // Extra keys land beside "name" and "filmography" inside "data", and one that is already there
    // is replaced.
    data.update(extra);
    return { { "success", true }, { "data", data } };
}

// The artists grid's state over a site of its own. The site is declared first, so it is destroyed
// after the state that uses it.
struct Directory {
    SiteRepository env;
    DesktopArtistsScreenState state;

    Directory()
    {
        state.setData(ArtistsData::over(env.repo));
        // A fixed wait for search edits; the tests below step to either side of it, 59 ms and then
        // 60 ms.
        state.setDebounceMs(60);
    }
    QList<FakeSite::Request> asked() const { return env.site.requests("GET", kArtists); }
};

// The same arrangement for one artist's page. It does not load by itself: a test sets its answers
// first and then calls load().
struct ArtistPage {
    SiteRepository env;
    DesktopArtistDetailScreenState state;

    explicit ArtistPage(const QString &termId = u"7"_qs, const QString &name = u"Leila Hatami"_qs)
    {
        state.setData(ArtistsData::over(env.repo));
        state.setTermId(termId);
        state.setName(name);
    }
    QList<FakeSite::Request> asked() const { return env.site.requests("GET", kArtist); }
    // Ids in the order the state lists them, so a comparison checks the merge order as well as the
    // contents.
    QStringList ids() const
    {
        QStringList out;
        for (const MediaItem &m : state.works())
            out << m.id;
        return out;
    }
};

} // namespace

class TestArtists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsOnPageOneWithNoFilters()
    {
        Directory d;
        d.env.site.json("GET", kArtists, artistsPage({ { 1, "1" } }, 1, 1));
        d.state.start();
        QTRY_COMPARE(d.state.itemCount(), 1);
        const FakeSite::Request r = d.asked().first();
        // A blank search and "any" filters send only the paging.
        QCOMPARE(r.query.size(), 2);
        QCOMPARE(r.queryValue(u"paged"_qs), u"1"_qs);
        QCOMPARE(r.queryValue(u"per_page"_qs), u"48"_qs);
        QCOMPARE(d.state.careerLabel(), Texts::artistsCareerAny);
        QCOMPARE(d.state.genderLabel(), Texts::artistsGenderAny);
    }

    void editsWithinTheWaitReloadOnce()
    {
        ManualClock clock;
        Directory d;
        d.env.site.json("GET", kArtists, artistsPage({ { 1, "1" } }, 1, 1));
        d.state.start();
        QTRY_COMPARE(d.asked().size(), 1);
        // The first load has to be over before the edits, or its loading flag and its request
        // would blur the checks on the search.
        QTRY_VERIFY(!d.state.loading());
        // The edits fall at 0, 20 and 40 ms. The last one moves the reload to 100 ms, so at 99 it
        // is still waiting and one more millisecond sends it.
        d.state.setSearch(u"a"_qs);
        clock.advance(20);
        d.state.setSearch(u"a+b"_qs);
        clock.advance(20);
        d.state.setSearch(u" a+b & c "_qs);
        clock.advance(59); // each edit started the 60 ms again
        QVERIFY(d.state.searchPending());
        QVERIFY(!d.state.loading());
        clock.advance(1);
        QVERIFY(!d.state.searchPending());
        QTRY_COMPARE(d.asked().size(), 2);
        QTRY_VERIFY(!d.state.loading());
        clock.advance(1000);
        QVERIFY(!d.state.loading()); // nothing more after the one reload
        QCOMPARE(d.asked().size(), 2);
        // Trimmed, and "+" and "&" reach the site as typed.
        QCOMPARE(d.asked().last().queryValue(u"str"_qs), u"a+b & c"_qs);
        QCOMPARE(d.asked().last().queryValue(u"paged"_qs), u"1"_qs);

        d.state.setSearch(u"   "_qs); // blanks only: everybody, no parameter
        clock.advance(60);
        QTRY_COMPARE(d.asked().size(), 3);
        QVERIFY(!d.asked().last().hasQuery(u"str"_qs));
    }

    void closingWhileASearchWaitsSendsNothing()
    {
        ManualClock clock;
        Directory d;
        // start() is not called here, so a request seen by the site could come from nothing but
        // the waiting search.
        d.env.site.json("GET", kArtists, artistsPage({}, 1, 1));
        d.state.setSearch(u"nolan"_qs);
        QVERIFY(d.state.searchPending());
        d.state.close();
        QVERIFY(!d.state.searchPending());
        // Far past the 60 ms wait: a timer that outlived close() would have fired by now.
        clock.advance(1000);
        QVERIFY(!d.state.loading());
        QCOMPARE(d.asked().size(), 0);
    }

    void filtersSendTheirValuesAndAlwaysStartAgain()
    {
        Directory d;
        d.env.site.json("GET", kArtists, artistsPage({ { 1, "1" }, { 2, "2" } }, 1, 3));
        d.state.start();
        QTRY_COMPARE(d.state.itemCount(), 2);
        d.state.chooseGender(u"female"_qs);
        // Waiting for the count after each choice ties one request to one choice; the first load
        // was request 1, so the three choices make 2, 3 and 4.
        QTRY_COMPARE(d.asked().size(), 2);
        d.state.chooseGender(u"female"_qs); // the same value again still reloads
        QTRY_COMPARE(d.asked().size(), 3);
        d.state.chooseCareer(u"director"_qs);
        QTRY_COMPARE(d.asked().size(), 4);
        QTRY_VERIFY(!d.state.loading());
        const FakeSite::Request r = d.asked().last();
        QCOMPARE(r.queryValue(u"gender"_qs), u"female"_qs);
        QCOMPARE(r.queryValue(u"career"_qs), u"director"_qs);
        // The site reports three pages, yet a filter change asks for page 1 and not for the page
        // after the last one loaded.
        QCOMPARE(r.queryValue(u"paged"_qs), u"1"_qs);
        QCOMPARE(d.state.itemCount(), 2);
        QCOMPARE(d.state.careerLabel(), Texts::artistsCareerDirector);
    }

    void anArtistIsListedOnce()
    {
        Directory d;
        // The key is the term id where there is one, else the id. The rows give 5, x and 5, so the
        // third is dropped although its id, 51, is new.
        d.env.site.json("GET", kArtists, artistsPage({ { 5, "50" }, { 0, "x" }, { 5, "51" } }, 1, 2));
        d.state.start();
        QTRY_COMPARE(d.state.itemCount(), 2); // term 5 repeated inside the page
        // Against the keys 5 and x already listed, the first two rows are repeats and y is new.
        // The last row is new too: its term 6 is the key, so sharing the id "x" does not matter.
        d.env.site.json(
            "GET", kArtists, artistsPage({ { 5, "52" }, { 0, "x" }, { 0, "y" }, { 6, "x" } }, 2, 3));
        d.state.scrolled(0, 100); // near the end
        QTRY_COMPARE(d.asked().size(), 2);
        QTRY_VERIFY(!d.state.loading());
        QCOMPARE(d.asked().last().queryValue(u"paged"_qs), u"2"_qs);
        QStringList keys;
        for (const ArtistEntry &a : d.state.artists())
            keys << DesktopArtistsScreenState::keyOf(a);
        QCOMPARE(keys, (QStringList { u"5"_qs, u"x"_qs, u"y"_qs, u"6"_qs }));
        // Pages 1 and 2 are in, so the state stands at 3, the page to ask for next.
        QCOMPARE(d.state.page(), 3);
    }

    void emptyPageEndsTheListing()
    {
        Directory d;
        // The answer claims nine pages but has no rows; the missing rows decide, and the claimed
        // count is ignored.
        d.env.site.json("GET", kArtists, artistsPage({}, 1, 9));
        d.state.start();
        QTRY_VERIFY(!d.state.loading() && d.asked().size() == 1);
        QVERIFY(!d.state.hasMore());
        QVERIFY(d.state.error().isEmpty()); // a search that matches nobody: no message
        // Neither a grid too short to scroll nor a direct load may ask again once the listing has
        // ended.
        d.state.frameShown(0);
        d.state.load();
        QVERIFY(!d.state.loading()); // a load starts at once or not at all
        QCOMPARE(d.asked().size(), 1);
    }

    void autoFillStopsAtFiveAndOffersTheNextPage()
    {
        Directory d;
        // Echoes the page asked for, with the page number as the artist's term. Each page
        // therefore brings an artist not yet listed, and none is lost as a repeat.
        d.env.site.handle("GET", kArtists, [](const FakeSite::Request &r) {
            const int page = r.queryValue(u"paged"_qs).toInt();
            const std::string id = std::to_string(page);
            return Response::json(artistsPage({ { page, id.c_str() } }, page, 20));
        });
        d.state.start();
        // Rounds 1 to 5 fetch pages 2 to 6. Rounds 6 and 7 find the limit reached and send
        // nothing, which leaves six requests and the notice.
        for (int round = 1; round <= 7; ++round) {
            QTRY_VERIFY(!d.state.loading());
            d.state.frameShown(0); // the grid still cannot scroll
        }
        QTRY_VERIFY(!d.state.loading());
        QCOMPARE(d.asked().size(), 6); // the first page and five automatic ones
        QCOMPARE(d.state.autoFills(), 5);
        QVERIFY(d.state.noticeShown());
        // A tap goes past the automatic limit and continues with page 7, so no page is skipped.
        d.state.noticeTapped();
        QTRY_COMPARE(d.asked().size(), 7);
        QCOMPARE(d.asked().last().queryValue(u"paged"_qs), u"7"_qs);
        d.state.frameShown(500); // scrollable now: the notice goes
        QTRY_VERIFY(!d.state.loading());
        QVERIFY(!d.state.noticeShown());
    }

    void failuresAndTheirRetries_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Either "flag" or "status" being false counts as a refusal, even with HTTP 200. The
        // site's own message is shown if it sent one, otherwise the standard text.
        QTest::newRow("refused with a message")
            << QByteArray(R"({"flag":false,"message":"closed"})") << 200 << u"closed"_qs;
        QTest::newRow("refused without one")
            << QByteArray(R"({"status":false})") << 200 << Texts::artistsRefused;
        QTest::newRow("transport failure") << QByteArray("{}") << 500 << Texts::artistsLoadFailed;
        // A page number that is not a number fails the reading of the answer, which has a text
        // different from that of a failed transfer.
        QTest::newRow("wrong paging type")
            << QByteArray(R"({"items":[],"page":"x"})") << 200 << Texts::archiveLoadFailed;
    }
    void failuresAndTheirRetries()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        Directory d;
        d.env.site.json("GET", kArtists, artistsPage({ { 1, "1" } }, 1, 4));
        d.state.start();
        QTRY_COMPARE(d.state.itemCount(), 1);
        // Replaces the answer after page 1 has arrived, so it is the request for page 2 that
        // fails.
        d.env.site.route("GET", kArtists, Response::raw(body, "application/json", status));
        d.state.load();
        QTRY_COMPARE(d.state.error(), error);
        QVERIFY(d.state.noticeShown());
        d.state.load(); // an error holds further pages back until the notice clears it
        QVERIFY(!d.state.loading());
        QCOMPARE(d.asked().size(), 2);
        d.env.site.json("GET", kArtists, artistsPage({ { 2, "2" } }, 2, 4));
        d.state.noticeTapped();
        // One artist from page 1 and one from the retry: the failure neither emptied the list nor
        // moved the page on, as the repeated "paged" of 2 shows.
        QTRY_COMPARE(d.state.itemCount(), 2);
        QCOMPARE(d.asked().last().queryValue(u"paged"_qs), u"2"_qs);
    }

    void aResetVoidsTheOlderAnswer()
    {
        ManualClock clock;
        Directory d;
        // Counts the answers the client has taken. Without it the test could not tell a late
        // answer that was dropped from one that has yet to arrive.
        AnswerWatch answers(d.env.site, d.env.client->transport());
        d.env.site.route("GET", kArtists, Response::json(artistsPage({ { 1, "1" } }, 1, 1)).delayed(200));
        d.state.start();
        // The first request must reach the site before the route changes, or it would get the new
        // answer and nothing would be late.
        QTRY_COMPARE(d.asked().size(), 1);
        d.env.site.json("GET", kArtists, artistsPage({ { 2, "2" } }, 1, 1));
        d.state.chooseCareer(u"actor"_qs);
        QTRY_COMPARE(d.state.itemCount(), 1);
        // One answer so far, the newer one; the older is held back until the clock moves 200 ms.
        QCOMPARE(answers.taken(kArtists), 1);
        clock.advance(200); // the older answer reaches the state, which drops it
        QTRY_COMPARE(answers.taken(kArtists), 2);
        QCOMPARE(d.state.itemCount(), 1);
        QCOMPARE(d.state.artists().first().id, u"2"_qs);
    }

    void anArtistOpensTheArchiveByItsName()
    {
        // The English name is used for the archive search when there is one; the Persian name
        // stands in when it is empty.
        ArtistEntry a { .persianName = u"P"_qs, .englishName = u"E"_qs };
        SearchFilters f = DesktopArtistsScreenState::archiveFiltersFor(a);
        QCOMPARE(f.advcast, u"E"_qs);
        QCOMPARE(f.advorderby, u"new"_qs);
        a.englishName.clear();
        QCOMPARE(DesktopArtistsScreenState::archiveFiltersFor(a).advcast, u"P"_qs);
    }

    // --- the artist page ---

    void worksMergeRouteFirstEachOnce()
    {
        ArtistPage p;
        p.env.site.json("GET", kArtist, profile({ 1, 2, 3 }, 1, 1, { { "persian_name", "P" } }));
        // The profile's 1, 2, 3 keep their places. From the search's 3, 4, 1, 5 the known 3 and 1
        // are dropped and 4 and 5 follow in their own order.
        p.env.site.json("GET", kSearch, { { "success", true }, { "items", works({ 3, 4, 1, 5 }) } });
        QVERIFY(p.state.loading()); // starts in its loading view
        p.state.load();
        QTRY_VERIFY(!p.state.loading());
        QCOMPARE(p.ids(), (QStringList { u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs }));
        QCOMPARE(p.asked().first().queryValue(u"term_id"_qs), u"7"_qs);
        // The catalogue is searched by the profile's name, newest first, one page only.
        const QString url = p.env.site.requests("GET", kSearch).first().queryValue(u"url"_qs);
        QVERIFY2(url.contains(u"advcast=Leila") && url.contains(u"advorderby=new"), qPrintable(url));
        QCOMPARE(p.env.site.count("GET", kSearch), 1);
        QVERIFY(!p.state.hasMore()); // page 1 of 1: never a further page
        p.state.frameShown(0);
        p.state.loadMore();
        QVERIFY(!p.state.loadingMore());
        QCOMPARE(p.asked().size(), 1);
    }

    void worksFoundByNameAloneMakeAProfile()
    {
        ArtistPage p(u"99"_qs, u"Leila Hatami"_qs);
        // The route answers 404 to the term id and to the name alike, so the one work found by the
        // search is all there is to build a profile from.
        p.env.site.json("GET", kArtist, { { "success", false } }, 404);
        p.env.site.json("GET", kSearch, { { "success", true }, { "items", works({ 8 }) } });
        p.state.load();
        QTRY_VERIFY(!p.state.loading());
        QVERIFY(p.state.hasProfile());
        QCOMPARE(p.state.displayName(), u"Leila Hatami"_qs);
        QVERIFY(p.state.facts().isEmpty());
        // The profile route is what has further pages, and it gave none here.
        QVERIFY(!p.state.hasMore());
        QCOMPARE(p.ids(), QStringList { u"8"_qs });
        // The unknown term id, then the name.
        QCOMPARE(p.asked().size(), 2);
        QCOMPARE(p.asked().last().queryValue(u"name"_qs), u"Leila Hatami"_qs);
    }

    void nothingFoundOffersARetry()
    {
        ArtistPage p(QString(), u"  Nobody  "_qs);
        p.env.site.json("GET", kArtist, { { "success", false } }, 404);
        p.env.site.json("GET", kSearch, { { "success", true }, { "items", Json::array() } });
        p.state.load();
        QTRY_VERIFY(!p.state.loading());
        QVERIFY(!p.state.hasProfile());
        QCOMPARE(p.asked().size(), 1); // an empty term id: by the trimmed name at once
        QCOMPARE(p.asked().first().queryValue(u"name"_qs), u"Nobody"_qs);
        // The search still finds nobody, so the profile after the retry can come from this answer
        // alone.
        p.env.site.json("GET", kArtist, profile({ 1 }, 1, 1));
        p.state.load(); // the retry
        QTRY_VERIFY(p.state.hasProfile());
    }

    void factsInOrderWithoutEmptyOnes()
    {
        ArtistPage p;
        p.env.site.json("GET", kArtist,
            profile({}, 1, 1,
                { { "birthday", "1972-10-01" }, { "birthday_jalali_text", "J" }, { "deathday", "2020-01-01" },
                    { "careers", { "actor", "writer" } }, { "birth_place", "" }, { "age", "52" } }));
        p.env.site.json("GET", kSearch, { { "success", true }, { "items", Json::array() } });
        p.state.load();
        QTRY_VERIFY(!p.state.loading());
        QStringList shown;
        for (const QVariant &f : p.state.facts())
            shown << f.toMap().value(u"label"_qs).toString() + u'=' + f.toMap().value(u"value"_qs).toString();
        // The order is fixed and differs from the order of the keys sent. Birth shows the text "J"
        // in place of its date, death has no such text and shows the date itself, and the empty
        // birth place gives no line.
        QCOMPARE(shown,
            (QStringList { Texts::artistCareers + u"=actor"_qs + Texts::artistCareerJoiner + u"writer"_qs,
                Texts::artistBirth + u"=J"_qs, Texts::artistAge + u"=52"_qs,
                Texts::artistDeath + u"=2020-01-01"_qs }));
        QCOMPARE(p.state.workCount(), 0);
    }

    void furtherPagesEndRetryAndFill()
    {
        ArtistPage p;
        p.env.site.json("GET", kArtist, profile({ 1 }, 1, 9));
        p.env.site.json("GET", kSearch, { { "success", true }, { "items", Json::array() } });
        p.state.load();
        QTRY_VERIFY(!p.state.loading());
        QVERIFY(p.state.hasMore());
        // A failed page: the pill shows the error and retries the same page.
        p.env.site.json("GET", kArtist, { { "success", false } }, 500);
        p.state.scrolled(100, 300);
        QTRY_COMPARE(p.state.moreError(), Texts::artistWorksFailed);
        QCOMPARE(p.asked().last().queryValue(u"paged"_qs), u"2"_qs);
        QVERIFY(p.state.pillShown());
        p.state.loadMore(); // held back by the error
        QVERIFY(!p.state.loadingMore());
        // Taken after the blocked loadMore(), so the tap on the pill must account for exactly one
        // more request.
        const int before = p.asked().size();
        // Ids are ten times the page, 20 for page 2 and 30 for page 3, so none collides with work
        // 1 from the first page.
        p.env.site.handle("GET", kArtist, [](const FakeSite::Request &r) {
            const int page = r.queryValue(u"paged"_qs).toInt();
            return Response::json(profile({ page * 10 }, page, 9));
        });
        p.state.pillTapped();
        QTRY_COMPARE(p.state.workCount(), 2);
        QCOMPARE(p.asked().size(), before + 1);
        QCOMPARE(p.asked().last().queryValue(u"paged"_qs), u"2"_qs);
        // The auto-fill: three rounds at most, then the pill offers the next page.
        for (int round = 0; round < 5; ++round) {
            QTRY_VERIFY(!p.state.loadingMore());
            p.state.frameShown(0);
        }
        QTRY_VERIFY(!p.state.loadingMore());
        QCOMPARE(p.state.autoFills(), 3);
        // Works 1 and 20 were there; the three automatic rounds add 30, 40 and 50 from pages 3 to
        // 5, and the last two frames add nothing.
        QCOMPARE(p.state.workCount(), 5);
        QVERIFY(p.state.pillShown());
        QVERIFY(p.state.moreError().isEmpty());
        // A page without works ends the paging though the count says more.
        p.env.site.json("GET", kArtist, profile({}, 6, 9));
        p.state.pillTapped();
        QTRY_VERIFY(!p.state.hasMore());
        // The tap asked for page 6, the one after the last automatic page, and its empty answer
        // closed the paging at 6 of 9.
        QCOMPARE(p.asked().last().queryValue(u"paged"_qs), u"6"_qs);
        QVERIFY(!p.state.pillShown());
    }
};

QTEST_MAIN(TestArtists)
#include "tst_artists.moc"
