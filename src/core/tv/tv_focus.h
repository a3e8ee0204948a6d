#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include "core/utils/process_singleton.h"

#include "core/tv/tv_home_dimens.h"

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

// Keyboard and remote-control focus for Qt Quick: activation keys, traversal by place on screen
// (Qt Quick only knows the Tab chain), scrolling the focused element into view.
class TvFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What an element's own key handler answers.
    enum KeyResult { Ignored, Handled, SkipRemainingHandlers };
    Q_ENUM(KeyResult)
    // What the element does with one key event.
    enum KeyOutcome { Pass, Activate, Consume };
    Q_ENUM(KeyOutcome)
    enum Direction { Left, Right, Up, Down };
    Q_ENUM(Direction)

    static constexpr int kScrollMs = 180;

    static TvFocus *instance() { return processSingleton<TvFocus>(); }
    static TvFocus *create(QQmlEngine *, QJSEngine *) { return instance(); }

    // `down` is true for a key press or an auto-repeated press, false for a release.
    // `hasKeyHandler` with `keyResult` is the element's own answer, asked first.
    static KeyOutcome decideKey(int key, bool down, bool hasSelect, bool hasKeyHandler, KeyResult keyResult);
    // Enter, numpad Enter, Select (the game pad's A button arrives as Select) and Space.
    static bool isActivationKey(int key);
    Q_INVOKABLE int keyOutcome(int key, bool down, bool hasSelect, bool hasKeyHandler, int keyResult) const;

    // Index of the best candidate beyond `from` in `direction`, or -1.
    static int chooseCandidate(const QRectF &from, const QList<QRectF> &candidates, Direction direction);
    // Moves the active focus from `from` to the focusable item next to it on screen.
    Q_INVOKABLE bool moveFocus(QQuickItem *from, int arrowKey);
    // The direction of an arrow key, or -1 for any other key.
    Q_INVOKABLE int arrowDirection(int key) const;

    // Scroll offset that shows an item of `extent` at `start` (content coordinates) at
    // `alignment` of a view of `viewExtent`, within [minOffset, maxOffset].
    static double alignedOffset(
        double start, double extent, double viewExtent, double minOffset, double maxOffset, double alignment);
    // After the next frame, scrolls every enclosing Flickable to show `item` at `alignment`
    // (0 start edge, 0.5 centred, 1 end edge; the start edge follows the layout direction).
    Q_INVOKABLE void ensureVisibleLater(QQuickItem *item, double alignment);
    Q_INVOKABLE void ensureVisibleNow(QQuickItem *item, double alignment, bool animated = true);
    // After the first frame, focuses `item` if it is still shown and can take the focus, and
    // the focus has not been given meanwhile to an element outside it (by the user, or by code
    // that chose one): a scope around `item` taking it, or another focusLater, still leave it to
    // `item`.
    Q_INVOKABLE void focusLater(QQuickItem *item);
    // A stack shows `page` in place of `previous`: remembers where the keys were when `previous`
    // was left, then gives `page` the keys unless it took them itself: back where they were when
    // it was left, else (with takeFirst) to its first element. A page still loading holds them
    // until that element shows; keys still in a closing popup are waited for.
    Q_INVOKABLE void pageShown(QQuickItem *previous, QQuickItem *page, bool takeFirst);
    // True when `page`, shown again, gets (or got) the keys back on the element that had them
    // when it was left: nothing else need give them.
    Q_INVOKABLE bool givesKeysBack(QQuickItem *page) const;
    // True when the keys are on `item` or on an element inside it (an item's own activeFocus
    // says so only for focus scopes).
    Q_INVOKABLE bool holdsKeys(QQuickItem *item) const;
    // An arrow that reached `page`'s stack unhandled while no element of the shown page has the
    // keys (the page itself holds them, or the stack does): hands them to the page's first
    // element. False when it did not.
    Q_INVOKABLE bool arrowToFirst(QQuickItem *page, int arrowKey);

    Q_INVOKABLE TvHomeDimens homeDimens(QSizeF size, double devicePixelRatio) const
    {
        return TvHomeDimens::from(size, devicePixelRatio);
    }

    // In the window's item tree, visible, enabled, and able to take focus.
    static bool canTakeFocus(QQuickItem *item);

private:
    // Only processSingleton makes one: QML would build its own from a public constructor.
    template <typename T> friend T *processSingleton();
    explicit TvFocus(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    void afterNextFrame(QQuickItem *item, std::function<void(QQuickItem *)> step);

    void givePageKeys(QPointer<QQuickItem> page, QPointer<QQuickItem> left, bool takeFirst, bool holding);
    void followFocus(QQuickWindow *window);
    QQuickItem *lastFocusWithin(QQuickItem *page) const;

    QPointer<QQuickItem> m_autofocused; // the last element focusLater focused
    QHash<const QQuickItem *, QPointer<QQuickItem>> m_pageKeys; // where the keys were as a page was left
    // The last few items that had the keys in each window a stack shows pages in, newest last:
    // a stack moves them onto a new page before it says the page is shown.
    QHash<const QQuickWindow *, QList<QPointer<QQuickItem>>> m_focusTrail;
};

// The last content element that took the focus, so the shell can give it back later.
class ContentFocusTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem *node READ node NOTIFY nodeChanged)

public:
    static ContentFocusTracker *instance() { return processSingleton<ContentFocusTracker>(); }
    static ContentFocusTracker *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QQuickItem *node() const { return m_node; }
    Q_INVOKABLE void track(QQuickItem *item);
    // Focuses the remembered element when it is still shown and focusable; else nothing.
    Q_INVOKABLE bool restore();

Q_SIGNALS:
    void nodeChanged();

private:
    // Only processSingleton makes one: QML would build its own from a public constructor.
    template <typename T> friend T *processSingleton();
    explicit ContentFocusTracker(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    QPointer<QQuickItem> m_node;
};
