#pragma once

#include <QDir>
#include <QFontDatabase>
#include <QString>

#ifdef QV_SOURCE_DIR
// The bundled fonts, from the source tree (the executable's copy is in its own resources); once.
inline void addSourceFonts()
{
    static const bool added = [] {
        const QDir fonts(QStringLiteral(QV_SOURCE_DIR "/assets/fonts"));
        for (const QString &file : fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        return true;
    }();
    Q_UNUSED(added)
}
#endif
