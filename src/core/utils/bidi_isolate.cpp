#include "core/utils/bidi_isolate.h"

namespace
{
constexpr QChar kLri(0x2066);
constexpr QChar kRli(0x2067);
constexpr QChar kFsi(0x2068);
constexpr QChar kPdi(0x2069);
constexpr QChar kRlm(0x200F);

QString wrap(QChar opener, const QString &part)
{
    // An empty part stays empty: a lone pair of marks would only confuse a comparison.
    return part.isEmpty() ? part : opener + part + kPdi;
}
} // namespace

QString Bidi::isolate(const QString &part)
{
    return wrap(kFsi, part);
}
QString Bidi::isolateLtr(const QString &part)
{
    return wrap(kLri, part);
}
QString Bidi::isolateRtl(const QString &part)
{
    return wrap(kRli, part);
}
QString Bidi::rtlLine(const QString &line)
{
    return kRlm + line;
}
