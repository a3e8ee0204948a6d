/*
 * Clicks and types through the artist screens of one running app: the tab's gender filter and
 * search, the archive behind a card, and an artist's page reached from a title or opened directly.
 * initTestCase() starts the app once, and the test functions share it in the order they are
 * declared. Pages are looked up by object name, and their state objects come from the page's
 * "screen" property. A test closes the pages it opened on top, because the next one starts from
 * whatever is left there.
 */
#include "demo_session.h"
#include "qml_faults.h"

#include "core/config/app_texts.h"
#include "core/widgets/app_navigator.h"

#include "features/artists/desktop_artist_detail_screen_state.h"
#include "features/artists/desktop_artists_screen_state.h"
#include "features/taxtv/desktop_archive_screen_state.h"

#include <QTest>

// The artists tab and an artist's page in the real shell against the demo site, with pictures
// kept.
class TestArtistsViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    QQuickItem *top() const { return m_app.topPage(); }

private Q_SLOTS:
    // Qt Test runs init() before each test function but not before initTestCase(), so that one has
    // to make the same call itself.
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
    }

    void artistsTab()
    {
        QVERIFY(m_app.openTab(QStringLiteral("artists")));
        QTRY_VERIFY(find(QStringLiteral("artistsScreen")));
        // The cast gives null when the property holds another type, hence the check before the
        // pointer is used.
        auto *artists = qvariant_cast<DesktopArtistsScreenState *>(
            find(QStringLiteral("artistsScreen"))->property("screen"));
        QVERIFY(artists);
        // The count and the loading flag are waited for together, so the picture below is taken of
        // a finished list. The first read gets 10 seconds instead of the usual 5.
        QTRY_VERIFY_WITH_TIMEOUT(artists->itemCount() == 13 && !artists->loading(), 10000);
        QTRY_VERIFY(find(QStringLiteral("artistCard")));
        QVERIFY(m_app.keep(QStringLiteral("artists_tab.png")));

        // The gender sheet, then a search typed into the field.
        QVERIFY(m_app.click(find(QStringLiteral("artistsGender"))));
        QTRY_VERIFY(find(QStringLiteral("artistsChoice-female")));
        QVERIFY(m_app.keep(QStringLiteral("artists_gender_sheet.png")));
        QVERIFY(m_app.click(find(QStringLiteral("artistsChoice-female"))));
        QTRY_VERIFY(!find(QStringLiteral("artistsSheet")));
        // loading() may still be false from before the choice, so the gender is part of the
        // condition. Once both hold, the count can be compared without waiting.
        QTRY_VERIFY(!artists->loading() && artists->gender() == u"female");
        QCOMPARE(artists->itemCount(), 6);
        QVERIFY(m_app.click(find(QStringLiteral("artistsSearch"))));
        // The keys go to the window, not to the field, so the click above must have given the
        // field focus. "Zend" is enough to bring the six artists down to one.
        for (const char c : { 'Z', 'e', 'n', 'd' })
            QTest::keyClick(m_app.window, c);
        QTRY_VERIFY_WITH_TIMEOUT(artists->itemCount() == 1 && !artists->loading(), 5000);

        // An artist opens the archive of their titles.
        QTRY_VERIFY(find(QStringLiteral("artistCard")));
        QVERIFY(m_app.click(find(QStringLiteral("artistCard"))));
        QTRY_VERIFY(top() && top()->objectName() == u"archiveScreen");
        auto *archive = qvariant_cast<DesktopArchiveScreenState *>(top()->property("screen"));
        // The card passes the artist on as a cast filter, so the archive must hold the full name
        // and not the four letters typed.
        QCOMPARE(archive->effectiveFilters().advcast, u"Zendaya"_qs);
        QVERIFY(AppNavigator::instance()->close(top()));
    }

    void aTitlesStarOpensTheArtistPage()
    {
        AppNavigator::instance()->openTitle(QStringLiteral("201"));
        QTRY_VERIFY(top() && top()->objectName() == u"tvDetailScreen");
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("detailActorPill")), 10000);
        QVERIFY(m_app.click(find(QStringLiteral("detailActorPill"))));
        QTRY_VERIFY(top() && top()->objectName() == u"artistDetailScreen");
        // The pill leads to the page by term id. The name and the count of works are compared
        // after the load has ended.
        QCOMPARE(top()->property("termId").toString(), u"501"_qs);
        auto *artist = qvariant_cast<DesktopArtistDetailScreenState *>(top()->property("screen"));
        QTRY_VERIFY_WITH_TIMEOUT(!artist->loading(), 10000);
        QCOMPARE(artist->displayName(), u"Ada Brenn"_qs);
        QCOMPARE(artist->workCount(), 2);
        QVERIFY(AppNavigator::instance()->close(top()));
        QTRY_VERIFY(top() && top()->objectName() == u"tvDetailScreen");
        QVERIFY(AppNavigator::instance()->close(top()));
        // Waits until the title page is really gone. The next test opens the same title and waits
        // for the same object name, which a page still closing would satisfy too early.
        QTRY_VERIFY(top() && top()->objectName() != u"tvDetailScreen");
    }

    void aCompactTitlesCastOpensTheActorsTitles()
    {
        // At this width the title page offers cast rows instead of actor pills, and a row opens a
        // grid of titles instead of the artist's page. The size is set before the title opens.
        m_app.window->resize(800, 900);
        AppNavigator::instance()->openTitle(QStringLiteral("201"));
        QTRY_VERIFY(top() && top()->objectName() == u"tvDetailScreen");
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("castRowItem")), 10000);
        QQuickItem *cast = find(QStringLiteral("castRowItem"));
        // The row can exist before the layout has placed it. Its top edge must be above 800 in the
        // 900 high window, or the click could land outside the visible part.
        QTRY_VERIFY(cast->mapToScene({ 0, 0 }).y() < 800);
        QVERIFY(m_app.click(cast));
        QTRY_VERIFY(top() && top()->objectName() == u"queryGridScreen");
        QCOMPARE(top()->property("title").toString(), u"Ada Brenn"_qs);
        QVERIFY(AppNavigator::instance()->close(top()));
        QTRY_VERIFY(top() && top()->objectName() == u"tvDetailScreen");
        QVERIFY(AppNavigator::instance()->close(top()));
        QTRY_VERIFY(top() && top()->objectName() != u"tvDetailScreen");
        // artistPage() runs next and expects the wide window again.
        m_app.window->resize(1600, 900);
    }

    void artistPage()
    {
        AppNavigator::instance()->openPage(QStringLiteral("artist"),
            { { QStringLiteral("termId"), QStringLiteral("601") },
                { QStringLiteral("name"), QStringLiteral("Christopher Nolan") } });
        QTRY_VERIFY(top() && top()->objectName() == u"artistDetailScreen");
        auto *artist = qvariant_cast<DesktopArtistDetailScreenState *>(top()->property("screen"));
        QTRY_VERIFY_WITH_TIMEOUT(!artist->loading(), 10000);
        QVERIFY(artist->hasProfile());
        QVERIFY(artist->workCount() >= 3);
        QTRY_VERIFY(find(QStringLiteral("gridCell")));
        QVERIFY(m_app.keep(QStringLiteral("artist_page.png")));

        QVERIFY(m_app.click(find(QStringLiteral("artistArchive"))));
        QTRY_VERIFY(top() && top()->objectName() == u"archiveScreen");
        QCOMPARE(
            top()->property("title").toString(), Texts::artistArchiveTitlePrefix + u"Christopher Nolan"_qs);
        QTRY_VERIFY(find(QStringLiteral("archiveBack")));
        QVERIFY(AppNavigator::instance()->close(top()));
        QTRY_VERIFY(top() && top()->objectName() == u"artistDetailScreen");
        // Leaves by the page's own back button, where the archive above was closed through the
        // navigator, so both ways out are covered.
        QVERIFY(m_app.click(find(QStringLiteral("artistBack"))));
        QTRY_VERIFY(top() && top()->objectName() != u"artistDetailScreen");
    }
};

// The macro supplies main() with an application object. The .moc include after it is needed
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestArtistsViews)
#include "tst_artists_views.moc"
