#pragma once

#include <QJSValue>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AccountSessionScope;

// `AccountSessionScope.reportLoggedIn(flag)` from any item: calls the nearest scope above it.
class AccountSessionScopeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit AccountSessionScopeAttached(QObject *attachee)
        : QObject(attachee)
    {
    }
    // False when no scope encloses the item.
    Q_INVOKABLE bool reportLoggedIn(bool loggedIn);
    Q_INVOKABLE bool available() const;
};

// Makes the shell's signed-in setter reachable from its content area. Looked up, never
// subscribed to: a scope's setter change rebuilds nothing.
class AccountSessionScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(AccountSessionScopeAttached)
    // A function taking the new flag.
    Q_PROPERTY(
        QJSValue loggedInSetter READ loggedInSetter WRITE setLoggedInSetter NOTIFY loggedInSetterChanged)

public:
    explicit AccountSessionScope(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    {
    }

    QJSValue loggedInSetter() const { return m_jsSetter; }
    void setLoggedInSetter(const QJSValue &setter);
    void setLoggedInSetter(std::function<void(bool)> setter) { m_setter = std::move(setter); }

    void setLoggedIn(bool loggedIn);

    // The nearest scope among the visual ancestors of `item`, or nullptr.
    static AccountSessionScope *of(const QQuickItem *item);
    static AccountSessionScopeAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void loggedInSetterChanged();

private:
    QJSValue m_jsSetter;
    std::function<void(bool)> m_setter;
};
