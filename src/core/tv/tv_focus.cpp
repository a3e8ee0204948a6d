#include "core/tv/tv_focus.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

TvFocus::KeyOutcome TvFocus::decideKey(
    int key, bool down, bool hasSelect, bool hasKeyHandler, KeyResult keyResult)
{
    if (hasKeyHandler && keyResult != Ignored)
        return keyResult == Handled ? Consume : Pass;
    if (!hasSelect || !down)
        return Pass;
    return isActivationKey(key) ? Activate : Pass;
}

bool TvFocus::isActivationKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

int TvFocus::keyOutcome(int key, bool down, bool hasSelect, bool hasKeyHandler, int keyResult) const
{
    return decideKey(key, down, hasSelect, hasKeyHandler, static_cast<KeyResult>(keyResult));
}

int TvFocus::arrowDirection(int key) const
{
    switch (key) {
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Down:
        return Down;
    default:
        return -1;
    }
}

namespace
{

// Gap between two ranges, 0 when they overlap.
double rangeGap(double a0, double a1, double b0, double b1)
{
    if (b1 < a0)
        return a0 - b1;
    if (b0 > a1)
        return b0 - a1;
    return 0;
}

constexpr double kEdgeSlack = 1.0;

} // namespace

int TvFocus::chooseCandidate(const QRectF &from, const QList<QRectF> &candidates, Direction direction)
{
    int best = -1;
    double bestScore = std::numeric_limits<double>::max();
    double bestCentre = std::numeric_limits<double>::max();
    for (int i = 0; i < candidates.size(); ++i) {
        const QRectF &c = candidates.at(i);
        double primary = 0;
        double secondary = 0;
        bool beyond = false;
        switch (direction) {
        case Left:
            beyond = c.center().x() < from.center().x() && c.right() <= from.right() + kEdgeSlack;
            primary = std::max(0.0, from.left() - c.right());
            secondary = rangeGap(from.top(), from.bottom(), c.top(), c.bottom());
            break;
        case Right:
            beyond = c.center().x() > from.center().x() && c.left() >= from.left() - kEdgeSlack;
            primary = std::max(0.0, c.left() - from.right());
            secondary = rangeGap(from.top(), from.bottom(), c.top(), c.bottom());
            break;
        case Up:
            beyond = c.center().y() < from.center().y() && c.bottom() <= from.bottom() + kEdgeSlack;
            primary = std::max(0.0, from.top() - c.bottom());
            secondary = rangeGap(from.left(), from.right(), c.left(), c.right());
            break;
        case Down:
            beyond = c.center().y() > from.center().y() && c.top() >= from.top() - kEdgeSlack;
            primary = std::max(0.0, c.top() - from.bottom());
            secondary = rangeGap(from.left(), from.right(), c.left(), c.right());
            break;
        }
        if (!beyond)
            continue;
        // A candidate in the same row or column (overlapping beam) beats any outside it; among
        // the rest, leaving the row weighs more than distance along the axis.
        const double score = (secondary > 0 ? 1e7 : 0) + primary + 2.0 * secondary;
        const QPointF d = c.center() - from.center();
        const double centre = std::hypot(d.x(), d.y());
        if (score < bestScore - 0.5 || (std::abs(score - bestScore) <= 0.5 && centre < bestCentre)) {
            best = i;
            bestScore = score;
            bestCentre = centre;
        }
    }
    return best;
}

bool TvFocus::canTakeFocus(QQuickItem *item)
{
    if (!item || !item->window() || !item->isVisible() || !item->isEnabled())
        return false;
    // Still attached to the window's tree (a removed item keeps its window pointer until reparented).
    QQuickItem *root = item->window()->contentItem();
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (p == root)
            return true;
    }
    return false;
}

