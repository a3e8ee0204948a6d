#include "core/platform/platform.h"

namespace {

template<typename Interface, typename Default>
struct Slot
{
    Default fallback;
    Interface *current = nullptr;
    Interface &get() { return current ? *current : fallback; }
};

Slot<ExecutablePath, QtExecutablePath> &exePath()
{
    static Slot<ExecutablePath, QtExecutablePath> slot;
    return slot;
}
Slot<KnownFolders, QtKnownFolders> &folders()
{
    static Slot<KnownFolders, QtKnownFolders> slot;
    return slot;
}
Slot<UrlOpener, QtUrlOpener> &opener()
{
    static Slot<UrlOpener, QtUrlOpener> slot;
    return slot;
}
Slot<Clipboard, QtClipboard> &board()
{
    static Slot<Clipboard, QtClipboard> slot;
    return slot;
}
Slot<InstallerSignature, SystemInstallerSignature> &signature()
{
    static Slot<InstallerSignature, SystemInstallerSignature> slot;
    return slot;
}

} // namespace

namespace Platform {

ExecutablePath &executablePath() { return exePath().get(); }
KnownFolders &knownFolders() { return folders().get(); }
UrlOpener &urlOpener() { return opener().get(); }
Clipboard &clipboard() { return board().get(); }
InstallerSignature &installerSignature() { return signature().get(); }

void setExecutablePath(ExecutablePath *replacement) { exePath().current = replacement; }
void setKnownFolders(KnownFolders *replacement) { folders().current = replacement; }
void setUrlOpener(UrlOpener *replacement) { opener().current = replacement; }
void setClipboard(Clipboard *replacement) { board().current = replacement; }
void setInstallerSignature(InstallerSignature *replacement) { signature().current = replacement; }

} // namespace Platform
