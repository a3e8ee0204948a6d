#pragma once

#include <QRegularExpression>
#include <QStringView>

// Builds a QRegularExpression that behaves like the ECMAScript pattern the rules are written in:
// "\s" is any Unicode white space (the zero-width non-joiner U+200C is not one), "\d", "\w" and
// "\b" stay ASCII, "." stops at line terminators and "$" only matches at the very end.
QRegularExpression ecmaRegex(QStringView pattern, bool caseInsensitive = false);

// The PCRE spelling that the translation produces, for tests and diagnostics.
QString ecmaToPcre(QStringView pattern);
