#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_capture.h"
#include "core/debug/startup_timeline.h"
#include "core/platform/gamepad_key_source.h"
#include "core/platform/platform.h"
#include "core/platform/preferences_store.h"
#include "core/platform/process_heap.h"
#include "core/platform/startup_preload.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"
#include "core/services/app_update_service.h"
#include "core/services/download_manager_service.h"
#include "core/theme/app_theme.h"
#include "core/tv/button_keys.h"
#include "core/widgets/asset_image_provider.h"
#include "core/widgets/frame_watch.h"
#include "core/widgets/hover_targets.h"
#include "core/widgets/windows_asset_bundle.h"
#include "core/widgets/windows_image_cache.h"
#include "features/player/access_playback_gate.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTranslator>

#include <clocale>
#include <memory>

extern void qml_register_types_QuorVanta_Core();

int main(int argc, char *argv[])
{
    StartupTimeline::mark(StartupTimeline::MainEntered);
    ProcessHeap::returnLargeBlocks(); // before any thread starts
    // 1. The toolkit. The video surface renders with OpenGL on every platform.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv refuses to start under a locale with another decimal point
    // Before any preferences store: without an organization name every write reports a failure.
    SettingsPreferencesStore::nameApplication();
    QGuiApplication::setApplicationDisplayName(AppTheme::appTitle());
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(AppTheme::localeName()));
    // Qt's own Persian texts (dialog buttons, text-field menus), when the system has them.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QQuickStyle::setStyle(QStringLiteral("QuorVantaStyle"));
    qml_register_types_QuorVanta_Core();
    GamepadKeySource gamepad; // the pad's A button arrives as Select (where a pad can be read)
    ButtonKeys::install(); // Enter and Select press buttons as Space does
    // The root view's modules (the style's included) and the OpenGL driver load on a helper
    // thread from here on; step 2 waits for it.
    StartupPreload preload({ QStringLiteral("QtQml.WorkerScript"), QStringLiteral("QtQuick.Templates"),
                               QStringLiteral("QtQuick.Controls"), QStringLiteral("QtQuick.Controls.impl"),
                               QStringLiteral("QtQuick.Controls.Basic"), QStringLiteral("QtQuick.Layouts") },
        { QLibraryInfo::path(QLibraryInfo::QmlImportsPath) });
    StartupTimeline::mark(StartupTimeline::ApplicationReady);
    QtFontRegistrar fonts;
    registerBundledFonts(ResourceAssetSource(), fonts);
    StartupTimeline::mark(StartupTimeline::FontsReady);

    // 2. The disk cache behind every network image of the views, opened by the first image
    // request (on an image loader thread), not here.
    ImageCacheNetworkFactory imageNetwork(&WindowsImageCache::instance); // outlives the engine
    std::unique_ptr<ZelvanaRepository> repository; // made in step 5; outlives the engine too
    std::unique_ptr<DownloadManagerService> downloads; // beside it
    std::unique_ptr<AppUpdateService> updates; // beside it
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&imageNetwork);
    // The root view's types compile on the engine's loader thread from here on. That thread
    // needs this one to set up each module it imports, so this one serves it until the helper
    // has loaded the driver; then the scene graph's render loop (its graphics context probe) is
    // made by a first window, and step 6 waits for whatever is left.
    const QUrl rootView(QStringLiteral("qrc:/qt/qml/QuorVanta/app/NorveloDesktopApp.qml"));
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent compiling(&engine, rootView, QQmlComponent::Asynchronous);
    preload.waitServingEvents();
    {
        QQuickWindow first;
    } // the render loop it makes stays for the run

    // 3. Fonts from the installed folder when the compiled-in manifest is missing.
    WindowsAssetBundle::instance().restoreFontsIfNeeded(
        fonts, [](const QString &line) { DiagnosticsLog::startup(line); });
    QGuiApplication::setFont(QFont(AppTheme::fontFamily()));
    StartupTimeline::mark(StartupTimeline::EngineReady);

    // 4. libmpv needs nothing process-wide beyond the numeric locale and OpenGL set above; each
    // video surface makes its render context before its player's first file.

    // 5. The one repository, for the whole run.
    repository = createRepository();
    // The home page's read goes out now, so that the site's answer travels while the root view
    // is built. The network access manager hands a request to its thread from the event loop,
    // hence the one pass.
    repository->prefetchHomePage();
    QCoreApplication::processEvents();
    RepositoryProvider::install(&engine, repository.get());
    // Until the sign-in and purchase routes exist, playback asks the repository directly.
    AccessPlaybackGate playbackGate(repository.get()); // outlives the engine's views
    PlaybackGate::install(&engine, &playbackGate);
    // Beside it, the download manager with its own client (its list loads on first use).
    downloads = std::make_unique<DownloadManagerService>();
    DownloadManagerService::install(downloads.get());
    // The update check's service, with a client of its own; the shell asks it after the first frame.
    updates = createUpdateService();
    AppUpdateService::install(&engine, updates.get());
    StartupTimeline::mark(StartupTimeline::RepositoryReady);

    // 6. The root view.
    engine.addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
    engine.load(rootView);
    if (engine.rootObjects().isEmpty())
        return 1;
    StartupTimeline::mark(StartupTimeline::RootViewCreated);
    // The root view is the start-up capture's boundary (only when a capture was asked for).
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
        StartupCapture::wrap(window->contentItem());
        HoverTargets::emptyAfterFrames(window);
        // The window's first frame shows only its colour. This thread waits for a window's first
        // frame until it is on screen, but for later frames only until the scene is handed over;
        // so the render thread draws the shell while this one takes up the home page's answer.
        QQuickItem *content = window->contentItem();
        content->setOpacity(0);
        if (StartupTimeline::enabled()) {
            auto *shellFrame = new FrameWatch(window); // skips the colour-only frame
            shellFrame->setWindow(window);
            shellFrame->arm(0);
            QObject::connect(
                shellFrame, &FrameWatch::swapped, window,
                [] { StartupTimeline::mark(StartupTimeline::FirstFrame); }, Qt::DirectConnection);
        }
        QObject::connect(
            window, &QQuickWindow::frameSwapped, content,
            [content, window] {
                content->setOpacity(1);
                QEvent request(QEvent::UpdateRequest); // hand the shell over now, before the answer
                QCoreApplication::sendEvent(window, &request);
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    return app.exec();
}
