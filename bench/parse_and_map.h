#pragma once

// Times the mapping of one answer beside the bare JSON parse of the same bytes, so the mapping's
// own cost reads as the difference. map gets the parsed answer and returns a count to print.

#include "core/utils/json.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

struct ParseAndMap {
    double parseMs = 0;
    double mapMs = 0;
    long long count = 0;
    bool ok = false;
};

inline double medianMs(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

template <typename Map> ParseAndMap timeParseAndMap(const QByteArray &bytes, int runs, Map map)
{
    std::vector<double> parseRuns;
    std::vector<double> mapRuns;
    ParseAndMap out;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const auto parsed = json::parse(bytes);
        parseRuns.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!parsed)
            return out;
        t.restart();
        const auto again = json::parse(bytes);
        out.count = static_cast<long long>(map(*again));
        mapRuns.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    out.parseMs = medianMs(parseRuns);
    out.mapMs = medianMs(mapRuns);
    out.ok = true;
    return out;
}

inline void printParseAndMap(const ParseAndMap &f, const char *mapping, int runs)
{
    std::printf("JSON parse alone:      %8.2f ms (median of %d)\n", f.parseMs, runs);
    std::printf("parse + %-14s %8.2f ms (median of %d)\n", mapping, f.mapMs, runs);
    std::printf(
        "mapping share:         %8.2f ms, %.2fx the parse\n", f.mapMs - f.parseMs, f.mapMs / f.parseMs);
}
