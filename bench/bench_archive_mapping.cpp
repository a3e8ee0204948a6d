// Maps a 10,000-title archive answer to cards and prints the time beside the bare JSON parse of
// the same bytes, so the mapping's own cost reads as the difference.
#include "core/api/mappers/zelvana_mappers.h"
#include "core/utils/json.h"
#include "parse_and_map.h"

#include <QByteArray>

#include <cstdio>
#include <vector>

namespace
{

// The field values turn on the index, so one answer mixes series and films, two badges and both
// dub flags. Title 12, for example, is a series (12 % 3 is 0) from 1962, rated "7.4", with season
// 1 and part 13; title 13 is a film whose season and part are empty strings. The titles carry an
// HTML entity and Persian text, so the mapper gets more than plain ASCII.
QByteArray archiveAnswer(int titles)
{
    Json items = Json::array();
    for (int i = 0; i < titles; ++i) {
        const bool series = i % 3 == 0;
        items.push_back({
            { "post_id", 100000 + i },
            { "title", "دانلود فیلم Title &amp; Number " + std::to_string(i) },
            { "en_title", "Title &amp; Number " + std::to_string(i) },
            { "fa_title", "عنوان شماره " + std::to_string(i) },
            { "year", std::to_string(1950 + i % 75) },
            { "imdb_rate", std::to_string(5 + i % 5) + ".4" },
            { "thumbnail",
                "http://127.0.0.1:8002/wp-content/uploads/2024/05/poster-" + std::to_string(i) + ".jpg" },
            { "badge", i % 4 == 0 ? "دوبله فارسی" : "زیرنویس چسبیده" },
            { "version", i % 5 == 0 ? "Hard-Sub" : "No Subs" },
            { "season", series ? "فصل " + std::to_string(1 + i % 6) : "" },
            { "part", series ? "قسمت " + std::to_string(1 + i % 20) : "" },
            { "postType", series ? "series" : "movies" },
            { "dubled", i % 7 == 0 ? "1" : "0" },
        });
    }
    const Json body = { { "success", true }, { "items", items }, { "total", titles } };
    return json::dump(body);
}

} // namespace

int main()
{
    constexpr int kTitles = 10000;
    constexpr int kRuns = 7;
    // Built once, ahead of the timing, so generating the answer adds nothing to the printed
    // figures.
    const QByteArray bytes = archiveAnswer(kTitles);

    // The callback hands back only the number of cards, so a list returned by value is already
    // destroyed when the callback ends.
    const ParseAndMap f = timeParseAndMap(
        bytes, kRuns, [](const Json &answer) { return ZelvanaMappers::searchItemsFromJson(answer).size(); });
    if (!f.ok)
        return 1;
    std::printf(
        "archive answer: %d titles, %.1f KiB, %lld cards\n", kTitles, double(bytes.size()) / 1024.0, f.count);
    printParseAndMap(f, "card mapping:", kRuns);
    return 0;
}
