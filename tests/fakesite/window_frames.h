#pragma once

// Waiting on a window's frames rather than on the clock: a view test goes on once the scene has
// drawn what it waits for, however slowly a loaded machine draws.

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// True once the window has drawn n more frames. Each frame is asked for, so an idle scene
// answers as well as a moving one.
inline bool waitForFrames(QQuickWindow *window, int n = 1, int timeoutMs = 15000)
{
    // Shared: a queued call may still come after the wait has returned.
    auto swapped = std::make_shared<int>(0);
    const QMetaObject::Connection c = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [swapped] { ++*swapped; }, Qt::QueuedConnection);
    int seen = 0;
    window->update();
    const bool done = QTest::qWaitFor(
        [&] {
            if (*swapped > seen) {
                seen = *swapped;
                window->update();
            }
            return *swapped >= n;
        },
        timeoutMs);
    QObject::disconnect(c);
    return done;
}

// How opaque item is drawn: its opacity and that of every item it sits in (an entrance that fades
// its content in shows below 1 until it has run).
inline double shownOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// True once item keeps its place and its opacity in the window over `frames` frames in a row,
// shown: a page that slid in, a list that scrolled to its focused card, a sheet that rose, an
// entrance that waited unseen and then faded in.
inline bool standsStill(QQuickWindow *window, QQuickItem *item, int frames = 3, int maxFrames = 600)
{
    QPointer<QQuickItem> watched(item);
    QRectF lastRect;
    double lastOpacity = -1;
    int same = 0;
    for (int i = 0; i < maxFrames && same < frames; ++i) {
        if (!watched || !waitForFrames(window))
            return false;
        const QRectF rect = watched->mapRectToScene(QRectF(0, 0, watched->width(), watched->height()));
        const double opacity = shownOpacity(watched);
        same = rect == lastRect && opacity == lastOpacity && opacity > 0 ? same + 1 : 0;
        lastRect = rect;
        lastOpacity = opacity;
    }
    return same >= frames;
}

// The window's picture once two frames in a row look the same (fonts, images and transitions
// done), or after maxFrames where something never stops moving (a spinner, a video).
inline QImage settledPicture(QQuickWindow *window, int maxFrames = 60)
{
    QImage last = window->grabWindow();
    for (int i = 0; i < maxFrames; ++i) {
        if (!waitForFrames(window))
            break;
        QImage next = window->grabWindow();
        if (next == last)
            return next;
        last = std::move(next);
    }
    return last;
}
