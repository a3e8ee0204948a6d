#pragma once

#include <QString>

// The system's own texts, byte for byte (zero-width non-joiners included). Code and tests use
// these names; no Persian literal is written anywhere else. Add each text once, in its area.
namespace Texts {

inline const QString appTitle = QStringLiteral("quor vanta");

// --- transport and repository ---

// --- sign-in and account ---

// --- catalogue ---

// --- title page, playback link, history ---

// --- account data, subscription, tickets ---

// --- shell, home and UI kit ---

// --- player ---

// --- downloads and update ---

} // namespace Texts
