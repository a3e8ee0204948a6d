/*
 * Opens pages and dialogs by calling functions on QML host objects by name, and hands the opener a
 * request that delivers the outcome. The request is stored under the page or dialog it belongs to,
 * its holder, and is found again by climbing from any item inside a page. It completes once:
 * through finish with a result, or with an empty value when the holder is closed, removed from its
 * stack or destroyed. The order of completing and closing matters, because closing itself triggers
 * the empty completion.
 */
#include "core/widgets/app_navigator.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>

NavigationRequest::NavigationRequest(QObject *holder, QObject *parent)
    : QObject(parent)
    , m_holder(holder)
{
}

void NavigationRequest::complete(const QVariant &result)
{
    // The first result wins. A page finished with a value is usually destroyed afterwards, and the
    // empty completion sent then must not replace it.
    if (m_done)
        return;
    m_done = true;
    m_result = result;
    Q_EMIT finished(m_result);
}

QCoro::Task<QVariant> NavigationRequest::wait()
{
    // The request may be deleted while the coroutine is suspended, so it is reached through a
    // guarded pointer afterwards. A request already done is not awaited, since finished is not
    // emitted again.
    QPointer<NavigationRequest> self(this);
    if (!m_done)
        co_await qCoro(this, &NavigationRequest::finished);
    co_return self ? self->m_result : QVariant();
}

void AppNavigator::setContentHost(QObject *host)
{
    if (host == m_content)
        return;
    m_content = host;
    Q_EMIT hostsChanged();
}

void AppNavigator::setRootHost(QObject *host)
{
    if (host == m_root)
        return;
    m_root = host;
    Q_EMIT hostsChanged();
}

void AppNavigator::openTitle(const QString &postId, const QVariant &card, bool replace)
{
    QVariantMap args { { QStringLiteral("postId"), postId } };
    if (card.isValid() && !card.isNull())
        args.insert(QStringLiteral("item"), card);
    if (replace)
        this->replace(titleKey, args);
    else
        show(m_content, titleKey, args, false);
}

void AppNavigator::openArchive(const QString &title, const QVariant &filters, bool showBack)
{
    show(m_content, archiveKey,
        { { QStringLiteral("title"), title }, { QStringLiteral("filters"), filters },
            { QStringLiteral("showBack"), showBack } },
        true);
}

QQuickItem *AppNavigator::replace(const QString &key, const QVariantMap &args)
{
    // Hosts without a replacePage function of this exact signature get an ordinary showPage call.
    // The empty last argument makes call leave out the stacked flag, which replacePage does not
    // take.
    if (m_content && m_content->metaObject()->indexOfMethod("replacePage(QVariant,QVariant)") >= 0)
        return call(m_content, "replacePage", key, args, {});
    return show(m_content, key, args, false);
}

void AppNavigator::openPage(const QString &key, const QVariantMap &args)
{
    show(m_content, key, args, true);
}

void AppNavigator::openPlayer(const QVariantMap &args)
{
    show(m_root, playerKey, args, false);
}

void AppNavigator::openMenu()
{
    if (m_content)
        QMetaObject::invokeMethod(m_content, "openMenu");
}

QQuickItem *AppNavigator::show(QObject *host, const QString &key, const QVariantMap &args, bool stacked)
{
    return call(host, "showPage", key, args, stacked);
}

QQuickItem *AppNavigator::call(
    QObject *host, const char *function, const QString &key, const QVariantMap &args, const QVariant &stacked)
{
    if (!host) {
        qWarning("AppNavigator: nothing shows the page \"%s\" yet", qPrintable(key));
        return nullptr;
    }
    QVariant shown;
    // An invalid variant selects the two-argument form. show passes a bool, which is valid even
    // when false, so showPage gets all three arguments.
    const bool called = stacked.isValid()
        ? QMetaObject::invokeMethod(host, function, Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, key),
            Q_ARG(QVariant, args), Q_ARG(QVariant, stacked))
        : QMetaObject::invokeMethod(
            host, function, Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, key), Q_ARG(QVariant, args));
    if (!called) {
        qWarning("AppNavigator: the host cannot show pages");
        return nullptr;
    }
    auto *page = qobject_cast<QQuickItem *>(shown.value<QObject *>());
    if (!page)
        qWarning("AppNavigator: the page \"%s\" could not be made", qPrintable(key));
    else // a closed page leaves its freed memory with the heap until it is handed back
        connect(
            page, &QObject::destroyed, &m_freedMemory, &FreedMemoryRelease::noteFreed, Qt::UniqueConnection);
    return page;
}

