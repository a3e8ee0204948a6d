// The archive page's state paging through 2,000 titles from a local fake site, one page per
// scroll to the end, with the time per page and the peak memory, beside the bare parse and
// mapping of the same page answers (what the site and the wire cost is the difference).
#include "core/api/api_client.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"
#include "features/taxtv/archive_data.h"
#include "features/taxtv/desktop_archive_screen_state.h"
#include "parse_and_map.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/resource.h>

#include <cstdio>

namespace
{

// 2,000 titles at 24 a page make 83 full pages and an 84th with the last 8.
constexpr int kTitles = 2000;
constexpr int kPerPage = 24;

// Pages count from 1. Page 84 covers indices 1992 to 1999; page 85 would begin at 2016, past the
// end, so its loop body never runs and it answers with an empty list, still giving the total as
// 2,000.
QByteArray page(int number)
{
    FakeSite::Json items = FakeSite::Json::array();
    for (int i = (number - 1) * kPerPage; i < std::min(kTitles, number * kPerPage); ++i)
        items.push_back({ { "id", 100000 + i }, { "title", "دانلود فیلم Title " + std::to_string(i) },
            { "en_title", "Title " + std::to_string(i) }, { "year", std::to_string(1950 + i % 75) },
            { "imdb_rate", std::to_string(5 + i % 5) + ".4" },
            { "thumbnail", "http://127.0.0.1:9/p/" + std::to_string(i) + ".jpg" } });
    return QByteArray::fromStdString(
        FakeSite::Json({ { "success", true }, { "items", items }, { "total", kTitles } }).dump());
}

// On Linux ru_maxrss is the highest resident size so far, in KiB. It never falls, so two readings
// show only how far the peak rose between them.
long peakKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FakeSite site;
    // (2000 + 23) / 24 is 84 pages with titles, and one more makes 85.
    const int pages = (kTitles + kPerPage - 1) / kPerPage + 1; // the last one answers empty
    // The answers are serialized ahead of the run, so the site only has to look one up per
    // request. The handler below captures this vector by reference, so it has to stay alive and
    // unchanged while the site can be asked.
    std::vector<QByteArray> answers;
    for (int p = 1; p <= pages; ++p)
        answers.push_back(page(p));
    site.handle(
        "GET", QStringLiteral("/wp-json/site/v1/route/advancedsearch"), [&](const FakeSite::Request &r) {
            // A missing or non-numeric page number converts to 0 and is clamped to page 1;
            // anything above 85 gets the empty last page. The index below therefore stays within
            // the vector.
            const int p = std::clamp(r.queryValue(QStringLiteral("paged")).toInt(), 1, pages);
            return FakeSite::Response::raw(answers[size_t(p - 1)], "application/json");
        });

    auto store = std::make_shared<MemoryProtectedStore>();
    auto auth = std::make_shared<AuthStorage>(store);
    auto client = std::make_shared<ApiClient>(auth, site.apiBase());
    ZelvanaRepository repo(client, auth);
    site.json("GET", QStringLiteral("/wp-json/site/v1/route/taxTv"), FakeSite::Json::object());

    // Read after the prepared answers are in memory, so they count in the "before" figure.
    const long before = peakKib();
    DesktopArchiveScreenState archive;
    archive.setData(ArchiveData::over(repo));
    std::vector<double> perPage;
    QElapsedTimer total;
    total.start();
    archive.start();
    // Each pass waits for one page. The clock starts after start() or scrolled() has returned, so
    // what those calls do before returning counts in the total but not in the page's own time.
    while (true) {
        QElapsedTimer t;
        t.start();
        while (archive.loading())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        perPage.push_back(double(t.nsecsElapsed()) / 1e6);
        // An error ends the paging too; the count check below then reports the shortfall.
        if (!archive.hasMore() || !archive.error().isEmpty())
            break;
        archive.scrolled(0); // the grid reached its end
    }
    const double totalMs = double(total.nsecsElapsed()) / 1e6;
    // Figures are printed only for a complete list, so a run that stopped early cannot pass for a
    // fast one.
    if (archive.itemCount() != kTitles) {
        std::fprintf(stderr, "listed %d titles, expected %d\n", archive.itemCount(), kTitles);
        return 1;
    }

    // The reference handles each of the 85 answers once, the empty one included, and its average
    // per page divides by 85 as well.
    double mapOnly = 0;
    for (const QByteArray &bytes : answers) {
        const ParseAndMap f = timeParseAndMap(
            bytes, 1, [](const Json &answer) { return ZelvanaMappers::searchItemsFromJson(answer).size(); });
        mapOnly += f.parseMs + f.mapMs;
    }
    std::printf("archive paging: %d titles in %zu pages of %d\n", kTitles, perPage.size(), kPerPage);
    std::printf("  per page: median %.2f ms, slowest %.2f ms; all pages %.1f ms\n", medianMs(perPage),
        *std::max_element(perPage.begin(), perPage.end()), totalMs);
    std::printf("  reference, parse and map of the same answers: %.1f ms (%.2f ms a page)\n", mapOnly,
        mapOnly / double(answers.size()));
    std::printf("  peak memory: %ld KiB (%ld KiB before the page started)\n", peakKib(), before);
    return 0;
}
