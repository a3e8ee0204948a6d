#pragma once

#include "core/models/account_info.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/account/tv_account_screen_state.h"

// The signed-in dashboard's decisions: the shown name and initial, the subscription panel's
// values, the social links and what the menu items open. The tabs and sign-out live in the
// account screen's state.
class AccountDashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TvAccountScreenState *screen READ screen WRITE setScreen NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QUrl avatar READ avatar NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(bool subscriptionActive READ subscriptionActive NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString expiryLine READ expiryLine NOTIFY changed)
    Q_PROPERTY(bool readFailed READ readFailed NOTIFY changed)
    Q_PROPERTY(bool subscriptionKnown READ subscriptionKnown NOTIFY changed)
    Q_PROPERTY(QStringList notifications READ notifications NOTIFY changed)
    Q_PROPERTY(QVariantList socialLinks READ socialLinks NOTIFY changed)
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    explicit AccountDashboardState(QObject *parent = nullptr);

    TvAccountScreenState *screen() const { return m_screen; }
    void setScreen(TvAccountScreenState *screen);
    // Tests set the account without a screen.
    void setAccount(const AccountInfo &account);

    static QString shownNameOf(const AccountInfo &account);
    static QString initialOf(const AccountInfo &account);
    // http and https only; anything else is inert.
    static bool isWebLink(const QString &link);
    static bool isBotLink(const QString &link);
    static QVariantList socialLinksOf(const AccountInfo &account);
    // Breakpoints of the overview.
    Q_INVOKABLE static bool panelsSideBySide(double width) { return width >= 760; }
    Q_INVOKABLE static int menuColumns(double width) { return width >= 760 ? 3 : 2; }
    Q_INVOKABLE static int socialColumns(double width) { return width >= 960 ? 3 : (width >= 580 ? 2 : 1); }
    Q_INVOKABLE static QString iconForMenu(const QString &key);

    QString shownName() const { return shownNameOf(m_account); }
    QString initial() const { return initialOf(m_account); }
    QString email() const { return m_account.email; }
    QUrl avatar() const;
    int percent() const { return int(m_account.percent); }
    bool subscriptionActive() const { return m_account.subscriptionActive; }
    QString statusLabel() const { return m_account.statusLabel; }
    QString expiryLine() const;
    // The account could not be read: the panel says so and offers a retry; without a summary read
    // earlier it shows no subscription at all rather than an inactive one.
    bool readFailed() const { return m_account.readFailed; }
    bool subscriptionKnown() const { return !m_account.subscriptionUnknown; }
    QStringList notifications() const;
    QVariantList socialLinks() const { return socialLinksOf(m_account); }
    QVariantList menu() const;
    QVariantList tabs() const;

    // A menu item: the tab it selects (empty when it opens a page instead), set on the screen.
    Q_INVOKABLE QString tabForRoute(const QString &key, const QString &route) const;
    // The page a menu item opens: "purchase", "history", "favorites" or "playset".
    Q_INVOKABLE static QString pageForRoute(const QString &key, const QString &route);
    // Opens a social link externally; a notice when the platform cannot.
    Q_INVOKABLE void openSocial(const QString &link);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    QPointer<TvAccountScreenState> m_screen;
    AccountInfo m_account;
};
