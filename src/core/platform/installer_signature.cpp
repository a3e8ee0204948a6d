#include "core/platform/installer_signature.h"

#include <QDir>

#ifdef Q_OS_WIN
#include "core/platform/authenticode_win.h"
#endif

bool SystemInstallerSignature::verify(const QString &path, QString *reason) const
{
#ifdef Q_OS_WIN
    if (winplatform::hasTrustedSignature(QDir::toNativeSeparators(path).toStdWString()))
        return true;
    if (reason)
        *reason = QStringLiteral("the installer has no trusted signature");
    return false;
#else
    Q_UNUSED(path)
    if (reason)
        *reason = QStringLiteral("installer signatures cannot be verified on this system");
    return false;
#endif
}
