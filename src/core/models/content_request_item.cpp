#include "core/models/content_request_item.h"
#include "core/utils/json.h"

ImdbTitleSuggestion ImdbTitleSuggestion::fromJson(const Json &v)
{
    ImdbTitleSuggestion s;
    s.imdb = json::text(v, "imdb");
    s.title = json::text(v, "title");
    s.type = json::text(v, "type");
    s.image = json::text(v, "image");
    // A whole number only: "2010" and 2010 count, a range such as "2010-2014" or 2010.5 does not.
    bool ok = false;
    const int year = json::text(v, "year").toInt(&ok);
    s.year = ok ? year : 0;
    return s;
}
