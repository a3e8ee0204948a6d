#include "core/config/app_texts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>

extern void qml_register_types_QuorVanta_Core();

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(Texts::appTitle);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    qml_register_types_QuorVanta_Core();

    for (const char *face : {":/assets/fonts/Vazirmatn-Regular.ttf", ":/assets/fonts/Vazirmatn-Medium.ttf",
                             ":/assets/fonts/Vazirmatn-Bold.ttf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
    }
    QFont::insertSubstitution(QStringLiteral("IRANSansX"), QStringLiteral("Vazirmatn"));
    QGuiApplication::setFont(QFont(QStringLiteral("IRANSansX")));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("appTitle"), Texts::appTitle);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/QuorVanta/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
