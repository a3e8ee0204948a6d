#pragma once

// The views module lives in the executable's resources; view tests read its copy in the build
// tree (the folder CMake writes the module to) instead.

#include "core/theme/app_theme.h"
#include "core/tv/button_keys.h"
#include "source_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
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

// Prepares the engine as start-up does (style, core types, button keys, import path, the bundled fonts from
// the source tree, the application font) with the build tree's views, then loads the root view.
inline void loadRootApp(QQmlApplicationEngine &engine, BuildTreeViews &views)
{
#ifdef QV_SOURCE_DIR
    addSourceFonts();
#endif
    QGuiApplication::setFont(QFont(AppTheme::fontFamily()));
    QQuickStyle::setStyle(QStringLiteral("QuorVantaStyle"));
    qml_register_types_QuorVanta_Core();
    ButtonKeys::install();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addUrlInterceptor(&views);
    engine.loadData("import QuorVanta\nNorveloDesktopApp {}\n", QUrl(QStringLiteral("file:///root.qml")));
}
