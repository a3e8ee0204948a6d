#pragma once

#include <QString>

// Checks a downloaded installer before it is started.
class InstallerSignature
{
public:
    virtual ~InstallerSignature() = default;
    // True only for a file whose code signature the system verified and trusts; otherwise
    // false with the reason in `reason`.
    virtual bool verify(const QString &path, QString *reason) const = 0;
};

// Authenticode through WinVerifyTrust on Windows. Elsewhere nothing can be verified, so
// nothing passes.
class SystemInstallerSignature final : public InstallerSignature
{
public:
    bool verify(const QString &path, QString *reason) const override;
};
