#pragma once

// Plain C++ over the Win32 API, no Qt inside, so the cross compiler can check it.
#include <string>
#include <vector>

namespace winplatform
{

// True when path names an existing file that is neither a folder nor a reparse point (link).
bool isPlainFile(const std::wstring &path);

// One argument quoted so that the C runtime's parser gives it back unchanged.
std::wstring quoteArgument(const std::wstring &argument);

// Starts executable (an absolute path) with the arguments as a detached process without
// standard streams and without a console; does not wait for it. False when it did not start.
bool startDetached(const std::wstring &executable, const std::vector<std::wstring> &arguments);

} // namespace winplatform
