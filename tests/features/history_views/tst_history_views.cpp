/*
 * Drives the running shell through tabs, clicks, keys and window resizes, and checks the history,
 * watchlist and purchase pages by object names and item geometry. One DemoApp is started and
 * signed in once, and Qt Test runs the slots in the order they are declared, so the saved
 * progress, the open tab and the window size carry over from slot to slot. Some slots build on
 * that: the narrow history expects the history tab to be open already, and the grid check expects
 * the watchlist. The last slot swaps the engine's repository for one whose reads fail, retries
 * each page, and puts the demo's repository back.
 */
#include "await_task.h"
#include "demo_session.h"
#include "qml_faults.h"

#include "core/repositories/repository_provider.h"
#include "features/history/history_data.h"
#include "features/history/tv_history_screen_state.h"
#include "features/purchase/tv_purchase_screen_state.h"
#include "site_repository.h"
#include "view_geometry.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

// The history and watchlist tabs in the real shell against the demo site, signed in with the
// demo account, with pictures kept as artefacts.
class TestHistoryViews : public QObject
{
    Q_OBJECT

    // A site whose reads fail, put in the demo's place for the failure pictures. Declared first:
    // the pages that read through it go before it.
    SiteRepository m_failing;
    DemoApp m_app;

    // Gives null when no item has the name, which the negated checks rely on. Inside QTRY_VERIFY
    // the search runs again on each attempt, so it also finds items created while waiting.
    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    // Looks the page up on each call instead of keeping a pointer, and gives null while there is
    // no history page. Callers therefore wait for a non-null result before they use it.
    TvHistoryScreenState *history() const
    {
        QQuickItem *page = find(QStringLiteral("historyScreen"));
        return page ? qvariant_cast<TvHistoryScreenState *>(page->property("screen")) : nullptr;
    }
    // The failure view of a page: its retry button sits in the middle of the page, under the text.
    void checkFailureLayout(QQuickItem *page, QQuickItem *failure)
    {
        // A failed check here leaves only this helper: the slot that called it goes on to its next
        // line, though it is already marked as failed.
        QVERIFY(page && failure);
        // Searched beneath the failure view, because the history, watchlist and purchase pages all
        // name their retry button detailRetry.
        QQuickItem *retry = m_app.find(failure, QStringLiteral("detailRetry"));
        QVERIFY(retry);
        // An item's own x and y are relative to its parent, so the rectangle is mapped to the page
        // before it is compared with the page's middle.
        const QRectF r = retry->mapRectToItem(page, QRectF(0, 0, retry->width(), retry->height()));
        QVERIFY2(qAbs(r.center().x() - page->width() / 2) < 1, qPrintable(QString::number(r.center().x())));
        // The button must lie between 40 px above the middle and 80 px below it. On a page 800 px
        // high its top has to be under 360 and its bottom above 480, counted downwards.
        QVERIFY(r.top() > page->height() / 2 - 40 && r.bottom() < page->height() / 2 + 80);
    }
    static QString apiPath(const char *path)
    {
        return QStringLiteral("/wp-json/zelvana/v1/") + QLatin1String(path);
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        // initTestCase() runs before the first init(), so the check is switched on here as well.
        failOnQmlFaults();
        QVERIFY(m_app.start());
        ZelvanaRepository &repo = *m_app.demo.repo;
        QVERIFY(awaitTask(repo.login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success);
        // The login above went straight to the repository, not through the shell, so the shell has
        // to be told separately.
        m_app.shell->setLoggedIn(true);
        // Something watched: a film half way, two episodes of a series.
        awaitTask(repo.saveProgress(QStringLiteral("201"), 0, 0, 3'000'000, 6'000'000, QString(), QString()));
        // A quarter watched (600'000 of 2'400'000), while the next line saves about 96 percent for
        // the other episode. Together with the half-watched film this gives the later progress
        // check a bar that does not fill its track.
        awaitTask(repo.saveProgress(QStringLiteral("202"), 1, 2, 600'000, 2'400'000, QString(), QString()));
        awaitTask(repo.saveProgress(QStringLiteral("202"), 1, 1, 2'300'000, 2'400'000, QString(), QString()));
    }

    void historyWide()
    {
        m_app.window->resize(1600, 900);
        QVERIFY(m_app.openTab(QStringLiteral("history")));
        QTRY_VERIFY(history() && history()->loaded());
        // Progress was saved for two titles, so two is the lower bound whether the two episodes of
        // 202 make one entry or two.
        QVERIFY(history()->items().size() >= 2);
        QTRY_VERIFY(find(QStringLiteral("desktopHistoryCard")));
        QVERIFY(!find(QStringLiteral("historyCard")));
        QVERIFY(m_app.keep(QStringLiteral("history_wide.png")));

        // A card's dialog, then its removal question.
        QVERIFY(m_app.click(find(QStringLiteral("desktopHistoryCard"))));
        QTRY_VERIFY(find(QStringLiteral("historyChoiceDialog")));
        QVERIFY(m_app.keep(QStringLiteral("history_entry_dialog.png")));
        // The delete choice does not remove anything yet: it leads to a second question inside the
        // same historyChoiceDialog, recognised by its choice-one button.
        QVERIFY(m_app.click(find(QStringLiteral("choice-delete"))));
        QTRY_VERIFY(find(QStringLiteral("choice-one")));
        // The title inside the question is isolated, so a Latin title stays between its
        // guillemets at the sentence's start.
        QStringList texts;
        // Held in a std::function because the lambda calls itself for each child. It walks the
        // visual tree and recognises text items by class name, then reads their text as a
        // property, so no private Qt Quick header is needed.
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("QQuickText"))
                texts << item->property("text").toString();
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(find(QStringLiteral("historyChoiceDialog")));
        // U+2068 is the invisible First Strong Isolate. A text passes when it starts with the
        // opening guillemet followed at once by that character; one such text in the dialog is
        // enough, and on failure the collected texts are printed.
        QVERIFY2(std::any_of(
                     texts.cbegin(), texts.cend(), [](const QString &t) { return t.startsWith(u"«\u2068"); }),
            qPrintable(texts.join(u'|')));
        QVERIFY(m_app.keep(QStringLiteral("history_remove_question.png")));
        // Escape leaves the question without pressing a removal choice, so the entries are still
        // there for the slots that follow.
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("historyChoiceDialog")));
    }

