/*
 * Passes a signed-in flag from an item to the nearest enclosing scope, found afresh on each call
 * by climbing the visual parents.
 */
#include "core/widgets/account_session_scope.h"

AccountSessionScope *AccountSessionScope::of(const QQuickItem *item)
{
    // Starts at the parent, so a scope never finds itself.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (auto *scope = qobject_cast<AccountSessionScope *>(p))
            return scope;
    }
    return nullptr;
}

AccountSessionScopeAttached *AccountSessionScope::qmlAttachedProperties(QObject *object)
{
    return new AccountSessionScopeAttached(object);
}

bool AccountSessionScopeAttached::reportLoggedIn(bool loggedIn)
{
    // The parent is the object this was attached to; one that is not a QQuickItem finds no scope.
    AccountSessionScope *scope = AccountSessionScope::of(qobject_cast<QQuickItem *>(parent()));
    if (!scope)
        return false;
    scope->setLoggedIn(loggedIn);
    return true;
}

bool AccountSessionScopeAttached::available() const
{
    return AccountSessionScope::of(qobject_cast<QQuickItem *>(parent())) != nullptr;
}
