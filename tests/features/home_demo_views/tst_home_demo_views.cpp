#include "demo_session.h"
#include "qml_faults.h"
#include "view_items.h"

#include "core/models/media_item.h"
#include "core/platform/mpv_player.h"
#include "core/widgets/app_navigator.h"
#include "features/detail/tv_episodes_screen_state.h"
#include "features/grids/tv_query_grid_screen_state.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlNetworkAccessManagerFactory>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace
{

// Records every link the views' network access managers ask for (images, from the loader
// threads), whether a cache would answer it or the site.
class CountingNetworkFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    struct Log {
        QMutex mutex;
        QList<QUrl> urls;
    };

    // How many requests so far, and how many of those named a link asked for before the first
    // `since` requests.
    int count()
    {
        QMutexLocker lock(&m_log.mutex);
        return int(m_log.urls.size());
    }
    int repeatsAfter(int since)
    {
        QMutexLocker lock(&m_log.mutex);
        const QSet<QUrl> earlier(m_log.urls.cbegin(), m_log.urls.cbegin() + since);
        return int(std::count_if(m_log.urls.cbegin() + since, m_log.urls.cend(),
            [&](const QUrl &u) { return earlier.contains(u); }));
    }

    QNetworkAccessManager *create(QObject *parent) override { return new Manager(&m_log, parent); }

private:
    class Manager final : public QNetworkAccessManager
    {
    public:
        Manager(Log *log, QObject *parent)
            : QNetworkAccessManager(parent)
            , m_log(log)
        {
        }

    protected:
        QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
        {
            {
                QMutexLocker lock(&m_log->mutex);
                m_log->urls.append(request.url());
            }
            return QNetworkAccessManager::createRequest(op, request, data);
        }

    private:
        Log *m_log;
    };

    Log m_log;
};

// Whether any image of the window is still loading.
bool imagesLoading(QQuickItem *item)
{
    if (item->inherits("QQuickImage") && item->property("status").toInt() == 2 /* Image.Loading */)
        return true;
    const auto children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](QQuickItem *c) { return imagesLoading(c); });
}

} // namespace

// The home tab in the real shell against the demo site: wide rows whose cards fit or scroll,
// and home as it was after a title page over it closes. Each view is kept as a picture.
class TestHomeDemoViews : public QObject
{
    Q_OBJECT

    CountingNetworkFactory m_network; // outlives the engine
    DemoApp m_app;

    QQuickItem *find(const char *name) const { return m_app.find(QString::fromLatin1(name)); }
    QQuickItem *shellPage() const { return m_app.shellPage(); }
    QQuickItem *list() const { return find("home-vertical-list"); }
    QQuickItem *row(const QString &title) const
    {
        for (QQuickItem *r : visibleItems(m_app.window->contentItem(), QStringLiteral("sectionRow")))
            if (r->property("title").toString() == title)
                return r;
        return nullptr;
    }
    static QQuickItem *child(QQuickItem *in, const char *name)
    {
        const auto found = visibleItems(in, QString::fromLatin1(name));
        return found.isEmpty() ? nullptr : found.first();
    }
    static bool active(QQuickItem *arrow) { return arrow && arrow->property("active").toBool(); }
    // Brings the list's slot to the top of the page, and the focus to the first card of the row
    // titled `title` there (a click would otherwise scroll back to the focused element).
    QQuickItem *showRow(int slot, const QString &title)
    {
        QMetaObject::invokeMethod(
            list(), "positionViewAtIndex", Q_ARG(int, slot), Q_ARG(int, 0 /* Beginning */));
        // The list settles around the focused card. Settling may make the row's delegate anew,
        // which ends a wait on the old card: the new one is focused and waited for in turn.
        // Null unless a card of the row holds the keys and the list stands still.
        for (int i = 0; i < 3; ++i) {
            // Rows come as the site answers.
            if (!QTest::qWaitFor([&] { return row(title) != nullptr; }, 20000))
                return nullptr;
            QQuickItem *card = child(row(title), "posterCard");
            if (!card)
                return nullptr;
            if (!card->hasActiveFocus())
                card->forceActiveFocus();
            if (m_app.still(card) && card->hasActiveFocus())
                return row(title);
        }
        return nullptr;
    }

