/*
 * Sets the calling thread's execution state; ES_CONTINUOUS makes it last until the next such call.
 */
#include "core/platform/display_wake_lock_win.h"

#include <windows.h>

namespace winplatform
{

void keepDisplayAwake(bool awake)
{
    const EXECUTION_STATE flags
        = awake ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS;
    SetThreadExecutionState(flags);
}

} // namespace winplatform
