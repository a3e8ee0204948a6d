/*
 * Drives the home page and the poster grids as real QML scenes in a window, sends them keys and
 * clicks, and checks focus, scrolling, layout and log lines. The QML module is staged once into a
 * temporary folder that the engines import from. A test supplies its answers as coroutines through
 * a small data object, which a screen state takes and the scene receives as an initial property.
 * The helpers that open a scene leave engine, root and state in members, so one test holds one
 * scene at a time and cleanup() tears it down before the next. The strip and column tests build
 * their own local engine instead.
 */
#include "features/grids/tv_query_grid_screen_state.h"
#include "features/home/home_metrics.h"
#include "features/home/tv_home_screen_state.h"
#include "qml_faults.h"
#include "view_items.h"
#include "window_frames.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// Declared by hand at global scope: inside the unnamed namespace below it would name a different
// function with internal linkage, and the link would fail.
extern void qml_register_types_QuorVanta_Core();

namespace
{

// The application's QML module as the build wrote it out, minus the line that sends the engine
// to the executable's resources.
bool stageModule(const QTemporaryDir &dir)
{
    const QString mod = dir.filePath(QStringLiteral("QuorVanta"));
    const QString built = QStringLiteral(QV_QML_DIR "/QuorVanta");
    // mkpath() also succeeds when the folder is already there, so false means it could not be
    // made.
    if (!QDir().mkpath(mod))
        return false;
    for (const QString &entry : QDir(built).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        // qmldir is left out because it is rewritten below. Were it a link too, opening it for
        // writing would go through to the built file and truncate it.
        if (entry != u"qmldir" && !QFile::link(built + u'/' + entry, mod + u'/' + entry))
            return false;
    }
    QFile in(built + QStringLiteral("/qmldir"));
    QFile out(mod + QStringLiteral("/qmldir"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    // A file that ends in a newline splits into one last empty piece, so the copy ends with an
    // extra blank line.
    for (const QByteArray &line : in.readAll().split('\n'))
        if (!line.startsWith("prefer "))
            out.write(line + '\n');
    // Both files close as they leave scope, which also flushes the copy before an engine reads it.
    return true;
}

// The title is derived from the id, so "p1" becomes "Title p1". Tests find a card again by its id,
// whose first letter names the row it came from.
MediaItem card(const QString &id, const QString &kind = QStringLiteral("movie"))
{
    MediaItem m;
    m.id = id;
    m.title = QStringLiteral("Title ") + id;
    m.kind = kind;
    m.imdbRating = 7;
    return m;
}

// The page the home tests share: hero items h0 to h2, posters p0 to p9, a section without items,
// and landscape cards w0 to w3. Several tests count on these numbers, so a change here reaches
// their expected log line, arrows and focus targets.
HomePageData demoPage()
{
    HomePageData d;
    for (int i = 0; i < 3; ++i)
        d.hero << card(QStringLiteral("h%1").arg(i));
    QList<MediaItem> posters;
    for (int i = 0; i < 10; ++i)
        posters << card(QStringLiteral("p%1").arg(i));
    posters[1].part = QStringLiteral("Part 2");
    posters[1].season = QStringLiteral("Season 3");
    QList<MediaItem> wide;
    for (int i = 0; i < 4; ++i)
        wide << card(QStringLiteral("w%1").arg(i), QStringLiteral("series"));
    // This is the one section with a link; the others pass nullopt, which is why a single "seeAll"
    // is expected.
    d.sections << ContentSection { QStringLiteral("Posters"), posters, SectionLayout::poster,
        QStringLiteral("?advancedsearch=on&advgenre=drama") };
    // The empty section still counts in the "3 sections" of the log line, yet the arrow test finds
    // controls for two rows only.
    d.sections << ContentSection { QStringLiteral("Empty"), {}, SectionLayout::poster, std::nullopt };
    d.sections << ContentSection { QStringLiteral("Wide"), wide, SectionLayout::landscape, std::nullopt };
    d.promo = HomePromoData { true, QStringLiteral("App"), QStringLiteral("Promotion text"), QString() };
    return d;
}

using Loader = std::function<QCoro::Task<std::optional<HomePageData>>()>;

// The home answers of a test, and what the page reports.
class ViewData : public HomeScreenData
{
public:
    // Has to be set before the first homePage() call, since calling an empty std::function throws.
    // It also keeps a capturing lambda alive: the coroutine refers to the captures inside this
    // stored object and does not copy them into its frame.
    Loader loader;
    QStringList log;
    int ready = 0;

    // Runs the loader anew on each call, so a test can answer a retry differently from the first
    // load.
    QCoro::Task<std::optional<HomePageData>> homePage() override { return loader(); }
    QCoro::Task<std::optional<FeaturedDetail>> featuredDetail(QString) override { return noDetail(); }
    void startupLine(QString line) override { log << line; }
    void homeShown() override { ++ready; }

private:
    // A separate coroutine, because the answer has to arrive as a task even though there is
    // nothing to wait for.
    static QCoro::Task<std::optional<FeaturedDetail>> noDetail() { co_return std::nullopt; }
};

// The pages of a paged grid.
class GridPages : public QueryGridData
{
public:
    // Answers by page number and ignores the filters. As with the loader above, it must be filled
    // before a page is asked for.
    std::function<QCoro::Task<QList<MediaItem>>(int)> pages;
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters, int page) override { return pages(page); }
};

QList<QQuickItem *> findAll(QQuickItem *from, const QString &name)
{
    return visibleItems(from, name);
}

} // namespace

class TestHomeViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<TvHomeScreenState> m_state;
    // Shared with the screen state, so a test can still read the log and the ready count after
    // handing it over.
    std::shared_ptr<ViewData> m_data = std::make_shared<ViewData>();

