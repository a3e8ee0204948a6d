#pragma once

#include <string>

// Plain C++ over the Win32 API (comdlg32, ole32, user32), no Qt inside.
namespace winplatform
{

struct SrtDialogOutcome {
    enum class Kind { chosen, cancelled, failed };
    Kind kind = Kind::cancelled;
    std::wstring path;
};

// The open-file dialog for one SubRip file, owned by this process's player window. Blocks the
// calling thread, which it initialises for COM (apartment-threaded) while the dialog is up.
SrtDialogOutcome showSrtDialog(const std::wstring &title, const std::wstring &mainWindowClass);

} // namespace winplatform
