#include "core/tv/button_keys.h"

#include "core/tv/tv_focus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopedValueRollback>

namespace
{

// The button's own press and release handling (its Space path), reached past the Keys handlers
// that the key has already been offered to.
struct KeyHandling : QQuickItem {
    using QQuickItem::keyPressEvent;
    using QQuickItem::keyReleaseEvent;
};

} // namespace

void ButtonKeys::install()
{
    static ButtonKeys *filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new ButtonKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (m_delivering || key->key() == Qt::Key_Space || !TvFocus::isActivationKey(key->key())
        || !watched->inherits("QQuickAbstractButton"))
        return false;
    auto *button = static_cast<QQuickItem *>(watched);
    // Only the focused button itself: a key passed up from a focused child stays the parent's.
    if (!button->window() || button->window()->activeFocusItem() != button)
        return false;

    // The key as it is first, so a button that handles Enter itself keeps doing so.
    {
        QScopedValueRollback guard(m_delivering, true);
        key->accept();
        QCoreApplication::sendEvent(button, key);
    }
    if (key->isAccepted())
        return true;

    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
        key->isAutoRepeat(), key->count());
    space.ignore();
    if (key->type() == QEvent::KeyPress)
        (button->*(&KeyHandling::keyPressEvent))(&space);
    else
        (button->*(&KeyHandling::keyReleaseEvent))(&space);
    key->setAccepted(space.isAccepted());
    return true;
}
