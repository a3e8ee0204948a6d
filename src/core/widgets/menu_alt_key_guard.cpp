/*
 * Swallows bare Alt presses in the window where the followed menu is open; the filter moves or
 * goes whenever the menu opens, closes or changes its parent.
 */
#include "core/widgets/menu_alt_key_guard.h"

#include <QKeyEvent>
#include <QQuickItem>

MenuAltKeyGuard::MenuAltKeyGuard(QObject *parent)
    : QObject(parent)
{
}

void MenuAltKeyGuard::setMenu(QObject *menu)
{
    if (m_menu == menu)
        return;
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    m_menu = menu;
    if (m_menu) {
        // A popup says so by name only: its type is not public.
        connect(m_menu, SIGNAL(openedChanged()), this, SLOT(follow()));
        connect(m_menu, SIGNAL(parentChanged()), this, SLOT(follow()));
    }
    // A menu that is already open when set sends no openedChanged, so its state is read once here.
    follow();
    Q_EMIT menuChanged();
}

void MenuAltKeyGuard::follow()
{
    QQuickWindow *window = nullptr;
    if (m_menu && m_menu->property("opened").toBool()) {
        if (auto *anchor = m_menu->property("parent").value<QQuickItem *>())
            window = anchor->window();
    }
    if (window == m_window)
        return;
    // The old window loses the filter first, or it would go on swallowing Alt with no menu open in
    // it.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool MenuAltKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Left pressed with Alt held has Key_Left as its key, so it passes.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
        return true; // the Left that may follow is the menu's own back key
    return QObject::eventFilter(watched, event);
}
