/*
 * Reads the A button through an XInput function looked up at run time, and reports whether it is
 * down on at least one pad.
 */
#include "core/platform/gamepad_win.h"

#include <windows.h>
#include <xinput.h>

#include <initializer_list>

namespace winplatform
{

namespace
{

using GetStateFn = DWORD(WINAPI *)(DWORD, XINPUT_STATE *);

// XInput is loaded on first use so machines without it start all the same.
GetStateFn getState()
{
    // The lookup runs once and its result is kept, even a null one. The module is not freed,
    // because the function pointer needs it loaded.
    static GetStateFn fn = [] {
        for (const wchar_t *name : { L"xinput1_4.dll", L"xinput9_1_0.dll" }) {
            if (HMODULE module = LoadLibraryW(name)) {
                if (FARPROC proc = GetProcAddress(module, "XInputGetState"))
                    return reinterpret_cast<GetStateFn>(reinterpret_cast<void *>(proc));
            }
        }
        return static_cast<GetStateFn>(nullptr);
    }();
    return fn;
}

} // namespace

bool gamepadButtonADown()
{
    GetStateFn fn = getState();
    if (!fn)
        return false;
    // An empty slot returns an error code and is skipped.
    for (DWORD pad = 0; pad < XUSER_MAX_COUNT; ++pad) {
        XINPUT_STATE state {};
        if (fn(pad, &state) == ERROR_SUCCESS && (state.Gamepad.wButtons & XINPUT_GAMEPAD_A))
            return true;
    }
    return false;
}

} // namespace winplatform
