#pragma once

// Plain C++ over the Win32 API, no Qt inside.
namespace winplatform
{

// Asks Windows to keep the display and the system on (true) or lets them sleep again (false),
// for the calling thread.
void keepDisplayAwake(bool awake);

} // namespace winplatform
