/*
 * Judges an installer file by its signature and signer, giving a verdict and, when it is not
 * Trusted, a reason. On systems other than Windows each file gets Untrusted, and canVerify() tells
 * callers so beforehand.
 */
#include "core/platform/installer_signature.h"

#include <QDir>

#ifdef Q_OS_WIN
#include "core/platform/authenticode_win.h"
#endif

InstallerSignature::Verdict SystemInstallerSignature::verify(
    const QString &path, const QString &expectedSigner, QString *reason) const
{
#ifdef Q_OS_WIN
    std::wstring subject;
    // The signature is checked first; the subject is compared only once that has succeeded.
    if (!winplatform::hasTrustedSignature(QDir::toNativeSeparators(path).toStdWString(), &subject)) {
        if (reason)
            *reason = QStringLiteral("the installer has no trusted signature");
        return Verdict::Untrusted;
    }
    // The comparison is exact and case-sensitive. An empty expectedSigner skips it.
    if (!expectedSigner.isEmpty() && QString::fromStdWString(subject) != expectedSigner) {
        if (reason)
            *reason = QStringLiteral("the installer is signed by someone else: ")
                + QString::fromStdWString(subject);
        return Verdict::OtherSigner;
    }
    return Verdict::Trusted;
#else
    Q_UNUSED(path)
    Q_UNUSED(expectedSigner)
    if (reason)
        *reason = QStringLiteral("installer signatures cannot be verified on this system");
    return Verdict::Untrusted;
#endif
}

bool SystemInstallerSignature::canVerify() const
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}
