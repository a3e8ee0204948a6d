/*
 * Finds the running program's own path; on Windows a failed lookup comes through as an empty
 * string.
 */
#include "core/platform/executable_path.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include "core/platform/module_path_win.h"
#endif

QString QtExecutablePath::executablePath() const
{
#ifdef Q_OS_WIN
    const std::wstring path = winplatform::moduleFileName();
    return QString::fromStdWString(path);
#else
    return QCoreApplication::applicationFilePath();
#endif
}
