#pragma once

#include <QString>

#include <optional>

// A decimal integer in text: an optional sign and digits, blanks around ignored; nullopt for
// anything else (a fraction, other characters, nothing).
std::optional<qint64> parseIntegerText(const QString &text);
