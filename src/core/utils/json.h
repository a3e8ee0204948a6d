#pragma once

// Reading the site's JSON. nlohmann::ordered_json keeps key order and integer/real apart, which
// the text form needs (7.0 must stay "7.0"). Every mapper reads through these helpers so the
// reading rules (exactly true, text form, strict, lenient, first present) live in one place.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/utils/json_fwd.h"

namespace json
{

// A value of the wrong JSON type met by a strict read. The repository never catches it.
class TypeError : public std::runtime_error
{
public:
    TypeError(std::string key, std::string expected, std::string actual);
    const std::string &key() const { return m_key; }

private:
    std::string m_key;
};

QString toQString(const std::string &s);
std::string toStd(const QString &s);

// Parses a body; nullopt when it is not JSON (empty, truncated, plain text).
std::optional<Json> parse(const QByteArray &body);
QByteArray dump(const Json &value);

// The member under key, or nullptr when v is not an object or lacks the key.
const Json *find(const Json &v, std::string_view key);
// The member under key when present and not null.
const Json *present(const Json &v, std::string_view key);
// First present: the first of the keys whose value is present and not null.
const Json *firstPresent(const Json &v, std::initializer_list<std::string_view> keys);
bool has(const Json &v, std::string_view key);

// Exactly true: only the JSON value true counts.
bool isExactlyTrue(const Json &v);
bool exactlyTrue(const Json &obj, std::string_view key);
// "false" in the sense of the reject rules: the JSON value false only.
bool isExactlyFalse(const Json &obj, std::string_view key);

// Text form: a text is itself; true/false are "true"/"false"; an integer its digits; a number
// with a fraction or exponent keeps its decimal point; null or missing gives def. Objects and
// lists give their compact JSON.
QString textForm(const Json &v, const QString &def = {});
QString text(const Json &obj, std::string_view key, const QString &def = {});
QString text(const Json *v, const QString &def = {});

// Strict reads: the named type or null; null/missing gives def; anything else throws TypeError.
QString strictString(const Json &obj, std::string_view key, const QString &def = {});
qint64 strictInt(const Json &obj, std::string_view key, qint64 def = 0);
int strictInt32(const Json &obj, std::string_view key, int def = 0); // an integer beyond int throws
// Any JSON number cut toward zero; one with no qint64 value throws.
qint64 strictTruncatedInt(const Json &obj, std::string_view key, qint64 def = 0);
double strictNumber(const Json &obj, std::string_view key, double def = 0); // int or real
bool strictBool(const Json &obj, std::string_view key, bool def = false);
// Strict list / object: returns an empty value for null/missing.
Json strictList(const Json &obj, std::string_view key);
Json strictObject(const Json &obj, std::string_view key);

// Range-checked conversions: a number with no qint64 value (NaN, an infinity, beyond the range)
// gives nullopt, so a reader treats it as it treats a value that is not a number.
std::optional<qint64> truncatedInt(double d); // cut toward zero
std::optional<qint64> roundedInt(double d); // halves away from zero
// A JSON integer within qint64; nullopt for an unsigned beyond it and for any other value.
std::optional<qint64> integerValue(const Json &v);
// Whole number: an integer as it is, a real cut toward zero, anything else its text form parsed
// as a decimal integer; nullopt when out of range or unreadable.
std::optional<qint64> wholeNumber(const Json &v);

// Lenient reads: numbers also parsed from text; a non-list is an empty list.
std::optional<double> lenientNumber(const Json &v);
double lenientNumber(const Json &obj, std::string_view key, double def = 0);
qint64 lenientInt(const Json &obj, std::string_view key, qint64 def = 0);
std::optional<qint64> lenientInt(const Json &v);
const Json &listOrEmpty(const Json &v);
const Json &listOrEmpty(const Json &obj, std::string_view key);

} // namespace json
