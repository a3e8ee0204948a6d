#include "core/platform/startup_preload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPluginLoader>
#include <QTextStream>
#include <QtGui/qtguiglobal.h>

#if defined(Q_OS_LINUX) && QT_CONFIG(xcb) && __has_include(<GL/glx.h>)
#define QV_PRELOAD_GLX 1
#include <GL/glx.h>
#include <qguiapplication_platform.h>
#endif

namespace
{

// The file names the QML engine tries for a plugin, in its order.
QStringList pluginFileNames(const QString &name)
{
#if defined(Q_OS_WIN)
#ifdef QT_DEBUG
    return { name + QStringLiteral("d.dll"), name + QStringLiteral(".dll") };
#else
    return { name + QStringLiteral(".dll") };
#endif
#elif defined(Q_OS_MACOS)
    return { QStringLiteral("lib") + name + QStringLiteral(".dylib"),
        QStringLiteral("lib") + name + QStringLiteral(".so") };
#else
    return { QStringLiteral("lib") + name + QStringLiteral(".so") };
#endif
}

#ifdef QV_PRELOAD_GLX
// The driver loads with the display's first frame buffer query; the first window's context then
// finds it set up for the same display.
void preloadGraphicsDriver(Display *display)
{
    if (!display)
        return;
    const int attributes[] = { GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None };
    int count = 0;
    if (GLXFBConfig *configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count))
        XFree(configs);
}
#endif

} // namespace

QStringList StartupPreload::qmlPluginFiles(const QStringList &moduleUris, const QStringList &importPaths)
{
    QStringList files;
    for (const QString &uri : moduleUris) {
        const QString relative = QString(uri).replace(u'.', u'/');
        for (const QString &root : importPaths) {
            if (root.startsWith(u':') || root.startsWith(QStringLiteral("qrc:")))
                continue; // plugins are files on disk
            const QString dir = QDir(root).filePath(relative);
            QFile qmldir(dir + QStringLiteral("/qmldir"));
            if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream lines(&qmldir);
            while (!lines.atEnd()) {
                const QStringList words = lines.readLine().split(u' ', Qt::SkipEmptyParts);
                QString name;
                if (words.size() >= 2 && words.at(0) == u"plugin")
                    name = words.at(1);
                else if (words.size() >= 3 && words.at(0) == u"optional" && words.at(1) == u"plugin")
                    name = words.at(2);
                if (name.isEmpty())
                    continue;
                for (const QString &fileName : pluginFileNames(name)) {
                    const QString path = dir + u'/' + fileName;
                    if (QFileInfo(path).isFile()) {
                        files << path;
                        break;
                    }
                }
            }
            break; // the first import path with the module is the one the engine takes
        }
    }
    return files;
}

StartupPreload::StartupPreload(QStringList moduleUris, QStringList importPaths)
{
    void *display = nullptr; // the application's own X connection, asked for on this thread
#ifdef QV_PRELOAD_GLX
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        display = x11->display();
#endif
    m_thread = std::thread([this, display, uris = std::move(moduleUris), paths = std::move(importPaths)] {
        run(uris, paths, display);
    });
}

StartupPreload::~StartupPreload()
{
    if (m_thread.joinable())
        m_thread.join();
}

void StartupPreload::run(const QStringList &moduleUris, const QStringList &importPaths, void *display)
{
    // Plugins first: the QML loader thread asks for them soon, the driver only the first window.
    for (const QString &file : qmlPluginFiles(moduleUris, importPaths)) {
        m_loaders.push_back(std::make_unique<QPluginLoader>(file));
        m_loaders.back()->load(); // a file that does not load is the engine's to report
    }
#ifdef QV_PRELOAD_GLX
    preloadGraphicsDriver(static_cast<Display *>(display));
#else
    Q_UNUSED(display)
#endif
    m_done = true;
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] {}, Qt::QueuedConnection); // wakes a waiting event loop
}

void StartupPreload::waitServingEvents()
{
    while (!m_done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