    // Objects the window holds for the whole run; a page must add none.
    qsizetype windowChildren() const
    {
        return m_app.window->findChildren<QObject *>(Qt::FindDirectChildrenOnly).size();
    }
    struct OpenedTitle {
        QPointer<QQuickItem> page;
        QPointer<QObject> state; // the page's
        QPointer<QObject> wide; // the wide layout's
        bool loaded = false;
    };
    // The title page of postId over the page on top, once it has loaded.
    OpenedTitle openTitle(const QString &postId) const
    {
        QQuickItem *under = shellPage();
        AppNavigator::instance()->openTitle(postId);
        OpenedTitle out;
        if (!QTest::qWaitFor(
                [&] { return m_app.topPage() && m_app.topPage() != under && find("wideDetail"); }, 20000))
            return out;
        out.page = m_app.topPage();
        out.state = out.page->property("screenState").value<QObject *>();
        out.wide = find("wideDetail")->property("viewState").value<QObject *>();
        out.loaded = out.state && out.wide
            && QTest::qWaitFor([&] { return out.state && !out.state->property("loading").toBool(); }, 10000);
        return out;
    }

    // The turn of the event loop that carries out the deletions asked for.
    static void turnEventLoop()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Every image settled after frames drawn at the window's present size.
    bool imagesSettled()
    {
        QSignalSpy frames(m_app.window, &QQuickWindow::frameSwapped);
        m_app.window->requestUpdate();
        return frames.wait(5000)
            && QTest::qWaitFor([&] { return !imagesLoading(m_app.window->contentItem()); }, 20000);
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        m_app.networkFactory = &m_network;
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
        QTRY_COMPARE(m_app.window->width(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(list() != nullptr, 30000);
    }

    // The header's logo and its buttons' icons come from the asset bundle.
    void headerShowsTheBundledLogoAndIcons()
    {
        QTRY_VERIFY_WITH_TIMEOUT(pictureLoaded(find("headerLogo")), 10000);
        for (const char *button : { "headerSearch", "headerCategories" }) {
            QQuickItem *b = find(button);
            QVERIFY2(b, button);
            const QList<QQuickItem *> parts = b->findChildren<QQuickItem *>();
            const auto icon = std::find_if(
                parts.cbegin(), parts.cend(), [](QQuickItem *i) { return i->inherits("SvgIcon"); });
            QVERIFY2(icon != parts.cend(), button);
            QVERIFY2((*icon)->property("ready").toBool(), button);
        }
    }

    // Resizing the window changes no picture: home asks for none again, in either direction.
    void resizingFetchesNoImage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            find("featured-thumbnails") && row(QStringLiteral("جدیدترین فیلم ها")), 30000);
        QVERIFY(imagesSettled());
        // The hero's slides may ask for their first pictures at any time: what a resize must
        // not do is ask again for a picture already asked for.
        const int before = m_network.count();
        QVERIFY(before > 0);
        for (const int width : { 1500, 1400, 1600 }) {
            m_app.window->resize(width, 900);
            QTRY_COMPARE(m_app.window->width(), width);
            QVERIFY(imagesSettled());
            QCOMPARE(m_network.repeatsAfter(before), 0);
        }
    }

    // Five and three cards fit a 1600 window: both arrows are off, and the previous arrow
    // moves nothing.
    void rowsThatFitHaveNoArrows()
    {
        for (const QString &title : { QStringLiteral("فیلم های دوبله"), QStringLiteral("انیمه و انیمیشن") }) {
            const QPointer<QQuickItem> r = showRow(title.startsWith(u'ف') ? 4 : 5, title);
            QVERIFY(r);
            const QPointer<QQuickItem> strip = child(r, "strip");
            QVERIFY(strip);
            QTRY_VERIFY(strip->property("contentWidth").toDouble() > 0);
            QVERIFY(waitForFrames(m_app.window, 2)); // the arrows follow the strip's layout
            QVERIFY2(!active(child(r, "previousArrow")), qPrintable(title));
            QVERIFY2(!active(child(r, "nextArrow")), qPrintable(title));
            const double x = strip->property("contentX").toDouble();
            QVERIFY(m_app.click(child(r, "previousArrow")));
            QVERIFY(waitForFrames(m_app.window, 3)); // a scroll begun by the click would show by now
            QVERIFY(strip);
            QCOMPARE(strip->property("contentX").toDouble(), x);
        }
        QVERIFY(showRow(4, QStringLiteral("فیلم های دوبله")));
        QVERIFY(m_app.keep(QStringLiteral("home_rows_fit.png")));
    }

