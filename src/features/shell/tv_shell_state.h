#pragma once

#include "features/shell/app_update_prompt.h"
#include "features/shell/shell_data.h"
#include "features/shell/tv_menu_item_spec.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

// The shell window's state: the signed-in flag and the session restore, the tab shown, the
// shell's navigation stack (tab root, stacked pages, routes pushed over them), the re-entry guard
// of tab changes, the menu state and the back request. The view mirrors the stack in a StackView:
// it applies the stack signals below and reports every depth change through syncContentBack().
class TvShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOpenChanged)
    Q_PROPERTY(bool navigating READ navigating NOTIFY navigatingChanged)
    Q_PROPERTY(QString tabKey READ tabKey NOTIFY tabKeyChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(bool restoringSession READ restoringSession NOTIFY restoringSessionChanged)
    Q_PROPERTY(bool contentCanPop READ contentCanPop NOTIFY stackChanged)
    Q_PROPERTY(bool hasOverlays READ hasOverlays NOTIFY stackChanged)
    Q_PROPERTY(int contentPageCount READ contentPageCount NOTIFY stackChanged)
    Q_PROPERTY(HeaderBack headerBack READ headerBack NOTIFY headerBackChanged)
    Q_PROPERTY(QList<TvMenuItemSpec> railEntries READ railEntries CONSTANT)
    Q_PROPERTY(QString accountCardLabel READ accountCardLabel NOTIFY loggedInChanged)
    Q_PROPERTY(QString accountCardSubtitle READ accountCardSubtitle NOTIFY loggedInChanged)
    Q_PROPERTY(QString accountActionLabel READ accountActionLabel NOTIFY loggedInChanged)
    Q_PROPERTY(TvMenuItemSpec secondaryAction READ secondaryAction NOTIFY loggedInChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(AppUpdatePrompt *updatePrompt READ updatePrompt NOTIFY updatePromptChanged)

public:
    // What the header's back button does; NoBack hides it.
    enum HeaderBack { NoBack, StepBack, BackToHome };
    Q_ENUM(HeaderBack)

    // The step a back request took.
    enum BackStep { ClosedMenu, PoppedNavigator, PoppedContentPage, AskedToExit, WentHome };
    Q_ENUM(BackStep)

    enum class EntryKind { Root, Stacked, Route };
    // One page of the shell's stack: its identity (kind and key) and the page table's key of
    // the view it shows.
    struct Entry {
        EntryKind kind;
        QString key;
        QString page;
        bool operator==(const Entry &other) const { return kind == other.kind && key == other.key; }
    };

    // On the process's clock (Platform::clock()), which tests move by hand.
    static constexpr std::chrono::milliseconds kTabChangeGuard { 180 };

    explicit TvShellState(QObject *parent = nullptr);
    ~TvShellState() override;

    bool menuOpen() const { return m_menuOpen; }
    bool navigating() const { return m_navigating; }
    QString tabKey() const { return m_tabKey; }
    bool loggedIn() const { return m_loggedIn; }
    bool restoringSession() const { return m_restoringSession; }
    bool contentCanPop() const { return m_entries.size() > 1; }
    bool hasOverlays() const { return contentPageCount() > 0; }
    int contentPageCount() const;
    HeaderBack headerBack() const;
    QList<TvMenuItemSpec> railEntries() const { return TvMenuItemSpec::railEntries(); }
    const QList<Entry> &entries() const { return m_entries; }

    // The rail's account entries follow the signed-in flag.
    QString accountCardLabel() const;
    QString accountCardSubtitle() const;
    QString accountActionLabel() const;
    TvMenuItemSpec secondaryAction() const;
    static QString version();

    // Escape, the Back key and Alt+Left raise the window's back request.
    Q_INVOKABLE static bool isBackKey(int key, int modifiers);

    // Tests pass their own data before start(); the view's state finds the repository and the
    // update service above it.
    void setData(std::shared_ptr<ShellData> data) { m_data = std::move(data); }
    AppUpdatePrompt *updatePrompt() const { return m_updatePrompt; }

    // Once, after the window's first frame: the update check and the session restore, side by side.
    Q_INVOKABLE void start();
    QCoro::Task<> restoreSession();
    QCoro::Task<> checkUpdate();

    // Tab change through the re-entry guard; false when the guard ignored it.
    Q_INVOKABLE bool navigateFromMenu(const QString &key);
    // Stacks the page of the page table's key `page` over the tab, given args; returns the
    // entry's key (`key`, or a fresh one when empty).
    Q_INVOKABLE QString pushContentPage(
        const QString &page, const QVariantMap &args = {}, const QString &key = {});
    // Pushes the page of `page` over the page on top; it goes away with that page.
    Q_INVOKABLE void pushRoute(const QString &page, const QVariantMap &args = {});
    // The page on top gives way to the page of `page` and keeps its place in the stack (Back
    // then goes where the replaced page's Back went). Over the tab's root page it pushes a route.
    Q_INVOKABLE void replaceTopPage(const QString &page, const QVariantMap &args = {});
    Q_INVOKABLE void popContentPage();
    Q_INVOKABLE void setLoggedIn(bool loggedIn);
    // The home page's menu request: remembers the focused content element, moves no focus.
    Q_INVOKABLE void openMenuFromContent(QObject *rememberedFocus);
    Q_INVOKABLE void closeMenu(bool restoreFocus = true);
    Q_INVOKABLE BackStep requestBack();
    Q_INVOKABLE void activateHeaderBack();
    // The view reports the StackView's depth after each push, pop and removal.
    Q_INVOKABLE void syncContentBack(int depth);

Q_SIGNALS:
    void menuOpenChanged();
    void navigatingChanged();
    void tabKeyChanged();
    void loggedInChanged();
    void restoringSessionChanged();
    void stackChanged();
    void headerBackChanged();

    // Stack commands for the view: a fresh root page for tabKey, the page of the page table's
    // key `page` on top, or everything above the first `depth` pages removed.
    void rootReplaced();
    void pagePushed(const QString &page, const QVariantMap &args);
    void pageReplaced(const QString &page, const QVariantMap &args);
    void stackTruncated(int depth);

    // After the next frame the view focuses element when it can still take the focus, else the
    // content element the focus tracker remembers (element null: straight to the tracker).
    void focusRestoreRequested(QObject *element);
    void exitConfirmationRequested();
    // An update is offered: the view opens its prompt over updatePrompt.
    void updatePromptChanged();

private:
    void setMenuOpen(bool open);
    void setNavigating(bool navigating);
    void truncate(int depth);
    void notifyStack(HeaderBack before);
    std::shared_ptr<ShellData> data();

    bool m_menuOpen = false;
    bool m_navigating = false;
    QString m_tabKey = QStringLiteral("home");
    bool m_loggedIn = false;
    bool m_restoringSession = true;
    bool m_started = false;
    QPointer<QObject> m_menuReturnFocus;
    QList<Entry> m_entries;
    std::shared_ptr<ShellData> m_data;
    QPointer<AppUpdatePrompt> m_updatePrompt;
};
