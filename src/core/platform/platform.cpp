/*
 * Keeps one process-wide slot per operating-system facility and hands out whichever implementation
 * the slot holds at that moment. Each public getter goes through a small accessor in the unnamed
 * namespace to the slot for its interface and default type, and the matching setter changes the
 * pointer in that same slot. A null pointer selects the built-in implementation, so passing
 * nullptr to a setter restores it.
 */
#include "core/platform/platform.h"

namespace
{

// Holds the default by value and the replacement by plain pointer. The slot does not own the
// replacement, so whoever sets one must keep it alive until it is swapped out. A reference
// obtained before a swap still names the old object.
template <typename Interface, typename Default> struct Slot {
    Default fallback;
    Interface *current = nullptr;
    Interface &get() { return current ? *current : fallback; }
};

// One slot per facility: the Qt implementation unless a test put a replacement in.
template <typename Interface, typename Default> Slot<Interface, Default> &slot()
{
    // Built on the first call for this pair of types, whether from a getter or a setter, so the
    // default is constructed even when a replacement is installed first.
    static Slot<Interface, Default> instance;
    return instance;
}

auto &exePath()
{
    return slot<ExecutablePath, QtExecutablePath>();
}
auto &folders()
{
    return slot<KnownFolders, QtKnownFolders>();
}
auto &opener()
{
    return slot<UrlOpener, QtUrlOpener>();
}
auto &board()
{
    return slot<Clipboard, QtClipboard>();
}
auto &signature()
{
    return slot<InstallerSignature, SystemInstallerSignature>();
}
auto &wakeLock()
{
    return slot<DisplayWakeLock, SystemDisplayWakeLock>();
}
auto &downloader()
{
    return slot<ExternalDownloadProgram, SystemExternalDownloadProgram>();
}
auto &srtPicker()
{
    return slot<SubtitleFilePicker, SystemSubtitleFilePicker>();
}

} // namespace

namespace Platform
{

ExecutablePath &executablePath()
{
    return exePath().get();
}
KnownFolders &knownFolders()
{
    return folders().get();
}
UrlOpener &urlOpener()
{
    return opener().get();
}
Clipboard &clipboard()
{
    return board().get();
}
InstallerSignature &installerSignature()
{
    return signature().get();
}
DisplayWakeLock &displayWakeLock()
{
    return wakeLock().get();
}
ExternalDownloadProgram &externalDownloadProgram()
{
    return downloader().get();
}
SubtitleFilePicker &subtitleFilePicker()
{
    return srtPicker().get();
}

void setExecutablePath(ExecutablePath *replacement)
{
    exePath().current = replacement;
}
void setKnownFolders(KnownFolders *replacement)
{
    folders().current = replacement;
}
void setUrlOpener(UrlOpener *replacement)
{
    opener().current = replacement;
}
void setClipboard(Clipboard *replacement)
{
    board().current = replacement;
}
void setInstallerSignature(InstallerSignature *replacement)
{
    signature().current = replacement;
}
void setDisplayWakeLock(DisplayWakeLock *replacement)
{
    wakeLock().current = replacement;
}
void setExternalDownloadProgram(ExternalDownloadProgram *replacement)
{
    downloader().current = replacement;
}
void setSubtitleFilePicker(SubtitleFilePicker *replacement)
{
    srtPicker().current = replacement;
}

} // namespace Platform
