#pragma once

#include <QList>
#include <QString>

struct DashboardMenuItem {
    QString key;
    QString label; // never empty
    QString route; // never empty
    QString icon;
    bool operator==(const DashboardMenuItem &) const = default;
};

struct AccountNotificationItem {
    QString title; // trimmed; never both empty
    QString body;
    bool operator==(const AccountNotificationItem &) const = default;
};

// The account summary: signed out, site unreachable (signed in, user name only) or mapped.
struct AccountInfo {
    bool loggedIn = false;
    QString username;
    QString email;
    QString displayName;
    QString avatarUrl;
    bool subscriptionActive = false;
    QString expiresLabel;
    qint64 percent = 0; // as sent, not clamped
    QString statusLabel;
    QString telegram;
    QString instagram;
    QList<DashboardMenuItem> menu;
    QList<AccountNotificationItem> notifications;
    // The site could not be read: still signed in, the facts are the last ones read this run.
    bool readFailed = false;
    // Nothing about the subscription was ever read, so its fields are not facts.
    bool subscriptionUnknown = false;

    static AccountInfo signedOut() { return {}; }
    static AccountInfo siteUnreachable(const QString &storedUsername)
    {
        AccountInfo a;
        a.loggedIn = true;
        a.username = storedUsername;
        a.readFailed = true;
        a.subscriptionUnknown = true;
        return a;
    }
    bool operator==(const AccountInfo &) const = default;
};
