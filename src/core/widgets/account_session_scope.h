#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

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

// Carries a change of the signed-in flag from the shell's content area to the shell, which
// hears it by loggedInReported. Looked up by the reporting item, never subscribed to by it.
class AccountSessionScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(AccountSessionScopeAttached)

public:
    explicit AccountSessionScope(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    {
    }

    void setLoggedIn(bool loggedIn) { Q_EMIT loggedInReported(loggedIn); }

    // The nearest scope among the visual ancestors of `item`, or nullptr.
    static AccountSessionScope *of(const QQuickItem *item);
    static AccountSessionScopeAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void loggedInReported(bool loggedIn);
};
