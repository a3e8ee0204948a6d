#include "core/widgets/hover_targets.h"

#include <QPointingDevice>
#include <QQuickWindow>
#include <QtQuick/private/qquickpointerhandler_p_p.h>

namespace
{

template <typename Visit> void forEachList(Visit visit)
{
    for (const QInputDevice *device : QInputDevice::devices())
        if (qobject_cast<const QPointingDevice *>(device))
            visit(QQuickPointerHandlerPrivate::deviceDeliveryTargets(device));
}

} // namespace

void HoverTargets::emptyAfterFrames(QQuickWindow *window)
{
    // Emitted on the window's thread once the frame's hover went out, before the scene is handed over.
    QObject::connect(window, &QQuickWindow::afterAnimating, window,
        [] { forEachList([](QList<QObject *> &targets) { targets.clear(); }); });
}

qsizetype HoverTargets::count()
{
    qsizetype n = 0;
    forEachList([&n](const QList<QObject *> &targets) { n += targets.size(); });
    return n;
}
