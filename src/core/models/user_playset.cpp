/*
 * Converts the account's playback settings from and to JSON, using the same six keys both ways.
 */
#include "core/models/user_playset.h"
#include "core/utils/json.h"

#include <limits>

namespace
{
// The text form read as a whole number; 7.2 and "7.2" are not whole numbers and give 0.
int wholeNumber(const Json &obj, std::string_view key)
{
    bool ok = false;
    const qint64 n = json::text(obj, key).trimmed().toLongLong(&ok);
    // The range test comes before the cast, so 3000000000 gives 0 and not a wrapped number.
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return 0;
    return int(n);
}
} // namespace

UserPlayset UserPlayset::fromJson(const Json &v)
{
    // A default-built value supplies the fallback texts, so the defaults are kept in the header
    // only.
    const UserPlayset d;
    UserPlayset p;
    p.quality = wholeNumber(v, "quality");
    p.sizeSubtitle = json::text(v, "size_subtitle", d.sizeSubtitle);
    p.colorSubtitle = json::text(v, "color_subtitle", d.colorSubtitle);
    p.bgSubtitle = json::text(v, "bg_subtitle", d.bgSubtitle);
    p.spacingSubtitle = wholeNumber(v, "spacing_subtitle");
    p.typeSubtitle = json::text(v, "type_subtitle", d.typeSubtitle);
    return p;
}

Json UserPlayset::toJson() const
{
    Json o = Json::object();
    // The two int fields go out as JSON numbers, while a size such as "28.96" stays a text.
    o["quality"] = quality;
    o["size_subtitle"] = json::toStd(sizeSubtitle);
    o["color_subtitle"] = json::toStd(colorSubtitle);
    o["bg_subtitle"] = json::toStd(bgSubtitle);
    o["spacing_subtitle"] = spacingSubtitle;
    o["type_subtitle"] = json::toStd(typeSubtitle);
    return o;
}
