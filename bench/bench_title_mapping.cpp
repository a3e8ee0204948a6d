// Maps a long series' single-post answer (20 seasons of 40 episodes, three quality groups each)
// to its page and seasons, and prints the time beside the bare JSON parse of the same bytes.
#include "core/api/mappers/zelvana_mappers.h"
#include "core/utils/json.h"
#include "parse_and_map.h"

#include <QByteArray>

#include <cstdio>
#include <vector>

namespace
{

// Builds the whole answer in memory and returns it as serialized JSON bytes, so the benchmark
// needs no server or sample file. Every value follows from the two counts, so equal arguments give
// equal content.
QByteArray seriesAnswer(int seasons, int episodes)
{
    Json seasonList = Json::array();
    Json downloads = Json::array();
    for (int s = 1; s <= seasons; ++s) {
        Json eps = Json::array();
        // Episodes are listed from the highest number down to 1, while the download links below
        // run from 1 upwards, so the mappers meet both orders.
        for (int e = episodes; e >= 1; --e)
            eps.push_back({ { "number", e }, { "title", "قسمت " + std::to_string(e) } });
        seasonList.push_back({ { "season", s }, { "episodes", eps } });
        Json groups = Json::array();
        for (const char *q : { "1080p", "720p", "480p" }) {
            Json links = Json::array();
            for (int e = 1; e <= episodes; ++e)
                links.push_back({ { "episode", e }, { "title", "E" + std::to_string(e) },
                    { "url",
                        "https://dl.example/S" + std::to_string(s) + "E" + std::to_string(e) + q
                            + ".mkv" } });
            // Odd seasons carry 1 and even seasons 0 in "dubled", so both values occur in one
            // answer.
            groups.push_back({ { "quality", q }, { "version", "WEB-DL" }, { "size", "1.2 GB" },
                { "subtitle_type", "soft" }, { "dubled", s % 2 }, { "episodes", links } });
        }
        downloads.push_back({ { "season", s }, { "groups", groups } });
    }
    Json actors = Json::array();
    for (int a = 0; a < 40; ++a)
        actors.push_back({ { "name", "Actor " + std::to_string(a) }, { "character", "Role" },
            { "profile", "/wp-content/uploads/cast/" + std::to_string(a) + ".jpg" }, { "term_id", a } });
    const Json body = { { "post_id", 77 }, { "postType", "series" }, { "title", "Long Series" },
        { "storyline_fa", "داستان &amp; ادامه" }, { "director", { "A", "B" } }, { "actors", actors },
        { "seasons", seasonList }, { "download_seasons", downloads }, { "vote_count", 10 } };
    return json::dump(body);
}

} // namespace

int main()
{
    constexpr int kSeasons = 20;
    constexpr int kEpisodes = 40;
    constexpr int kRuns = 9;
    const QByteArray bytes = seriesAnswer(kSeasons, kEpisodes);

    // Both mappers run inside the callable, on the already parsed answer.
    const ParseAndMap f = timeParseAndMap(bytes, kRuns, [](const Json &answer) {
        const MediaDetail detail = ZelvanaMappers::fromSingleDetail(answer);
        // Subtracting the expected seasons makes this start at 0 when all 20 are mapped, so the
        // full count is 20 x 3 x 40 = 2400 links. A lost season or link shows as a lower number.
        qsizetype links = ZelvanaMappers::seasonsFromSingle(answer).size() - kSeasons;
        for (const DownloadSeasonGroup &s : detail.downloadSeasons)
            for (const DownloadQualityGroup &g : s.groups)
                links += g.episodes.size();
        return links;
    });
    // A failed run prints no figures and reports itself through exit code 1.
    if (!f.ok)
        return 1;
    std::printf("single-post answer: %d seasons x %d episodes, %.1f KiB, %lld download links\n", kSeasons,
        kEpisodes, double(bytes.size()) / 1024.0, f.count);
    printParseAndMap(f, "page, seasons:", kRuns);
    return 0;
}
