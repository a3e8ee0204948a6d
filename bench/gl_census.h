#pragma once

#include <QByteArray>

namespace bench
{

// Starts counting the GL objects made and deleted through glXGetProcAddress from now on.
void startGlCensus();
// " gl tex live/made (KiB) buf ... uploaded tex K KiB buf K KiB", empty when not counting.
QByteArray glCensusWords();

} // namespace bench
