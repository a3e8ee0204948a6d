// Maps a 10,000-title archive answer to cards and prints the time beside the bare JSON parse of
// the same bytes, so the mapping's own cost reads as the difference.
#include "core/api/json.h"
#include "core/api/mappers/zelvana_mappers.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray archiveAnswer(int titles)
{
    Json items = Json::array();
    for (int i = 0; i < titles; ++i) {
        const bool series = i % 3 == 0;
        items.push_back({
            {"post_id", 100000 + i},
            {"title", "دانلود فیلم Title &amp; Number " + std::to_string(i)},
            {"en_title", "Title &amp; Number " + std::to_string(i)},
            {"fa_title", "عنوان شماره " + std::to_string(i)},
            {"year", std::to_string(1950 + i % 75)},
            {"imdb_rate", std::to_string(5 + i % 5) + ".4"},
            {"thumbnail", "http://127.0.0.1:8002/wp-content/uploads/2024/05/poster-" + std::to_string(i) + ".jpg"},
            {"badge", i % 4 == 0 ? "دوبله فارسی" : "زیرنویس چسبیده"},
            {"version", i % 5 == 0 ? "Hard-Sub" : "No Subs"},
            {"season", series ? "فصل " + std::to_string(1 + i % 6) : ""},
            {"part", series ? "قسمت " + std::to_string(1 + i % 20) : ""},
            {"postType", series ? "series" : "movies"},
            {"dubled", i % 7 == 0 ? "1" : "0"},
        });
    }
    const Json body = {{"success", true}, {"items", items}, {"total", titles}};
    return json::dump(body);
}

double medianMs(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main()
{
    constexpr int kTitles = 10000;
    constexpr int kRuns = 7;
    const QByteArray bytes = archiveAnswer(kTitles);

    std::vector<double> parseRuns;
    std::vector<double> mapRuns;
    qsizetype cards = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const auto parsed = json::parse(bytes);
        parseRuns.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!parsed)
            return 1;

        t.restart();
        const auto again = json::parse(bytes);
        const QList<MediaItem> items = ZelvanaMappers::searchItemsFromJson(*again);
        mapRuns.push_back(double(t.nsecsElapsed()) / 1e6);
        cards = items.size();
    }

    const double parseMs = medianMs(parseRuns);
    const double mapMs = medianMs(mapRuns);
    std::printf("archive answer: %d titles, %.1f KiB, %lld cards\n", kTitles, double(bytes.size()) / 1024.0,
                static_cast<long long>(cards));
    std::printf("JSON parse alone:     %8.2f ms (median of %d)\n", parseMs, kRuns);
    std::printf("parse + card mapping: %8.2f ms (median of %d)\n", mapMs, kRuns);
    std::printf("mapping share:        %8.2f ms, %.2fx the parse\n", mapMs - parseMs, mapMs / parseMs);
    return 0;
}
