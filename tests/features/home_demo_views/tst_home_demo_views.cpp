#include "demo_session.h"
#include "view_items.h"

#include "core/models/media_item.h"
#include "core/widgets/app_navigator.h"
#include "features/grids/tv_query_grid_screen_state.h"

#include <QPointer>
#include <QTest>

// The home tab in the real shell against the demo site: wide rows whose cards fit or scroll,
// and home as it was after a title page over it closes. Each view is kept as a picture.
class TestHomeDemoViews : public QObject
{
    Q_OBJECT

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
        QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, slot), Q_ARG(int, 0 /* Beginning */));
        if (!QTest::qWaitFor([&] { return row(title) != nullptr; }, 20000)) // rows come as the site answers
            return nullptr;
        QQuickItem *r = row(title);
        QQuickItem *card = child(r, "posterCard");
        if (card)
            card->forceActiveFocus();
        QTest::qWait(500); // the list settles around the focused card
        // Settling may have made the row's delegate anew: the old pointer is not kept.
        (void)QTest::qWaitFor([&] { return row(title) != nullptr; }); // a missing row is null below
        return row(title);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
        QTRY_COMPARE(m_app.window->width(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(list() != nullptr, 30000);
    }

    // Five and three cards fit a 1600 window: both arrows are off, and the previous arrow
    // moves nothing.
    void rowsThatFitHaveNoArrows()
    {
        for (const QString &title : {QStringLiteral("فیلم های دوبله"), QStringLiteral("انیمه و انیمیشن")}) {
            const QPointer<QQuickItem> r = showRow(title.startsWith(u'ف') ? 4 : 5, title);
            QVERIFY(r);
            const QPointer<QQuickItem> strip = child(r, "strip");
            QVERIFY(strip);
            QTRY_VERIFY(strip->property("contentWidth").toDouble() > 0);
            QTest::qWait(100);
            QVERIFY2(!active(child(r, "previousArrow")), qPrintable(title));
            QVERIFY2(!active(child(r, "nextArrow")), qPrintable(title));
            const double x = strip->property("contentX").toDouble();
            QVERIFY(m_app.click(child(r, "previousArrow")));
            QTest::qWait(450);
            QVERIFY(strip);
            QCOMPARE(strip->property("contentX").toDouble(), x);
        }
        QVERIFY(showRow(4, QStringLiteral("فیلم های دوبله")));
        QVERIFY(m_app.keep(QStringLiteral("home_rows_fit.png"), 600));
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
        QVERIFY(m_app.keep(QStringLiteral("home_row_scrolls.png"), 600));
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
        QTest::qWait(500);
        const double offset = list()->property("contentY").toDouble();
        QVERIFY(offset > 100);
        const QString id = card->property("item").value<MediaItem>().id;

        QTest::keyClick(m_app.window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shellPage() && shellPage()->objectName() == u"tvDetailScreen", 10000);
        QCOMPARE(shellPage()->property("postId").toString(), id);
        QTest::qWait(800);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
        QTRY_VERIFY(card && card->hasActiveFocus());
        QCOMPARE(list()->property("contentY").toDouble(), offset);
        QVERIFY(m_app.keep(QStringLiteral("home_after_title.png"), 800));
    }

    // The paged grid opens by its page key with a title and a filter set, and shows the
    // catalogue's titles under that filter.
    void pagedGridOpensByKey()
    {
        QQuickItem *home = shellPage();
        SearchFilters filters;
        filters.advtype = QStringLiteral("series");
        AppNavigator::instance()->openPage(QStringLiteral("queryGrid"),
                                           {{QStringLiteral("title"), QStringLiteral("Series")},
                                            {QStringLiteral("filters"), QVariant::fromValue(filters)}});
        QTRY_VERIFY(shellPage() && shellPage()->objectName() == u"queryGridScreen");
        auto *state = shellPage()->property("gridState").value<TvQueryGridScreenState *>();
        QVERIFY(state);
        QCOMPARE(state->title(), u"Series");
        QCOMPARE(state->filters(), filters);
        QTRY_VERIFY_WITH_TIMEOUT(state->model()->itemCount() > 0, 10000);
        QTRY_VERIFY(find("gridCell"));
        for (int i = 0; i < state->model()->itemCount(); ++i)
            QCOMPARE(state->model()->data(state->model()->index(i), PagedItemModel::ItemRole).value<MediaItem>().kind,
                     u"series");
        QVERIFY(m_app.keep(QStringLiteral("paged_grid.png"), 800));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
    }
};

QTEST_MAIN(TestHomeDemoViews)
#include "tst_home_demo_views.moc"
