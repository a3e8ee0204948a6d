#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "core/utils/process_singleton.h"

#include <QCoro/QCoroTask>

class QQmlEngine;
class QJSEngine;

// The result of one pushed page: it finishes once, with the value the page closed with, or
// with an undefined value when the page went away otherwise (back key, tab change).
class NavigationRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by NavigationHelper.push")
    Q_PROPERTY(bool done READ done NOTIFY finished)
    Q_PROPERTY(QVariant result READ result NOTIFY finished)
    Q_PROPERTY(QQuickItem *page READ page CONSTANT)

public:
    NavigationRequest(QQuickItem *page, QObject *parent);
    bool done() const { return m_done; }
    QVariant result() const { return m_result; }
    QQuickItem *page() const { return m_page; }
    void complete(const QVariant &result);

    // Awaits the page's result (at once when it has finished already).
    QCoro::Task<QVariant> wait();

Q_SIGNALS:
    void finished(const QVariant &result);
    // The stack the page was pushed on changed its depth.
    void stackChanged();

private:
    QPointer<QQuickItem> m_page;
    bool m_done = false;
    QVariant m_result;
};

// Pushes pages on the nearest StackView above the caller or on the window's root stack.
class NavigationHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem *rootStack READ rootStack WRITE setRootStack NOTIFY rootStackChanged)

public:
    static NavigationHelper *instance() { return processSingleton<NavigationHelper>(); }
    static NavigationHelper *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QQuickItem *rootStack() const { return m_root; }
    void setRootStack(QQuickItem *stack);

    // The StackView that holds `from`, or the root stack (also for items inside popups).
    QQuickItem *stackFor(QQuickItem *from, bool onRoot) const;

    // `page` is a Component or a URL; `properties` are set on the new page.
    Q_INVOKABLE NavigationRequest *push(QQuickItem *from, const QJSValue &page,
                                        const QVariantMap &properties = {}, bool onRoot = false);
    // Closes the page that holds `from` with `result`. False when no pushed page holds it.
    Q_INVOKABLE bool finish(QQuickItem *from, const QVariant &result = {});

Q_SIGNALS:
    void rootStackChanged();

private:
    // Only processSingleton makes one: QML would build its own from a public constructor.
    template<typename T>
    friend T *processSingleton();
    explicit NavigationHelper(QObject *parent = nullptr) : QObject(parent) {}
    NavigationRequest *requestFor(QQuickItem *from, QQuickItem **page) const;

    QPointer<QQuickItem> m_root;
    QHash<QQuickItem *, QPointer<NavigationRequest>> m_requests;
};
