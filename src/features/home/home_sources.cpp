#include "core/debug/diagnostics_log.h"
#include "features/home/tv_home_screen_state.h"

TvHomeScreenState::Sources TvHomeScreenState::defaultSources()
{
    Sources s;
    s.startupLog = [](QString line) { DiagnosticsLog::startup(line); };
    return s;
}
