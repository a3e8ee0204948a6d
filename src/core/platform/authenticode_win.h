#pragma once

// Plain C++ over the Win32 API, no Qt inside, so the cross compiler can check it.
#include <string>

namespace winplatform
{

// Whether the file carries an Authenticode signature that the system trusts (WinVerifyTrust
// with the generic verify action, no UI, revocation checked along the whole chain). When it
// does, `signerSubject` gets the subject of the signer's certificate in the X.500 form Windows
// shows, most specific part first ("CN=…, O=…, C=…"); empty when it cannot be read.
bool hasTrustedSignature(const std::wstring &path, std::wstring *signerSubject);

} // namespace winplatform
