/*
 * Shows the Win32 open-file dialog for a single .srt file and reports whether a path was chosen,
 * the user cancelled, or the dialog failed. The call first fills zeroed native buffers from a
 * scratch holder, finds an owner window in this process, and enters a COM apartment for as long as
 * the dialog runs. Both the buffers and the COM initialisation are released by destructors on each
 * way out.
 */
#include "core/platform/srt_file_dialog_win.h"

#include <windows.h>

#include <commdlg.h>
#include <objbase.h>

#include <cstring>
#include <memory>
#include <vector>

namespace winplatform
{

namespace
{

// Every native block of one call: zero-filled, all freed when the call ends however it ends.
class Scratch
{
public:
    // Earlier pointers stay valid as more blocks are taken, since the vector moves its owning
    // pointers and not the blocks. No constructor runs, so T must be a plain type for which all
    // zero bytes is a usable start.
    template <typename T> T *take(size_t count)
    {
        m_blocks.push_back(std::make_unique<unsigned char[]>(count * sizeof(T)));
        std::memset(m_blocks.back().get(), 0, count * sizeof(T));
        return reinterpret_cast<T *>(m_blocks.back().get());
    }

private:
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
};

// Balances CoInitializeEx with CoUninitialize on the same thread.
class ComScope
{
public:
    ComScope()
        : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))
    {
    }
    // Also when the thread was initialised already (S_FALSE); not after a failure.
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    // A copy would uninitialise COM twice for one initialisation.
    ComScope(const ComScope &) = delete;
    ComScope &operator=(const ComScope &) = delete;

private:
    HRESULT m_result;
};

bool ownsProcess(HWND window, DWORD pid)
{
    DWORD owner = 0;
    return GetWindowThreadProcessId(window, &owner) != 0 && owner == pid;
}

// Prefers the foreground window when it belongs to this process, whatever its class; otherwise
// takes the first top-level window of the given class that does. Null leaves the dialog without an
// owner.
HWND ownPlayerWindow(const std::wstring &mainWindowClass)
{
    const DWORD pid = GetCurrentProcessId();
    if (HWND front = GetForegroundWindow(); front && ownsProcess(front, pid))
        return front;
    HWND after = nullptr;
    // Passing the last match resumes the search behind it, which steps over windows of the same
    // class that belong to other processes.
    while ((after = FindWindowExW(nullptr, after, mainWindowClass.c_str(), nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(after, &owner);
        if (owner == pid)
            return after;
    }
    return nullptr;
}

// The extra unit is already zero from take, so the copy ends in a NUL without writing one.
wchar_t *copyText(Scratch &scratch, const wchar_t *text, size_t length)
{
    wchar_t *out = scratch.take<wchar_t>(length + 1);
    std::memcpy(out, text, length * sizeof(wchar_t));
    return out;
}

} // namespace

SrtDialogOutcome showSrtDialog(const std::wstring &title, const std::wstring &mainWindowClass)
{
    constexpr DWORD kPathUnits = 32768;
    // Display name, pattern, and the empty entry that ends the list.
    static const wchar_t filter[] = L"SubRip (*.srt)\0*.srt\0\0";

    Scratch scratch;
    wchar_t *path = scratch.take<wchar_t>(kPathUnits);
    // The array size is used because a string length would stop at the first embedded NUL: 14
    // units instead of 23, losing the pattern.
    wchar_t *filterText = copyText(scratch, filter, sizeof(filter) / sizeof(wchar_t));
    wchar_t *titleText = copyText(scratch, title.c_str(), title.size());
    auto *dialog = scratch.take<OPENFILENAMEW>(1);
    dialog->lStructSize = sizeof(OPENFILENAMEW);
    dialog->hwndOwner = ownPlayerWindow(mainWindowClass);
    dialog->lpstrFilter = filterText;
    dialog->nFilterIndex = 1;
    // The buffer starts zeroed, so the dialog opens with no file name filled in.
    dialog->lpstrFile = path;
    dialog->nMaxFile = kPathUnits;
    dialog->lpstrTitle = titleText;
    dialog->Flags
        = OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_DONTADDTORECENT;

    // Must be alive before the dialog opens and stay so until it has closed.
    ComScope com;
    SrtDialogOutcome outcome;
    if (GetOpenFileNameW(dialog)) {
        outcome.kind = SrtDialogOutcome::Kind::chosen;
        outcome.path.assign(path); // up to the first NUL
        return outcome;
    }
    // Looked up now: the error of this very call.
    using ExtendedError = DWORD(WINAPI *)();
    // The dialog returns false both for a cancel and for an error; the extended code separates
    // them, being zero after a cancel. It also stays zero if the function cannot be found, which
    // then counts as cancelled.
    DWORD code = 0;
    if (HMODULE dialogs = GetModuleHandleW(L"comdlg32.dll")) {
        if (auto fn = reinterpret_cast<ExtendedError>(
                reinterpret_cast<void *>(GetProcAddress(dialogs, "CommDlgExtendedError"))))
            code = fn();
    }
    outcome.kind = code != 0 ? SrtDialogOutcome::Kind::failed : SrtDialogOutcome::Kind::cancelled;
    return outcome;
}

} // namespace winplatform
