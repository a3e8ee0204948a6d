/*
 * Exercises the shared widget layer: asset lookup, font restoring, icon drawing, timed notices,
 * captions, navigation and the paged model. The asset tests build an installation in a temporary
 * folder and give the bundle an in-memory source and a fake executable path, so both places of
 * lookup are under control. The navigation tests load small QML scenes and hand their host objects
 * to the navigator, whose calls come back as showPage or showDialog. The navigator and the notice
 * host are shared instances, so the tests put back what they set on them. The module's QML types
 * have to be registered before a scene that imports them is loaded.
 */
#include "core/widgets/account_session_scope.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/notice_host.h"
#include "core/widgets/paged_item_model.h"
#include "core/widgets/poster_caption_rules.h"
#include "core/widgets/svg_icon.h"
#include "core/widgets/windows_asset_bundle.h"
#include "fake_platform.h"
#include "manual_clock.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Qt's QML module tooling generates this function; it is declared by hand so that initTestCase can
// call it.
extern void qml_register_types_QuorVanta_Core();

namespace
{

// Numbering starts at from, so strings(4, 4) gives t4 to t7 and a second batch carries on where
// strings(4) stopped.
QVariantList strings(int n, int from = 0)
{
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("t%1").arg(from + i);
    return out;
}

// Plays the part of the compiled-in assets. AssetNotFound for an unknown key is what sends the
// bundle on to the installed folder.
class MapSource final : public AssetSource
{
public:
    QByteArray read(const QString &key) const override
    {
        ++reads;
        const auto found = files.constFind(key);
        if (found == files.constEnd())
            throw AssetNotFound(key);
        return *found;
    }
    // Tests change this after the bundle has been built; the shared pointer keeps both sides on
    // the same object.
    QHash<QString, QByteArray> files;
    mutable int reads = 0;
};

// Keeps the bytes instead of loading them, so the font tests can use data such as "a-bytes" that
// is no real font.
class RecordingRegistrar final : public FontRegistrar
{
public:
    void registerFamily(const QString &family, const QList<QByteArray> &fonts) override
    {
        registered.insert(family, fonts);
    }
    // The map sorts by family, so keys() comes back in alphabetical order whatever the order of
    // registration. Expected lists must be sorted the same way.
    QMap<QString, QList<QByteArray>> registered;
};

// The folders are made first because opening a file does not create them. The file closes on
// return, so its data is on disk before a bundle looks for it. A failed open marks the test as
// failed but leaves only this helper.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The opaque square runs from 2 to 22 of 24 units; drawn at 48 pixels that is 4 to 44, with a
// clear margin around it. The circle's second colour and half opacity lie on top of the opaque
// square, so a tint has to replace both colours while the coverage stays full there.
const QByteArray kSquareSvg
    = "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
      "<rect x='2' y='2' width='20' height='20' fill='red'/>"
      "<circle cx='12' cy='12' r='6' fill='lime' fill-opacity='0.5'/></svg>";

// An installation: <root>/bin/quorvanta with its asset folder.
struct Installation {
    // The whole tree is deleted when the Installation goes out of scope, so it must outlive the
    // bundle's reads.
    QTemporaryDir dir;
    // Only a path: no file is created there, since the bundle needs it just to find the folder
    // beside it.
    QString exe() const { return dir.path() + QStringLiteral("/bin/quorvanta"); }
    // Callers append a key directly, so the folder name is expected to end in a slash.
    QString assets() const
    {
        return dir.path() + QStringLiteral("/bin/") + WindowsAssetBundle::installedFolder();
    }
};

} // namespace

