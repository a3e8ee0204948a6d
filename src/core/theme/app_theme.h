/*
 * Exposes fixed colours, a font name, a duration, a title and a locale as properties of a QML
 * singleton. Each property reads a static getter, so C++ calls the same getter without an
 * instance. The properties are CONSTANT and have no change signal, so a getter whose result varied
 * at run time would leave QML bindings stale.
 */
#pragma once

#include "theme_token_table.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The application's dark theme and window settings, one place for C++ and QML; the rest of the
// views' colours and sizes come from the tokens table (core/theme/theme_tokens.h).
class AppTheme : public ThemeTokenTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int themeAnimationMs READ themeAnimationMs CONSTANT)
    Q_PROPERTY(QString appTitle READ appTitle CONSTANT)
    Q_PROPERTY(QString localeName READ localeName CONSTANT)

public:
    explicit AppTheme(QObject *parent = nullptr)
        : ThemeTokenTable(parent)
    {
    }

    // The hex digits run alpha, red, green, blue, so 0xFFF5AD11 is opaque. fromRgba keeps the
    // alpha, which QColor's QRgb constructor would ignore. DownloadTone::accent and the accent
    // tokens repeat this RGB: change them together.
    static QColor accent() { return QColor::fromRgba(0xFFF5AD11); }
    // The background tokens repeat this RGB at lower alphas.
    static QColor background() { return QColor::fromRgba(0xFF050608); }
    static QColor surface() { return QColor::fromRgba(0xFF0C1012); }
    static QColor error() { return QColor::fromRgba(0xFFCF6679); }
    static QColor onAccent() { return QColor::fromRgba(0xFF000000); }
    static QColor onError() { return QColor::fromRgba(0xFF000000); }
    static QColor onSurface() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor onBackground() { return QColor::fromRgba(0xFFFFFFFF); }
    static QString fontFamily() { return QStringLiteral("IRANSansX"); }
    static int themeAnimationMs() { return 200; }
    static QString appTitle();
    static QString localeName() { return QStringLiteral("fa_IR"); }
};