    std::unique_ptr<TvQueryGridScreenState> m_grid;
    std::shared_ptr<GridPages> m_pages = std::make_shared<GridPages>();

    // Callers fill m_pages->pages first, so the state never holds a source that cannot answer.
    void makeGrid()
    {
        m_grid = std::make_unique<TvQueryGridScreenState>();
        m_grid->setTitle(QStringLiteral("Works"));
        m_grid->setData(m_pages);
    }

    // A failed check in here returns from this helper alone and not from the test that called it.
    // Callers therefore repeat QVERIFY(m_root) before they touch the window.
    void openGrid(const QVariantMap &props)
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(m_dir.path());
        QQmlComponent component(
            m_engine.get(), QUrl::fromLocalFile(QStringLiteral(QV_TEST_DATA_DIR "/grid_scene.qml")));
        // create calls return null while the component is still loading, so the load has to finish
        // first.
        QTRY_VERIFY(!component.isLoading());
        m_root.reset(component.createWithInitialProperties(props));
        // Prints the QML errors, since the failed check below would only name the expression.
        if (!m_root)
            qWarning().noquote() << component.errorString();
        QVERIFY(m_root);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Null when no scene is open or its root is not a window; the lookups below use the result
    // unchecked.
    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(m_root.get()); }
    QList<QQuickItem *> all(const QString &name) { return findAll(window()->contentItem(), name); }
    // Null stands for "not shown", and tests use it both ways: they wait for an item to appear and
    // check that another is absent.
    QQuickItem *find(const QString &name)
    {
        const auto found = all(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Opens the home scene over the given loader. The loader goes in before the state gets its
    // data, so even the earliest request finds it. As in openGrid(), a failed check ends only this
    // helper.
    void open(Loader loader)
    {
        m_data->loader = std::move(loader);
        m_state = std::make_unique<TvHomeScreenState>();
        m_state->setData(m_data);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(m_dir.path());
        QQmlComponent component(
            m_engine.get(), QUrl::fromLocalFile(QStringLiteral(QV_TEST_DATA_DIR "/home_scene.qml")));
        QTRY_VERIFY(!component.isLoading());
        if (component.isError())
            qWarning().noquote() << component.errorString();
        // Passed as an initial property so that the scene's bindings see the state from their
        // first evaluation and not a null one.
        m_root.reset(component.createWithInitialProperties(
            { { QStringLiteral("homeState"), QVariant::fromValue(m_state.get()) } }));
        if (!m_root)
            qWarning().noquote() << component.errorString();
        QVERIFY(m_root);
        // The home tests send keys and compare the active focus item, so this window asks to be
        // the active one.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

private Q_SLOTS:
    // Runs before every test function and every data row.
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        // Qt Test calls initTestCase() before the first init(), so the setup has to ask for this
        // itself.
        failOnQmlFaults();
        qml_register_types_QuorVanta_Core();
        // A failure here makes Qt Test skip all the tests, which could not import the module
        // anyway.
        QVERIFY(stageModule(m_dir));
    }

    void cleanup()
    {
        // The order matters: the scene's objects go before the engine that made them, and the
        // states go last because the scene holds plain pointers to them.
        m_root.reset();
        m_engine.reset();
        m_state.reset();
        m_grid.reset();
        // Fresh data objects keep one test's loader, log and ready count from reaching the next.
        m_pages = std::make_shared<GridPages>();
        m_data = std::make_shared<ViewData>();
    }

    void loadedPageShowsRowsAndLogsAfterFrame()
    {
        open([]() -> QCoro::Task<std::optional<HomePageData>> { co_return demoPage(); });
        QVERIFY(m_root);
        // Compares the whole list, so a second line, or one logged before the content was there,
        // fails too.
        QTRY_COMPARE(m_data->log, QStringList { QStringLiteral("home rendered: 3 hero items, 3 sections") });
        QCOMPARE(m_data->ready, 1);
        QVERIFY(find(QStringLiteral("home-vertical-list")));
        // The first thumbnail takes the focus.
        QTRY_COMPARE(window()->activeFocusItem(), find(QStringLiteral("featured-thumb-h0")));
        QCOMPARE(all(QStringLiteral("seeAll")).size(), 1); // only the row with a link

        const QImage shot = settledPicture(window()); // entrance animations done
        QVERIFY(!shot.isNull());
        // The picture is left in the temporary folder to look at; no check depends on it.
        shot.save(QDir::temp().filePath(QStringLiteral("home_views_loaded.png")));
    }

    // Arrow keys move along a row and down to the next one; Enter opens the title page over the
    // tab and closing it returns to the page.
    void keysMoveAndEnterOpens()
    {
        open([]() -> QCoro::Task<std::optional<HomePageData>> { co_return demoPage(); });
        QVERIFY(m_root);
        // The item must exist before it is compared: with no thumbnail and no focus, both sides
        // would be null and the comparison would pass too early.
        QTRY_VERIFY(find(QStringLiteral("featured-thumb-h0"))
            && window()->activeFocusItem() == find(QStringLiteral("featured-thumb-h0")));
        // The band's entrance has run: it waits a little, then fades the strip in as it rises.
        QVERIFY(standsStill(window(), find(QStringLiteral("featured-thumb-h0"))));
        QCOMPARE(shownOpacity(find(QStringLiteral("featured-thumb-h0"))), 1.0);
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_COMPARE(window()->activeFocusItem(), find(QStringLiteral("featured-thumb-h1")));

        QTest::keyClick(window(), Qt::Key_Down);
        // Read straight after the key, without retrying, so the focus has to move while the key is
        // being handled.
        QQuickItem *first = window()->activeFocusItem();
        QVERIFY(first);
        const QVariant firstItem = first->property("item");
        // Which poster takes the focus is left open; it only has to belong to the poster row.
        QVERIFY(firstItem.value<MediaItem>().id.startsWith(u'p'));
        QTest::keyClick(window(), Qt::Key_Left); // right to left: the next card lies to the left
        QQuickItem *second = window()->activeFocusItem();
        QVERIFY(second != first);
        const QPointF a = first->mapToScene({ 0, 0 }), b = second->mapToScene({ 0, 0 });
        QVERIFY(b.x() < a.x());
        // An equal y shows that the focus stayed in the row and did not jump to another one.
        QCOMPARE(b.y(), a.y());

        const QString id = second->property("item").value<MediaItem>().id;
        QObject *stack = m_root->property("stack").value<QObject *>();
        QQuickItem *list = find(QStringLiteral("home-vertical-list"));
        QVERIFY(standsStill(window(), second)); // the list settles around the focused card
        // Taken only once the list is still, because the value is compared again after the page
        // closes and a running scroll would change it.
        const double offset = list->property("contentY").toDouble();
        QVERIFY(offset > 0); // the row lies below the fold
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QQuickItem *page = find(QStringLiteral("tvDetailScreen"));
        QVERIFY(page);
        // Compared with the id read from the focused card, so the right title was opened and not
        // just some title.
        QCOMPARE(page->property("postId").toString(), id);

        // Back on home: the same place and the same card focused.
        QMetaObject::invokeMethod(m_root.get(), "popPage");
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(find(QStringLiteral("home-vertical-list")));
        QVERIFY(!find(QStringLiteral("tvDetailScreen")));
        // Compares the item itself, not its id: the home page must survive under the title page
        // and not be built again. The list pointer used below relies on the same.
        QTRY_COMPARE(window()->activeFocusItem(), second);
        QCOMPARE(list->property("contentY").toDouble(), offset);
    }

    // Scroll positions measured from a strip's start edge, in both directions, for strips whose
    // cards fit and strips that scroll.
    void stripOffsets_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("cards");
        QTest::addColumn<double>("extent"); // 0 when the cards fit
        // Cards of 100 with 10 between, margins of 17, a view 500 wide.
        QTest::newRow("rtl fits") << true << 3 << 0.0;
        QTest::newRow("rtl one card") << true << 1 << 0.0;
        // 800 for the cards, 70 for the gaps and 34 for the margins make 904, less the view's 500
        // leaves 404 to scroll. Three cards take 354 and fit, hence 0.
        QTest::newRow("rtl scrolls") << true << 8 << 8 * 100 + 7 * 10 + 34 - 500.0;
        QTest::newRow("ltr fits") << false << 3 << 0.0;
        QTest::newRow("ltr scrolls") << false << 8 << 8 * 100 + 7 * 10 + 34 - 500.0;
    }
    // Checks the HomeMetrics helpers against a plain ListView. The scene imports nothing but
    // QtQuick, so neither the staged module nor the shared engine is involved.
    void stripOffsets()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, cards);
        QFETCH(double, extent);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            QByteArrayLiteral(
                "import QtQuick\n"
                "Window { width: 500; height: 100; visible: true\n"
                "  property alias strip: strip\n"
                "  ListView { id: strip; anchors.fill: parent; orientation: ListView.Horizontal\n"
                "    leftMargin: 17; rightMargin: 17; spacing: 10\n"
                "    delegate: Rectangle { width: 100; height: 100 } } }"),
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *strip = root->property("strip").value<QQuickItem *>();
        strip->setProperty("layoutDirection", rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        strip->setProperty("model", cards);
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(root.get())));
        // A content width above zero shows that cards have been laid out; before that, itemAtIndex
        // would give null.
        QTRY_VERIFY(strip->property("contentWidth").toDouble() > 0);
        // Where the list starts: the first card at the right end, or at the left end.
        QQuickItem *card = nullptr;
        QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, 0));
        QVERIFY(card);
        const QRectF first = card->mapRectToScene(card->boundingRect());
        // The first card must end at 483 when running right to left and begin at 17 when running
        // left to right.
        QCOMPARE(rightToLeft ? first.right() : first.left(), rightToLeft ? 500.0 - 17 : 17.0);

        QCOMPARE(HomeMetrics::maxScrollExtent(strip), extent);
        QCOMPARE(HomeMetrics::scrolledFromStart(strip), 0.0);
        // At rest, offset 0 must map back to the contentX the list has now, which differs between
        // the two directions.
        QCOMPARE(HomeMetrics::contentXForOffset(strip, 0), strip->property("contentX").toDouble());
        const StripArrows atStart = HomeMetrics::stripArrows(0, 0, extent);
        QVERIFY(!atStart.canPrev);
        // At the start there is nothing to go back to, and going forward is possible only when the
        // cards overflow.
        QCOMPARE(atStart.canNext, extent > 0);
        QCOMPARE(HomeMetrics::startEdgeKey(strip), rightToLeft ? int(Qt::Key_Right) : int(Qt::Key_Left));
        if (extent > 0) {
            // A round trip: the offset 40 becomes a contentX and must read back as 40. It lies
            // well within the extent of 404, and strips that fit are left out because they have
            // nowhere to scroll.
            strip->setProperty("contentX", HomeMetrics::contentXForOffset(strip, 40));
            QCOMPARE(HomeMetrics::scrolledFromStart(strip), 40.0);
        }
    }

    // Narrow rows run right to left, so their start edge is on the right: Right on the first
    // card of a strip at its start asks for the menu and keeps the focus; Left reaches the
    // second card; Right on the second card moves the focus as usual. The featured strip runs
    // left to right and asks on Left.
    void startArrowAsksForMenu()
    {
        open([]() -> QCoro::Task<std::optional<HomePageData>> { co_return demoPage(); });
        QVERIFY(m_root);
        // The scene opens in its wide layout, so the test narrows the window and waits for the
        // arrow controls to go before it looks at cards.
        window()->resize(860, 720);
        QTRY_VERIFY(find(QStringLiteral("home-vertical-list")));
        QTRY_VERIFY(all(QStringLiteral("nextArrow")).isEmpty()); // narrow layout: no controls
        QTRY_VERIFY(!all(QStringLiteral("posterCard")).isEmpty());
        QVERIFY(standsStill(window(), all(QStringLiteral("posterCard")).first())); // laid out anew
        QQuickItem *first = nullptr;
        QQuickItem *second = nullptr;
        // Picks the cards by id, so the test does not depend on the order in which the items are
        // found.
        for (QQuickItem *card : all(QStringLiteral("posterCard"))) {
            const QString id = card->property("item").value<MediaItem>().id;
            if (id == u"p0")
                first = card;
            if (id == u"p1")
                second = card;
        }
        QVERIFY(first && second);
        first->forceActiveFocus();
        QTest::keyClick(window(), Qt::Key_Right);
        // The scene's root counts the requests. The count carries on through the test, so later
        // checks expect 1 again where nothing was asked and 2 after the thumbnail.
        QCOMPARE(m_root->property("menuRequests").toInt(), 1);
        QCOMPARE(window()->activeFocusItem(), first);
        QTest::keyClick(window(), Qt::Key_Left);
        QCOMPARE(window()->activeFocusItem(), second);
        QCOMPARE(m_root->property("menuRequests").toInt(), 1);

        // The same key that asked for the menu on the first card must only move the focus from the
        // second one.
        QTest::keyClick(window(), Qt::Key_Right);
        QCOMPARE(m_root->property("menuRequests").toInt(), 1);
        QCOMPARE(window()->activeFocusItem(), first);

        QQuickItem *thumb = find(QStringLiteral("featured-thumb-h0"));
        QVERIFY(thumb);
        thumb->forceActiveFocus();
        QTest::keyClick(window(), Qt::Key_Left);
        QCOMPARE(m_root->property("menuRequests").toInt(), 2);
        QCOMPARE(window()->activeFocusItem(), thumb);
        window()->grabWindow().save(QDir::temp().filePath(QStringLiteral("home_views_narrow.png")));
    }

    void failureShowsRetryThatReloads()
    {
        int calls = 0;
        // The counter is captured by reference: the first call fails, and any later one delivers
        // the page.
        open([&calls]() -> QCoro::Task<std::optional<HomePageData>> {
            if (++calls == 1)
                co_return std::nullopt;
            co_return demoPage();
        });
        QVERIFY(m_root);
        QTRY_VERIFY(find(QStringLiteral("homeRetry")));
        QTRY_COMPARE(m_data->log, QStringList { QStringLiteral("home unavailable; retry is visible") });
        // The button must take the focus by itself, or the key below would not reach it.
        QTRY_COMPARE(window()->activeFocusItem(), find(QStringLiteral("homeRetry")));
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY(find(QStringLiteral("home-vertical-list")));
        // Exactly two calls: the failed load did not retry on its own, and the key started one
        // reload.
        QCOMPARE(calls, 2);
        // The failure line stays and the line for the rendered page is added to it.
        QTRY_COMPARE(m_data->log.size(), 2);
    }

    // The wide row's arrows follow the strip; paging stops at the ends.
    void wideRowArrowsPage()
    {
        open([]() -> QCoro::Task<std::optional<HomePageData>> { co_return demoPage(); });
        QVERIFY(m_root);
        QTRY_VERIFY(find(QStringLiteral("nextArrow")));
        // Index 0 is the poster row and index 1 the landscape row; the empty section has no
        // controls in between.
        QQuickItem *prev = all(QStringLiteral("previousArrow")).first();
        QQuickItem *next = all(QStringLiteral("nextArrow")).first();
        // Waiting for the forward arrow first makes the check on the other one meaningful, since
        // both could still be off before the strip is laid out.
        QTRY_VERIFY(next->property("active").toBool());
        QVERIFY(!prev->property("active").toBool());
        // The landscape row's four cards fit: both arrows stay off.
        const auto nexts = all(QStringLiteral("nextArrow"));
        const auto prevs = all(QStringLiteral("previousArrow"));
        QCOMPARE(nexts.size(), 2);
        QCOMPARE(prevs.size(), 2);
        QVERIFY(waitForFrames(window(), 2)); // the arrows follow the strip's first layout
        QVERIFY(!nexts.at(1)->property("active").toBool());
        QVERIFY(!prevs.at(1)->property("active").toBool());

        // Two clicks take the ten posters to their end, and two on the other arrow bring them
        // back.
        QTest::mouseClick(
            window(), Qt::LeftButton, {}, next->mapToScene(next->boundingRect().center()).toPoint());
        QTRY_VERIFY(prev->property("active").toBool());
        QTest::mouseClick(
            window(), Qt::LeftButton, {}, next->mapToScene(next->boundingRect().center()).toPoint());
        QTRY_VERIFY(!next->property("active").toBool()); // at the end
        QTest::mouseClick(
            window(), Qt::LeftButton, {}, prev->mapToScene(prev->boundingRect().center()).toPoint());
        QTest::mouseClick(
            window(), Qt::LeftButton, {}, prev->mapToScene(prev->boundingRect().center()).toPoint());
        QTRY_VERIFY(!prev->property("active").toBool()); // back at the start
    }

    // The content area narrows and widens as the rail opens and closes over it: a wide row keeps
    // the place its strip was scrolled to (its first card at the start edge), in the row's scale.
    void wideRowKeepsItsPlaceAcrossWidths_data()
    {
        // Crosses both starting places with one narrower and one wider window.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("newWidth");
        QTest::newRow("at the start, narrower") << 0 << 1090;
        QTest::newRow("at the start, wider") << 0 << 1500;
        QTest::newRow("paged once, narrower") << 1 << 1090;
        QTest::newRow("paged once, wider") << 1 << 1500;
    }

    void wideRowKeepsItsPlaceAcrossWidths()
    {
        QFETCH(int, pages);
        QFETCH(int, newWidth);
        open([]() -> QCoro::Task<std::optional<HomePageData>> { co_return demoPage(); });
        QVERIFY(m_root);
        QTRY_VERIFY(find(QStringLiteral("nextArrow")));
        QQuickItem *prev = all(QStringLiteral("previousArrow")).first();
        QQuickItem *next = all(QStringLiteral("nextArrow")).first();
        QQuickItem *strip = all(QStringLiteral("strip")).first();
        QTRY_VERIFY(next->property("active").toBool());
        for (int i = 0; i < pages; ++i) {
            QTest::mouseClick(
                window(), Qt::LeftButton, {}, next->mapToScene(next->boundingRect().center()).toPoint());
            // One page moves by 85% of the view, cut off at the end of the strip: with a view of
            // 1000 and an extent of 600 the target is 600, not 850. It is measured from the start,
            // so it holds for at most one page.
            const double target = std::min(0.85 * strip->width(), HomeMetrics::maxScrollExtent(strip));
            QTRY_VERIFY(qAbs(HomeMetrics::scrolledFromStart(strip) - target) < 0.5); // the paging has ended
        }
        // Everything in a wide row scales with its width over 1900.
        const double oldWidth = strip->width();
        // Puts the offset in the units of a 1900 wide row so that widths can be compared: 340 in a
        // strip of 1000 gives 646, and so does 510 in a strip of 1500.
        const double before = HomeMetrics::scrolledFromStart(strip) * 1900 / oldWidth;

        window()->setWidth(newWidth);
        // Without a real change of width, the comparison below would pass by looking at the same
        // layout twice.
        QTRY_VERIFY(strip->width() != oldWidth);
        QVERIFY(waitForFrames(window(), 3));
        const double after = HomeMetrics::scrolledFromStart(strip) * 1900 / strip->width();
        QVERIFY2(qAbs(after - before) < 1.0, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        // Holding the place includes the arrow: it stays off at the start and on after a page.
        QCOMPARE(prev->property("active").toBool(), pages > 0);
        // The header's controls follow the row's scale too.
        const double control = HomeMetrics::railControlHeight(strip->width() / 1900);
        for (QQuickItem *c : { prev, next, find(QStringLiteral("seeAll")) })
            QVERIFY2(qAbs(c->height() - control) <= 1,
                qPrintable(QString::number(c->height()))); // the layout rounds
        if (pages == 0) {
            // The first card sits at the strip's start edge, inside its inset.
            QQuickItem *first = nullptr;
            // Asked for only at the start, because a view may have released its first card once it
            // is scrolled away.
            QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
            QVERIFY(first);
            const QRectF r = first->mapRectToItem(strip, first->boundingRect());
            // The inset of 17 scales with the row: in a strip 1425 wide the card must end 12.75
            // before the right edge, give or take a pixel.
            QVERIFY2(qAbs(strip->width() - r.right() - 17 * strip->width() / 1900) < 1.0,
                qPrintable(QStringLiteral("card ends at %1 of %2").arg(r.right()).arg(strip->width())));
        }
    }

    void queryGridFirstPageFailureShowsError()
    {
        m_pages->pages = [](int) -> QCoro::Task<QList<MediaItem>> {
            throw std::runtime_error("down");
            // Never reached, but it makes the lambda a coroutine. The exception is then kept in
            // the task and thrown where the task is awaited; without this line it would escape
            // from the call itself.
            co_return {};
        };
        makeGrid();
        openGrid({ { QStringLiteral("gridState"), QVariant::fromValue(m_grid.get()) } });
        QVERIFY(m_root);
        QTRY_VERIFY(find(QStringLiteral("gridError")));
        // The error takes the place of the grid and is not shown on top of it.
        QVERIFY(!find(QStringLiteral("posterGrid")));
    }

    // Cells of a 1280 window: seven columns from the right edge, 12 apart.
    void queryGridLaysOutSevenColumnsRightToLeft()
    {
        m_pages->pages = [](int page) -> QCoro::Task<QList<MediaItem>> {
            QList<MediaItem> out;
            // Pages count from 1 here. Later ones come back empty, so the count stays at nine
            // however many the grid asks for.
            if (page == 1)
                for (int i = 0; i < 9; ++i) {
                    MediaItem m;
                    m.id = QString::number(i);
                    m.title = QStringLiteral("T%1").arg(i);
                    out << m;
                }
            co_return out;
        };
        makeGrid();
        openGrid({ { QStringLiteral("gridState"), QVariant::fromValue(m_grid.get()) } });
        QVERIFY(m_root);
        QTRY_COMPARE(m_grid->model()->itemCount(), 9);
        QTRY_VERIFY(all(QStringLiteral("gridCell")).size() >= 9);
        // Keyed by id, because the cells need not be found in the order they are laid out.
        QMap<QString, QRectF> cells;
        for (QQuickItem *cell : all(QStringLiteral("gridCell")))
            cells.insert(
                cell->property("item").value<MediaItem>().id, cell->mapRectToScene(cell->boundingRect()));
        // The cells share what is left of 1280 after two pads of 44.8 and six gaps of 12: 1118.4
        // over seven is about 159.77, which makes a cell about 275.6 high.
        const double pad = 44.8, gap = 12, width = (1280 - 2 * pad - 6 * gap) / 7;
        QVERIFY(qAbs(cells.value("0").right() - (1280 - pad)) < 0.01);
        QVERIFY(qAbs(cells.value("0").width() - width) < 0.01);
        QVERIFY(qAbs(cells.value("6").left() - pad) < 0.01);
        // The eighth card wraps: it lies below the first one and, as checked next, at the same
        // right edge.
        QVERIFY(cells.value("7").top() > cells.value("0").bottom());
        QVERIFY(qAbs(cells.value("7").right() - (1280 - pad)) < 0.01);
        QVERIFY(qAbs(cells.value("0").height() - width * 69 / 40) < 0.01);
    }

    // At every window width the grid shows the table's column count: the standard grid and
    // the wide archive grid, which turns standard below 900.
    void posterGridColumnsAtEveryWidth()
    {
        QQmlEngine engine;
        engine.addImportPath(m_dir.path());
        QQmlComponent component(
            &engine, QUrl::fromLocalFile(QStringLiteral(QV_TEST_DATA_DIR "/poster_grid_scene.qml")));
        QTRY_VERIFY(!component.isLoading());
        QVariantList items;
        // Twenty cards fill the first row at the largest column count of eight, so a short row can
        // only come from the layout.
        for (int i = 0; i < 20; ++i) {
            MediaItem m;
            m.id = QString::number(i);
            items << QVariant::fromValue(m);
        }
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({ { QStringLiteral("items"), items } }));
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(root.get())));
        auto *grid = root->property("grid").value<QQuickItem *>();
        auto *view = grid->property("view").value<QQuickItem *>();
        // Counts the columns as the cells that share the first cell's y. It looks at ten indexes,
        // more than the eight columns allowed, so a row that is too long is noticed as well.
        // Without a first cell the result is 0.
        const auto firstRow = [view] {
            QQuickItem *first = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
            int n = 0;
            for (int i = 0; first && i < 10; ++i) {
                QQuickItem *cell = nullptr;
                QMetaObject::invokeMethod(
                    view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, i));
                if (cell && cell->y() == first->y())
                    ++n;
            }
            return n;
        };
        QStringList wrong;
        for (const bool archive : { false, true }) {
            grid->setProperty("desktopArchive", archive);
            for (int w = 640; w <= 2560; ++w) {
                // Both widths are set because the grid has a property for the window's width
                // besides its own. forceLayout() then applies them at once, so nearly four
                // thousand steps need no wait for a frame.
                grid->setWidth(w);
                grid->setProperty("windowWidth", w);
                QMetaObject::invokeMethod(view, "forceLayout");
                // Integer division, then clamped: 1280 gives 7 columns in the standard grid and 6
                // in the archive. At 899 the archive still follows the standard rule with 5, and
                // at 900 it changes to 4.
                const int expected
                    = archive && w >= 900 ? std::clamp(w / 190, 3, 7) : std::clamp(w / 168, 3, 8);
                // Mismatches are collected and not checked one by one, so a single failure lists
                // every width that is off.
                if (firstRow() != expected)
                    wrong << QStringLiteral("%1%2: %3")
                                 .arg(archive ? "archive " : "", QString::number(w),
                                     QString::number(firstRow()));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", ")));
    }

    void emptyListShowsHeadingAndEmptyText()
    {
        // No state is passed, so the scene shows its list without any pages behind it and
        // makeGrid() is not needed.
        openGrid({});
        QVERIFY(m_root);
        QTRY_VERIFY(find(QStringLiteral("gridEmpty")));
        QVERIFY(!find(QStringLiteral("posterGrid")));
    }
};

// Makes main() with an application object and runs the slots above. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHomeViews)
#include "tst_home_views.moc"
