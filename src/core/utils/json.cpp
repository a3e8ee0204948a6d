/*
 * Reads members of a JSON value by key and converts them to Qt types with differing strictness.
 * Lookups go through find, which answers nullptr for a non-object, so the readers above it need no
 * object check of their own. Text reads turn a value into a string, strict reads throw TypeError
 * on a wrong type, and lenient reads fall back to nullopt or the default. Integers stay apart from
 * reals, and an unsigned or real number is range-checked before it is cast to qint64.
 */
#include "core/utils/json.h"

#include <cmath>
#include <limits>

namespace json
{

namespace
{
const Json &emptyList()
{
    // Static, because listOrEmpty hands out a reference to it that must outlive the call.
    static const Json kEmpty = Json::array();
    return kEmpty;
}

std::string typeName(const Json &v)
{
    return v.type_name();
}

bool isInteger(const Json &v)
{
    return v.is_number_integer() || v.is_number_unsigned();
}
} // namespace

TypeError::TypeError(std::string key, std::string expected, std::string actual)
    : std::runtime_error("type error: \"" + key + "\" is " + actual + ", expected " + expected)
    , m_key(std::move(key))
{
}

QString toQString(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string toStd(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

std::optional<Json> parse(const QByteArray &body)
{
    // With exceptions off, a malformed body comes back as a discarded value, which becomes
    // nullopt. The body "null" is valid JSON and yields a null value instead.
    Json v = Json::parse(body.cbegin(), body.cend(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded())
        return std::nullopt;
    return v;
}

QByteArray dump(const Json &value)
{
    // Indent -1 gives one compact line. The replace handler writes U+FFFD for invalid UTF-8, where
    // the default handler would throw.
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

const Json *find(const Json &v, std::string_view key)
{
    if (!v.is_object())
        return nullptr;
    const auto it = v.find(key);
    // The pointer leads into v itself, so it holds only while v lives and its members are not
    // added to or removed.
    return it == v.end() ? nullptr : &*it;
}

const Json *present(const Json &v, std::string_view key)
{
    const Json *m = find(v, key);
    return (m && !m->is_null()) ? m : nullptr;
}

const Json *firstPresent(const Json &v, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys) {
        if (const Json *m = present(v, k))
            return m;
    }
    return nullptr;
}

bool has(const Json &v, std::string_view key)
{
    return find(v, key) != nullptr;
}

bool isExactlyTrue(const Json &v)
{
    return v.is_boolean() && v.get<bool>();
}

bool exactlyTrue(const Json &obj, std::string_view key)
{
    const Json *m = find(obj, key);
    return m && isExactlyTrue(*m);
}

bool isExactlyFalse(const Json &obj, std::string_view key)
{
    const Json *m = find(obj, key);
    return m && m->is_boolean() && !m->get<bool>();
}

QString textForm(const Json &v, const QString &def)
{
    switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return def;
    case Json::value_t::string:
        return toQString(v.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(v.get<qint64>());
    // An unsigned value can exceed qint64: 18446744073709551615 keeps its digits only when read as
    // quint64.
    case Json::value_t::number_unsigned:
        return QString::number(v.get<quint64>());
    case Json::value_t::number_float:
    default:
        // nlohmann writes reals the shortest way that reads back and keeps ".0" on whole values.
        return toQString(v.dump());
    }
}

QString text(const Json &obj, std::string_view key, const QString &def)
{
    const Json *m = find(obj, key);
    return m ? textForm(*m, def) : def;
}

QString text(const Json *v, const QString &def)
{
    return v ? textForm(*v, def) : def;
}

QString strictString(const Json &obj, std::string_view key, const QString &def)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return def;
    if (!m->is_string())
        throw TypeError(std::string(key), "string", typeName(*m));
    return toQString(m->get_ref<const std::string &>());
}

qint64 strictInt(const Json &obj, std::string_view key, qint64 def)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return def;
    // A real is refused even when whole, so 7.0 throws. It is named "real" in the error because
    // type_name() says "number" for integers and reals alike.
    if (!isInteger(*m))
        throw TypeError(std::string(key), "integer", m->is_number_float() ? "real" : typeName(*m));
    const std::optional<qint64> n = integerValue(*m);
    if (!n)
        throw TypeError(std::string(key), "integer", "integer out of range");
    return *n;
}

int strictInt32(const Json &obj, std::string_view key, int def)
{
    // Read at full width first, so that a value such as 3000000000 is seen as too large rather
    // than wrapped by the cast to int.
    const qint64 n = strictInt(obj, key, def);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw TypeError(std::string(key), "integer", "integer out of range");
    return int(n);
}

qint64 strictTruncatedInt(const Json &obj, std::string_view key, qint64 def)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return def;
    if (!m->is_number())
        throw TypeError(std::string(key), "number", typeName(*m));
    // Integers skip the double step, which is exact only up to 2^53: 9007199254740993 would come
    // out as 9007199254740992.
    const std::optional<qint64> n = isInteger(*m) ? integerValue(*m) : truncatedInt(m->get<double>());
    if (!n)
        throw TypeError(std::string(key), "number", "number out of range");
    return *n;
}

double strictNumber(const Json &obj, std::string_view key, double def)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return def;
    if (!m->is_number())
        throw TypeError(std::string(key), "number", typeName(*m));
    return m->get<double>();
}