namespace
{

// The popup an item lies in (the child of the overlay), or nullptr for the main content.
QQuickItem *layerOf(QQuickItem *item)
{
    for (QQuickItem *p = item; p && p->parentItem(); p = p->parentItem()) {
        if (p->parentItem()->inherits("QQuickOverlay"))
            return p;
    }
    return nullptr;
}

void collectFocusables(QQuickItem *item, QQuickItem *layer, QQuickItem *exclude, QList<QQuickItem *> &out)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
        return;
    if (item != exclude && item->activeFocusOnTab() && layerOf(item) == layer)
        out.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectFocusables(child, layer, exclude, out);
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

bool TvFocus::moveFocus(QQuickItem *from, int arrowKey)
{
    const int direction = arrowDirection(arrowKey);
    if (!from || !from->window() || direction < 0)
        return false;
    QList<QQuickItem *> items;
    collectFocusables(from->window()->contentItem(), layerOf(from), from, items);
    // A focus scope's own descendants are reached through it: skip the ancestors of `from`.
    items.erase(
        std::remove_if(items.begin(), items.end(),
            [from](QQuickItem *i) { return i->isAncestorOf(from) || i->width() <= 0 || i->height() <= 0; }),
        items.end());
    QList<QRectF> rects;
    rects.reserve(items.size());
    for (QQuickItem *i : std::as_const(items))
        rects.append(sceneRect(i));
    const int chosen = chooseCandidate(sceneRect(from), rects, static_cast<Direction>(direction));
    if (chosen < 0)
        return false;
    items.at(chosen)->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

double TvFocus::alignedOffset(
    double start, double extent, double viewExtent, double minOffset, double maxOffset, double alignment)
{
    const double target = start - alignment * (viewExtent - extent);
    if (maxOffset < minOffset)
        return minOffset;
    return std::clamp(target, minOffset, maxOffset);
}

namespace
{

// `done` runs once the animation has reached its end (not when a newer one replaces it).
void animateTo(QObject *flickable, const char *property, double target, bool animated,
    const std::function<void()> &done = {})
{
    const QString name = QStringLiteral("tvFocusScroll_") + QString::fromLatin1(property);
    if (auto *running = flickable->findChild<QPropertyAnimation *>(name, Qt::FindDirectChildrenOnly)) {
        running->stop();
        delete running;
    }
    const double current = flickable->property(property).toDouble();
    if (std::abs(current - target) < 0.5)
        return;
    if (!animated) {
        flickable->setProperty(property, target);
        return;
    }
    auto *animation = new QPropertyAnimation(flickable, property, flickable);
    animation->setObjectName(name);
    animation->setDuration(TvFocus::kScrollMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(current);
    animation->setEndValue(target);
    if (done)
        QObject::connect(animation, &QPropertyAnimation::finished, flickable, done);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool isRightToLeft(QQuickItem *flickable)
{
    const QVariant direction = flickable->property("effectiveLayoutDirection");
    if (direction.isValid())
        return direction.toInt() == Qt::RightToLeft;
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

} // namespace

void TvFocus::ensureVisibleNow(QQuickItem *item, double alignment, bool animated)
{
    if (!canTakeFocus(item))
        return;
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = p->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const double h = p->height();
        const double w = p->width();
        const double contentH = p->property("contentHeight").toDouble();
        const double contentW = p->property("contentWidth").toDouble();
        const double originY = p->property("originY").toDouble();
        const double originX = p->property("originX").toDouble();
        const double top = p->property("topMargin").toDouble();
        const double bottom = p->property("bottomMargin").toDouble();
        const double left = p->property("leftMargin").toDouble();
        const double right = p->property("rightMargin").toDouble();
        if (contentH + top + bottom > h) {
            const double y = alignedOffset(
                r.y(), r.height(), h, originY - top, originY + contentH + bottom - h, alignment);
            // A list makes the rows it scrolls past as it goes and moves its origin by what they
            // measure, so the end aimed at can lie beyond its start by then (a gap over the first
            // row until the next scroll): at the end the place is found again with the rows as
            // they are, and the view brought back within its bounds.
            QPointer<QQuickItem> target(item), view(p);
            animateTo(p, "contentY", y, animated, [target, view, alignment] {
                if (target && view && canTakeFocus(target)) {
                    TvFocus::instance()->ensureVisibleNow(target, alignment, false);
                    QMetaObject::invokeMethod(view, "returnToBounds");
                }
            });
        }
        if (contentW + left + right > w) {
            const double a = isRightToLeft(p) ? 1.0 - alignment : alignment;
            const double x
                = alignedOffset(r.x(), r.width(), w, originX - left, originX + contentW + right - w, a);
            animateTo(p, "contentX", x, animated);
        }
    }
}

void TvFocus::afterNextFrame(QQuickItem *item, std::function<void(QQuickItem *)> step)
{
    if (!item || !item->window())
        return;
    QPointer<QQuickItem> guard(item);
    QQuickWindow *window = item->window();
    connect(
        window, &QQuickWindow::afterAnimating, this,
        [guard, step = std::move(step)] {
            if (guard && canTakeFocus(guard))
                step(guard);
        },
        Qt::SingleShotConnection);
    window->update();
}

void TvFocus::ensureVisibleLater(QQuickItem *item, double alignment)
{
    afterNextFrame(item, [alignment](QQuickItem *i) { instance()->ensureVisibleNow(i, alignment); });
}

namespace
{

// The page of a stack that holds `item` while another page of that stack is on top of it.
QQuickItem *coveredPage(QQuickItem *item)
{
    for (QQuickItem *p = item; p && p->parentItem(); p = p->parentItem()) {
        QQuickItem *stack = p->parentItem();
        if (stack->inherits("QQuickStackView") && stack->property("currentItem").value<QQuickItem *>() != p)
            return p;
    }
    return nullptr;
}

} // namespace

void TvFocus::focusLater(QQuickItem *item)
{
    if (!item || !item->window())
        return;
    const QPointer<QQuickItem> asked = item->window()->activeFocusItem();
    afterNextFrame(item, [this, asked](QQuickItem *i) {
        if (QQuickItem *page = coveredPage(i)) {
            // A page under another must not take the keys from it; it gets them when shown again.
            auto left = m_pageKeys.find(page);
            if (left != m_pageKeys.end() && (!*left || *left == page || !page->isAncestorOf(*left)))
                *left = i; // unless an element of the page had them when it was covered
            return;
        }
        QQuickItem *now = i->window()->activeFocusItem();
        const auto within
            = [now](QQuickItem *scope) { return scope && (now == scope || scope->isAncestorOf(now)); };
        if (now && now != asked && !now->isAncestorOf(i) && !within(m_autofocused))
            return; // focused elsewhere before this frame
        i->forceActiveFocus(Qt::OtherFocusReason);
        m_autofocused = i;
    });
}

namespace
{

// The element of `page` that takes the keys first: the one shown highest, then nearest the start
// side (the right, in a right-to-left layout); nullptr when none is shown.
QQuickItem *firstFocusable(QQuickItem *page)
{
    QList<QQuickItem *> items;
    collectFocusables(page, nullptr, page, items);
    const QRectF shown = sceneRect(page).intersected(QRectF(QPointF(), page->window()->size()));
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    QQuickItem *best = nullptr;
    QRectF bestRect;
    for (QQuickItem *i : std::as_const(items)) {
        const QRectF r = sceneRect(i);
        if (r.isEmpty() || !shown.intersects(r))
            continue;
        const bool higher = r.top() < bestRect.top() - 4;
        const bool level = std::abs(r.top() - bestRect.top()) <= 4;
        if (!best || higher || (level && (rtl ? r.right() > bestRect.right() : r.left() < bestRect.left()))) {
            best = i;
            bestRect = r;
        }
    }
    return best;
}

} // namespace

void TvFocus::pageShown(QQuickItem *previous, QQuickItem *page, bool takeFirst)
{
    if (previous && previous->window()) {
        if (!m_pageKeys.contains(previous))
            connect(previous, &QObject::destroyed, this, [this, previous] { m_pageKeys.remove(previous); });
        // Keys the stack already moved to the new page were last within the old one.
        QQuickItem *now = previous->window()->activeFocusItem();
        m_pageKeys.insert(
            previous, page && (now == page || page->isAncestorOf(now)) ? lastFocusWithin(previous) : now);
    }
    if (!page || !page->window())
        return;
    followFocus(page->window());
    givePageKeys(page, m_pageKeys.value(page), takeFirst, false);
    page->window()->update();
}

void TvFocus::givePageKeys(QPointer<QQuickItem> page, QPointer<QQuickItem> left, bool takeFirst, bool holding)
{
    // Each try waits for the next frame the window draws anyway: new content, a popup's exit.
    connect(
        page->window(), &QQuickWindow::afterAnimating, this,
        [this, page, left, takeFirst, holding] {
            // Only while the page is on top of its stack; a popped page shows once its
            // transition starts.
            QQuickItem *stack = page ? page->parentItem() : nullptr;
            if (!stack || stack->property("currentItem").value<QQuickItem *>() != page)
                return;
            if (!canTakeFocus(page))
                return givePageKeys(page, left, takeFirst, holding);
            QQuickItem *now = page->window()->activeFocusItem();
            if (now && now != page && page->isAncestorOf(now))
                return; // the page chose, or the user did
            if (now && layerOf(now))
                return givePageKeys(page, left, takeFirst, holding);
            if (holding && now != page)
                return; // the keys were given elsewhere while the page held them
            if (left && canTakeFocus(left)) {
                left->forceActiveFocus(Qt::OtherFocusReason);
                return;
            }
            if (!takeFirst)
                return;
            if (QQuickItem *first = firstFocusable(page)) {
                first->forceActiveFocus(Qt::OtherFocusReason);
                m_autofocused = first; // a later autofocus of the page still wins
                return;
            }
            // Nothing to take them yet: the page holds them, away from the page under it.
            page->forceActiveFocus(Qt::OtherFocusReason);
            givePageKeys(page, left, takeFirst, true);
        },
        Qt::SingleShotConnection);
}

void TvFocus::followFocus(QQuickWindow *window)
{
    if (m_focusTrail.contains(window))
        return;
    m_focusTrail.insert(window, { window->activeFocusItem() });
    connect(window, &QObject::destroyed, this, [this, window] { m_focusTrail.remove(window); });
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this, window] {
        auto &trail = m_focusTrail[window];
        trail.removeIf([](const QPointer<QQuickItem> &i) { return i.isNull(); });
        if (QQuickItem *now = window->activeFocusItem())
            trail.append(now);
        // A page's own first focus can come after the stack's; a handful is plenty.
        while (trail.size() > 8)
            trail.removeFirst();
    });
}

QQuickItem *TvFocus::lastFocusWithin(QQuickItem *page) const
{
    const auto trail = m_focusTrail.value(page->window());
    for (auto it = trail.crbegin(); it != trail.crend(); ++it) {
        if (*it && (*it == page || page->isAncestorOf(*it)))
            return *it;
    }
    return page;
}

bool TvFocus::holdsKeys(QQuickItem *item) const
{
    QQuickItem *now = item && item->window() ? item->window()->activeFocusItem() : nullptr;
    return now && (now == item || item->isAncestorOf(now));
}

bool TvFocus::givesKeysBack(QQuickItem *page) const
{
    QQuickItem *left = page ? m_pageKeys.value(page).data() : nullptr;
    return left && left != page && canTakeFocus(left);
}

bool TvFocus::arrowToFirst(QQuickItem *page, int arrowKey)
{
    if (arrowDirection(arrowKey) < 0 || !canTakeFocus(page))
        return false;
    QQuickItem *now = page->window()->activeFocusItem();
    if (!now || (now != page->parentItem() && !page->isAncestorOf(now) && now != page))
        return false;
    // An element at the page's edge lets the arrow by: the keys stay on it.
    for (QQuickItem *p = now; page->isAncestorOf(p); p = p->parentItem()) {
        if (p->activeFocusOnTab())
            return false;
    }
    QQuickItem *first = firstFocusable(page);
    if (!first)
        return false;
    first->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

void ContentFocusTracker::track(QQuickItem *item)
{
    if (!item || m_node == item)
        return;
    m_node = item;
    Q_EMIT nodeChanged();
}

bool ContentFocusTracker::restore()
{
    if (!m_node || !TvFocus::canTakeFocus(m_node))
        return false;
    m_node->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}