// The slots run in the order they are declared, in one process, so whatever is left in a shared
// instance is seen by the next one.
class TestWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test; without it the scenes' import of QuorVanta.Core could not
    // be resolved.
    void initTestCase() { qml_register_types_QuorVanta_Core(); }

    // home.svg lies in both places with different bytes, which tells where it was read from. The
    // source is asked first, the disk only after a miss, and a key found in neither place ends in
    // AssetNotFound.
    void toolkitFirstThenInstalledFolder()
    {
        Installation inst;
        writeFile(inst.assets() + QStringLiteral("assets/icons/home.svg"), "installed");
        writeFile(inst.assets() + QStringLiteral("assets/icons/only_installed.svg"), "from disk");
        auto source = std::make_shared<MapSource>();
        source->files.insert(QStringLiteral("assets/icons/home.svg"), "compiled in");
        FakeExecutablePath exe(inst.exe());
        WindowsAssetBundle bundle(source, &exe);

        QCOMPARE(bundle.load(QStringLiteral("assets/icons/home.svg")), QByteArray("compiled in"));
        QCOMPARE(bundle.load(QStringLiteral("assets/icons/only_installed.svg")), QByteArray("from disk"));
        QCOMPARE(bundle.installedAssetRoot()->toLocalFile(), inst.assets());
        QVERIFY_THROWS_EXCEPTION(AssetNotFound, bundle.load(QStringLiteral("assets/icons/nowhere.svg")));
    }

    // Each row breaks one rule for the form of a key: no leading slash, no dot or empty segments,
    // no backslash, and no colon at any place.
    void unsafeKeysNeverReachTheDisk_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("leading slash") << QStringLiteral("/secret.txt");
        QTest::newRow("dot dot") << QStringLiteral("../secret.txt");
        QTest::newRow("dot dot inside") << QStringLiteral("assets/../../secret.txt");
        QTest::newRow("dot") << QStringLiteral("./secret.txt");
        QTest::newRow("empty segment") << QStringLiteral("assets//secret.txt");
        QTest::newRow("backslash") << QStringLiteral("..\\secret.txt");
        QTest::newRow("drive letter") << QStringLiteral("C:/secret.txt");
        QTest::newRow("colon later") << QStringLiteral("assets/c:secret.txt");
    }
    void unsafeKeysNeverReachTheDisk()
    {
        QFETCH(QString, key);
        Installation inst;
        // Files the keys would reach if they were joined as they are.
        writeFile(inst.dir.path() + QStringLiteral("/bin/data/secret.txt"), "outside");
        // These two lie inside the asset folder, where "./secret.txt" and "assets//secret.txt"
        // would lead. Such keys are refused for their form, even when the result would stay
        // inside.
        writeFile(inst.assets() + QStringLiteral("secret.txt"), "inside");
        writeFile(inst.assets() + QStringLiteral("assets/secret.txt"), "inside");
        // The source is empty, so each key misses in memory and comes to the step that would turn
        // to the disk.
        auto source = std::make_shared<MapSource>();
        FakeExecutablePath exe(inst.exe());
        WindowsAssetBundle bundle(source, &exe);
        // A plain try block instead of the macro, because the caught error's key is compared as
        // well.
        try {
            bundle.load(key);
            QFAIL("an unsafe key was served");
        } catch (const AssetNotFound &error) {
            QCOMPARE(error.key(), key); // the toolkit's own error, raised again
        }
    }

    // With no usable executable path there is no installed folder at all: the asset is on disk,
    // yet loading it fails as if it were not.
    void overlongExecutablePathDisablesTheFallback()
    {
        Installation inst;
        writeFile(inst.assets() + QStringLiteral("assets/a.txt"), "x");
        // The name alone has the full permitted length, so with the folder before it the path is
        // over the limit wherever the temporary folder lies.
        const QString longPath = inst.dir.path() + QLatin1Char('/')
            + QString(WindowsAssetBundle::kMaxExecutablePath, QLatin1Char('a'));
        FakeExecutablePath exe(longPath);
        WindowsAssetBundle bundle(std::make_shared<MapSource>(), &exe);
        QVERIFY(!bundle.installedAssetRoot());
        QVERIFY_THROWS_EXCEPTION(AssetNotFound, bundle.load(QStringLiteral("assets/a.txt")));

        // A fake built without a path stands for an unknown one and has the same effect as one too
        // long.
        FakeExecutablePath none;
        WindowsAssetBundle unknown(std::make_shared<MapSource>(), &none);
        QVERIFY(!unknown.installedAssetRoot());
    }

    // Text is kept under its key after the first read, while load asks the source each time. After
    // the change to "two" the first still answers "one" and the second the new bytes.
    void loadStringIsCachedButLoadIsNot()
    {
        auto source = std::make_shared<MapSource>();
        source->files.insert(QStringLiteral("assets/t.txt"), "one");
        // Without an executable path the source alone has to answer.
        WindowsAssetBundle bundle(source, nullptr);
        QCOMPARE(bundle.loadString(QStringLiteral("assets/t.txt")), QStringLiteral("one"));
        source->files.insert(QStringLiteral("assets/t.txt"), "two");
        QCOMPARE(bundle.loadString(QStringLiteral("assets/t.txt")), QStringLiteral("one"));
        QCOMPARE(bundle.load(QStringLiteral("assets/t.txt")), QByteArray("two"));
    }

    // Two kinds of failure are told apart: a family that cannot be loaded gets its own line and
    // the others go on, while a manifest that cannot be used gives a single line and registers
    // nothing.
    void fontRestore_data()
    {
        QTest::addColumn<QByteArray>("installedManifest"); // empty: none installed
        QTest::addColumn<QStringList>("registered");
        QTest::addColumn<QStringList>("lines");
        // B's file is in neither place. A comes from the source, and C takes one font from the
        // disk and one from the source, so a family may mix the two.
        QTest::newRow("second family misses a file")
            << QByteArray(R"([{"family":"A","fonts":[{"asset":"assets/fonts/a.ttf"}]},
                              {"family":"B","fonts":[{"asset":"assets/fonts/missing.ttf"}]},
                              {"family":"C","fonts":[{"asset":"assets/fonts/c.ttf"},{"asset":"assets/fonts/a.ttf"}]}])")
            << QStringList { "A", "C" }
            << QStringList { "font B failed: AssetNotFound", "bundled fonts loaded: A, C" };
        // A list with the wrong type fails its own family only. An empty list is no failure: C is
        // registered without fonts.
        QTest::newRow("fonts not a list")
            << QByteArray(
                   R"([{"family":"A","fonts":{"asset":"assets/fonts/a.ttf"}},{"family":"C","fonts":[]}])")
            << QStringList { "C" } << QStringList { "font A failed: TypeError", "bundled fonts loaded: C" };
        // With nothing registered because the manifest is missing, the closing "loaded" line is
        // left out too.
        QTest::newRow("no manifest anywhere")
            << QByteArray() << QStringList {} << QStringList { "font manifest failed: AssetNotFound" };
        QTest::newRow("not a list") << QByteArray(R"({"family":"A"})") << QStringList {}
                                    << QStringList { "font manifest failed: FontManifestError" };
        QTest::newRow("not JSON") << QByteArray("[{") << QStringList {}
                                  << QStringList { "font manifest failed: FontManifestError" };
        // Names are checked before the first family is registered: A is in order and comes first,
        // yet it is not registered either.
        QTest::newRow("family without a text name")
            << QByteArray(R"([{"family":"A","fonts":[]},{"family":7,"fonts":[]}])") << QStringList {}
            << QStringList { "font manifest failed: TypeError" };
    }
    void fontRestore()
    {
        QFETCH(QByteArray, installedManifest);
        QFETCH(QStringList, registered);
        QFETCH(QStringList, lines);
        Installation inst;
        // An empty manifest column writes no file, which is not the same as installing an empty
        // one.
        if (!installedManifest.isEmpty())
            writeFile(inst.assets() + WindowsAssetBundle::fontManifestKey(), installedManifest);
        writeFile(inst.assets() + QStringLiteral("assets/fonts/c.ttf"), "c-bytes");
        auto source = std::make_shared<MapSource>();
        source->files.insert(QStringLiteral("assets/fonts/a.ttf"), "a-bytes");
        FakeExecutablePath exe(inst.exe());
        WindowsAssetBundle bundle(source, &exe);
        RecordingRegistrar registrar;
        QStringList written;
        bundle.restoreFontsIfNeeded(registrar, [&](const QString &line) { written.append(line); });
        QCOMPARE(written, lines);
        QCOMPARE(registrar.registered.keys(), registered);
        // One row registers C with no fonts, so the bytes are compared only where there are some.
        // The first being the one from the disk shows that the manifest's order of fonts is kept.
        if (registered.contains("C") && !registrar.registered.value("C").isEmpty())
            QCOMPARE(registrar.registered.value("C").value(0), QByteArray("c-bytes"));
    }

    // A manifest in the compiled-in source makes the restore do nothing, even with an installed
    // one beside it: no family is registered and no line is written.
    void compiledInManifestRegistersNothing()
    {
        Installation inst;
        writeFile(inst.assets() + WindowsAssetBundle::fontManifestKey(), R"([{"family":"A","fonts":[]}])");
        auto source = std::make_shared<MapSource>();
        source->files.insert(WindowsAssetBundle::fontManifestKey(), R"([{"family":"A","fonts":[]}])");
        FakeExecutablePath exe(inst.exe());
        WindowsAssetBundle bundle(source, &exe);
        RecordingRegistrar registrar;
        QStringList written;
        bundle.restoreFontsIfNeeded(registrar, [&](const QString &line) { written.append(line); });
        QVERIFY(written.isEmpty());
        QVERIFY(registrar.registered.isEmpty());
    }

    // The app asks for one family name and the file carries another. After registering, the asked
    // name has to resolve to the file's own family, which QFontInfo reports as the font really
    // used.
    void familyNameMapsOntoTheBundledFace()
    {
        QFile face(QStringLiteral(QV_SOURCE_DIR "/assets/fonts/Vazirmatn-Regular.ttf"));
        if (!face.open(QIODevice::ReadOnly))
            QSKIP("bundled font not fetched (tools/install-deps.sh)");
        QtFontRegistrar registrar;
        registrar.registerFamily(QStringLiteral("IRANSansX"), { face.readAll() });
        QCOMPARE(QFontInfo(QFont(QStringLiteral("IRANSansX"))).family(), QStringLiteral("Vazirmatn"));
        // Data that is no font must raise an error, since otherwise the name would be left without
        // a face.
        QVERIFY_THROWS_EXCEPTION(
            FontLoadError, registrar.registerFamily(QStringLiteral("Broken"), { "not a font" }));
    }

    // Draws the same picture in two tints. The opacity must be equal pixel by pixel, and the
    // colour must be the tint's alone with nothing left of the red and lime.
    void tintKeepsCoverageAndReplacesColour()
    {
        // Both images are converted to ARGB32 with straight alpha, so the colours can be compared
        // without the opacity mixed in.
        const QImage white
            = SvgIcon::render(kSquareSvg, 48, QColor(Qt::white)).convertToFormat(QImage::Format_ARGB32);
        const QImage dark = SvgIcon::render(kSquareSvg, 48, QColor(0x0E, 0x0E, 0x10))
                                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!white.isNull());
        int painted = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const QRgb w = white.pixel(x, y);
                const QRgb d = dark.pixel(x, y);
                QCOMPARE(qAlpha(w), qAlpha(d));
                // The soft edge pixels are left out, because at low opacity rounding shifts their
                // colour.
                if (qAlpha(w) > 200) {
                    ++painted;
                    // rgb() drops the alpha, so only the colour is compared here.
                    QCOMPARE(QColor(w).rgb(), QColor(Qt::white).rgb());
                    // One step of difference is allowed for rounding.
                    QVERIFY(qAbs(qRed(d) - 0x0E) <= 1 && qAbs(qBlue(d) - 0x10) <= 1);
                }
            }
        }
        // The square covers about 40 by 40 pixels, 1600 in all, so 900 leaves room for the edges.
        // Without this check a blank image would pass the loop.
        QVERIFY(painted > 30 * 30);
        QCOMPARE(qAlpha(white.pixel(1, 1)), 0); // outside the drawing stays clear
    }

    // A 40 by 20 drawing in a 40 pixel square keeps its scale and leaves bands of 10 pixels above
    // and below. Rows 2 and 37 are therefore clear, and row 20 is full.
    void wideDrawingIsCentredKeepingProportions()
    {
        const QByteArray wide
            = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"><rect width="40" height="20" fill="#123456"/></svg>)";
        const QImage image = SvgIcon::render(wide, 40, Qt::white);
        QCOMPARE(qAlpha(image.pixel(20, 2)), 0);
        QCOMPARE(qAlpha(image.pixel(20, 20)), 255);
        QCOMPARE(qAlpha(image.pixel(20, 37)), 0);
        // Data that cannot be read as SVG gives a null image, which callers can test for.
        QVERIFY(SvgIcon::render("not svg", 40, Qt::white).isNull());
    }

    // The implicit size follows the set size and not the loaded drawing, so a layout does not move
    // when an icon is missing.
    void missingIconKeepsItsSquare()
    {
        SvgIcon icon;
        icon.setSize(28);
        icon.setAsset(QStringLiteral("assets/icons/does_not_exist.svg"));
        QCOMPARE(icon.implicitWidth(), 28.0);
        QCOMPARE(icon.implicitHeight(), 28.0);
        QVERIFY(!icon.ready());
    }

    // Time moves only through the manual clock. The first notice would end at 80; the second,
    // shown at 50, starts the time afresh and ends at 130. It is therefore still there at 100 and
    // 129, and gone at 130.
    void noticeReplacesAndHidesAfterItsTime()
    {
        ManualClock clock;
        NoticeHost *host = NoticeHost::instance();
        QCOMPARE(host->durationMs(), 4000);
        host->setDurationMs(80);
        host->show(QStringLiteral("first"));
        QVERIFY(host->shown());
        clock.advance(50);
        host->show(QStringLiteral("second"));
        QCOMPARE(host->text(), QStringLiteral("second"));
        clock.advance(50); // the first notice's time has run out, the second's has not
        QVERIFY(host->shown());
        clock.advance(29);
        QVERIFY(host->shown());
        clock.advance(1);
        QVERIFY(!host->shown());
        // The host is shared, so the default is put back for whoever uses it next.
        host->setDurationMs(NoticeHost::kDefaultDurationMs);
    }

    void posterCaption()
    {
        QCOMPARE(PosterCaptionRules::heightFor(12.5), 22.25);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        QFile file(QStringLiteral(QV_TEST_DATA_DIR "/caption_scene.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The scene names its import folder by a placeholder, which is filled in here with the
        // source tree's path. The URL only serves as a base and a name in messages; nothing is
        // read from it.
        component.setData(file.readAll().replace("@WIDGETS@", QV_SOURCE_DIR "/src/core/widgets"),
            QUrl(QStringLiteral("file:///caption_scene.qml")));
        std::unique_ptr<QObject> scene(component.create());
        QVERIFY2(scene, qPrintable(component.errorString()));
        auto *latin = scene->property("latin").value<QQuickItem *>();
        auto *persian = scene->property("persian").value<QQuickItem *>();
        // Long enough to need cutting on one line. The caption property still holds the whole
        // title, as only the drawing is shortened.
        const QString longTitle = QStringLiteral("The Extraordinarily Long Adventures Of Somebody 2021");
        latin->setProperty("text", longTitle);
        // Persian letters anywhere in the title empty the caption, the Latin word included. The
        // item then takes no height and is hidden, so it leaves no gap.
        persian->setProperty("text", QStringLiteral("\u0641\u06CC\u0644\u0645 Film"));

        QCOMPARE(latin->property("caption").toString(), longTitle);
        QVERIFY(latin->property("truncated").toBool()); // one line, cut with an ellipsis
        QVERIFY(latin->implicitHeight() > 0);
        QCOMPARE(persian->property("caption").toString(), QString());
        QCOMPARE(persian->implicitHeight(), 0.0);
        QVERIFY(!persian->isVisible());
    }

    // The scene has two stacks: the root stack, and within its first page a session scope holding
    // the shell's stack. A page on the inner stack can reach the scope, while one on the root
    // stack lies outside it, and that difference is what the reports test.
    void sessionScopeAndNavigation()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import QtQuick.Controls
import QuorVanta.Core
Item {
    id: top
    width: 400; height: 300
    property var reports: []
    property alias root: rootStack
    property alias inner: shellInside
    StackView {
        id: rootStack
        anchors.fill: parent
        initialItem: Item {
            AccountSessionScope {
                anchors.fill: parent
                onLoggedInReported: (flag) => top.reports.push(flag)
                StackView {
                    id: shellStack
                    anchors.fill: parent
                    initialItem: Item { id: shellInside }
                }
            }
        }
    }
    property Component page: Component {
        Item {
            property string pageKey
            function report(flag) { return AccountSessionScope.reportLoggedIn(flag) }
        }
    }
    // The shell's and the root view's parts: every key shows the same page.
    property QtObject contentHost: QtObject {
        function showPage(key, args, stacked) { return shellStack.push(top.page, { pageKey: key }) }
    }
    property QtObject rootHost: QtObject {
        function showPage(key, args, stacked) { return rootStack.push(top.page, { pageKey: key }) }
    }
}
)",
            QUrl(QStringLiteral("file:///scope.qml")));
        std::unique_ptr<QObject> top(component.create());
        QVERIFY2(top, qPrintable(component.errorString()));
        auto *root = top->property("root").value<QQuickItem *>();
        AppNavigator *nav = AppNavigator::instance();
        // Has to come before the call that warns. Qt Test also fails the test if the announced
        // message never arrives.
        QTest::ignoreMessage(QtWarningMsg, "AppNavigator: nothing shows the page \"account\" yet");
        QVERIFY(!nav->push(QStringLiteral("account"))); // no host yet: nothing to wait for
        nav->setContentHost(top->property("contentHost").value<QObject *>());
        nav->setRootHost(top->property("rootHost").value<QObject *>());
        // The navigator outlives the scene. Declared after it, this guard runs first and clears
        // the hosts on every way out, a failed check included, so no host of a destroyed scene
        // stays set.
        const auto unset = qScopeGuard([nav] {
            nav->setContentHost(nullptr);
            nav->setRootHost(nullptr);
        });

        // A QML function without type annotations takes and returns QVariant, so the call has to
        // name that type for both.
        const auto report = [](QQuickItem *pageItem, bool flag) {
            QVariant found;
            QMetaObject::invokeMethod(
                pageItem, "report", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, flag));
            return found.toBool();
        };

        // Inside the shell's content: pushed on the shell's stack, and the scope is found.
        NavigationRequest *inside = nav->push(QStringLiteral("account"));
        QVERIFY(inside);
        QCOMPARE(inside->page()->property("pageKey").toString(), "account");
        QVERIFY(inside->page()->parentItem() != root);
        // Taken now, because the page is popped further down and its parent could not be asked
        // then.
        QQuickItem *contentStack = inside->page()->parentItem();
        QVERIFY(report(inside->page(), true));
        QCOMPARE(top->property("reports").toList(), QVariantList { true });

        // Finishing hands the result to the caller and pops the page.
        QSignalSpy finished(inside, &NavigationRequest::finished);
        // The signal arrives during the call, so no waiting is needed, and the result can still be
        // read from the request afterwards.
        QVERIFY(nav->finish(inside->page(), 42));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(inside->result().toInt(), 42);

        // On the root stack: outside the shell's content, no scope.
        NavigationRequest *over = nav->push(QStringLiteral("purchase"), {}, true);
        QVERIFY(over);
        // The third argument of push picks the root host, so the page is a child of the root
        // stack.
        QCOMPARE(over->page()->parentItem(), root);
        QVERIFY(!report(over->page(), false));
        // Still one report: the flag from the outer page has not reached the scope.
        QCOMPARE(top->property("reports").toList().size(), 1);

        // Dropped by a plain pop: the caller still hears of it, without a value.
        QSignalSpy dropped(over, &NavigationRequest::finished);
        // pop is called through the script engine with the stack as its "this", as QML code would
        // call it, and so goes past the navigator.
        QJSValue jsRoot = engine.toScriptValue(static_cast<QObject *>(root));
        jsRoot.property(QStringLiteral("pop")).callWithInstance(jsRoot);
        QTRY_COMPARE(dropped.size(), 1);
        // An invalid value tells a page that was dropped from one that finished with a result.
        QVERIFY(!dropped.first().first().isValid());

        // A page opened without a request closes by a pop; the first page of a stack stays.
        nav->openPage(QStringLiteral("faq"));
        // Depth 2 is the first page and this one, which also shows that the finished account page
        // has gone.
        QTRY_COMPARE(contentStack->property("depth").toInt(), 2);
        auto *opened = contentStack->property("currentItem").value<QQuickItem *>();
        // finish needs a request to answer, so it refuses this page and leaves it open; close
        // needs none.
        QVERIFY(!nav->finish(opened));
        QVERIFY(nav->close(opened));
        QTRY_COMPARE(contentStack->property("depth").toInt(), 1);
        QVERIFY(!nav->close(contentStack->property("currentItem").value<QQuickItem *>()));
        QCOMPARE(contentStack->property("depth").toInt(), 1);
    }

    // A dialog opened through the navigator closes, then hands its opener the value it finished
    // with, once; closed any other way it hands back nothing. A pushed page reports to its
    // opener and stays.
    void dialogResultsAndReportsReachTheOpener()
    {
        // The scene's host makes a popup for each dialog and destroys it once closed. A result
        // therefore has to be handed over between the closing and the destruction.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import QtQuick.Controls
Window {
    id: top
    width: 400; height: 300
    property Component dialog: Component { Popup { property string label; width: 100; height: 100 } }
    property Component page: Component { Item { property alias inner: inner; Item { id: inner } } }
    StackView { id: stack; objectName: "stack"; anchors.fill: parent; initialItem: Item {} }
    property QtObject host: QtObject {
        function showPage(key, args, stacked) { return stack.push(top.page) }
        function showDialog(key, args) {
            const made = top.dialog.createObject(top, Object.assign({ parent: top.contentItem }, args))
            made.closed.connect(made.destroy)
            made.open()
            return made
        }
    }
}
)",
            QUrl(QStringLiteral("file:///dialogs.qml")));
        std::unique_ptr<QObject> top(component.create());
        QVERIFY2(top, qPrintable(component.errorString()));
        AppNavigator *nav = AppNavigator::instance();
        QTest::ignoreMessage(QtWarningMsg, "AppNavigator: nothing shows the dialog \"dialog-x\"");
        // The previous test's guard has cleared the hosts, which this check depends on.
        QVERIFY(!nav->openDialog(QStringLiteral("dialog-x"))); // no host yet
        nav->setRootHost(top->property("host").value<QObject *>());
        const auto unset = qScopeGuard([nav] { nav->setRootHost(nullptr); });
        // Looks for a popup among the window's own children, since the host creates them with the
        // window as parent. It gives null until "opened" is true, so callers wait for it before
        // using the result.
        const auto openDialog = [&] {
            QObject *made = nullptr;
            for (QObject *child : top->children()) {
                if (child->inherits("QQuickPopup") && child->property("opened").toBool())
                    made = child;
            }
            return made;
        };

        NavigationRequest *chosen = nav->openDialog(
            QStringLiteral("dialog-x"), { { QStringLiteral("label"), QStringLiteral("a") } });
        QVERIFY(chosen);
        // A dialog's request has no page; that is kept for pushed pages.
        QVERIFY(!chosen->page());
        QTRY_VERIFY(openDialog());
        // The popup destroys itself after closing; the guarded pointer turns null then, where a
        // plain one would dangle.
        QPointer<QObject> dialog = openDialog();
        QCOMPARE(dialog->property("label").toString(), u"a");
        QSignalSpy finished(chosen, &NavigationRequest::finished);
        bool closedFirst = false;
        // Looks at the dialog from within the signal: it must still exist and already be hidden,
        // which proves the order of closing and reporting.
        connect(chosen, &NavigationRequest::finished, this,
            [&] { closedFirst = dialog && !dialog->property("visible").toBool(); });
        QVERIFY(nav->finish(dialog, QStringLiteral("copy")));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toString(), u"copy");
        QVERIFY(closedFirst);
        QVERIFY(!nav->finish(dialog, QStringLiteral("idm"))); // one result per dialog
        QCOMPARE(finished.size(), 1);
        QTRY_VERIFY(!dialog); // gone once closed

        NavigationRequest *dismissed = nav->openDialog(QStringLiteral("dialog-x"));
        QVERIFY(dismissed);
        QTRY_VERIFY(openDialog());
        QSignalSpy none(dismissed, &NavigationRequest::finished);
        // The popup is closed without the navigator, so the request ends with an invalid value.
        QMetaObject::invokeMethod(openDialog(), "close"); // Escape, a click outside
        QCOMPARE(none.size(), 1);
        QVERIFY(!none.first().first().isValid());

        // A pushed page tells its opener while it stays; an item on no pushed page tells nobody.
        nav->setContentHost(top->property("host").value<QObject *>());
        const auto unsetContent = qScopeGuard([nav] { nav->setContentHost(nullptr); });
        NavigationRequest *pushed = nav->push(QStringLiteral("episodes"));
        QVERIFY(pushed);
        QSignalSpy reported(pushed, &NavigationRequest::reported);
        // The report starts from an item within the page, so the navigator has to find the page it
        // belongs to.
        QVERIFY(nav->report(pushed->page()->property("inner").value<QQuickItem *>(), 7));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().first().toInt(), 7);
        // Unlike finish, a report leaves the request open and the page on its stack.
        QVERIFY(!pushed->done());
        auto *stack = top->findChild<QQuickItem *>(QStringLiteral("stack"));
        QCOMPARE(stack->property("depth").toInt(), 2);
        // The stack holds the page but lies on none itself, so there is no opener to tell.
        QVERIFY(!nav->report(stack, 8));
    }

    // Rows must change in place, because a reset would make a view build its delegates anew and
    // lose its position.
    void modelRowsChangeWithoutReset()
    {
        PagedItemModel model;
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Six rows are inserted here, the first of the two insertions counted below.
        model.setPlaceholders(6);
        model.append(strings(4)); // four placeholders become titles, two stay
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.placeholders(), 2);
        QCOMPARE(changed.size(), 1);
        // Of the four titles, two fill the remaining placeholders and two need new rows: 6 rows
        // become 8.
        model.append(strings(4, 4)); // two more reused, two rows added
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(model.data(model.index(7), PagedItemModel::ItemRole).toString(), u"t7");
        // Placeholders are put on and taken off again, and the eight titles have to stay
        // untouched.
        model.setPlaceholders(3);
        model.setPlaceholders(0);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.itemCount(), 8);
        QCOMPARE(resets.size(), 0);
    }
};

// Fonts, images and windows need a GUI application, which this macro sets up.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
