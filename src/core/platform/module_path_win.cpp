#include "core/platform/module_path_win.h"

#include <windows.h>

#include <vector>

namespace winplatform
{

std::wstring moduleFileName()
{
    std::vector<wchar_t> buffer(kModulePathCapacity);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), kModulePathCapacity);
    // 0 is failure; a full buffer means the path was truncated.
    if (length == 0 || length >= kModulePathCapacity)
        return {};
    return std::wstring(buffer.data(), length);
}

} // namespace winplatform
