#pragma once

#include "core/platform/clock.h"

#include <QObject>

#include <functional>

// Turns the game pad's A button into Select key presses for the focused window, so every
// activatable element treats it like Enter. Without a game pad reader (anything but Windows)
// it does nothing.
class GamepadKeySource : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 50;
    using Probe = std::function<bool()>;

    // The platform's reader of the A button, or an empty probe where there is none.
    static Probe platformProbe();

    explicit GamepadKeySource(Probe probe = platformProbe(), QObject *parent = nullptr);

    bool active() const { return m_timer.isActive(); }
    // One look at the button; posts a Select press on going down and a release on going up.
    void poll();

private:
    Probe m_probe;
    ClockTimer m_timer;
    bool m_down = false;
};