bool strictBool(const Json &obj, std::string_view key, bool def)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return def;
    if (!m->is_boolean())
        throw TypeError(std::string(key), "boolean", typeName(*m));
    return m->get<bool>();
}

Json strictList(const Json &obj, std::string_view key)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return Json::array();
    if (!m->is_array())
        throw TypeError(std::string(key), "list", typeName(*m));
    // Returns a copy, so the result stays usable after obj is gone, unlike the reference from
    // listOrEmpty.
    return *m;
}

Json strictObject(const Json &obj, std::string_view key)
{
    const Json *m = find(obj, key);
    if (!m || m->is_null())
        return Json::object();
    if (!m->is_object())
        throw TypeError(std::string(key), "object", typeName(*m));
    return *m;
}

std::optional<qint64> truncatedInt(double d)
{
    // -2^63 and 2^63 are exact doubles; every finite double in [-2^63, 2^63) cuts to a qint64.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too. Casting an out-of-range double to an integer would be undefined behaviour.
    if (!(d >= -kLimit && d < kLimit))
        return std::nullopt;
    return qint64(std::trunc(d));
}

std::optional<qint64> roundedInt(double d)
{
    // Rounds before the range check, so the limit applies to the value actually returned: 2.5
    // gives 3 and -2.5 gives -3.
    return std::isfinite(d) ? truncatedInt(std::round(d)) : std::nullopt;
}

std::optional<qint64> integerValue(const Json &v)
{
    // is_number_integer() holds for unsigned values too: they are told apart first.
    if (v.is_number_unsigned())
        return v.get<quint64>() <= quint64(std::numeric_limits<qint64>::max())
            ? std::optional<qint64>(qint64(v.get<quint64>()))
            : std::nullopt;
    if (v.is_number_integer())
        return v.get<qint64>();
    return std::nullopt;
}

std::optional<qint64> wholeNumber(const Json &v)
{
    if (isInteger(v))
        return integerValue(v);
    if (v.is_number_float())
        return truncatedInt(v.get<double>());
    bool ok = false;
    // Only integer text passes here: " 12 " gives 12, but "12.7" gives nullopt, where lenientInt
    // would give 12. Booleans, null, lists and objects also fail, since their text forms are not
    // integers.
    const qint64 n = textForm(v).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> lenientNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string()) {
        bool ok = false;
        const double d = toQString(v.get_ref<const std::string &>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

double lenientNumber(const Json &obj, std::string_view key, double def)
{
    const Json *m = find(obj, key);
    if (!m)
        return def;
    // A member that is present but null or unreadable gives def as well, just like a missing one.
    return lenientNumber(*m).value_or(def);
}

std::optional<qint64> lenientInt(const Json &v)
{
    if (isInteger(v))
        return integerValue(v);
    if (v.is_number_float())
        return truncatedInt(v.get<double>());
    if (v.is_string()) {
        const QString s = toQString(v.get_ref<const std::string &>()).trimmed();
        bool ok = false;
        // The integer parse comes first so that long digit strings keep full precision. Text such
        // as "12.7" or "1e3" fails it and goes through double, giving 12 and 1000.
        const qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double d = s.toDouble(&ok);
        if (ok)
            return truncatedInt(d);
    }
    return std::nullopt;
}

qint64 lenientInt(const Json &obj, std::string_view key, qint64 def)
{
    const Json *m = find(obj, key);
    if (!m)
        return def;
    return lenientInt(*m).value_or(def);
}

const Json &listOrEmpty(const Json &v)
{
    // Hands back v itself when it is a list, so the caller must keep v alive while using the
    // result.
    return v.is_array() ? v : emptyList();
}

const Json &listOrEmpty(const Json &obj, std::string_view key)
{
    const Json *m = find(obj, key);
    return m ? listOrEmpty(*m) : emptyList();
}

} // namespace json
