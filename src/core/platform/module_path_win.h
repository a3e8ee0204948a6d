#pragma once

// Plain C++ over the Win32 API, no Qt inside, so the cross compiler can check it.
#include <string>

namespace winplatform
{

// Longest path GetModuleFileNameW may fill, in UTF-16 units.
inline constexpr unsigned long kModulePathCapacity = 32768;

// The executable's full path; empty when the call fails or the path would not fit.
std::wstring moduleFileName();

} // namespace winplatform
