#pragma once

// Plain C++ over the Win32 API, no Qt inside.
namespace winplatform
{

// The virtual key of a keyboard scan code in the current keyboard layout, or 0.
unsigned virtualKeyOfScanCode(unsigned scanCode);

} // namespace winplatform
