#pragma once

// The sign-in and account routes of the site, answered as the site does for one known account.
// The demo site serves them; tests install them when they need a whole sign-in to work.
//
//     AccountRoutes::install(site);                         // demo / demo1234
//     repo.login("demo", "demo1234")  -> signed in, account summary mapped
//
// Routes: POST auth/login, auth/register, auth/qr/check, auth/logout, auth/password/request,
// verify and reset; GET auth/qr and account. The account route answers only to the account's
// Basic authorization (401 otherwise); a QR sign-in is approved at its third check.

#include "fake_site.h"

#include <QString>

namespace AccountRoutes
{

struct Account {
    QString username = QStringLiteral("demo");
    QString password = QStringLiteral("demo1234");
    QString email = QStringLiteral("demo@quorvanta.example");
    QString appPassword = QStringLiteral("demo-app-pass-0001");
    qint64 userId = 7;
};

// The "data" object of the account route for the account.
FakeSite::Json accountData(const Account &account);
// The session payload a successful sign-in returns.
FakeSite::Json sessionPayload(const Account &account);
// "Basic ..." of the account's user name and application password.
QByteArray authorization(const Account &account);

void install(FakeSite &site, const Account &account = Account());

} // namespace AccountRoutes
