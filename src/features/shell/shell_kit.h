#pragma once

#include "features/shell/tv_shell_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The shell's key rules for its views and dialogs.
class ShellKit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool isBackKey(int key, int modifiers) const
    {
        return TvShellState::isBackKey(key, modifiers);
    }
};
