#pragma once

// The moments of start-up, for the start-up benchmark: taken only when QUORVANTA_STARTUP_LOG is
// "1", each the first time it is reached, on the monotonic clock (the one the benchmark reads),
// and written as one start-up line once the home page has been drawn.

#include <QString>

#include <array>
#include <atomic>

class StartupTimeline
{
public:
    enum Moment {
        MainEntered, // the first line of main
        ApplicationReady, // the toolkit and the QML types
        FontsReady, // the bundled fonts registered
        EngineReady, // the image cache, the engine, the fonts' fallback check
        RepositoryReady, // the repository, its stores and the services beside it
        RootViewCreated, // the root view compiled and created
        FirstFrame, // the first frame that shows the root view
        HomeAnswered, // the home page's answer received (or its failure)
        HomeRendered, // the frame that shows the loaded home page
        MomentCount
    };

    // Whether moments are taken in this run (read once).
    static bool enabled();
    // Safe from any thread (the first frame is swapped on the render thread).
    static void mark(Moment moment);
    // "start-up moments (monotonic ms): main 12.345, application 20.1, …"; moments not reached
    // are left out.
    static QString line();
    // Writes line() as a start-up line, the first time only.
    static void report();

    // The monotonic clock in milliseconds.
    static double nowMs();
    static const char *name(Moment moment);
};
