#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "core/platform/process_heap.h"
#include "core/utils/process_singleton.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <utility>

class QQmlEngine;
class QJSEngine;

// The result of one pushed page or opened dialog: it finishes once, with the value the page
// closed with, or with an undefined value when the page went away otherwise (back key, tab
// change, a dialog's Escape or a click outside it). While open, the page may report to its
// opener without closing.
class NavigationRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by AppNavigator.push")
    Q_PROPERTY(bool done READ done NOTIFY finished)
    Q_PROPERTY(QVariant result READ result NOTIFY finished)
    // Null for a dialog.
    Q_PROPERTY(QQuickItem *page READ page CONSTANT)

public:
    NavigationRequest(QObject *holder, QObject *parent);
    bool done() const { return m_done; }
    QVariant result() const { return m_result; }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(m_holder); }
    void complete(const QVariant &result);

    // Awaits the page's result (at once when it has finished already).
    QCoro::Task<QVariant> wait();

Q_SIGNALS:
    void finished(const QVariant &result);
    // What the open page told its opener (AppNavigator.report).
    void reported(const QVariant &value);
    // The stack the page was pushed on changed its depth.
    void stackChanged();
    // The dialog closed.
    void dialogClosed();

private:
    QPointer<QObject> m_holder;
    bool m_done = false;
    QVariant m_result;
};

// The one way a view or a state opens a page: by intent. Two hosts carry the intents out: the
// shell (the content stack beside the rail) and the root view (the window's stack, over the
// shell). A host is any object with a function showPage(key, args, stacked) that pushes the page
// the shell's page table gives for key and returns it (null when it could not); the content
// host also has openMenu(), the root host showDialog(key, args), which opens the dialog of key
// over the window and returns it. Hosts register themselves when they are built.
class AppNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *contentHost READ contentHost WRITE setContentHost NOTIFY hostsChanged)
    Q_PROPERTY(QObject *rootHost READ rootHost WRITE setRootHost NOTIFY hostsChanged)

public:
    // Page keys the intents use; a screen built later adds its key to the page table only.
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString archiveKey = QStringLiteral("archive");
    static inline const QString playerKey = QStringLiteral("player");

    static AppNavigator *instance() { return processSingleton<AppNavigator>(); }
    static AppNavigator *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QObject *contentHost() const { return m_content; }
    void setContentHost(QObject *host);
    QObject *rootHost() const { return m_root; }
    void setRootHost(QObject *host);

    // The title page over the page on top of the shell's stack: postId, and the card it was
    // opened from when there is one (args "postId" and "item"); with replace it takes the place
    // of the page on top instead.
    Q_INVOKABLE void openTitle(const QString &postId, const QVariant &card = {}, bool replace = false);
    // The archive stacked over the tab (args "title", "filters", "showBack"): showBack offers
    // its back button, as the pages opened from a title's information do.
    Q_INVOKABLE void openArchive(const QString &title, const QVariant &filters = {}, bool showBack = false);
    // Any content page by its key, stacked over the tab.
    Q_INVOKABLE void openPage(const QString &key, const QVariantMap &args = {});
    // The page on top of the shell's stack gives way to the page of key (the host's replacePage;
    // a host without one pushes). Returns the new page, null when none was made.
    Q_INVOKABLE QQuickItem *replace(const QString &key, const QVariantMap &args = {});
    // The player on the window's stack, over the shell; args go to the player screen as they are.
    Q_INVOKABLE void openPlayer(const QVariantMap &args);
    // The shell's menu, asked for from the content (the focused element is remembered there).
    Q_INVOKABLE void openMenu();

    // Pushes the page of key over the page on top (the shell's stack, or the window's when
    // onRoot) and hands back its result; null when no host could show it.
    Q_INVOKABLE NavigationRequest *push(
        const QString &key, const QVariantMap &args = {}, bool onRoot = false);
    // Opens the dialog of key over the window and hands back its result, like push; null when
    // no host could show it. The dialog finishes with AppNavigator.finish(dialog, result).
    Q_INVOKABLE NavigationRequest *openDialog(const QString &key, const QVariantMap &args = {});
    // Closes the pushed page that holds `from` (or the opened dialog `from`) with `result`.
    // False when no pushed page holds it.
    Q_INVOKABLE bool finish(QObject *from, const QVariant &result = {});
    // A page's own back button: finishes the pushed page that holds `from` without a value, or
    // else pops the page that holds `from` when it is the top of its stack and not its first.
    Q_INVOKABLE bool close(QObject *from);
    // Tells the opener of the pushed page that holds `from` (or of the dialog `from`) `value`,
    // the page staying open. False when no pushed page holds it.
    Q_INVOKABLE bool report(QObject *from, const QVariant &value);

    // Told each time a page it made goes.
    FreedMemoryRelease &freedMemory() { return m_freedMemory; }
    // What a closed page's release does: every window's scene graph lets go of what it keeps for
    // drawing it no longer does, then the heap's free pages go back (FreedMemoryRelease).
    static void releaseFreedMemory();

Q_SIGNALS:
    void hostsChanged();

private:
    template <typename T> friend T *processSingleton();
    explicit AppNavigator(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_freedMemory.setRelease(&AppNavigator::releaseFreedMemory);
    }

    QQuickItem *show(QObject *host, const QString &key, const QVariantMap &args, bool stacked);
    QQuickItem *call(QObject *host, const char *function, const QString &key, const QVariantMap &args,
        const QVariant &stacked);
    NavigationRequest *requestFor(QObject *from, QObject **holder) const;
    // A request for holder, and what drops it without a value (also when holder goes).
    std::pair<NavigationRequest *, std::function<void()>> track(QObject *holder);

    QPointer<QObject> m_content;
    QPointer<QObject> m_root;
    // By the pushed page or the opened dialog.
    QHash<QObject *, QPointer<NavigationRequest>> m_requests;
    FreedMemoryRelease m_freedMemory;
};
