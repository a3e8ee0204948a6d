#pragma once

// The views module lives in the executable's resources; view tests read its copy in the build
// tree (the folder CMake writes the module to) instead.

#include "core/theme/app_theme.h"
#include "core/tv/button_keys.h"
#include "core/widgets/asset_image_provider.h"
#include "core/widgets/windows_asset_bundle.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QString>
#include <QUrl>

extern void qml_register_types_QuorVanta_Core();

class BuildTreeViews final : public QQmlAbstractUrlInterceptor
{
public:
    // qmlDir: the build tree's "qml" folder, which holds QuorVanta/.
    explicit BuildTreeViews(QString qmlDir)
        : m_dir(std::move(qmlDir))
    {
    }

    QUrl intercept(const QUrl &url, DataType) override
    {
        static const QString prefix = QStringLiteral("qrc:/qt/qml/QuorVanta/");
        const QString text = url.toString();
        if (!text.startsWith(prefix) || text.startsWith(prefix + QStringLiteral("Core/")))
            return url;
        return QUrl::fromLocalFile(m_dir + QStringLiteral("/QuorVanta/") + text.mid(prefix.size()));
    }

private:
    QString m_dir;
};

// What start-up does for the views before any engine, once: the bundled fonts registered from
// the asset bundle's manifest (a view test links quorvanta_assets, as the executable does), the
// right-to-left direction and the locale (the focus handling reads the direction to tell which end
// of a row is its start), the application font, the style, the core types and the button keys.
// False when the test program carries no asset bundle.
inline bool prepareViews()
{
    static const bool bundled = [] {
        QtFontRegistrar fonts;
        return registerBundledFonts(ResourceAssetSource(), fonts);
    }();
    if (!bundled) {
        qWarning("no asset bundle in this test program: link quorvanta_assets");
        return false;
    }
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(AppTheme::localeName()));
    QGuiApplication::setFont(QFont(AppTheme::fontFamily()));
    QQuickStyle::setStyle(QStringLiteral("QuorVantaStyle"));
    qml_register_types_QuorVanta_Core();
    ButtonKeys::install();
    return true;
}

// An engine as start-up makes it: the resources' import path, the build tree's views (when
// given) and the asset image provider.
inline void prepareViewEngine(QQmlEngine &engine, BuildTreeViews *views)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (views)
        engine.addUrlInterceptor(views);
    engine.addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
}

// Prepares the process and the engine as start-up does with the build tree's views, then loads
// the root view. Nothing loads without the asset bundle.
inline void loadRootApp(QQmlApplicationEngine &engine, BuildTreeViews &views)
{
    if (!prepareViews())
        return;
    prepareViewEngine(engine, &views);
    engine.loadData("import QuorVanta\nNorveloDesktopApp {}\n", QUrl(QStringLiteral("file:///root.qml")));
}