void AppNavigator::releaseFreedMemory()
{
    // The toolkit keeps a closed page's pictures for a while after the last item showing them
    // went, and its scene graph its pipelines and vertex pools: with a page a second, that stayed
    // resident. Synchronous with the render thread, so the trim after it sees them freed.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            quick->releaseResources();
    }
    FreedMemoryRelease::releaseOffThread();
}

namespace
{
bool isStackView(const QQuickItem *item)
{
    // Matched by class name, which also covers types derived from the stack view.
    return item && item->inherits("QQuickStackView");
}

bool stackHolds(QQuickItem *stack, QQuickItem *page)
{
    QJSEngine *engine = qjsEngine(stack);
    if (!engine)
        return false;
    QJSValue js = engine->toScriptValue(static_cast<QObject *>(stack));
    const QJSValue get = js.property(QStringLiteral("get"));
    const int depth = stack->property("depth").toInt();
    for (int i = 0; i < depth; ++i) {
        // DontLoad makes get answer null for an entry not yet created, so the search does not
        // instantiate pages.
        if (get.callWithInstance(js, { i, 1 /* DontLoad */ }).toQObject() == page)
            return true;
    }
    return false;
}
} // namespace

std::pair<NavigationRequest *, std::function<void()>> AppNavigator::track(QObject *holder)
{
    auto *request = new NavigationRequest(holder, this);
    QQmlEngine::setObjectOwnership(request, QQmlEngine::CppOwnership);
    m_requests.insert(holder, request);
    QPointer<NavigationRequest> guard(request);
    // May run more than once for one holder, from a close or stack change and again on
    // destruction: removing an absent key does nothing and a done request ignores complete. The
    // holder serves only as a map key here, because it is already being torn down when destroyed
    // arrives.
    std::function<void()> drop = [this, holder, guard] {
        m_requests.remove(holder);
        if (guard) {
            guard->complete(QVariant());
            guard->deleteLater();
        }
    };
    connect(holder, &QObject::destroyed, this, drop);
    return { request, drop };
}

NavigationRequest *AppNavigator::push(const QString &key, const QVariantMap &args, bool onRoot)
{
    QQuickItem *page = show(onRoot ? m_root : m_content, key, args, false);
    QQuickItem *stack = page ? page->parentItem() : nullptr;
    // Without a stack view as its parent, the page stays shown but is not tracked, and the caller
    // gets nullptr.
    if (!isStackView(stack))
        return nullptr;
    // A page dropped any other way (back, a tab change) finishes without a value.
    const auto [request, drop] = track(page);
    QPointer<NavigationRequest> guard(request);
    QPointer<QQuickItem> stackGuard(stack);
    QPointer<QQuickItem> pageGuard(page);
    connect(request, &NavigationRequest::stackChanged, this, [stackGuard, pageGuard, guard, drop = drop] {
        // When finish pops the page, the request is already done, so this depth change is ignored
        // and cleanup waits for the page's destruction.
        if (!stackGuard || !pageGuard || !guard || guard->done())
            return;
        // Depth also changes when another page is pushed on top. Going from 2 to 3 keeps this page
        // in the stack and its request open; only its removal drops it.
        if (!stackHolds(stackGuard, pageGuard))
            drop();
    });
    // The stack is known here only as a QQuickItem, so its signal is connected by name and relayed
    // through the request, whose own signal the lambda can use.
    connect(stack, SIGNAL(depthChanged()), request, SIGNAL(stackChanged()));
    return request;
}

