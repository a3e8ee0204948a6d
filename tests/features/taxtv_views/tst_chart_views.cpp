/*
 * Drives one running app window through the chart and FAQ screens, checking both the state object
 * behind a screen and the positions of the items drawn. The app is started once in initTestCase
 * and shared by the tests, as is its window size, so a test has to leave the page it opened and
 * restore any size it changed. Navigation, loading and layout take time, so the tests poll with
 * the QTRY macros before reading values directly.
 */
#include "demo_session.h"
#include "qml_faults.h"

#include "core/config/app_texts.h"
#include "core/widgets/app_navigator.h"

#include "features/taxtv/desktop_top_chart_screen_state.h"

#include <QTest>

// The top chart and the FAQ opened from the categories menu's footer in the real shell against
// the demo site, with pictures kept.
class TestChartViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    QQuickItem *top() const { return m_app.topPage(); }
    // Reports failure through its result, because QVERIFY expands to a bare return and cannot be
    // used in a function returning bool; callers wrap the call in QVERIFY instead.
    bool openFromFooter(const QString &name)
    {
        if (!QTest::qWaitFor([this] { return top() != nullptr; }, 5000)
            || !m_app.click(find(QStringLiteral("headerCategories"))))
            return false;
        if (!QTest::qWaitFor([this, name] { return find(name) != nullptr; }, 5000))
            return false;
        // The menu slides in: click once the button has stopped moving.
        if (!m_app.still(find(name)))
            return false;
        // True means only that the button was clicked and the menu content is gone. The new page
        // may not be on top yet, so callers wait for its objectName themselves.
        return m_app.click(find(name))
            && QTest::qWaitFor([this] { return !find(QStringLiteral("categoriesMenuContent")); }, 5000);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function but after initTestCase, which is why
    // initTestCase makes the same call itself.
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
    }

    void topMovies()
    {
        QVERIFY(openFromFooter(QStringLiteral("menuFooter-topChartmovies")));
        QTRY_VERIFY(top() && top()->objectName() == u"topChartScreen");
        // The cast yields null if the property holds another type, so the pointer is checked
        // before use.
        auto *chart = qvariant_cast<DesktopTopChartScreenState *>(top()->property("screen"));
        QVERIFY(chart);
        QCOMPARE(chart->chartType(), u"movies"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(chart->itemCount() == 24 && !chart->loading(), 10000);
        QTRY_VERIFY(find(QStringLiteral("topChartMore")));
        QList<QQuickItem *> cards = DemoApp::findAll(top(), QStringLiteral("topChartCard"));
        QCOMPARE(cards.size(), 24);
        // Three columns at this width, the first rank at the right.
        QTRY_VERIFY(cards[3]->y() > cards[0]->y());
        // Card 3 has already dropped to the second row, so cards 0 and 2 sharing a y proves a row
        // of three.
        QCOMPARE(cards[0]->y(), cards[2]->y());
        QVERIFY(cards[0]->x() > cards[1]->x());

        // The highlight follows the mouse from card to card.
        QTest::mouseMove(m_app.window, cards[0]->mapToScene({ 40, 90 }).toPoint());
        QTRY_COMPARE(top()->property("hoveredIndex").toInt(), 0);
        QTest::mouseMove(m_app.window, cards[1]->mapToScene({ 40, 90 }).toPoint());
        QTRY_COMPARE(top()->property("hoveredIndex").toInt(), 1);
        QVERIFY(m_app.keep(QStringLiteral("chart_movies.png")));

        QQuickItem *scroll = find(QStringLiteral("topChartScroll"));
        // The furthest scroll offset is content height minus visible height: 3000 of content in an
        // 800 high view gives 2200.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        QTRY_VERIFY(
            find(QStringLiteral("topChartMore"))->mapToScene({ 0, 0 }).y() < m_app.window->height() - 40);
        QVERIFY(m_app.click(find(QStringLiteral("topChartMore"))));
        QTRY_VERIFY_WITH_TIMEOUT(chart->itemCount() == 48 && !chart->loading(), 10000);
        // Indexes start at 0 and ranks at 1, so entry 24 is the first of the second batch and must
        // continue at 25, not restart at 1.
        QCOMPARE(chart->entries().at(24).rank, 25);

        // A card opens its title page over the chart.
        scroll->setProperty("contentY", 0);
        // These cards were collected before the second load, so the test relies on them surviving
        // when entries are added.
        QTRY_VERIFY(cards[1]->mapToScene({ 0, 0 }).y() < 600);
        QVERIFY(m_app.click(cards[1]));
        QTRY_VERIFY(top() && top()->objectName() != u"topChartScreen");
        QCOMPARE(top()->property("postId").toString(), chart->entries().at(1).postId);
        QVERIFY(AppNavigator::instance()->close(top()));
        QTRY_VERIFY(top() && top()->objectName() == u"topChartScreen");
        QVERIFY(AppNavigator::instance()->close(top()));
    }

    void narrowBoxOffice()
    {
        QVERIFY(openFromFooter(QStringLiteral("menuFooter-topChartboxoffice")));
        QTRY_VERIFY(top() && top()->objectName() == u"topChartScreen");
        auto *chart = qvariant_cast<DesktopTopChartScreenState *>(top()->property("screen"));
        QTRY_VERIFY_WITH_TIMEOUT(chart->itemCount() == 10 && !chart->loading(), 10000);
        QVERIFY(!chart->hasMore());
        QVERIFY(!find(QStringLiteral("topChartMore")));
        // Two columns in a narrower window.
        m_app.window->resize(900, 900);
        const QList<QQuickItem *> cards = DemoApp::findAll(top(), QStringLiteral("topChartCard"));
        // With three columns card 2 shares the first row, so this stays false until the resize has
        // been laid out.
        QTRY_VERIFY(cards[2]->y() > cards[0]->y());
        QCOMPARE(cards[1]->y(), cards[0]->y());
        QVERIFY(m_app.keep(QStringLiteral("chart_boxoffice_narrow.png")));
        m_app.window->resize(1600, 900);
        QVERIFY(AppNavigator::instance()->close(top()));
        QTRY_VERIFY(top() && top()->objectName() != u"topChartScreen");
    }

    void faq()
    {
        QVERIFY(openFromFooter(QStringLiteral("menuFooter-faq")));
        QTRY_VERIFY(top() && top()->objectName() == u"faqScreen");
        QTRY_VERIFY(find(QStringLiteral("faqCard")));
        const QList<QQuickItem *> cards = DemoApp::findAll(top(), QStringLiteral("faqCard"));
        QCOMPARE(cards.size(), 3);
        // Two open at once.
        QVERIFY(m_app.click(cards[0]));
        QTRY_VERIFY(cards[0]->property("expanded").toBool());
        QVERIFY(m_app.click(DemoApp::findAll(top(), QStringLiteral("faqCard"))[2]));
        QTRY_VERIFY(cards[2]->property("expanded").toBool());
        QVERIFY(cards[0]->property("expanded").toBool());
        QCOMPARE(DemoApp::findAll(top(), QStringLiteral("faqAnswer")).size(), 2);
        QVERIFY(m_app.keep(QStringLiteral("faq.png")));
        // The back button sits at the left end with its label centred in its outline.
        QQuickItem *back = find(QStringLiteral("faqBack"));
        QQuickItem *label = find(QStringLiteral("faqBackLabel"));
        QVERIFY(back && label);
        // Button, label and page are compared in scene coordinates, since their own coordinates
        // have different origins.
        const QRectF backBox = back->mapRectToScene(QRectF(0, 0, back->width(), back->height()));
        QVERIFY(backBox.right() < top()->mapToScene(QPointF(top()->width() / 2, 0)).x());
        const qreal inkWidth = label->property("contentWidth").toReal();
        const int align = label->property("effectiveHorizontalAlignment").toInt();
        // The text can be narrower than its label, so its left edge depends on the alignment in
        // effect. For 60 wide text in a 100 wide label it is 20 when centred, 40 when right
        // aligned and 0 otherwise.
        const qreal inkX = align == Qt::AlignHCenter ? (label->width() - inkWidth) / 2
            : align == Qt::AlignRight                ? label->width() - inkWidth
                                                     : 0;
        const QRectF ink = label->mapRectToScene(QRectF(inkX, 0, inkWidth, label->height()));
        QVERIFY2(qAbs(ink.center().x() - backBox.center().x()) <= 2,
            qPrintable(
                QStringLiteral("label %1 in button %2").arg(ink.center().x()).arg(backBox.center().x())));
        QVERIFY(m_app.click(back));
        QTRY_VERIFY(top() && top()->objectName() != u"faqScreen");
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(TestChartViews)
#include "tst_chart_views.moc"
