#include "core/platform/physical_key.h"

#ifdef Q_OS_WIN
#include "core/platform/physical_key_win.h"
#endif

#include <cstring>

int physicalShortcutKey(int key, quint32 nativeScanCode)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || nativeScanCode == 0)
        return key; // a Latin layout names the letter itself
#ifdef Q_OS_WIN
    const unsigned virtualKey = winplatform::virtualKeyOfScanCode(nativeScanCode);
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return Qt::Key_A + int(virtualKey - 'A');
#else
    // X11 and Wayland key codes are the kernel's plus 8: the letter rows of a US keyboard.
    struct Row {
        quint32 first;
        const char *letters;
    };
    static constexpr Row rows[] = { { 24, "QWERTYUIOP" }, { 38, "ASDFGHJKL" }, { 52, "ZXCVBNM" } };
    for (const Row &row : rows)
        if (nativeScanCode >= row.first && nativeScanCode < row.first + std::strlen(row.letters))
            return Qt::Key_A + (row.letters[nativeScanCode - row.first] - 'A');
#endif
    return key;
}
