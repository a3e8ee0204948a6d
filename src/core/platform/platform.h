#pragma once

#include "core/platform/clipboard.h"
#include "core/platform/display_wake_lock.h"
#include "core/platform/executable_path.h"
#include "core/platform/external_download_program.h"
#include "core/platform/installer_signature.h"
#include "core/platform/known_folders.h"
#include "core/platform/subtitle_file_picker.h"
#include "core/platform/url_opener.h"

// The process-wide OS facilities. Each starts as its Qt implementation; tests swap in fakes
// (tests/fakesite/fake_platform.h) and pass nullptr to go back.
namespace Platform
{

ExecutablePath &executablePath();
KnownFolders &knownFolders();
UrlOpener &urlOpener();
Clipboard &clipboard();
InstallerSignature &installerSignature();
DisplayWakeLock &displayWakeLock();
ExternalDownloadProgram &externalDownloadProgram();
SubtitleFilePicker &subtitleFilePicker();

void setExecutablePath(ExecutablePath *replacement);
void setKnownFolders(KnownFolders *replacement);
void setUrlOpener(UrlOpener *replacement);
void setClipboard(Clipboard *replacement);
void setInstallerSignature(InstallerSignature *replacement);
void setDisplayWakeLock(DisplayWakeLock *replacement);
void setExternalDownloadProgram(ExternalDownloadProgram *replacement);
void setSubtitleFilePicker(SubtitleFilePicker *replacement);

} // namespace Platform
