#pragma once

#include <QCoreApplication>
#include <QQmlEngine>

// One object of T for the whole process, shared by C++ and every QML engine (a QML singleton's
// create() returns it). Owned by the application object; QML never deletes it.
template <typename T> T *processSingleton()
{
    static T *const instance = [] {
        T *made = new T(QCoreApplication::instance());
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}
