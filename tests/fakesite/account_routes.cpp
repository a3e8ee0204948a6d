/*
 * Installs canned sign-in and account answers on a fake site, all built around one account.
 * Password login and an approved QR check both hand out the same session payload; the user name
 * and application password in it make up the Basic header that the account route then compares.
 * Handlers keep their own copy of the account, so the caller's object need not outlive the
 * install. Apart from the QR check counter, no route remembers earlier requests: a registration or
 * password reset leaves the account as it was.
 */
#include "account_routes.h"

#include <memory>

namespace AccountRoutes
{

using Json = FakeSite::Json;
using Response = FakeSite::Response;

namespace
{

std::string s(const QString &text)
{
    return text.toStdString();
}

const QString api = QStringLiteral("/wp-json/zelvana/v1");

} // namespace

// Only the user name and email come from the account; the subscription, menu and notifications are
// fixed sample data.
Json accountData(const Account &a)
{
    return { { "username", s(a.username) }, { "email", s(a.email) }, { "display_name", "کاربر نمایشی" },
        { "avatar_url", "" },
        { "subscription",
            { { "active", true }, { "expires_label", "۳۰ روز" }, { "percent", 60 },
                { "status_label", "فعال" } } },
        { "social", { { "telegram", "https://t.me/quorvanta" }, { "instagram", "" } } },
        { "menu",
            { { { "key", "history" }, { "label", "تاریخچه تماشا" }, { "route", "/account/history" },
                  { "icon", "history" } },
                { { "key", "playset" }, { "label", "تنظیمات پخش" }, { "route", "/account/playset" },
                    { "icon", "settings" } },
                { { "key", "payments" }, { "label", "پرداخت ها" }, { "route", "/account/payments" },
                    { "icon", "wallet" } } } },
        { "notifications_list", { { { "title", "خوش آمدید" }, { "body", "اشتراک شما فعال است." } } } } };
}

// Carries the application password, not the one typed at login, because authorization() is built
// from it.
Json sessionPayload(const Account &a)
{
    return { { "username", s(a.username) }, { "app_password", s(a.appPassword) },
        { "rest_nonce", "demo-nonce" }, { "user_id", a.userId } };
}

// Joins name and password with a colon, encodes them as UTF-8, then Base64, as HTTP Basic
// requires. The result is the whole header value, scheme included, so it can be compared directly.
QByteArray authorization(const Account &a)
{
    return "Basic " + (a.username + u':' + a.appPassword).toUtf8().toBase64();
}

void install(FakeSite &site, const Account &account)
{
    site.handle("POST", api + "/auth/login", [account](const FakeSite::Request &r) {
        // A missing field reads as an empty string and so fails the match below like any wrong
        // value.
        const QString user = QString::fromStdString(r.json.value("username", ""));
        const QString password = QString::fromStdString(r.json.value("password", ""));
        // Either the user name or the email works as the login name, matched exactly, including
        // case.
        const bool known
            = (user == account.username || user == account.email) && password == account.password;
        if (!known)
            return Response::json({ { "success", false }, { "code", "invalid_credentials" },
                                      { "message", "نام کاربری یا رمز عبور اشتباه است" } },
                401);
        return Response::json({ { "success", true }, { "data", sessionPayload(account) } });
    });
    site.route("POST", api + "/auth/register",
        Response::json({ { "success", true }, { "message", "عضویت انجام شد" } }));
    site.route("GET", api + "/auth/qr",
        Response::json({ { "success", true },
            { "data",
                { { "token", "demo-qr-token" }, { "code", "QV-4821" },
                    { "approve_url", "https://quorvanta.example/qr/approve?t=demo-qr-token" },
                    { "expires_in", 300 } } } }));
    // Held by pointer because a lambda's captures are const inside its body, and so that copies of
    // the handler share one count. Each install starts its own.
    auto checks = std::make_shared<int>(0);
    site.handle("POST", api + "/auth/qr/check", [account, checks](const FakeSite::Request &r) {
        // A wrong token returns before the counter moves, so it doesn't bring approval closer.
        if (r.json.value("token", "") != "demo-qr-token")
            return Response::json({ { "success", false }, { "status", "expired" } }, 410);
        // Checks one and two make the count 1 and 2 and answer pending; the third makes it 3,
        // falls through and resets it to 0, so the next sign-in again waits through two pending
        // answers.
        if (++*checks < 3)
            return Response::json({ { "success", true }, { "status", "pending" } });
        *checks = 0;
        return Response::json(
            { { "success", true }, { "status", "approved" }, { "data", sessionPayload(account) } });
    });
    site.json("POST", api + "/auth/logout", { { "success", true } });
    site.json("POST", api + "/auth/password/request",
        { { "success", true }, { "message", "کد بازیابی ارسال شد." } });
    site.handle("POST", api + "/auth/password/verify", [](const FakeSite::Request &r) {
        if (r.json.value("code", "") != "12345")
            return Response::json({ { "success", false }, { "message", "کد معتبر نیست" } });
        return Response::json({ { "success", true }, { "data", { { "reset_token", "demo-reset-token" } } } });
    });
    site.handle("POST", api + "/auth/password/reset", [](const FakeSite::Request &r) {
        // The two defaults differ on purpose: a body with neither password field compares "" with
        // "x" and is refused instead of passing as a match.
        const bool ok = r.json.value("reset_token", "") == "demo-reset-token"
            && r.json.value("password", "") == r.json.value("password_confirm", "x");
        return Response::json(
            { { "success", ok }, { "message", ok ? "رمز عبور تغییر کرد." : "تغییر رمز ناموفق بود" } });
    });
    site.handle("GET", api + "/account", [account](const FakeSite::Request &r) {
        // Compares the complete header, so an absent one is refused just like a wrong one.
        if (r.authorization != authorization(account))
            return Response::json({ { "code", "rest_forbidden" }, { "message", "ابتدا وارد شوید." } }, 401);
        return Response::json({ { "success", true }, { "data", accountData(account) } });
    });
}

} // namespace AccountRoutes
