#include "await_task.h"
#include "demo_session.h"
#include "qml_faults.h"

#include "core/config/app_texts.h"
#include "core/models/search_filters.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/notice_host.h"
#include "features/taxtv/desktop_archive_screen_state.h"
#include "view_geometry.h"
#include "view_items.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <signal.h>

namespace
{

// Whether a is drawn over b: their children under the nearest common ancestor compared by z,
// then by order.
bool drawnAbove(QQuickItem *a, QQuickItem *b)
{
    QList<QQuickItem *> chainA, chainB;
    for (QQuickItem *p = a; p; p = p->parentItem())
        chainA.prepend(p);
    for (QQuickItem *p = b; p; p = p->parentItem())
        chainB.prepend(p);
    int i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i])
        ++i;
    if (i == 0 || i >= chainA.size() || i >= chainB.size())
        return false;
    QQuickItem *ca = chainA[i], *cb = chainB[i];
    if (ca->z() != cb->z())
        return ca->z() > cb->z();
    const QList<QQuickItem *> siblings = chainA[i - 1]->childItems();
    return siblings.indexOf(ca) > siblings.indexOf(cb);
}

// The first visible text item showing exactly text.
QQuickItem *textItem(QQuickItem *from, const QString &text)
{
    if (!from || !from->isVisible())
        return nullptr;
    if (from->inherits("QQuickText") && from->property("text").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = textItem(child, text))
            return found;
    }
    return nullptr;
}

// Incubates only when a test says so.
class HeldIncubation final : public QQmlIncubationController
{
};

} // namespace

