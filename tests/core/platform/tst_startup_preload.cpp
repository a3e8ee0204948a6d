// The plugins found for the root view's modules are the files the QML engine loads, and the
// preload leaves them loaded for it.
#include "core/platform/startup_preload.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>

namespace
{

void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestStartupPreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pluginFilesFromQmldirs()
    {
        QTemporaryDir first, second;
        const QString a = first.path(), b = second.path();
        // Both kinds of plugin line; a commented one and one whose file is missing are left out.
        write(a + "/My/Mod/qmldir",
            "module My.Mod\nplugin modplugin\n# plugin commented\n"
            "optional plugin extraplugin\nplugin missingplugin\nMyType 1.0 MyType.qml\n");
        write(a + "/My/Mod/libmodplugin.so", "x");
        write(a + "/My/Mod/libextraplugin.so", "x");
        // The first path with the module wins, even without a plugin of its own.
        write(a + "/Only/Qml/qmldir", "module Only.Qml\n");
        write(b + "/Only/Qml/qmldir", "module Only.Qml\nplugin shadowedplugin\n");
        write(b + "/Only/Qml/libshadowedplugin.so", "x");
        // Found in the second path when the first has no such module.
        write(b + "/Second/qmldir", "module Second\noptional plugin secondplugin\n");
        write(b + "/Second/libsecondplugin.so", "x");

        const QStringList files
            = StartupPreload::qmlPluginFiles({ "My.Mod", "Only.Qml", "Second", "Not.There" },
                { ":/qt-project.org/imports", "qrc:/qt/qml", a, b });
        QCOMPARE(files,
            QStringList({ a + "/My/Mod/libmodplugin.so", a + "/My/Mod/libextraplugin.so",
                b + "/Second/libsecondplugin.so" }));
    }

    // The installed modules the root view imports: the names must be the engine's own, or the
    // preload loads nothing the engine can reuse.
    void installedModulesAndLoad()
    {
        const QString imports = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
        const QStringList files
            = StartupPreload::qmlPluginFiles({ "QtQuick.Controls.Basic", "QtQuick.Layouts" }, { imports });
        QCOMPARE(files.size(), 2);
        QVERIFY2(files.at(0).endsWith("/QtQuick/Controls/Basic/libqtquickcontrols2basicstyleplugin.so"),
            qPrintable(files.at(0)));
        QVERIFY2(files.at(1).endsWith("/QtQuick/Layouts/libqquicklayoutsplugin.so"), qPrintable(files.at(1)));

        // A file that is not a plugin does not stop the rest.
        QTemporaryDir dir;
        write(dir.path() + "/Broken/qmldir", "module Broken\nplugin broken\n");
        write(dir.path() + "/Broken/libbroken.so", "not a library");
        StartupPreload preload(
            { "Broken", "QtQuick.Controls.Basic", "QtQuick.Layouts" }, { dir.path(), imports });
        preload.waitServingEvents();
        QVERIFY(preload.done());
        for (const QString &file : files)
            QVERIFY2(QPluginLoader(file).isLoaded(), qPrintable(file));
    }
};

QTEST_MAIN(TestStartupPreload)
#include "tst_startup_preload.moc"
