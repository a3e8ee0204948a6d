#pragma once

#include <QString>

// Checks a downloaded installer before it is started.
class InstallerSignature
{
public:
    enum class Verdict {
        Trusted, // a signature the system verified and trusts, from the expected signer
        Untrusted, // no signature, or one the system does not trust
        OtherSigner, // trusted, but the signer certificate's subject is not the expected one
    };
    virtual ~InstallerSignature() = default;
    // expectedSigner: the signer certificate's subject the file must carry; empty: any trusted
    // signer. Anything but Trusted gives the reason in `reason`.
    virtual Verdict verify(const QString &path, const QString &expectedSigner, QString *reason) const = 0;
    // Whether an installer can pass at all on this system (so whether fetching one is of use).
    virtual bool canVerify() const { return true; }
};

// Authenticode through WinVerifyTrust on Windows. Elsewhere nothing can be verified, so
// nothing passes.
class SystemInstallerSignature final : public InstallerSignature
{
public:
    Verdict verify(const QString &path, const QString &expectedSigner, QString *reason) const override;
    bool canVerify() const override;
};