    // Opens no tab itself: it resizes the history page that historyWide() left open, so the cards
    // must be exchanged on a live page. The width goes back to 1600 at the end because watchlist()
    // sets none of its own.
    void historyNarrow()
    {
        m_app.window->resize(800, 900);
        QTRY_VERIFY(find(QStringLiteral("historyCard")));
        QVERIFY(!find(QStringLiteral("desktopHistoryCard")));
        QVERIFY(m_app.keep(QStringLiteral("history_narrow.png")));
        m_app.window->resize(1600, 900);
    }

    void watchlist()
    {
        QVERIFY(m_app.openTab(QStringLiteral("favorites")));
        QTRY_VERIFY(find(QStringLiteral("watchlistCard")));
        QVERIFY(m_app.keep(QStringLiteral("watchlist.png")));
    }

    // Every card's title stands at the card's start edge, the right, a Latin title ("Glass
    // Tide", "Salt Roads") as well as a Persian one; a history card's progress grows from the
    // right end of its track.
    void cardsStartAtTheRight_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("title");
        // Each row pairs a width with the card that belongs to it: the history shows
        // desktopHistoryCard at 1600 and historyCard at 800.
        QTest::newRow("history wide") << "history" << 1600 << "desktopHistoryCard"
                                      << "historyCardTitle";
        QTest::newRow("history narrow") << "history" << 800 << "historyCard"
                                        << "historyCardTitle";
        QTest::newRow("watchlist") << "favorites" << 1600 << "watchlistCard"
                                   << "watchlistCardTitle";
    }
    void cardsStartAtTheRight()
    {
        QFETCH(QString, tab);
        QFETCH(int, width);
        QFETCH(QString, card);
        QFETCH(QString, title);
        m_app.window->resize(width, 900);
        // A resize may take effect later, so the width is awaited before cards are looked up;
        // otherwise the cards of the previous layout could be found.
        QTRY_COMPARE(m_app.window->width(), width);
        QVERIFY(m_app.openTab(tab));
        QTRY_VERIFY(find(card));
        bool latin = false;
        bool partial = false;
        for (QQuickItem *c : m_app.findAll(card)) {
            QQuickItem *t = DemoApp::find(c, title);
            QVERIFY(t);
            const QString text = t->property("text").toString();
            // A title counts as Latin here when it has no character from U+0600 to U+06FF. The
            // flag gathers over the cards, so one such title is enough for the check after the
            // loop.
            latin = latin || !text.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
            // The right edge of the title's whole box, in card coordinates. The rectangle from
            // shownRect() must end within 1 px of it.
            const double boxRight = t->mapRectToItem(c, QRectF(0, 0, t->width(), t->height())).right();
            QVERIFY2(qAbs(shownRect(t, c).right() - boxRight) <= 1, qPrintable(text));
            // Cards without a progress fill skip this block, as the watchlist's do, so partial
            // stays false for that tab.
            if (QQuickItem *fill = DemoApp::find(c, QStringLiteral("historyProgressFill"))) {
                QQuickItem *track = fill->parentItem();
                // At least one fill must be more than 1 px shorter than its track. A full bar
                // touches both ends and would not show from which side it grows.
                partial = partial || fill->width() < track->width() - 1;
                // Only the right edges matter, so a height of 1 is enough for both mapped
                // rectangles.
                QCOMPARE(fill->mapRectToItem(c, QRectF(0, 0, fill->width(), 1)).right(),
                    track->mapRectToItem(c, QRectF(0, 0, track->width(), 1)).right());
            }
        }
        QVERIFY(latin);
        // Works both ways: the history must have an unfinished bar among its cards, and the
        // watchlist must have none.
        QCOMPARE(partial, tab == u"history");
        m_app.window->resize(1600, 900);
    }

    // The watchlist's grid keeps 28 px from both sides and no cell wider than 190 px, at the
    // window's widths.
    void watchlistPaddingAndCells_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1600") << 1600;
        QTest::newRow("900") << 900;
        QTest::newRow("899") << 899;
        QTest::newRow("640") << 640;
    }
    // Runs on the watchlist page that the last row of cardsStartAtTheRight() left open. Sizes are
    // measured against the page and not the window.
    void watchlistPaddingAndCells()
    {
        QFETCH(int, width);
        m_app.window->resize(width, 900);
        QTRY_COMPARE(m_app.window->width(), width);
        QQuickItem *page = find(QStringLiteral("watchlistScreen"));
        QVERIFY(page);
        QTRY_VERIFY(find(QStringLiteral("watchlistCard")));
        QQuickItem *grid = find(QStringLiteral("watchlistGrid"));
        // With a page of 1200 px the row has 1200 - 56 = 1144 px to fill. Six columns of about
        // 180.7 px and five gaps of 12 px give 1144 and pass; five columns would need 219.2 px
        // each, over the 190 px limit.
        const auto fills = [&] {
            const int n = grid->property("columns").toInt();
            const double w = m_app.find(QStringLiteral("watchlistCard"))->width();
            return qAbs(n * w + (n - 1) * 12 - (page->width() - 56)) <= 1;
        };
        // The cells fill the row exactly: n cards and n - 1 gaps of 12 px between the paddings.
        QTRY_VERIFY(fills());
        const int columns = grid->property("columns").toInt();
        const QList<QQuickItem *> cards = m_app.findAll(QStringLiteral("watchlistCard"));
        // Each bound starts at the opposite side of the page, so the first card replaces both.
        double right = 0, left = page->width();
        for (QQuickItem *card : cards) {
            const QRectF r = card->mapRectToItem(page, QRectF(0, 0, card->width(), card->height()));
            // The small allowance covers floating-point rounding in a cell that is exactly 190 px
            // wide.
            QVERIFY2(r.width() <= 190.0 + 1e-6, qPrintable(QString::number(r.width())));
            right = std::max(right, r.right());
            left = std::min(left, r.left());
        }
        // Rows start at the right, so even a single card reaches this edge and the check needs no
        // condition.
        QVERIFY2(qAbs(page->width() - right - 28) <= 1,
            qPrintable(QStringLiteral("right padding %1").arg(page->width() - right)));
        // With fewer cards than columns the row ends early and its last card stops short of the
        // left padding, so the left side is measured only when a row can be full.
        if (cards.size() >= columns)
            QVERIFY2(qAbs(left - 28) <= 1, qPrintable(QStringLiteral("left padding %1").arg(left)));
    }

    // The wide history's cards and the watchlist's take the keys from the arrows, scroll into
    // view, and open on Enter: the entry's dialog, the title page. The keys stay in the page.
    void cardsTakeTheKeys_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("next"); // the arrow to the second card
        QTest::addColumn<QString>("opens"); // none: Enter resumes playback, left to the player's tests
        // In the right-to-left grid the second card is to the left of the first, while the narrow
        // history places it below, hence Down in the next row.
        QTest::newRow("history") << "history" << 1600 << "desktopHistoryCard" << int(Qt::Key_Left)
                                 << "historyChoiceDialog";
        QTest::newRow("history narrow") << "history" << 800 << "historyCard" << int(Qt::Key_Down) << "";
        QTest::newRow("watchlist") << "favorites" << 1600 << "watchlistCard" << int(Qt::Key_Left)
                                   << "tvDetailScreen";
    }
    void cardsTakeTheKeys()
    {
        QFETCH(QString, tab);
        QFETCH(int, width);
        QFETCH(QString, card);
        QFETCH(int, next);
        QFETCH(QString, opens);
        m_app.window->resize(width, 900);
        QTRY_COMPARE(m_app.window->width(), width);
        QVERIFY(m_app.openTab(tab));
        QTRY_VERIFY(find(card));
        // A QPointer turns null if the page is destroyed, so the comparison at the end proves that
        // the very same page came back, not a new one of the same kind.
        const QPointer<QQuickItem> page = m_app.topPage();
        QVERIFY(page);
        const auto keys = [this] { return m_app.window->activeFocusItem(); };
        // isAncestorOf() does not count an item as its own ancestor, so the scope itself is
        // compared separately.
        const auto within = [](QQuickItem *scope, QQuickItem *item) {
            return scope && item && (scope == item || scope->isAncestorOf(item));
        };
        // Keys go to whatever has the focus, so the first arrow is sent only once the focus is
        // inside the page.
        QTRY_VERIFY(within(page, keys()));
        // The first arrow reaches the first card, the one at the right; Up and Right at the
        // page's top and start edges stay on it.
        QTest::keyClick(m_app.window, Qt::Key_Down);
        QTRY_VERIFY(keys() && keys()->objectName() == card);
        const QPointer<QQuickItem> first = keys();
        const QList<QQuickItem *> all = m_app.findAll(card);
        for (QQuickItem *other : all)
            QVERIFY(other->mapToScene(QPointF()).x() <= first->mapToScene(QPointF()).x());
        for (const Qt::Key key : { Qt::Key_Up, Qt::Key_Right }) {
            QTest::keyClick(m_app.window, key);
            QCOMPARE(keys(), first.data());
        }
        // A single card has no neighbour to move to, so the step to the second card is left out.
        if (all.size() > 1) {
            QTest::keyClick(m_app.window, Qt::Key(next));
            QTRY_VERIFY(keys() != first.data() && keys()->objectName() == card);
            const QPointF to = keys()->mapToScene(QPointF()), from = first->mapToScene(QPointF());
            // A change of focus alone is not enough: Left must land further left in the scene, and
            // Down must land lower.
            QVERIFY(next == Qt::Key_Left ? to.x() < from.x() : to.y() > from.y());
        }
        QVERIFY(m_app.still(keys()));
        // The width is part of the name so that the two history rows keep separate pictures,
        // history_1600_keys.png and history_800_keys.png.
        QVERIFY(m_app.keep(QStringLiteral("%1_%2_keys.png").arg(tab).arg(width)));
        if (opens.isEmpty())
            return m_app.window->resize(1600, 900);
        QTest::keyClick(m_app.window, Qt::Key_Return);
        // What opens may be an item found by name, such as the dialog, or a new page on top, such
        // as the title page; either one passes.
        QTRY_VERIFY(find(opens) || (m_app.topPage() && m_app.topPage()->objectName() == opens));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        // Escape must both bring the original page back to the top and remove what Enter opened.
        QTRY_VERIFY(m_app.topPage() == page.data() && !find(opens));
    }

    // The history, the watchlist and the plans when their reads fail: the failure with its retry
    // in the middle of the page, and the retry reading again.
    void failedReads()
    {
        m_failing.signIn();
        m_failing.site.json("GET", apiPath("progress/continue"), { { "code", "x" } }, 500);
        // This read succeeds with an empty list while progress/continue fails. The page must then
        // show its failure and not its empty view.
        m_failing.site.json("GET", apiPath("progress/watched"), { { "data", FakeSite::Json::array() } });
        m_failing.site.json("GET", apiPath("watchlist"), { { "code", "x" } }, 500);
        m_failing.site.json("GET", apiPath("subscription/plans"), { { "code", "x" } }, 500);
        // Changes what the engine's pages are given from now on. The history and watchlist pages
        // were opened earlier, so below each gets a new source through setData() and is loaded
        // again by hand.
        RepositoryProvider::install(m_app.engine.get(), &m_failing.repo);

        m_app.window->resize(1600, 900);
        QVERIFY(m_app.openTab(QStringLiteral("history")));
        QTRY_VERIFY(history());
        QQuickItem *page = find(QStringLiteral("historyScreen"));
        history()->setData(HistoryData::forView(page));
        history()->load();
        QTRY_VERIFY(find(QStringLiteral("historyError")));
        QVERIFY(!find(QStringLiteral("historyEmpty")));
        checkFailureLayout(page, find(QStringLiteral("historyError")));
        QVERIFY(m_app.keep(QStringLiteral("history_failed.png")));
        // The failure is already on screen, so seeing it again would not prove that the click did
        // anything; a higher request count does.
        const int reads = m_failing.site.count("GET", apiPath("progress/continue"));
        QVERIFY(m_app.click(m_app.find(page, QStringLiteral("detailRetry"))));
        QTRY_VERIFY(m_failing.site.count("GET", apiPath("progress/continue")) > reads);
        // The answer is still 500, so the retry ends in the failure view again.
        QTRY_VERIFY(find(QStringLiteral("historyError")));

        QVERIFY(m_app.openTab(QStringLiteral("favorites")));
        QTRY_VERIFY(find(QStringLiteral("watchlistScreen")));
        page = find(QStringLiteral("watchlistScreen"));
        auto *watchlist = qvariant_cast<TvWatchlistScreenState *>(page->property("screen"));
        watchlist->setData(HistoryData::forView(page));
        watchlist->load();
        QTRY_VERIFY(find(QStringLiteral("watchlistError")));
        QVERIFY(!find(QStringLiteral("watchlistEmpty")) && !find(QStringLiteral("watchlistCard")));
        checkFailureLayout(page, find(QStringLiteral("watchlistError")));
        QVERIFY(m_app.keep(QStringLiteral("watchlist_failed.png")));
        // Registering the path again replaces the failing answer, so the next retry succeeds with
        // one title and the card takes the failure's place.
        m_failing.site.json(
            "GET", apiPath("watchlist"), { { "data", { { { "id", 31 }, { "title", "Marked" } } } } });
        QVERIFY(m_app.click(m_app.find(page, QStringLiteral("detailRetry"))));
        QTRY_VERIFY(find(QStringLiteral("watchlistCard")));
        QVERIFY(!find(QStringLiteral("watchlistError")));

        QVERIFY(m_app.openTab(QStringLiteral("purchase")));
        QTRY_VERIFY(find(QStringLiteral("tvPurchaseScreen")));
        page = find(QStringLiteral("tvPurchaseScreen"));
        // No setData() or load() here: the page shows the failed plans once its tab is opened.
        QTRY_VERIFY(find(QStringLiteral("purchasePlansError")));
        QVERIFY(m_app.keep(QStringLiteral("purchase_plans_failed.png")));
        m_failing.site.json("GET", apiPath("subscription/plans"),
            { { "success", true }, { "data", { { { "id", 7 }, { "title", "t" }, { "price", "100" } } } } });
        QVERIFY(m_app.click(m_app.find(page, QStringLiteral("detailRetry"))));
        auto *purchase = qvariant_cast<TvPurchaseScreenState *>(page->property("screen"));
        QTRY_VERIFY(purchase->plansLoaded());
        QVERIFY(!find(QStringLiteral("purchasePlansError")));
        // Undoes the swap made at the start of the slot.
        RepositoryProvider::install(m_app.engine.get(), m_app.demo.repo.get());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestHistoryViews)
#include "tst_history_views.moc"
