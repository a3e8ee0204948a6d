#include "core/widgets/app_navigator.h"

#include <QCoro/QCoroSignal>
#include <QJSEngine>
#include <QQmlEngine>

NavigationRequest::NavigationRequest(QQuickItem *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
}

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
    return page;
}

namespace
{
bool isStackView(const QQuickItem *item)
{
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
        if (get.callWithInstance(js, { i, 1 /* DontLoad */ }).toQObject() == page)
            return true;
    }
    return false;
}
} // namespace

NavigationRequest *AppNavigator::push(const QString &key, const QVariantMap &args, bool onRoot)
{
    QQuickItem *page = show(onRoot ? m_root : m_content, key, args, false);
    QQuickItem *stack = page ? page->parentItem() : nullptr;
    if (!isStackView(stack))
        return nullptr;
    auto *request = new NavigationRequest(page, this);
    QQmlEngine::setObjectOwnership(request, QQmlEngine::CppOwnership);
    m_requests.insert(page, request);
    QPointer<NavigationRequest> guard(request);
    // A page dropped any other way (back, a tab change) finishes without a value.
    const auto drop = [this, page, guard] {
        m_requests.remove(page);
        if (guard) {
            guard->complete(QVariant());
            guard->deleteLater();
        }
    };
    connect(page, &QObject::destroyed, this, drop);
    QPointer<QQuickItem> stackGuard(stack);
    QPointer<QQuickItem> pageGuard(page);
    connect(request, &NavigationRequest::stackChanged, this, [stackGuard, pageGuard, guard, drop] {
        if (!stackGuard || !pageGuard || !guard || guard->done())
            return;
        if (!stackHolds(stackGuard, pageGuard))
            drop();
    });
    connect(stack, SIGNAL(depthChanged()), request, SIGNAL(stackChanged()));
    return request;
}

NavigationRequest *AppNavigator::requestFor(QQuickItem *from, QQuickItem **page) const
{
    for (QQuickItem *p = from; p; p = p->parentItem()) {
        const auto found = m_requests.constFind(p);
        if (found != m_requests.constEnd() && *found) {
            *page = p;
            return *found;
        }
    }
    return nullptr;
}

bool AppNavigator::close(QQuickItem *from)
{
    if (finish(from))
        return true;
    for (QQuickItem *page = from; page; page = page->parentItem()) {
        QQuickItem *stack = page->parentItem();
        if (!isStackView(stack))
            continue;
        QJSEngine *engine = qjsEngine(stack);
        if (!engine || stack->property("currentItem").value<QQuickItem *>() != page
            || stack->property("depth").toInt() < 2)
            return false;
        QJSValue jsStack = engine->toScriptValue(static_cast<QObject *>(stack));
        jsStack.property(QStringLiteral("pop")).callWithInstance(jsStack, {});
        return true;
    }
    return false;
}

bool AppNavigator::finish(QQuickItem *from, const QVariant &result)
{
    QQuickItem *page = nullptr;
    NavigationRequest *request = requestFor(from, &page);
    if (!request)
        return false;
    request->complete(result);
    QQuickItem *stack = page->parentItem();
    QJSEngine *engine = stack ? qjsEngine(stack) : nullptr;
    if (isStackView(stack) && engine && stack->property("currentItem").value<QQuickItem *>() == page) {
        QJSValue jsStack = engine->toScriptValue(static_cast<QObject *>(stack));
        jsStack.property(QStringLiteral("pop")).callWithInstance(jsStack, {});
    }
    return true;
}
