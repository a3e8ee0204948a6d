/*
 * Records when each start-up moment is first reached and writes the collected times as one log
 * line. mark() stores a clock reading in a shared array of atomics, one slot per moment; line()
 * reads the slots in enum order, and report() hands that text to DiagnosticsLog once. With the
 * environment switch off, mark() and report() do nothing.
 */
#include "core/debug/startup_timeline.h"

#include "core/debug/diagnostics_log.h"

#include <chrono>

namespace
{

// Zero: not reached yet. Written once each, possibly from the render thread.
std::array<std::atomic<double>, StartupTimeline::MomentCount> &moments()
{
    static std::array<std::atomic<double>, StartupTimeline::MomentCount> values {};
    return values;
}

} // namespace

bool StartupTimeline::enabled()
{
    static const bool on = qEnvironmentVariable("QUORVANTA_STARTUP_LOG") == QLatin1String("1");
    return on;
}

double StartupTimeline::nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void StartupTimeline::mark(Moment moment)
{
    if (!enabled() || moment < 0 || moment >= MomentCount)
        return;
    double unset = 0;
    // The exchange succeeds only while the slot still holds 0, so with repeated or racing calls
    // the first stored time stays.
    moments()[moment].compare_exchange_strong(unset, nowMs());
}

const char *StartupTimeline::name(Moment moment)
{
    switch (moment) {
    case MainEntered:
        return "main";
    case ApplicationReady:
        return "application";
    case FontsReady:
        return "fonts";
    case EngineReady:
        return "engine";
    case RepositoryReady:
        return "repository";
    case RootViewCreated:
        return "root view";
    case FirstFrame:
        return "first frame";
    case HomeAnswered:
        return "home answer";
    case HomeRendered:
        return "home rendered";
    case MomentCount:
        break;
    }
    return "";
}

QString StartupTimeline::line()
{
    QStringList parts;
    for (int m = 0; m < MomentCount; ++m) {
        const double at = moments()[m].load();
        if (at > 0)
            parts << QString::fromLatin1(name(Moment(m))) + u' ' + QString::number(at, 'f', 3);
    }
    return QStringLiteral("start-up moments (monotonic ms): ") + parts.join(QStringLiteral(", "));
}

void StartupTimeline::report()
{
    static std::atomic<bool> done { false };
    // enabled() is tested first, so a call with the switch off does not use up the single report.
    if (!enabled() || done.exchange(true))
        return;
    DiagnosticsLog::startup(line());
}
