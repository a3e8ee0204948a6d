#pragma once

#include <QObject>

// Qt Quick's buttons (every AbstractButton: Button, ToolButton, ItemDelegate and the app's own
// button types) answer Space only. This filter lets the other activation keys (Enter, numpad
// Enter, Select) press the focused button the same way, once the button's own key handlers have
// left the key alone. One filter for the whole application.
class ButtonKeys : public QObject
{
public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool m_delivering = false;
};