    // Eight cards do not: next pages towards the later cards, then previous comes on.
    void rowThatScrollsPages()
    {
        const QPointer<QQuickItem> r = showRow(2, QStringLiteral("جدیدترین فیلم ها"));
        QVERIFY(r);
        QTRY_VERIFY(active(child(r, "nextArrow")));
        QVERIFY(!active(child(r, "previousArrow")));
        QVERIFY(m_app.click(child(r, "nextArrow")));
        QTRY_VERIFY(active(child(r, "previousArrow")));
        QVERIFY(m_app.keep(QStringLiteral("home_row_scrolls.png")));
        QVERIFY(m_app.click(child(r, "previousArrow")));
        QTRY_VERIFY(!active(child(r, "previousArrow")));
    }

    // A title opened from a card far down the page: back on home the list is where it was and
    // the card has the focus again.
    void homeKeepsOffsetAndFocusAcrossTitlePage()
    {
        QQuickItem *home = shellPage();
        QVERIFY(home);
        const QPointer<QQuickItem> r = showRow(5, QStringLiteral("انیمه و انیمیشن"));
        QVERIFY(r);
        const auto cards = visibleItems(r, QStringLiteral("posterCard"));
        QVERIFY(cards.size() >= 2);
        const QPointer<QQuickItem> card = cards.at(1); // a delegate: it may go
        card->forceActiveFocus();
        QTRY_VERIFY(card->hasActiveFocus());
        QVERIFY(m_app.still(card)); // the list settles around the focused card
        const double offset = list()->property("contentY").toDouble();
        QVERIFY(offset > 100);
        const QString id = card->property("item").value<MediaItem>().id;

        QTest::keyClick(m_app.window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shellPage() && shellPage()->objectName() == u"tvDetailScreen", 10000);
        QCOMPARE(shellPage()->property("postId").toString(), id);
        QTRY_VERIFY(m_app.topPage()); // the push has ended
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
        QTRY_VERIFY(card && card->hasActiveFocus());
        QCOMPARE(list()->property("contentY").toDouble(), offset);
        QVERIFY(m_app.keep(QStringLiteral("home_after_title.png")));
    }

