#pragma once

// A start-up object made reachable from the view tree: start-up puts it on the QML engine under
// a name; a view or a state finds it through the engine that created it. The object outlives
// the engine.

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

template <typename T> void putOnEngine(QQmlEngine *engine, const char *name, T *object)
{
    Q_ASSERT(engine && object);
    engine->setProperty(name, QVariant::fromValue(static_cast<void *>(object)));
}

// Null when nothing was put there (or inViewTree belongs to no engine).
template <typename T> T *takeFromEngine(QQmlEngine *engine, const char *name)
{
    return engine ? static_cast<T *>(engine->property(name).value<void *>()) : nullptr;
}

template <typename T> T *takeFromEngine(const QObject *inViewTree, const char *name)
{
    return takeFromEngine<T>(inViewTree ? qmlEngine(inViewTree) : nullptr, name);
}
