/*
 * Finds and starts an external program through the Win32 helpers; on other systems both operations
 * report failure.
 */
#include "core/platform/external_download_program.h"

#ifdef Q_OS_WIN
#include "core/platform/detached_process_win.h"

#include <vector>
#endif

std::optional<QString> SystemExternalDownloadProgram::locate(const QStringList &candidates) const
{
#ifdef Q_OS_WIN
    // Order is preference: the first candidate that is a plain file wins, while folders, links and
    // missing paths are passed over.
    for (const QString &path : candidates) {
        if (winplatform::isPlainFile(path.toStdWString()))
            return path;
    }
#else
    Q_UNUSED(candidates)
#endif
    return std::nullopt;
}

bool SystemExternalDownloadProgram::launch(const QString &executable, const QStringList &arguments)
{
#ifdef Q_OS_WIN
    std::vector<std::wstring> args;
    for (const QString &a : arguments)
        args.push_back(a.toStdWString());
    return winplatform::startDetached(executable.toStdWString(), args);
#else
    Q_UNUSED(executable)
    Q_UNUSED(arguments)
    return false;
#endif
}