NavigationRequest *AppNavigator::openDialog(const QString &key, const QVariantMap &args)
{
    QVariant shown;
    if (!m_root
        || !QMetaObject::invokeMethod(m_root, "showDialog", Q_RETURN_ARG(QVariant, shown),
            Q_ARG(QVariant, key), Q_ARG(QVariant, args))) {
        qWarning("AppNavigator: nothing shows the dialog \"%s\"", qPrintable(key));
        return nullptr;
    }
    QObject *dialog = shown.value<QObject *>();
    // Without a closed() signal the end of the dialog could not be followed, so no request is made
    // for it.
    if (!dialog || dialog->metaObject()->indexOfSignal("closed()") < 0)
        return nullptr;
    // Closed any other way than by finish (Escape, a click outside): no value.
    const auto [request, drop] = track(dialog);
    connect(dialog, SIGNAL(closed()), request, SIGNAL(dialogClosed()));
    connect(request, &NavigationRequest::dialogClosed, this, drop);
    return request;
}

NavigationRequest *AppNavigator::requestFor(QObject *from, QObject **holder) const
{
    const auto lookUp = [this, holder](QObject *candidate) -> NavigationRequest * {
        const auto found = m_requests.constFind(candidate);
        if (found == m_requests.constEnd() || !*found)
            return nullptr;
        *holder = candidate;
        return *found;
    };
    // The object itself is looked up first because a dialog need not be a QQuickItem, and the
    // climb below covers only items.
    if (NavigationRequest *request = from ? lookUp(from) : nullptr)
        return request;
    for (QQuickItem *p = qobject_cast<QQuickItem *>(from); p; p = p->parentItem()) {
        if (NavigationRequest *request = lookUp(p))
            return request;
    }
    return nullptr;
}

bool AppNavigator::report(QObject *from, const QVariant &value)
{
    QObject *holder = nullptr;
    NavigationRequest *request = requestFor(from, &holder);
    if (!request)
        return false;
    // Sends a value without completing, so a page can report several times and still finish later.
    Q_EMIT request->reported(value);
    return true;
}

bool AppNavigator::close(QObject *from)
{
    // A tracked page or dialog is closed through its request. The climb below serves pages opened
    // without one.
    if (finish(from))
        return true;
    for (QQuickItem *page = qobject_cast<QQuickItem *>(from); page; page = page->parentItem()) {
        QQuickItem *stack = page->parentItem();
        if (!isStackView(stack))
            continue;
        QJSEngine *engine = qjsEngine(stack);
        // Only the top page of the nearest stack can be popped, and never the last one: at depth 1
        // the answer is false, at depth 2 the page below comes back.
        if (!engine || stack->property("currentItem").value<QQuickItem *>() != page
            || stack->property("depth").toInt() < 2)
            return false;
        QJSValue jsStack = engine->toScriptValue(static_cast<QObject *>(stack));
        jsStack.property(QStringLiteral("pop")).callWithInstance(jsStack, {});
        return true;
    }
    return false;
}

bool AppNavigator::finish(QObject *from, const QVariant &result)
{
    QObject *holder = nullptr;
    NavigationRequest *request = requestFor(from, &holder);
    if (!request)
        return false;
    auto *page = qobject_cast<QQuickItem *>(holder);
    if (!page) {
        // A dialog closes first, then its opener hears the result; its close is no drop.
        m_requests.remove(holder);
        // Otherwise closed() would run the drop during close() and complete the request with an
        // empty value before the result is delivered.
        disconnect(request, &NavigationRequest::dialogClosed, this, nullptr);
        QMetaObject::invokeMethod(holder, "close");
        request->complete(result);
        request->deleteLater();
        return true;
    }
    // Completes before the pop, the reverse of a dialog: the pop changes the depth, and a request
    // still open at that point would be dropped without its value.
    request->complete(result);
    QQuickItem *stack = page->parentItem();
    QJSEngine *engine = stack ? qjsEngine(stack) : nullptr;
    // A page that is covered by another, or has left its stack, is not popped, yet its request is
    // complete and the call still answers true.
    if (isStackView(stack) && engine && stack->property("currentItem").value<QQuickItem *>() == page) {
        QJSValue jsStack = engine->toScriptValue(static_cast<QObject *>(stack));
        jsStack.property(QStringLiteral("pop")).callWithInstance(jsStack, {});
    }
    return true;
}