    // Back from a row's see-all, opened with the mouse far below the card that holds the keys:
    // the list scrolls back to that card and comes to rest within its bounds, with no gap over
    // the featured section (it stopped short above the content's start, until the next scroll).
    void backFromSeeAllRestsInBounds()
    {
        QQuickItem *home = shellPage();
        QTRY_VERIFY(find("featured-thumb-201")); // the first of the featured titles
        QQuickItem *first = find("featured-thumb-201");
        first->forceActiveFocus();
        QTRY_VERIFY(first->hasActiveFocus());
        QVERIFY(m_app.still(first));
        QMetaObject::invokeMethod(
            list(), "positionViewAtIndex", Q_ARG(int, 5), Q_ARG(int, 0 /* Beginning */));
        const QString anime = QStringLiteral("انیمه و انیمیشن");
        QTRY_VERIFY_WITH_TIMEOUT(row(anime) && m_app.still(child(row(anime), "seeAll")), 20000);
        QVERIFY(m_app.click(child(row(anime), "seeAll")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != home, 10000);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(m_app.topPage(), home);
        QQuickItem *view = list();
        QVERIFY(m_app.still(view->property("contentItem").value<QQuickItem *>()));
        const double y = view->property("contentY").toDouble();
        const double start = view->property("originY").toDouble() - view->property("topMargin").toDouble();
        const double end = view->property("originY").toDouble() + view->property("contentHeight").toDouble()
            + view->property("bottomMargin").toDouble() - view->height();
        QVERIFY2(y >= start - 0.5 && y <= std::max(start, end) + 0.5,
            qPrintable(QStringLiteral("contentY %1, bounds %2..%3").arg(y).arg(start).arg(end)));
    }

    // A closed title page goes at once, with the states it made; so does the player over it,
    // with its players and video surfaces.
    void closedPagesGoWithTheirStates()
    {
        const qsizetype heldBefore = windowChildren();
        QQuickItem *home = shellPage();
        const auto [page, state, wide, loaded] = openTitle(QStringLiteral("201"));
        QVERIFY(loaded);

        QVERIFY(m_app.demo.mediaReady());
        QQuickItem *rootStack = find("rootStack");
        QMetaObject::invokeMethod(wide, "playTrailer");
        QTRY_VERIFY_WITH_TIMEOUT(find("desktop-player") && !rootStack->property("busy").toBool(), 15000);
        const QPointer<QQuickItem> playerPage = rootStack->property("currentItem").value<QQuickItem *>();
        const QPointer<QObject> playerState = playerPage->property("state").value<QObject *>();
        const QPointer<QObject> controls = playerPage->property("controls").value<QObject *>();
        QVERIFY(playerState && controls);
        QTRY_VERIFY_WITH_TIMEOUT(playerState->property("videoController").value<QObject *>(), 15000);
        const QPointer<QObject> player = playerState->property("videoController").value<QObject *>();
        // Its libmpv handle, which the render thread may hold a little longer than the player.
        const std::shared_ptr<MpvHandleRelease> handle = qobject_cast<MpvPlayer *>(player)->handleRelease();
        QVERIFY(!handle->isReleased());
        QList<QPointer<QQuickItem>> surfaces;
        for (QQuickItem *item : playerPage->findChildren<QQuickItem *>())
            if (item->inherits("MpvVideoSurface"))
                surfaces << item;
        QVERIFY(!surfaces.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(
            surfaces.first() && surfaces.first()->property("framesRendered").toInt() > 3, 30000);

        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find("desktop-player") && !rootStack->property("busy").toBool());
        turnEventLoop();
        QVERIFY(playerPage.isNull());
        QVERIFY(playerState.isNull());
        QVERIFY(controls.isNull());
        QVERIFY(player.isNull());
        for (const QPointer<QQuickItem> &surface : surfaces)
            QVERIFY(surface.isNull());
        QTRY_VERIFY(handle->isReleased());

        QVERIFY(page && state); // the title page under it stays
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(m_app.topPage(), home);
        turnEventLoop();
        QVERIFY(page.isNull());
        QVERIFY(state.isNull());
        QVERIFY(wide.isNull());
        QCOMPARE(windowChildren(), heldBefore);
    }

    // The title page's backdrop is square: drawn as it is, not through a rounded mask's two
    // offscreen layers of the whole header (some 3 MiB each in the software GL, made anew with
    // every page and freed only with a later frame).
    void titleBackdropDrawsNoOffscreenLayer()
    {
        QQuickItem *home = shellPage();
        const auto [page, state, wide, loaded] = openTitle(QStringLiteral("201"));
        QVERIFY(loaded);
        QQuickItem *header = find("detailHeader");
        QVERIFY(header);
        QQuickItem *backdrop = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((backdrop = [&]() -> QQuickItem * {
            for (QQuickItem *item : header->childItems())
                if (item->property("ready").toBool() && item->property("radius").toDouble() == 0)
                    return item;
            return nullptr;
        }()),
            15000);
        QVERIFY(imagesSettled());
        QList<QQuickItem *> all { backdrop }; // the poster over it keeps its rounded mask
        for (qsizetype i = 0; i < all.size(); ++i) {
            QVERIFY2(!all[i]->inherits("QQuickShaderEffectSource"),
                all[i]->parentItem()->metaObject()->className());
            all << all[i]->childItems();
        }
        // The picture itself shows over the whole header, its cropped overflow clipped.
        QQuickItem *image = nullptr;
        for (QQuickItem *item : backdrop->findChildren<QQuickItem *>())
            if (item->inherits("QQuickImage"))
                image = item;
        QVERIFY(image && image->isVisible() && image->parentItem()->isVisible());
        QVERIFY(image->parentItem()->clip());
        QCOMPARE(image->mapRectToItem(header, QRectF(0, 0, image->width(), image->height())),
            header->boundingRect());
        QVERIFY(m_app.keep(QStringLiteral("title_page_backdrop.png")));

        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(m_app.topPage(), home);
        QTRY_VERIFY(!find("shellStack")->property("busy").toBool());
    }

    // The same for a series' page, with the episodes dialog it opened and the episodes page
    // pushed over it: their choosers go with them.
    void closedSeriesPagesGoWithTheirStates()
    {
        const qsizetype heldBefore = windowChildren();
        QQuickItem *home = shellPage();
        const auto [page, state, wide, loaded] = openTitle(QStringLiteral("202"));
        QVERIFY(loaded);
        const QVariantList seasons = state->property("seasons").toList();
        QVERIFY(!seasons.isEmpty());
        const auto chooserOf = [](QQuickItem *screen) {
            return QPointer<QObject>(screen ? screen->findChild<TvEpisodesScreenState *>() : nullptr);
        };

        QMetaObject::invokeMethod(wide, "episodesRequested");
        QTRY_VERIFY(find("episodesScreen"));
        const QPointer<QObject> dialogChooser = chooserOf(find("episodesScreen"));
        QVERIFY(dialogChooser);
        QMetaObject::invokeMethod(
            find("wideDetail")->findChild<QObject *>(QStringLiteral("episodesDialog")), "close");
        QTRY_VERIFY(!find("episodesScreen"));

        QQuickItem *rootStack = find("rootStack");
        AppNavigator::instance()->push(QStringLiteral("episodes"),
            { { QStringLiteral("seasons"), seasons }, { QStringLiteral("title"), QStringLiteral("x") },
                { QStringLiteral("inDialog"), false } },
            true);
        QTRY_VERIFY(rootStack->property("depth").toInt() == 2 && !rootStack->property("busy").toBool());
        const QPointer<QQuickItem> episodesPage = rootStack->property("currentItem").value<QQuickItem *>();
        const QPointer<QObject> pageChooser = chooserOf(find("episodesScreen"));
        QVERIFY(episodesPage && pageChooser);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(rootStack->property("depth").toInt() == 1 && !rootStack->property("busy").toBool());
        turnEventLoop();
        QVERIFY(episodesPage.isNull());
        QVERIFY(pageChooser.isNull());

        QVERIFY(page && state && dialogChooser); // the title page under it stays
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(m_app.topPage(), home);
        turnEventLoop();
        QVERIFY(page.isNull() && state.isNull() && wide.isNull() && dialogChooser.isNull());
        QCOMPARE(windowChildren(), heldBefore);
    }

    // The paged grid opens by its page key with a title and a filter set, and shows the
    // catalogue's titles under that filter.
    void pagedGridOpensByKey()
    {
        QQuickItem *home = shellPage();
        SearchFilters filters;
        filters.advtype = QStringLiteral("series");
        AppNavigator::instance()->openPage(QStringLiteral("queryGrid"),
            { { QStringLiteral("title"), QStringLiteral("Series") },
                { QStringLiteral("filters"), QVariant::fromValue(filters) } });
        QTRY_VERIFY(shellPage() && shellPage()->objectName() == u"queryGridScreen");
        auto *state = shellPage()->property("gridState").value<TvQueryGridScreenState *>();
        QVERIFY(state);
        QCOMPARE(state->title(), u"Series");
        QCOMPARE(state->filters(), filters);
        QTRY_VERIFY_WITH_TIMEOUT(state->model()->itemCount() > 0, 10000);
        QTRY_VERIFY(find("gridCell"));
        QTRY_VERIFY_WITH_TIMEOUT(pictureLoaded(find("gridPosterImage")), 10000); // from the site
        for (int i = 0; i < state->model()->itemCount(); ++i)
            QCOMPARE(state->model()
                         ->data(state->model()->index(i), PagedItemModel::ItemRole)
                         .value<MediaItem>()
                         .kind,
                u"series");
        QVERIFY(m_app.keep(QStringLiteral("paged_grid.png")));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
    }
};

QTEST_MAIN(TestHomeDemoViews)
#include "tst_home_demo_views.moc"
