#include "await_task.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/download_method_sheet/download_method_sheet.h"
#include "demo_session.h"
#include "view_items.h"
#include "features/detail/desktop_detail_view_state.h"

#include <QSignalSpy>
#include <QTest>

// The title page over the demo site: from the first featured title on home to its page, in the
// wide and the compact layout, the tabs of a series, a related title over the page, and back;
// signed in, a series' group download opens the download method sheet. Each view is kept as a
// picture.
class TestTitleCapture : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const char *name) const { return m_app.find(QString::fromLatin1(name)); }
    QQuickItem *shellPage() const { return m_app.shellPage(); }
    QQuickItem *firstThumb() const
    {
        QQuickItem *strip = find("featured-thumbnails");
        QQuickItem *first = nullptr;
        if (strip)
            QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
        return first;
    }
    void resize(int w, int h)
    {
        m_app.window->resize(w, h);
        QTRY_COMPARE(m_app.window->width(), w);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        resize(1600, 900);
    }

    void featuredTitleOpensItsPage()
    {
        QQuickItem *home = shellPage();
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(firstThumb() != nullptr, 30000);
        QQuickItem *thumb = firstThumb();
        const QString postId = thumb->objectName().mid(QStringLiteral("featured-thumb-").size());
        thumb->forceActiveFocus();
        QTRY_VERIFY(thumb->hasActiveFocus());
        QTest::keyClick(m_app.window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shellPage() && shellPage()->objectName() == u"tvDetailScreen", 10000);
        QCOMPARE(shellPage()->property("postId").toString(), postId);
        QTRY_VERIFY_WITH_TIMEOUT(find("wideDetail") != nullptr, 20000);
        QVERIFY(m_app.keep(QStringLiteral("title_wide_film.png"), 1500));

        resize(800, 900);
        QTRY_VERIFY(find("compactDetail") != nullptr);
        QVERIFY(find("wideDetail") == nullptr);
        QTRY_VERIFY(find("compactPlay") && find("compactPlay")->hasActiveFocus());
        QVERIFY(m_app.keep(QStringLiteral("title_compact_film.png"), 1500));
        resize(1600, 900);
        QTRY_VERIFY(find("wideDetail") != nullptr);

        // Back returns to home with the thumbnail focused again.
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
        QTRY_VERIFY(firstThumb() && firstThumb()->hasActiveFocus());
    }

    void seriesTabsAndRelatedTitle()
    {
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle", Q_ARG(QString, QStringLiteral("202")),
                                  Q_ARG(QVariant, QVariant()));
        QTRY_VERIFY(shellPage() && shellPage()->property("postId").toString() == u"202");
        QQuickItem *series = shellPage();
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(series, QStringLiteral("wideDetail")) != nullptr, 20000);
        QTest::qWait(500);
        QVERIFY(m_app.keep(QStringLiteral("title_wide_series.png"), 1500));
        QQuickItem *flick = find("wideDetail");
        for (int tab = 0; tab < 5; ++tab) {
            QVERIFY(m_app.click(find(QByteArray("tab" + QByteArray::number(tab)).constData())));
            flick->setProperty("contentY", 520);
            QVERIFY(m_app.keep(QStringLiteral("title_series_tab%1.png").arg(tab), 1200));
        }
        // A related title opens over the film's page; Back returns to it.
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle", Q_ARG(QString, QStringLiteral("201")),
                                  Q_ARG(QVariant, QVariant()));
        QTRY_VERIFY(shellPage() != series);
        QQuickItem *film = shellPage();
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(film, QStringLiteral("wideDetail")) != nullptr, 20000);
        QTRY_VERIFY(!series->isVisible()); // the push has settled
        QVERIFY(m_app.click(DemoApp::find(film, QStringLiteral("tab1"))));
        QTRY_VERIFY(DemoApp::find(film, QStringLiteral("relatedCard0")) != nullptr);
        DemoApp::find(film, QStringLiteral("wideDetail"))->setProperty("contentY", 520);
        QTest::qWait(200);
        QVERIFY(m_app.click(DemoApp::find(film, QStringLiteral("relatedCard0"))));
        QTRY_VERIFY(shellPage() != film);
        QCOMPARE(shellPage()->objectName(), QStringLiteral("tvDetailScreen"));
        QCOMPARE(shellPage()->property("postId").toString(), QStringLiteral("203"));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), film);
    }

    void seriesGroupDownloadOpensTheMethodSheet()
    {
        const AuthResult signedIn =
            awaitTask(m_app.demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234")), 10000);
        QVERIFY(signedIn.success);
        QQuickItem *before = shellPage();
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle", Q_ARG(QString, QStringLiteral("202")),
                                  Q_ARG(QVariant, QVariant()));
        QTRY_VERIFY(shellPage() && shellPage()->property("postId").toString() == u"202");
        QQuickItem *series = shellPage();
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(series, QStringLiteral("wideDetail")) != nullptr, 20000);
        QTRY_VERIFY(!before->isVisible()); // the push has settled
        QQuickItem *flick = DemoApp::find(series, QStringLiteral("wideDetail"));
        auto *wide = flick->property("viewState").value<DesktopDetailViewState *>();
        QVERIFY(wide);
        QTRY_VERIFY(wide->screen()->detail() && wide->screen()->detail()->canDownload);
        QVERIFY(!wide->seasonDownloads().isEmpty());
        const QVariantMap season = wide->seasonDownloads().first().toMap();
        const QVariantMap group = season.value("groups").toList().first().toMap();
        flick->setProperty("contentY", 520);
        QTest::qWait(500); // images and the page's own scroll settle
        QVERIFY(m_app.click(DemoApp::find(series, "downloadSeason" + season.value("season").toString())));
        QTRY_VERIFY(DemoApp::find(series, QStringLiteral("downloadGroup0_0")));
        QTest::qWait(300); // laid out, as a user would see it
        QVERIFY(m_app.click(DemoApp::find(series, QStringLiteral("downloadGroup0_0"))));
        QTRY_VERIFY(DemoApp::find(series, QStringLiteral("downloadAll0_0")));
        QTest::qWait(300);
        QVERIFY(m_app.click(DemoApp::find(series, QStringLiteral("downloadAll0_0"))));
        // The real sheet, over the page, with the group's quality.
        QTRY_VERIFY(find("methodCopy"));
        QCOMPARE(visibleItems(m_app.window->contentItem(), QStringLiteral("methodCopy")).size(), 1);
        QCOMPARE(find("sheetQuality")->property("text"), group.value("quality"));
        QVERIFY(m_app.keep(QStringLiteral("title_series_download_sheet.png"), 800));
        QSignalSpy closed(DownloadMethodSheet::instance(), &DownloadMethodSheet::sheetClosed);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(shellPage(), series);
    }
};

QTEST_MAIN(TestTitleCapture)
#include "tst_title_capture.moc"
