/*
 * Runs six QObject test classes one after another under a single QGuiApplication, building each
 * through its factory and destroying it before the next, and ORs their QTest results so that the
 * exit code is zero only if all passed.
 */
#include <QGuiApplication>
#include <QtTest>

#include <memory>

QObject *makeTstMpvPlayer();
QObject *makeTstSubtitleAppearance();
QObject *makeTstPlaybackSupport();
QObject *makeTstPlayerScreen();
QObject *makeTstSrtImport();
QObject *makeTstPlayerTracks();

// The player's test classes share one executable and one generated media folder each.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int status = 0;
    for (auto make : { &makeTstMpvPlayer, &makeTstSubtitleAppearance, &makeTstPlaybackSupport,
             &makeTstPlayerScreen, &makeTstSrtImport, &makeTstPlayerTracks }) {
        std::unique_ptr<QObject> test(make());
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
