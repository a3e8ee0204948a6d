#include "build_tree_views.h"

#include "core/config/app_config.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/asset_image_provider.h"
#include "features/player/playback_gate.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTest>

// The app's views against the demo site: from the first featured title on home to its page, in
// the wide and the compact layout, and back. Each page is kept as a picture.
class TestTitleCapture : public QObject
{
    Q_OBJECT

    QProcess m_demo;
    BuildTreeViews m_views{QStringLiteral(QV_BUILD_QML_DIR)};
    std::unique_ptr<ZelvanaRepository> m_repository;
    std::unique_ptr<RepositoryPlaybackGate> m_gate;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    QQuickItem *find(const char *name) const { return findItem(m_window->contentItem(), QString::fromLatin1(name), true); }
    QQuickItem *shellPage() const
    {
        QQuickItem *stack = find("shellStack");
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    QQuickItem *firstThumb() const
    {
        QQuickItem *strip = find("featured-thumbnails");
        QQuickItem *first = nullptr;
        if (strip)
            QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
        return first;
    }
    void save(const char *name)
    {
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS));
        QTest::qWait(1500); // network images
        const QImage shot = m_window->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS "/") + QLatin1String(name) + QStringLiteral(".png")));
    }
    void resize(int w, int h)
    {
        m_window->resize(w, h);
        QTRY_COMPARE(m_window->width(), w);
        QTest::qWait(200);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QUrl origin(AppConfig::baseUrl());
        if (origin.host() != u"127.0.0.1" || origin.port() <= 0)
            QSKIP("this build talks to a remote origin; configure one with a local demo origin");
        m_demo.start(QStringLiteral(QV_DEMO_PATH), {QStringLiteral("--port"), QString::number(origin.port())});
        QVERIFY(m_demo.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     QTcpSocket probe;
                                     probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(origin.port()));
                                     return probe.waitForConnected(200);
                                 }()),
                                 10000);
        for (const char *face : {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral(QV_SOURCE_DIR "/assets/fonts/") + QLatin1String(face));
        QGuiApplication::setFont(QFont(QStringLiteral("Vazirmatn")));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        m_repository = createRepository();
        m_gate = std::make_unique<RepositoryPlaybackGate>(m_repository.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        RepositoryProvider::install(m_engine.get(), m_repository.get());
        PlaybackGate::install(m_engine.get(), m_gate.get());
        m_engine->addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
        loadRootApp(*m_engine, m_views);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_window->resize(1600, 900);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_demo.kill();
        m_demo.waitForFinished(5000);
    }

    void featuredTitleOpensItsPage()
    {
        QQuickItem *home = shellPage();
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(find("featured-thumbnails") && firstThumb(), 30000);
        QQuickItem *thumb = firstThumb();
        const QString postId = thumb->objectName().mid(QStringLiteral("featured-thumb-").size());
        thumb->forceActiveFocus();
        QTRY_VERIFY(thumb->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shellPage() && shellPage()->objectName() == u"detailPage", 10000);
        QCOMPARE(shellPage()->property("postId").toString(), postId);
        QTRY_VERIFY_WITH_TIMEOUT(find("wideDetail") != nullptr, 20000);
        save("title_wide_film");

        resize(800, 900);
        QTRY_VERIFY(find("compactDetail") != nullptr);
        QVERIFY(find("wideDetail") == nullptr);
        QTRY_VERIFY(find("compactPlay") && find("compactPlay")->hasActiveFocus());
        save("title_compact_film");
        resize(1600, 900);
        QTRY_VERIFY(find("wideDetail") != nullptr);

        // Back returns to home with the thumbnail focused again.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
        QTRY_VERIFY(firstThumb() && firstThumb()->hasActiveFocus());
    }
};

QTEST_MAIN(TestTitleCapture)
#include "tst_title_capture.moc"
