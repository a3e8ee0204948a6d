#pragma once

#include <QGuiApplication>

// The application laid out right to left, as the app runs, for the life of the guard. Test
// programs start left to right; the focus handling reads the application's direction to tell
// which end of a row is its start.
struct RightToLeftApp {
    Qt::LayoutDirection was = QGuiApplication::layoutDirection();
    RightToLeftApp() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    ~RightToLeftApp() { QGuiApplication::setLayoutDirection(was); }
    RightToLeftApp(const RightToLeftApp &) = delete;
    RightToLeftApp &operator=(const RightToLeftApp &) = delete;
};
