/*
 * Looks up the user's standard folders through Qt and normalises each path with QDir::cleanPath.
 */
#include "core/platform/known_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace
{
QString location(QStandardPaths::StandardLocation which)
{
    return QDir::cleanPath(QStandardPaths::writableLocation(which));
}
} // namespace

QString QtKnownFolders::documents() const
{
    return location(QStandardPaths::DocumentsLocation);
}
QString QtKnownFolders::downloads() const
{
    return location(QStandardPaths::DownloadLocation);
}
QString QtKnownFolders::applicationSupport() const
{
    // AppDataLocation depends on the application and organization names, so changing them changes
    // this path.
    return location(QStandardPaths::AppDataLocation);
}
QString QtKnownFolders::temporary() const
{
    return QDir::cleanPath(QDir::tempPath());
}
