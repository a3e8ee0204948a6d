/*
 * Checks the desktop search dialog's state and the TV keyboard's state over a repository that
 * talks to a fake site, from typed text to shown items. Both states follow one path: text is
 * normalized, a short wait passes, a request goes out, and its answer becomes the results. Tests
 * about timing step a ManualClock by hand, while QTRY_ checks spin the event loop until the
 * request or answer has got through. The fake site titles its item with the keyword it was sent,
 * and its request count tells a cached answer from a fetched one.
 */
#include "answer_watch.h"
#include "core/api/api_client.h"
#include "core/models/search_filters.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "core/utils/query_text.h"
#include "features/search/desktop_search_dialog_state.h"
#include "features/search/search_data.h"
#include "features/search/tv_search_screen_state.h"
#include "manual_clock.h"
#include "site_repository.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

// The handler, the request count and AnswerWatch must all use this same string, or a count would
// stay at zero.
const QString kSearch = QStringLiteral("/wp-json/site/v1/route/advancedsearch");

// One site, client and repository for a test. A new fixture answers searches without delay until
// the test calls answerAfter() again.
struct Fixture : SiteRepository {

    Fixture()
    {
        // Each answer names the keyword it was asked for, so a test sees which answer is shown.
        answerAfter(0);
    }
    // Puts a new handler in place of the old one, so a changed delay holds for requests that come
    // later. Tests first wait until searches() has counted the running request and only then
    // change the delay, so that request keeps the one it started with.
    void answerAfter(int ms)
    {
        // The delay is captured by value, because the handler runs after this call has returned.
        site.handle("GET", kSearch, [ms](const FakeSite::Request &r) {
            const QString path = r.queryValue(QStringLiteral("url"));
            // The site path travels inside the url parameter, so the keyword takes a second parse:
            // "...?s=ab" is cut after the '?' and "s" gives "ab". Without a '?' indexOf gives -1,
            // and mid(0) parses the whole path.
            const QString keyword
                = QueryParams::parse(path.mid(path.indexOf(u'?') + 1)).value(QStringLiteral("s"));
            const Json item = { { "id", 7 }, { "title", keyword.toStdString() } };
            return FakeSite::Response::json({ { "items", Json::array({ item }) } }).delayed(ms);
        });
    }
    // Counts requests that reached the site. A query answered from the dialog's cache leaves it as
    // it was.
    int searches() const { return site.count("GET", kSearch); }
    QString lastPath() const { return site.last().queryValue(QStringLiteral("url")); }
};

// Remembers the token of every search and hands the search on.
struct TokenLog : SearchData {
    // Sits between a state and the real search data, so a test can look at a token after the state
    // has let go of it.
    explicit TokenLog(std::shared_ptr<SearchData> inner)
        : inner(std::move(inner))
    {
    }
    QCoro::Task<QList<MediaItem>> search(QString query, std::optional<CancelToken> token) override
    {
        // Copied before the token is moved on below. The copy shares its cancelled flag with the
        // one the state holds, so a later cancel shows in the list.
        if (token)
            seen << *token;
        // A plain call, not a coroutine: the token is logged as soon as search() is called, and
        // the inner task is handed back untouched.
        return inner->search(std::move(query), std::move(token));
    }
    std::shared_ptr<SearchData> inner;
    QList<CancelToken> seen;
};

