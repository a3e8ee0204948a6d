/*
 * Pushes pages on a QML StackView and gives the caller a request that finishes with the page's
 * result. push() calls the stack's own JavaScript method and files the request under the new page
 * item; finish() finds it again by walking up from any item inside the page. A page that leaves
 * its stack or is destroyed without finish() completes its request with an empty value. The first
 * completion wins.
 */
#include "core/widgets/navigation_helper.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QCoro/QCoroSignal>

NavigationRequest::NavigationRequest(QQuickItem *page, QObject *parent) : QObject(parent), m_page(page) {}

void NavigationRequest::complete(const QVariant &result)
{
    if (m_done)
        return;
    m_done = true;
    m_result = result;
    Q_EMIT finished(m_result);
}

QCoro::Task<QVariant> NavigationRequest::wait()
{
    // The request may be deleted while the coroutine is suspended, so the result is read through a
    // guarded pointer afterwards.
    QPointer<NavigationRequest> self(this);
    if (!m_done)
        co_await qCoro(this, &NavigationRequest::finished);
    co_return self ? self->m_result : QVariant();
}



void NavigationHelper::setRootStack(QQuickItem *stack)
{
    if (stack == m_root)
        return;
    m_root = stack;
    Q_EMIT rootStackChanged();
}

namespace {
// Matches by class name along the whole inheritance chain, so a QML type derived from StackView
// counts too.
bool isStackView(const QQuickItem *item) { return item && item->inherits("QQuickStackView"); }
} // namespace

QQuickItem *NavigationHelper::stackFor(QQuickItem *from, bool onRoot) const
{
    if (!onRoot) {
        // The walk starts at the parent: a StackView passed as `from` is not its own answer.
        for (QQuickItem *p = from ? from->parentItem() : nullptr; p; p = p->parentItem()) {
            if (isStackView(p))
                return p;
        }
    }
    return m_root;
}

NavigationRequest *NavigationHelper::push(QQuickItem *from, const QJSValue &page, const QVariantMap &properties,
                                          bool onRoot)
{
    QQuickItem *stack = stackFor(from, onRoot);
    QJSEngine *engine = stack ? qjsEngine(stack) : nullptr;
    if (!engine) {
        qWarning("NavigationHelper.push: no stack to push on");
        return nullptr;
    }
    QJSValue jsStack = engine->toScriptValue(static_cast<QObject *>(stack));
    const QJSValue pushed = jsStack.property(QStringLiteral("push"))
                                .callWithInstance(jsStack, {page, engine->toScriptValue(properties)});
    auto *pageItem = qobject_cast<QQuickItem *>(pushed.toQObject());
    if (pushed.isError() || !pageItem) {
        qWarning("NavigationHelper.push: the page could not be created");
        return nullptr;
    }
    auto *request = new NavigationRequest(pageItem, this);
    m_requests.insert(pageItem, request);
    QPointer<NavigationRequest> guard(request);
    // A page dropped by any other way (back, a tab change) finishes without a value.
    const auto drop = [this, pageItem, guard] {
        // May run twice for one page, first on leaving the stack and then on destruction; the
        // second run finds nothing left to do.
        m_requests.remove(pageItem);
        if (guard) {
            guard->complete(QVariant());
            guard->deleteLater();
        }
    };
    connect(pageItem, &QObject::destroyed, this, drop);
    QPointer<QQuickItem> stackGuard(stack);
    QPointer<QQuickItem> pageGuard(pageItem);
    connect(request, &NavigationRequest::stackChanged, this, [engine, stackGuard, pageGuard, guard, drop] {
        if (!stackGuard || !pageGuard || !guard || guard->done())
            return;
        QJSValue js = engine->toScriptValue(static_cast<QObject *>(stackGuard.data()));
        const int depth = stackGuard->property("depth").toInt();
        // A covered page is still open. With the page at index 1 and depth 3, the loop finds it
        // and returns; after a pop to depth 1 only index 0 is looked at, and the request is
        // dropped.
        for (int i = 0; i < depth; ++i) {
            const QJSValue item = js.property(QStringLiteral("get")).callWithInstance(js, {i, 1 /* DontLoad */});
            if (item.toQObject() == pageGuard)
                return;
        }
        drop();
    });
    // Connected by name, since the StackView's type is not public. Going through the request's own
    // signal ends the check when the request is deleted.
    connect(stack, SIGNAL(depthChanged()), request, SIGNAL(stackChanged()));
    return request;
}

NavigationRequest *NavigationHelper::requestFor(QQuickItem *from, QQuickItem **page) const
{
    // The nearest page wins, so an item in a nested stack finishes the inner page, not the one
    // around it.
    for (QQuickItem *p = from; p; p = p->parentItem()) {
        const auto found = m_requests.constFind(p);
        if (found != m_requests.constEnd() && *found) {
            *page = p;
            return *found;
        }
    }
    return nullptr;
}

bool NavigationHelper::finish(QQuickItem *from, const QVariant &result)
{
    QQuickItem *page = nullptr;
    NavigationRequest *request = requestFor(from, &page);
    if (!request)
        return false;
    // Completed before the pop: the pop changes the depth, and an unfinished request would then be
    // dropped with an empty value.
    request->complete(result);
    QQuickItem *stack = page->parentItem();
    QJSEngine *engine = stack ? qjsEngine(stack) : nullptr;
    // Only the top page is popped. With another page above it, the result is delivered but the
    // page stays on the stack.
    if (isStackView(stack) && engine && stack->property("currentItem").value<QQuickItem *>() == page) {
        QJSValue jsStack = engine->toScriptValue(static_cast<QObject *>(stack));
        jsStack.property(QStringLiteral("pop")).callWithInstance(jsStack, {});
    }
    return true;
}
