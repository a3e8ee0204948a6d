#pragma once

// The demo site's routes, one file per area under tests/fakesite/demo/ (compiled into the demo
// executable only). A file registers its routes with
//
//     #include "demo_registry.h"
//     QV_DEMO_ROUTES(catalogue)
//     {
//         ctx.site.json("GET", "/wp-json/site/v1/route/homePage", {...});
//         ctx.serveFile("/demo/video.mp4", ctx.dataDir + "/video.mp4", "video/mp4");
//     }
//
// and main runs every registered area in name order before serving. Nothing else to touch.

#include "fake_site.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

struct DemoContext {
    FakeSite &site;
    QString origin; // "http://127.0.0.1:PORT"
    QString dataDir; // writable folder for generated posters, clips and subtitles

    // GET urlPath answers with the file's bytes, byte ranges honoured (seeking in a player).
    void serveFile(const QString &urlPath, const QString &filePath, const QByteArray &contentType) const
    {
        site.handle("GET", urlPath, [filePath, contentType](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, filePath, contentType);
        });
    }
    void serveBytes(const QString &urlPath, const QByteArray &data, const QByteArray &contentType) const
    {
        site.handle("GET", urlPath, [data, contentType](const FakeSite::Request &r) {
            return FakeSite::Response::bytesWithRanges(r, data, contentType);
        });
    }
};

namespace demo
{

using AreaFn = void (*)(DemoContext &);

inline std::vector<std::pair<const char *, AreaFn>> &areas()
{
    static std::vector<std::pair<const char *, AreaFn>> list;
    return list;
}

inline bool registerArea(const char *name, AreaFn fn)
{
    areas().emplace_back(name, fn);
    return true;
}

inline void installAll(DemoContext &ctx)
{
    auto list = areas();
    std::sort(list.begin(), list.end(),
        [](const auto &a, const auto &b) { return QByteArray(a.first) < QByteArray(b.first); });
    for (const auto &[name, fn] : list)
        fn(ctx);
}

} // namespace demo

#define QV_DEMO_ROUTES(area)                                                                                 \
    static void qvDemoRoutes_##area(DemoContext &ctx);                                                       \
    [[maybe_unused]] static const bool qvDemoRegistered_##area                                               \
        = demo::registerArea(#area, &qvDemoRoutes_##area);                                                   \
    static void qvDemoRoutes_##area([[maybe_unused]] DemoContext &ctx)
