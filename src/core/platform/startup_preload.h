#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QPluginLoader;

// Start-up work that only loads code: the plugins of the QML modules the root view imports and the
// system's OpenGL driver. Both are long dynamic loads that block each other and every other load
// in the process. The QML loader thread, for its part, waits for the main thread to set up each
// plugin it loads; so while the main thread is busy loading the driver for the first window, the
// root view's compilation stands still. Here one helper thread does both loads, plugins first,
// while the main thread goes on and then serves the QML loader until the helper is done.
class StartupPreload
{
public:
    // Starts the helper, which finds the modules' plugins with qmlPluginFiles() and loads them.
    StartupPreload(QStringList moduleUris, QStringList importPaths);
    ~StartupPreload(); // waits for the helper
    StartupPreload(const StartupPreload &) = delete;
    StartupPreload &operator=(const StartupPreload &) = delete;

    // Runs this thread's event loop until the helper is done.
    void waitServingEvents();
    bool done() const { return m_done; }

    // The plugin files that the QML engine would load for these modules: each module's qmldir in
    // the first import path that has one, its "plugin" and "optional plugin" lines, named as the
    // engine names them on this platform. Modules or plugins that are not there are left out.
    static QStringList qmlPluginFiles(const QStringList &moduleUris, const QStringList &importPaths);

private:
    void run(const QStringList &moduleUris, const QStringList &importPaths, void *display);

    // Never unloaded: the engine's own loaders find the libraries already open.
    std::vector<std::unique_ptr<QPluginLoader>> m_loaders; // the helper's until done
    std::atomic<bool> m_done { false };
    std::thread m_thread;
};
