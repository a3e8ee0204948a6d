#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_capture.h"
#include "features/home/tv_home_screen_state.h"

TvHomeScreenState::Sources TvHomeScreenState::defaultSources()
{
    Sources s;
    s.startupLog = [](QString line) { DiagnosticsLog::startup(line); };
    s.homeReady = [] { StartupCapture::homeReady(); }; // runs on by itself and never fails
    return s;
}
