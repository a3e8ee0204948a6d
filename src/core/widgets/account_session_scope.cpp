#include "core/widgets/account_session_scope.h"

void AccountSessionScope::setLoggedInSetter(const QJSValue &setter)
{
    if (setter.strictlyEquals(m_jsSetter))
        return;
    m_jsSetter = setter;
    Q_EMIT loggedInSetterChanged();
}

void AccountSessionScope::setLoggedIn(bool loggedIn)
{
    if (m_setter)
        m_setter(loggedIn);
    if (m_jsSetter.isCallable())
        m_jsSetter.call({ QJSValue(loggedIn) });
}

AccountSessionScope *AccountSessionScope::of(const QQuickItem *item)
{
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
