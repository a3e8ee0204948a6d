#include <QGuiApplication>
#include <QtTest>

#include <memory>

QObject *makeTstMpvPlayer();
QObject *makeTstSubtitleAppearance();
QObject *makeTstPlaybackSupport();
QObject *makeTstPlayerScreen();

// The player's test classes share one executable and one generated media folder each.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int status = 0;
    for (auto make : {&makeTstMpvPlayer, &makeTstSubtitleAppearance, &makeTstPlaybackSupport, &makeTstPlayerScreen}) {
        std::unique_ptr<QObject> test(make());
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
