/*
 * Turns a scan code into a virtual key, with left and right modifiers told apart.
 */
#include "core/platform/physical_key_win.h"

#include <windows.h>

namespace winplatform
{

unsigned virtualKeyOfScanCode(unsigned scanCode)
{
    return MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK_EX);
}

} // namespace winplatform
