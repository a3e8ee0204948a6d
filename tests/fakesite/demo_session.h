#pragma once

// The demo site in a process of its own on a free port, and a repository over it with an
// in-memory session store, installed on an engine the way start-up does.

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/platform/protected_store.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <memory>

struct DemoSession {
    QProcess site;
    quint16 port = 0;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<ZelvanaRepository> repo;

    // False when the site did not come up.
    bool start(const QString &demoPath)
    {
        {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            port = probe.serverPort();
        }
        site.start(demoPath, { QStringLiteral("--port"), QString::number(port) });
        if (!site.waitForStarted(10000))
            return false;
        // The site says so once it listens.
        const bool up = QTest::qWaitFor(
            [this] {
                siteOut += site.readAllStandardOutput();
                return siteOut.contains("demo site on");
            },
            15000);
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        api = std::make_shared<ApiClient>(auth, origin + QStringLiteral("/wp-json"));
        repo = std::make_unique<ZelvanaRepository>(api, auth);
        return up;
    }
    // True once every demo clip is whole: on a first start the site makes them in the background
    // and their routes answer 503 meanwhile.
    bool mediaReady(int timeoutMs = 240000)
    {
        return QTest::qWaitFor(
            [this] {
                siteOut += site.readAllStandardOutput();
                return siteOut.contains("demo media ready");
            },
            timeoutMs);
    }
    QByteArray siteOut;

    ~DemoSession()
    {
        site.kill();
        site.waitForFinished(5000);
    }
};

// The real root view over a DemoSession under Xvfb, for view tests that drive a screen and keep
// pictures of it under the build tree's artifacts/ folder. A test built with
// qv_add_demo_view_test has the three paths it needs.
#if defined(QV_BUILD_QML_DIR) && defined(QV_DEMO_PATH) && defined(QV_ARTIFACTS_DIR)

#include "build_tree_views.h"
#include "core/widgets/branded_loading_state.h"
#include "features/player/access_playback_gate.h"
#include "features/shell/tv_shell_state.h"
#include "window_frames.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickWindow>

struct DemoApp {
    DemoSession demo;
    BuildTreeViews views { QStringLiteral(QV_BUILD_QML_DIR) };
    std::unique_ptr<PlaybackGate> gate;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    TvShellState *shell = nullptr;
    // The views' network access managers, when a test sets one before start().
    QQmlNetworkAccessManagerFactory *networkFactory = nullptr;

    // False when the site or the window did not come up; the session restore has ended after it.
    bool start()
    {
        if (!demo.start(QStringLiteral(QV_DEMO_PATH)))
            return false;
        // The loading views keep their still look: their clip's player is no part of these tests.
        BrandedLoadingState::setDefaultPlayerFactory([](QObject *) -> MpvPlayer * { return nullptr; });
        engine = std::make_unique<QQmlApplicationEngine>();
        if (networkFactory)
            engine->setNetworkAccessManagerFactory(networkFactory);
        RepositoryProvider::install(engine.get(), demo.repo.get());
        gate = std::make_unique<AccessPlaybackGate>(demo.repo.get());
        PlaybackGate::install(engine.get(), gate.get());
        loadRootApp(*engine, views);
        if (engine->rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return false;
        window->requestActivate();
        QQuickItem *shellView = find(QStringLiteral("tvShell"));
        shell = shellView ? qvariant_cast<TvShellState *>(shellView->property("shell")) : nullptr;
        if (!shell)
            return false;
        return QTest::qWaitFor([this] { return !shell->restoringSession(); }, 15000);
    }

    // The first visible item of that object name, depth first.
    QQuickItem *find(const QString &name) const { return find(window->contentItem(), name); }
    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name && item->isVisible())
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    // Every visible item of that object name, depth first.
    QList<QQuickItem *> findAll(const QString &name) const { return findAll(window->contentItem(), name); }
    static QList<QQuickItem *> findAll(QQuickItem *item, const QString &name)
    {
        QList<QQuickItem *> out;
        if (item->objectName() == name && item->isVisible())
            out << item;
        for (QQuickItem *child : item->childItems())
            out << findAll(child, name);
        return out;
    }
    // The page on top of the shell's stack, once its transition has ended.
    QQuickItem *topPage() const
    {
        QQuickItem *stack = find(QStringLiteral("shellStack"));
        return stack && !stack->property("busy").toBool() ? shellPage() : nullptr;
    }
    // The page on top of the shell's own stack.
    QQuickItem *shellPage() const
    {
        QQuickItem *stack = find(QStringLiteral("shellStack"));
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    bool click(QQuickItem *item) const
    {
        if (!item)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }
    // Clicks the element of each name in turn once it stands still; false when one does not show.
    bool clickInTurn(const QStringList &names, int timeoutMs = 20000) const
    {
        for (const QString &name : names) {
            if (!QTest::qWaitFor([&] { return still(find(name)); }, timeoutMs) || !click(find(name)))
                return false;
        }
        return true;
    }
    // Opens a tab as the rail does, once no other navigation is under way.
    bool openTab(const QString &key) const
    {
        return QTest::qWaitFor([this] { return !shell->navigating(); }, 5000) && shell->navigateFromMenu(key);
    }
    // True once the item keeps its place over a few frames (a page slid in, a sheet risen), so a
    // click lands where it is drawn.
    bool still(QQuickItem *item) const { return item && standsStill(window, item); }
    // Saves the window's picture as artifacts/<name> once fonts, images and transitions settle.
    bool keep(const QString &name) const
    {
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        const QImage shot = settledPicture(window);
        return !shot.isNull() && shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/") + name);
    }
};

#endif
