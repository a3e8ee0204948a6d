#pragma once

// Plain C++ over the Win32 API, no Qt inside, so the cross compiler can check it.
#include <string>

namespace winplatform {

// Whether the file carries an Authenticode signature that the system trusts (WinVerifyTrust
// with the generic verify action, no UI, revocation checked along the whole chain).
bool hasTrustedSignature(const std::wstring &path);

} // namespace winplatform