// Gives an empty string while there are no items, so QTRY_COMPARE can poll it before an answer is
// in.
QString shownTitle(const QList<MediaItem> &items)
{
    return items.isEmpty() ? QString() : items.first().title;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

    static std::unique_ptr<DesktopSearchDialogState> dialog(Fixture &f, int timeoutMs = 2000)
    {
        auto d = std::make_unique<DesktopSearchDialogState>();
        d->setData(SearchData::over(f.repo));
        // The wait after typing is 60 ms in each test here. The second number limits how long a
        // started search may take, and the 2000 ms default leaves room for the slowest answer used
        // with it, 400 ms.
        d->setWaits(60, timeoutMs);
        return d;
    }
    static std::unique_ptr<TvSearchScreenState> keyboard(Fixture &f)
    {
        auto k = std::make_unique<TvSearchScreenState>();
        k->setData(SearchData::over(f.repo));
        // The same wait as the dialog's, so the clock steps mean the same for both states.
        k->setDebounceMs(60);
        return k;
    }
    // Sends one UTF-16 unit per key. Text whose characters take several units goes to appendKey()
    // directly instead.
    static void type(TvSearchScreenState &k, const QString &text)
    {
        for (const QChar c : text)
            k.appendKey(QString(c));
    }

private Q_SLOTS:
    // Runs of white space shrink to one plain space and the ends are trimmed. What is left decides
    // both the text sent and whether the query is long enough to search.
    void normalizing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::newRow("blanks around and between")
            << QStringLiteral("  red \t  sky \n") << QStringLiteral("red sky");
        QTest::newRow("no-break and ideographic space")
            << QStringLiteral("a\u00a0\u3000b") << QStringLiteral("a b");
        // The non-joiner is part of the spelling of a Persian word, so it must not count as white
        // space.
        QTest::newRow("zero-width non-joiner kept")
            << QStringLiteral(" می\u200cرود ") << QStringLiteral("می\u200cرود");
        QTest::newRow("one letter in blanks") << QStringLiteral("   x   ") << QStringLiteral("x");
    }
    void normalizing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        QCOMPARE(normalizeSearchQuery(typed), query);
    }

    // The body changes as soon as two letters are there, but searching() turns true only when the
    // wait is over.
    void dialogWaitsThenSearchesOnce()
    {
        ManualClock clock;
        Fixture f;
        auto d = dialog(f);
        QCOMPARE(d->body(), DesktopSearchDialogState::Hint);
        d->edited(QStringLiteral("a"));
        QCOMPARE(d->body(), DesktopSearchDialogState::Hint);
        clock.advance(150);
        QVERIFY(!d->searching()); // one letter: no search, however long the wait
        d->edited(QStringLiteral("ab"));
        QCOMPARE(d->body(), DesktopSearchDialogState::Loading); // at once, before the wait
        clock.advance(59);
        d->edited(QStringLiteral("ab ")); // same query after normalizing: the wait starts again
        // 118 ms have now passed since "ab" but only 59 since "ab ", so no search may have begun.
        // One more millisecond completes the 60.
        clock.advance(59);
        QVERIFY(!d->searching());
        clock.advance(1);
        QVERIFY(d->searching());
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::Results);
        QCOMPARE(f.searches(), 1);
        QCOMPARE(shownTitle(d->resultItems()), QStringLiteral("ab"));
    }

    // The first answer is held back for 400 ms, so the second query is typed while the first
    // request is still open.
    void typingOnCancelsTheRunningSearch()
    {
        ManualClock clock;
        Fixture f;
        AnswerWatch answers(f.site, f.client->transport());
        f.answerAfter(400);
        auto d = dialog(f);
        auto tokens = std::make_shared<TokenLog>(SearchData::over(f.repo));
        // Takes the place of the data that dialog() set. It has to be in before the first edit, or
        // the first token would go unlogged.
        d->setData(tokens);
        d->edited(QStringLiteral("ab"), true);
        // The request must have reached the site before the handler is swapped. Otherwise it could
        // get the zero delay and finish before it can be cancelled.
        QTRY_COMPARE(f.searches(), 1);
        f.answerAfter(0);
        d->edited(QStringLiteral("abc"));
        QCOMPARE(d->body(), DesktopSearchDialogState::Loading);
        clock.advance(60);
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::Results);
        QCOMPARE(shownTitle(d->resultItems()), QStringLiteral("abc"));
        QCOMPARE(tokens->seen.size(), 2);
        QVERIFY(tokens->seen[0].isCancelled()); // the first request was called off
        QVERIFY(!tokens->seen[1].isCancelled());
        // The first answer's time comes: written to a connection the client has closed, or
        // dropped by the site when it saw the close first.
        clock.advance(400);
        // Two written answers are the one for "abc" and the late one for "ab". Which of the two
        // outcomes occurs depends on when the site sees the closed connection, so either will do.
        QTRY_VERIFY(f.site.abandoned() == 1 || answers.written(kSearch) == 2);
        QCOMPARE(shownTitle(d->resultItems()), QStringLiteral("abc"));
    }

    void cacheAnswersRepeatsAndForgetsTheOldest()
    {
        Fixture f;
        auto d = dialog(f);
        // Thirteen different queries, q0 to q12, are one more than the cache holds. They are
        // entered with the immediate flag, which skips the 60 ms wait.
        for (int i = 0; i < 13; ++i) {
            d->edited(QStringLiteral("q%1").arg(i), true);
            QTRY_COMPARE(d->body(), DesktopSearchDialogState::Results);
        }
        QCOMPARE(f.searches(), 13);
        d->edited(QStringLiteral("q12"));
        // A miss would show Loading first, so Results straight after the edit means no request was
        // needed.
        QCOMPARE(d->body(), DesktopSearchDialogState::Results); // from the cache, at once
        d->edited(QStringLiteral("q1"));
        QCOMPARE(d->body(), DesktopSearchDialogState::Results);
        QCOMPARE(f.searches(), 13);
        d->edited(QStringLiteral("q0")); // pushed out by the thirteenth answer
        QCOMPARE(d->body(), DesktopSearchDialogState::Loading);
        // No clock is set by hand here, so the wait runs in real time and the check polls until
        // the request arrives.
        QTRY_COMPARE(f.searches(), 14);
    }

    // An empty list has to be stored as an answer of its own. If it were taken for a miss, the
    // second "zz" would show Loading and send another request.
    void emptyAnswerIsCachedAndSaysNoResults()
    {
        Fixture f;
        f.site.json("GET", kSearch, { { "items", Json::array() } });
        auto d = dialog(f);
        d->edited(QStringLiteral("zz"), true);
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::NoResults);
        // One letter is too short, so the hint replaces the message, and the next edit has to
        // bring the message back from the cache.
        d->edited(QStringLiteral("z"));
        QCOMPARE(d->body(), DesktopSearchDialogState::Hint);
        d->edited(QStringLiteral("zz"));
        QCOMPARE(d->body(), DesktopSearchDialogState::NoResults);
        QCOMPARE(f.searches(), 1);
    }

    // The answer takes 800 ms and the limit is 250 ms, so the search fails long before the site
    // replies.
    void lateAnswerFailsAndRetryAsksAtOnce()
    {
        ManualClock clock;
        Fixture f;
        f.answerAfter(800);
        auto d = dialog(f, 250);
        d->edited(QStringLiteral("slow"));
        clock.advance(60);
        QTRY_COMPARE(f.searches(), 1);
        // The limit runs from the start of the search, not from the typing: after the 60 ms wait,
        // 249 ms leave it one short.
        clock.advance(249);
        QCOMPARE(d->body(), DesktopSearchDialogState::Loading);
        clock.advance(1); // the time limit
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::Failed);
        QCOMPARE(f.searches(), 1);
        f.answerAfter(0);
        // The clock stands still from here on, so a second request can appear only if the flag
        // skips the wait. It also shows that the failure was not stored as the answer for "slow".
        d->edited(QStringLiteral("slow"), true); // the retry button
        QTRY_COMPARE(f.searches(), 2);
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::Results);
    }

    void secondEnterOnTheRunningQuerySendsNothing()
    {
        ManualClock clock;
        Fixture f;
        f.answerAfter(200);
        auto d = dialog(f);
        d->edited(QStringLiteral("twice"), true);
        // The query is already running, so the second call must neither cancel it nor start
        // another.
        d->edited(QStringLiteral("twice"), true);
        QTRY_COMPARE(f.searches(), 1);
        clock.advance(200);
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::Results);
        // Counted again after the answer, to catch a second request that arrived later than the
        // first check.
        QCOMPARE(f.searches(), 1);
    }

    void closingStopsEverything()
    {
        ManualClock clock;
        Fixture f;
        auto d = dialog(f);
        d->edited(QStringLiteral("gone"));
        // Closing falls inside the 60 ms wait, so the start still pending has to be dropped. The
        // 1000 ms below go far beyond it.
        d->close();
        clock.advance(1000);
        QVERIFY(!d->searching());
        QCOMPARE(f.searches(), 0);
    }

    // These characters have a meaning of their own in a query string. Left unencoded,
    // "x&advtype=series" would arrive as the keyword "x" and a filter the user did not choose.
    void keywordReachesTheSiteEncoded_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::newRow("ampersand plus percent") << QStringLiteral("Tom & Jerry+1%");
        QTest::newRow("typed parameter") << QStringLiteral("x&advtype=series");
    }
    void keywordReachesTheSiteEncoded()
    {
        QFETCH(QString, keyword);
        Fixture f;
        auto d = dialog(f);
        d->edited(keyword, true);
        QTRY_COMPARE(d->body(), DesktopSearchDialogState::Results);
        QCOMPARE(f.lastPath(), SearchFilters().buildAdvancedSearchPath(keyword));
        // The title is what the site parsed back out of the path, so equality shows that the
        // keyword survived encoding and decoding.
        QCOMPARE(shownTitle(d->resultItems()), keyword);

        // The keyboard builds its request on its own, so it gets the same check against the same
        // site.
        auto k = keyboard(f);
        type(*k, keyword);
        QTRY_COMPARE(k->resultCount(), 1);
        QCOMPARE(f.lastPath(), SearchFilters().buildAdvancedSearchPath(keyword));
        QCOMPARE(shownTitle(k->resultItems()), keyword);
    }

    // Each pair of widths lies one pixel apart across a step: the third column comes at 385 and
    // the fourth at 570.
    void columns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("384") << 384.0 << 2;
        QTest::newRow("385") << 385.0 << 3;
        QTest::newRow("569") << 569.0 << 3;
        QTest::newRow("570") << 570.0 << 4;
    }
    void columns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(DesktopSearchDialogState::columnsFor(width), columns);
    }

    void keyboardLayouts()
    {
        const QList<QStringList> fa = TvSearchScreenState::layoutRows(true);
        const QList<QStringList> en = TvSearchScreenState::layoutRows(false);
        // Key counts row by row, from the digits down. The views name keys by their text, so a
        // lost or doubled key changes what can be typed.
        QCOMPARE((QList<int> { int(fa[0].size()), int(fa[1].size()), int(fa[2].size()), int(fa[3].size()) }),
            (QList<int> { 10, 12, 11, 10 }));
        QCOMPARE((QList<int> { int(en[0].size()), int(en[1].size()), int(en[2].size()), int(en[3].size()) }),
            (QList<int> { 10, 10, 9, 8 }));
        // Persian yeh and keheh, not the Arabic letters U+064A and U+0643 that look much alike but
        // are different characters in a search.
        QVERIFY(fa[2].contains(QString(QChar(0x06CC))) && fa[2].contains(QString(QChar(0x06A9))));
        // Persian digits, in keyboard order: one comes first and zero last.
        QCOMPARE(fa[0].first(), QString(QChar(0x06F1)));
        QCOMPARE(fa[0].last(), QString(QChar(0x06F0)));
        TvSearchScreenState k;
        QVERIFY(k.persianLayout());
        k.appendKey(fa[1][0]);
        k.toggleLayout();
        k.appendKey(en[1][0]);
        QCOMPARE(k.query(), fa[1][0] + en[1][0]); // switching keeps what was typed
    }

    // The typed text and the text sent differ here: " x y" stays on the screen while "x y" goes to
    // the site.
    void keyboardWaitsAndSearchesTheTrimmedQuery()
    {
        ManualClock clock;
        Fixture f;
        f.answerAfter(150);
        auto k = keyboard(f);
        QSignalSpy searching(k.get(), &TvSearchScreenState::searchingChanged);
        k->appendKey(QStringLiteral(" "));
        k->appendKey(QStringLiteral("x"));
        k->appendKey(QStringLiteral(" "));
        clock.advance(150);
        QVERIFY(!k->searching()); // one letter in blanks
        QCOMPARE(searching.size(), 0);
        // The normalized query is now "x y", three characters long, so the wait begins with this
        // key.
        k->appendKey(QStringLiteral("y"));
        clock.advance(59);
        QVERIFY(!k->searching()); // not during the wait
        clock.advance(1);
        QVERIFY(k->searching());
        QTRY_COMPARE(f.searches(), 1);
        clock.advance(150);
        QTRY_VERIFY(!k->searching());
        QCOMPARE(f.searches(), 1);
        QCOMPARE(shownTitle(k->resultItems()), QStringLiteral("x y"));
        QCOMPARE(k->query(), QStringLiteral(" x y"));
    }

    void keyboardBackspace()
    {
        Fixture f;
        auto k = keyboard(f);
        k->backspace(); // nothing on an empty query
        QCOMPARE(k->query(), QString());
        // Polling lets the real 60 ms wait run out, and the single item shows that "ab" was
        // searched.
        type(*k, QStringLiteral("ab"));
        QTRY_COMPARE(k->resultCount(), 1);
        k->appendKey(QStringLiteral(" "));
        k->backspace(); // the blank goes
        QCOMPARE(k->query(), QStringLiteral("ab"));
        k->backspace(); // one character left: results emptied at once
        QCOMPARE(k->resultCount(), 0);
        QVERIFY(!k->searching());
        QCOMPARE(f.searches(), 1);
        // A grapheme of several code units goes whole.
        k->appendKey(QStringLiteral("e\u0301"));
        k->backspace();
        // Taking away one code unit would have left "ae", the letter without its accent.
        QCOMPARE(k->query(), QStringLiteral("a"));
    }

    void keyboardFailureKeepsResults()
    {
        Fixture f;
        auto k = keyboard(f);
        type(*k, QStringLiteral("ok"));
        QTRY_COMPARE(k->resultCount(), 1);
        f.site.json("GET", kSearch, { { "message", "down" } }, 500);
        // Made after the first search has ended, so both signals counted below belong to the
        // failing one.
        QSignalSpy searching(k.get(), &TvSearchScreenState::searchingChanged);
        k->appendKey(QStringLiteral("!"));
        QTRY_COMPARE(searching.size(), 2); // on, then off after the failure
        QVERIFY(!k->searching());
        QCOMPARE(shownTitle(k->resultItems()), QStringLiteral("ok"));
    }

    // On the clock, "old" is sent at 60 ms and due at 460, while "older" is sent at 120 ms and due
    // at 170. The later query is therefore answered first.
    void keyboardAppliesOnlyTheLatestAnswer()
    {
        ManualClock clock;
        Fixture f;
        AnswerWatch answers(f.site, f.client->transport());
        f.answerAfter(400);
        auto k = keyboard(f);
        type(*k, QStringLiteral("old"));
        clock.advance(60);
        QTRY_COMPARE(f.searches(), 1); // "old" is on the wire
        f.answerAfter(50);
        type(*k, QStringLiteral("er"));
        clock.advance(60);
        QTRY_COMPARE(f.searches(), 2);
        clock.advance(50);
        QTRY_COMPARE(shownTitle(k->resultItems()), QStringLiteral("older"));
        QVERIFY(!k->searching());
        QCOMPARE(answers.taken(kSearch), 1);
        // The clock goes from 170 to 570 ms, past the 460 at which "old" is due. The keyboard does
        // not call off the earlier request: the client still takes its answer, and the state has
        // to ignore it.
        clock.advance(400); // the answer for "old" arrives and is dropped
        QTRY_COMPARE(answers.taken(kSearch), 2);
        QCOMPARE(shownTitle(k->resultItems()), QStringLiteral("older"));

        // Cleared results are not refilled by an answer still on the way.
        f.answerAfter(300);
        k->appendKey(QStringLiteral("s"));
        clock.advance(60);
        QTRY_COMPARE(f.searches(), 3);
        // Five steps take "olders" down to "o", which is too short to search, so the results are
        // emptied while the third request is open.
        for (int i = 0; i < 5; ++i)
            k->backspace();
        QCOMPARE(k->resultCount(), 0);
        QVERIFY(!k->searching());
        clock.advance(300);
        // Waits until the client has taken the third answer. Without this the last check could
        // pass merely because nothing had arrived yet.
        QTRY_COMPARE(answers.taken(kSearch), 3);
        QCOMPARE(k->resultCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
