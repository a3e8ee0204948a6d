#pragma once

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
    QML_UNCREATABLE("made by AppNavigator.push")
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

// The one way a view or a state opens a page: by intent. Two hosts carry the intents out: the
// shell (the content stack beside the rail) and the root view (the window's stack, over the
// shell). A host is any object with a function showPage(key, args, stacked) that pushes the page
// the shell's page table gives for key and returns it (null when it could not); the content
// host also has openMenu(). Hosts register themselves when they are built.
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
    // Closes the pushed page that holds `from` with `result`. False when no pushed page holds it.
    Q_INVOKABLE bool finish(QQuickItem *from, const QVariant &result = {});
    // A page's own back button: finishes the pushed page that holds `from` without a value, or
    // else pops the page that holds `from` when it is the top of its stack and not its first.
    Q_INVOKABLE bool close(QQuickItem *from);

Q_SIGNALS:
    void hostsChanged();

private:
    template <typename T> friend T *processSingleton();
    explicit AppNavigator(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    QQuickItem *show(QObject *host, const QString &key, const QVariantMap &args, bool stacked);
    QQuickItem *call(QObject *host, const char *function, const QString &key, const QVariantMap &args,
        const QVariant &stacked);
    NavigationRequest *requestFor(QQuickItem *from, QQuickItem **page) const;

    QPointer<QObject> m_content;
    QPointer<QObject> m_root;
    QHash<QQuickItem *, QPointer<NavigationRequest>> m_requests;
};