// The categories tab's archive in the real shell against the demo site, with pictures kept.
class TestArchiveViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    DesktopArchiveScreenState *archive() const
    {
        QQuickItem *page = find(QStringLiteral("archiveScreen"));
        return page ? qvariant_cast<DesktopArchiveScreenState *>(page->property("screen")) : nullptr;
    }
    // An archive stacked over the tab, on top and settled.
    QQuickItem *openArchive(const QString &title, const SearchFilters &filters)
    {
        QQuickItem *before = m_app.shellPage();
        AppNavigator::instance()->openArchive(title, QVariant::fromValue(filters), true);
        if (!QTest::qWaitFor([&] { return m_app.topPage() && m_app.topPage() != before; }, 10000))
            return nullptr;
        return m_app.shellPage();
    }
    static DesktopArchiveScreenState *stateOf(QQuickItem *page)
    {
        return qvariant_cast<DesktopArchiveScreenState *>(page->property("screen"));
    }
    void site(int sig) { ::kill(pid_t(m_app.demo.site.processId()), sig); }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
    }

    void categoriesTab()
    {
        QVERIFY(m_app.openTab(QStringLiteral("categories")));
        QTRY_VERIFY(archive());
        QTRY_VERIFY_WITH_TIMEOUT(archive()->itemCount() > 0 && !archive()->loading(), 10000);
        QVERIFY(!find(QStringLiteral("archiveBack"))); // the tab's own page has nothing to pop
        QTRY_VERIFY(find(QStringLiteral("gridCell")));
        QVERIFY(m_app.keep(QStringLiteral("archive_categories_tab.png")));
    }

    // The cells' pictures show through no offscreen layer (two per cell as a mask, whose GL
    // memory grew with every grid page): their corners are covered in the page's colour, on the
    // poster's own box only, so the caption under it stays clear.
    void cellsDrawNoOffscreenLayers()
    {
        QQuickItem *page = find(QStringLiteral("archiveScreen"));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(
            visibleItems(page, QStringLiteral("roundedImageCorners")).size() >= 4, 15000);
        QList<QQuickItem *> all { page };
        for (qsizetype i = 0; i < all.size(); ++i) {
            QVERIFY2(!all[i]->inherits("QQuickShaderEffectSource"),
                qPrintable(all[i]->parentItem()->objectName()));
            all << all[i]->childItems();
        }
        for (QQuickItem *cell : visibleItems(page, QStringLiteral("gridCell"))) {
            const QList<QQuickItem *> corners = visibleItems(cell, QStringLiteral("roundedImageCorners"));
            const QList<QQuickItem *> captions = visibleItems(cell, QStringLiteral("captionText"));
            if (corners.isEmpty() || captions.isEmpty())
                continue;
            const QRectF cover = corners[0]->mapRectToItem(cell, corners[0]->boundingRect());
            const QRectF caption = captions[0]->mapRectToItem(cell, captions[0]->boundingRect());
            QVERIFY(corners[0]->clip());
            QVERIFY2(cover.bottom() <= caption.top(), qPrintable(cell->property("item").toString()));
        }
    }

    void advancedSheet()
    {
        QVERIFY(m_app.click(find(QStringLiteral("archiveAdvanced"))));
        QTRY_VERIFY(find(QStringLiteral("archiveApply")));
        QVERIFY(m_app.keep(QStringLiteral("archive_sheet.png")));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("archiveApply")));
    }

    // At the window's 640 px minimum the menu stays on screen and its footer shows "باکس آفیس",
    // the first of its row, at its right.
    void categoriesMenuAtTheMinimumWidth()
    {
        m_app.window->resize(640, 600);
        QTRY_COMPARE(m_app.window->width(), 640);
        QQuickItem *header = find(QStringLiteral("headerCategories"));
        QTRY_VERIFY(header->mapToScene({ header->width(), 0 }).x() <= 640); // the header laid out anew
        QVERIFY(m_app.click(header));
        QTRY_VERIFY(find(QStringLiteral("categoriesMenuContent")));
        // Closed and the window restored even when a check fails, for the tests after this one.
        const auto restore = qScopeGuard([this] {
            QTest::keyClick(m_app.window, Qt::Key_Escape);
            m_app.window->resize(1600, 900);
        });
        QQuickItem *menu = find(QStringLiteral("categoriesMenuContent"));
        QVERIFY(m_app.still(menu)); // the menu has slid in
        QVERIFY(m_app.keep(QStringLiteral("categories_menu_640.png")));
        // The tiles' titles, cut short here, keep clear of their chevrons.
        QTRY_VERIFY(!m_app.findAll(QStringLiteral("menuItem")).isEmpty());
        for (QQuickItem *tile : m_app.findAll(QStringLiteral("menuItem"))) {
            QQuickItem *text = DemoApp::find(tile, QStringLiteral("menuItemText"));
            QQuickItem *chevron = DemoApp::find(tile, QStringLiteral("menuItemChevron"));
            QVERIFY(text && chevron);
            const QRectF chevronAt = shownRect(chevron, tile);
            QVERIFY2(
                !shownRect(text, tile).intersects(chevronAt), qPrintable(text->property("text").toString()));
        }
        const QRectF box = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
        QVERIFY2(box.left() >= 0 && box.right() <= 640,
            qPrintable(QStringLiteral("%1..%2").arg(box.left()).arg(box.right())));
        QQuickItem *boxOffice = find(QStringLiteral("menuFooter-topChartboxoffice"));
        QQuickItem *footer = boxOffice->parentItem()->parentItem()->parentItem(); // row, content, flickable
        const QRectF shown = footer->mapRectToScene(QRectF(0, 0, footer->width(), footer->height()));
        const QRectF button
            = boxOffice->mapRectToScene(QRectF(0, 0, boxOffice->width(), boxOffice->height()));
        QVERIFY2(shown.contains(button),
            qPrintable(QStringLiteral("button %1..%2, footer %3..%4")
                           .arg(button.left())
                           .arg(button.right())
                           .arg(shown.left())
                           .arg(shown.right())));
    }

    // The advanced sheet: a range the page cannot take is told above the sheet, which stays.
    void invalidRangeNoticeAboveTheSheet()
    {
        QVERIFY(m_app.click(find(QStringLiteral("archiveAdvanced"))));
        QTRY_VERIFY(find(QStringLiteral("archiveApply")));
        QVERIFY(m_app.still(find(QStringLiteral("archiveApply")))); // the sheet has risen
        find(QStringLiteral("fromYear"))->setProperty("text", QStringLiteral("2020"));
        find(QStringLiteral("toYear"))->setProperty("text", QStringLiteral("2010"));
        QVERIFY(m_app.click(find(QStringLiteral("archiveApply"))));
        QTRY_VERIFY(NoticeHost::instance()->shown());
        QCOMPARE(NoticeHost::instance()->text(), Texts::archiveRangesInvalid);
        QTRY_VERIFY(find(QStringLiteral("noticeCard")));
        QQuickItem *notice = find(QStringLiteral("noticeCard"));
        QQuickItem *sheet = find(QStringLiteral("archiveApply"));
        QVERIFY(notice && sheet);
        QVERIFY(drawnAbove(notice, sheet));
        QVERIFY(m_app.keep(QStringLiteral("archive_sheet_invalid.png")));
        QVERIFY(find(QStringLiteral("archiveApply"))); // still open
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("archiveApply")));
        NoticeHost::instance()->dismiss();
    }

    void sortAndImdbPillsHaveTooltips()
    {
        const QList<std::pair<const char *, QString>> pills {
            { "archiveSortPill", Texts::archiveSortTooltip }, { "archiveImdbPill", Texts::archiveImdbTooltip }
        };
        for (const auto &[name, tip] : pills) {
            QQuickItem *pill = find(QString::fromLatin1(name));
            QVERIFY(pill);
            QTest::mouseMove(
                m_app.window, pill->mapToScene({ pill->width() / 2, pill->height() / 2 }).toPoint());
            QTRY_VERIFY2(textItem(m_app.window->contentItem(), tip), name);
            QTest::mouseMove(m_app.window, { 5, m_app.window->height() - 5 });
            QTRY_VERIFY(!textItem(m_app.window->contentItem(), tip));
        }
    }

    void categoriesMenuOpensAnArchive()
    {
        QTRY_VERIFY(!find(QStringLiteral("categoriesMenuContent")));
        QTRY_COMPARE(m_app.window->width(), 1600);
        QVERIFY(m_app.click(find(QStringLiteral("headerCategories"))));
        QTRY_VERIFY(find(QStringLiteral("categoriesMenuContent")));
        QTRY_VERIFY(find(QStringLiteral("menuItem")));
        QVERIFY(m_app.keep(QStringLiteral("categories_menu.png")));
        QVERIFY(m_app.click(find(QStringLiteral("menuItem"))));
        QTRY_VERIFY(!find(QStringLiteral("categoriesMenuContent")));
        QQuickItem *stack = find(QStringLiteral("shellStack"));
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QQuickItem *page = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
        QCOMPARE(page->objectName(), u"archiveScreen"_qs);
        QVERIFY(!page->property("title").toString().isEmpty());
    }

    // A choice in the categories menu opens its page and nothing else, also where an archive
    // cell lies under the clicked button (the cell saw the same tap and opened its title over it).
    void menuChoiceOpensOnlyItsPage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opens");
        QTest::newRow("chart button") << u"menuFooter-topChartmovies"_qs << u"topChartScreen"_qs;
        QTest::newRow("FAQ button") << u"menuFooter-faq"_qs << u"faqScreen"_qs;
    }
    void menuChoiceOpensOnlyItsPage()
    {
        QFETCH(QString, control);
        QFETCH(QString, opens);
        QQuickItem *under = openArchive(QStringLiteral("Under"), SearchFilters {});
        QVERIFY(under);
        QTRY_VERIFY_WITH_TIMEOUT(stateOf(under)->itemCount() >= 8, 10000);
        QVERIFY(m_app.click(find(QStringLiteral("headerCategories"))));
        QTRY_VERIFY(!m_app.findAll(QStringLiteral("menuItem")).isEmpty());
        const auto closeMenu = qScopeGuard([this] {
            if (find(QStringLiteral("categoriesMenuContent")))
                QTest::keyClick(m_app.window, Qt::Key_Escape);
        });
        QVERIFY(m_app.still(find(QStringLiteral("categoriesMenuContent"))));
        // The control of that name whose centre lies over a cell of the archive.
        const QList<QQuickItem *> cells = DemoApp::findAll(under, QStringLiteral("gridCell"));
        QQuickItem *button = nullptr;
        for (QQuickItem *c : m_app.findAll(control)) {
            const QPointF centre = c->mapToScene({ c->width() / 2, c->height() / 2 });
            if (std::any_of(cells.begin(), cells.end(), [&](QQuickItem *cell) {
                    return cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height())).contains(centre);
                }))
                button = c;
        }
        QVERIFY2(button, "no control over a cell");
        QVERIFY(m_app.click(button));
        QTRY_VERIFY(m_app.topPage() && m_app.topPage() != under);
        QQuickItem *page = m_app.topPage();
        QCOMPARE(page->objectName(), opens);
        // Its first answer in, the page is still on top.
        QTRY_VERIFY_WITH_TIMEOUT(
            find(opens == u"faqScreen" ? QStringLiteral("faqCard") : QStringLiteral("topChartCard")), 10000);
        QCOMPARE(m_app.shellPage(), page);
        QVERIFY(AppNavigator::instance()->close(page));
        QTRY_COMPARE(m_app.topPage(), under);
        QVERIFY(AppNavigator::instance()->close(under));
        QTRY_VERIFY(m_app.topPage() && m_app.topPage() != under);
    }

    // Every home row's see-all lists at least the titles of its row.
    void seeAllListsTheRowsTitles()
    {
        ZelvanaRepository &repo = *m_app.demo.repo;
        const std::optional<HomePageData> home = awaitTask(repo.homePage());
        QVERIFY(home);
        int rows = 0;
        for (const ContentSection &section : home->sections) {
            if (!section.archiveLink)
                continue;
            ++rows;
            const SearchFilters filters = SearchFilters().mergeFromCategoryLink(*section.archiveLink);
            QSet<QString> listed;
            for (int page = 1;; ++page) {
                const QList<MediaItem> items = awaitTask(repo.browseCatalog(filters, page));
                if (items.isEmpty())
                    break;
                for (const MediaItem &m : items)
                    listed.insert(m.id);
            }
            for (const MediaItem &m : section.items)
                QVERIFY2(listed.contains(m.id), qPrintable(section.title + u": "_qs + m.title));
        }
        QVERIFY(rows >= 3);
    }

    // The demo site answers the archive's IMDb menu and its orders, so that choosing one shows.
    void imdbMenuAndOrdersAreAnswered_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("imdbMin");
        QTest::newRow("IMDb 9 and up") << u"new"_qs << u"9"_qs;
        QTest::newRow("by IMDb rating") << u"imdbRate"_qs << QString();
        QTest::newRow("by the site's rating") << u"quorvantaRate"_qs << QString();
        QTest::newRow("by release") << u"release"_qs << QString();
    }
    void imdbMenuAndOrdersAreAnswered()
    {
        QFETCH(QString, sort);
        QFETCH(QString, imdbMin);
        QQuickItem *page = openArchive(QStringLiteral("Orders"), SearchFilters {});
        QVERIFY(page);
        DesktopArchiveScreenState *state = stateOf(page);
        const auto listed
            = [state] { return !state->loading() && !state->hasMore() && state->itemCount() > 0; };
        // The whole catalogue, page after page, then again in the order or above the floor chosen.
        const auto all = [&] {
            while (!listed()) {
                if (!QTest::qWaitFor([&] { return !state->loading(); }, 10000))
                    return false;
                if (state->hasMore())
                    state->load();
            }
            return true;
        };
        QVERIFY(all());
        const int everything = state->itemCount();
        if (imdbMin.isEmpty())
            state->chooseSort(sort);
        else
            state->chooseImdbMin(imdbMin);
        QVERIFY(all());
        const QList<MediaItem> items = state->items();
        if (!imdbMin.isEmpty()) {
            QVERIFY(items.size() < everything);
            for (const MediaItem &m : items)
                QVERIFY2(m.imdbRating.value_or(0) >= imdbMin.toDouble(), qPrintable(m.title));
        } else {
            QCOMPARE(items.size(), everything);
            for (qsizetype i = 1; i < items.size(); ++i) {
                const bool ordered = sort == u"release"
                    ? items[i - 1].year.value_or(0) >= items[i].year.value_or(0)
                    : items[i - 1].imdbRating.value_or(0) >= items[i].imdbRating.value_or(0);
                QVERIFY2(ordered, qPrintable(items[i].title));
            }
        }
        QVERIFY(AppNavigator::instance()->close(page));
        QTRY_VERIFY(m_app.topPage() && m_app.topPage() != page);
    }

    // A closed archive takes all its grid's cells with it, the ones made and dropped while it
    // scrolled, the focused or pressed one, and any still being made when it closed: none is left
    // for the JavaScript collector or anything else to hold.
    void closedArchiveLeavesNoCell_data()
    {
        QTest::addColumn<bool>("hurried"); // closed at once after a scroll, cells still coming
        QTest::addColumn<bool>("pressed"); // the pointer held down on the focused cell
        QTest::addColumn<bool>("byKey"); // Escape; else the navigator closes the page
        QTest::addColumn<bool>("midway"); // closed while cells of the grid's margin are half made
        QTest::newRow("focused cell, Escape") << false << false << true << false;
        QTest::newRow("pressed cell, closed by the navigator") << false << true << false << false;
        QTest::newRow("closed while scrolling") << true << false << true << false;
        QTest::newRow("closed while cells are made") << false << false << true << true;
    }
    void closedArchiveLeavesNoCell()
    {
        QFETCH(bool, hurried);
        QFETCH(bool, pressed);
        QFETCH(bool, byKey);
        QFETCH(bool, midway);
        // A short window leaves cells of this catalogue beyond the grid's margin to make later.
        const QSize size = m_app.window->size();
        const auto restoreSize = qScopeGuard([&] { m_app.window->resize(size); });
        if (midway)
            m_app.window->resize(size.width(), 560);
        QQuickItem *under = m_app.shellPage();
        // The demo's long shelf of short films: pages of eight, more than every scroll below takes.
        QQuickItem *page = openArchive(
            QStringLiteral("Cells"), SearchFilters { .advgenre = QStringLiteral("فیلم کوتاه") });
        QVERIFY(page && page != under);
        QPointer<QQuickItem> closed = page;
        // Every cell the grid made, sampled after each frame and before the close.
        QList<QPointer<QQuickItem>> cells;
        QSet<QQuickItem *> seen;
        int lastIndex = -1; // the furthest of the grid's model among the cells seen
        const auto collect = [&] {
            QList<QQuickItem *> all;
            if (closed)
                all << closed.data();
            for (qsizetype i = 0; i < all.size(); ++i) {
                if (QByteArray(all[i]->metaObject()->className()).startsWith("GridPoster")
                    && !seen.contains(all[i])) {
                    seen.insert(all[i]);
                    cells << all[i];
                    if (QQuickItem *slot = all[i]->parentItem())
                        lastIndex = std::max(lastIndex, slot->property("index").toInt());
                }
                all << all[i]->childItems();
            }
        };
        const QMetaObject::Connection sampling
            = connect(m_app.window, &QQuickWindow::afterAnimating, this, collect);
        const auto stopSampling = qScopeGuard([&] { disconnect(sampling); });
        QTRY_VERIFY_WITH_TIMEOUT(stateOf(page)->itemCount() > 0, 15000);
        QQuickItem *grid = visibleItems(page, QStringLiteral("posterGrid")).value(0);
        QVERIFY(grid);
        // A cell whose middle the grid shows, not one of its margin beyond the clip, where a press
        // lands on something else.
        const auto shownCell = [&]() -> QQuickItem * {
            for (QQuickItem *c : visibleItems(page, QStringLiteral("gridCell"))) {
                if (grid->contains(c->mapToItem(grid, QPointF(c->width() / 2, c->height() / 2))))
                    return c;
            }
            return nullptr;
        };
        // Settled first: a cell that takes the keys scrolls the grid to itself, over any scroll
        // of ours, and the stack gives them to the first cell whenever it is made. Given here,
        // the stack leaves them.
        QTRY_VERIFY(shownCell());
        shownCell()->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(m_app.still(qvariant_cast<QQuickItem *>(grid->property("contentItem"))));
        const auto count = [grid] { return grid->property("count").toInt(); };
        const auto extent = [grid] { return grid->property("contentHeight").toDouble(); };
        const auto toEnd = [grid, extent] {
            grid->setProperty("contentY",
                grid->property("originY").toDouble() + extent() + grid->property("bottomMargin").toDouble()
                    - grid->height());
        };
        // Three scrolls to the end, as a user's, each laid out before the next: each brings a
        // page at least. Where a page leaves less than the state's look-ahead below, the grid
        // settling onto a whole pixel after it is a scroll too, and brings one more.
        int beforeLast = 0;
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!stateOf(page)->loading(), 10000);
            beforeLast = count();
            const double was = extent();
            toEnd();
            QTRY_VERIFY_WITH_TIMEOUT(
                count() >= beforeLast + 8 && !stateOf(page)->loading() && extent() > was, 10000);
        }
        QPoint at;
        // The grid makes the cells beyond its edges in slices of the window's idle time: held
        // here, they stay half made until the page has gone.
        QQmlIncubationController *windowIncubation = m_app.engine->incubationController();
        HeldIncubation held;
        const auto restore = qScopeGuard([&] { m_app.engine->setIncubationController(windowIncubation); });
        if (midway) {
            m_app.engine->setIncubationController(&held);
            // From the top, row by row until the grid waits on a cell of its margin; that one
            // is begun and not done.
            grid->setProperty(
                "contentY", grid->property("originY").toDouble() - grid->property("topMargin").toDouble());
            for (int k = 0; k < 10 && held.incubatingObjectCount() == 0; ++k) {
                grid->setProperty("contentY", grid->property("contentY").toDouble() + 150);
                (void)QTest::qWaitFor([&] { return held.incubatingObjectCount() > 0; }, 500);
            }
            QVERIFY(held.incubatingObjectCount() > 0);
            held.incubateFor(1);
        } else if (hurried) {
            toEnd();
            QCoreApplication::processEvents();
            QVERIFY(stateOf(page)->loading()); // the next page on its way
        } else {
            QTRY_VERIFY(shownCell());
            QQuickItem *cell = shownCell();
            at = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint();
            QTest::mouseMove(m_app.window, at);
            if (pressed) {
                QTest::mousePress(m_app.window, Qt::LeftButton, {}, at);
                QTRY_VERIFY(cell->property("pressed").toBool());
            }
            cell->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(cell->hasActiveFocus());
        }
        collect();
        QVERIFY(cells.size() > 10);
        // The last scroll showed the end of what the one before it brought: cells of later
        // pages were made, and are checked below with the rest.
        QVERIFY2(lastIndex >= beforeLast - 1,
            qPrintable(QStringLiteral("%1 of %2").arg(lastIndex).arg(beforeLast)));

        if (byKey)
            QTest::keyClick(m_app.window, Qt::Key_Escape);
        else
            AppNavigator::instance()->close(page);
        QTRY_VERIFY(m_app.topPage() == under);
        QTRY_VERIFY(!closed);
        if (pressed)
            QTest::mouseRelease(m_app.window, Qt::LeftButton, {}, at);
        m_app.engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(held.incubatingObjectCount(), 0);
        for (const QPointer<QQuickItem> &cell : std::as_const(cells))
            QVERIFY2(!cell,
                qPrintable(
                    QStringLiteral("a cell outlived its page (parent item %1, in a window: %2)")
                        .arg(cell ? QString::fromLatin1(
                                 cell->parentItem() ? cell->parentItem()->metaObject()->className() : "none")
                                  : QString(),
                            cell && cell->window() ? u"yes" : u"no")));
    }

    // The footer shows only under cards: not under the first page's loading view, not for an
    // empty result, not beside the first page's error.
    void footerOnlyUnderCards()
    {
        site(SIGSTOP); // the first page stays on its way
        QQuickItem *loading = openArchive(QStringLiteral("Loading"), SearchFilters {});
        QVERIFY(loading);
        QVERIFY(stateOf(loading)->loading());
        QVERIFY(m_app.keep(QStringLiteral("archive_loading.png")));
        QVERIFY(visibleItems(loading, QStringLiteral("archiveFooter")).isEmpty());
        QVERIFY(!textItem(loading, Texts::archiveLoadingMore));
        site(SIGCONT);
        QTRY_VERIFY_WITH_TIMEOUT(stateOf(loading)->itemCount() > 0, 15000);
        QTRY_VERIFY(!visibleItems(loading, QStringLiteral("archiveFooter")).isEmpty());

        QQuickItem *empty = openArchive(
            QStringLiteral("Nobody"), SearchFilters { .advcast = QStringLiteral("Nobody Known") });
        QVERIFY(empty);
        QTRY_VERIFY(!stateOf(empty)->loading());
        QCOMPARE(stateOf(empty)->itemCount(), 0);
        QVERIFY(m_app.keep(QStringLiteral("archive_empty.png")));
        QVERIFY(visibleItems(empty, QStringLiteral("archiveFooter")).isEmpty());
        QVERIFY(!textItem(empty, Texts::archiveEnd));

        site(SIGKILL); // from here on every request fails
        m_app.demo.site.waitForFinished(5000);
        stateOf(empty)->load(true);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(empty)->error(), Texts::archiveLoadFailed, 15000);
        QVERIFY(m_app.keep(QStringLiteral("archive_error.png")));
        QCOMPARE(visibleItems(empty, QStringLiteral("archiveError")).size(), 1);
        QVERIFY(visibleItems(empty, QStringLiteral("archiveFooter")).isEmpty());
    }
};

QTEST_MAIN(TestArchiveViews)
#include "tst_archive_views.moc"
