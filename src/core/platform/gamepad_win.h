#pragma once

// Plain C++ over the Win32 API (XInput), no Qt inside.
namespace winplatform
{

// True while the A button of any connected game pad is down. False without XInput or a pad.
bool gamepadButtonADown();

} // namespace winplatform
