#pragma once

#include <QtGlobal>

class QQuickWindow;

// Qt Quick keeps, for each pointing device, the pointer handlers the event in delivery has
// reached, so that none gets it twice. Every hover delivery adds each handler under the pointer,
// and only the delivery of a real pointer event empties the list. After each frame in which
// anything under the pointer moved or changed, a hover goes out at the pointer's last place: with
// the mouse resting over the window while the user browses by keys, the list grew by every
// handler under it on every such frame, for the whole run (some hundred entries each title page
// opened and closed, and on without end while anything animated there).
namespace HoverTargets
{

// Empties every pointing device's list after each frame of window: between deliveries it holds
// nothing that is read again.
void emptyAfterFrames(QQuickWindow *window);

// The entries of every pointing device's list.
qsizetype count();

} // namespace HoverTargets
