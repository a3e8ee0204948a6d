/*
 * Reads the account, session and QR sign-in answers into model types. Menu and notification lists
 * are read leniently, dropping entries that can't be shown, while the account and session fields
 * go through strict reads that throw on a wrong type. The helpers take alternative key names, so
 * differently shaped answers end in the same items.
 */
#include "core/api/mappers/zelvana_mappers.h"

#include "core/utils/integer_text.h"

namespace ZelvanaMappers
{

namespace
{

// Text form of the first present key, empty when none.
QString firstText(const Json &obj, std::initializer_list<std::string_view> keys)
{
    const Json *v = json::firstPresent(obj, keys);
    return v ? json::textForm(*v) : QString();
}

QList<DashboardMenuItem> menuFrom(const Json &data)
{
    QList<DashboardMenuItem> menu;
    const Json *list = json::find(data, "menu");
    // A missing or misshapen menu gives an empty one and doesn't fail the whole account.
    if (!list || !list->is_array())
        return menu;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        DashboardMenuItem item;
        item.label = firstText(entry, { "label", "title" });
        item.route = firstText(entry, { "route", "screen", "link" });
        // An entry needs both a label and a route to be kept; key and icon may stay empty.
        if (item.label.isEmpty() || item.route.isEmpty())
            continue;
        item.key = firstText(entry, { "key" });
        item.icon = firstText(entry, { "icon" });
        menu.append(item);
    }
    return menu;
}

QList<AccountNotificationItem> notificationsFrom(const Json &data)
{
    QList<AccountNotificationItem> out;
    const Json *source = nullptr;
    // A "notifications_list" array wins even when it is empty. Otherwise "notifications" is used,
    // either as the list itself or as an object that holds it in "items".
    if (const Json *list = json::find(data, "notifications_list"); list && list->is_array()) {
        source = list;
    } else if (const Json *n = json::find(data, "notifications")) {
        if (n->is_object())
            source = json::find(*n, "items");
        else if (n->is_array())
            source = n;
    }
    // Also catches an "items" that is missing or not a list, which the branch above takes over
    // unchecked.
    if (!source || !source->is_array())
        return out;
    for (const Json &entry : *source) {
        if (!entry.is_object())
            continue;
        AccountNotificationItem item;
        item.title = firstText(entry, { "title", "label" }).trimmed();
        item.body = firstText(entry, { "body", "value", "text" }).trimmed();
        // Texts are trimmed first, so an entry of blanks only is dropped; a title or a body alone
        // is enough to keep it.
        if (item.title.isEmpty() && item.body.isEmpty())
            continue;
        out.append(item);
    }
    return out;
}

} // namespace

AccountInfo accountFromApi(const Json &data)
{
    const Json subscription = json::strictObject(data, "subscription");
    const Json social = json::strictObject(data, "social");
    AccountInfo a;
    a.menu = menuFrom(data);
    a.notifications = notificationsFrom(data);
    a.username = json::strictString(data, "username");
    a.email = json::strictString(data, "email");
    // The username is the last resort for the display name, so it has to be read before this
    // point.
    if (json::present(data, "display_name"))
        a.displayName = json::strictString(data, "display_name");
    else if (json::present(data, "displayName"))
        a.displayName = json::strictString(data, "displayName");
    else
        a.displayName = a.username;
    a.avatarUrl = json::strictString(data, "avatar_url");
    a.subscriptionActive = json::exactlyTrue(subscription, "active");
    a.expiresLabel = json::strictString(subscription, "expires_label");
    a.percent = json::strictInt(subscription, "percent");
    a.statusLabel = json::strictString(subscription, "status_label");
    a.telegram = json::strictString(social, "telegram");
    a.instagram = json::strictString(social, "instagram");
    // Reached only when no strict read above has thrown.
    a.loggedIn = true;
    return a;
}

SessionPayload sessionFromJson(const Json &payload)
{
    // Every field is read before anything is stored: a wrong type stores nothing.
    SessionPayload p;
    // The name is read strictly in any case, but assigned only when the key is present; otherwise
    // p.username keeps its default.
    const bool hasName = json::present(payload, "username") != nullptr;
    const QString username = json::strictString(payload, "username");
    if (hasName)
        p.username = username;
    p.appPassword = json::strictString(payload, "app_password");
    p.restNonce = json::strictString(payload, "rest_nonce");
    p.userId = json::strictInt(payload, "user_id");
    return p;
}

std::optional<QrLoginSession> qrLoginFromJson(const Json &body)
{
    // Checked before "data" is read, so an unsuccessful answer gives nullopt whatever shape its
    // "data" has.
    if (!json::exactlyTrue(body, "success"))
        return std::nullopt;
    const Json d = json::strictObject(body, "data");
    QrLoginSession session;
    session.token = json::text(d, "token");
    if (session.token.isEmpty())
        return std::nullopt;
    session.code = json::text(d, "code");
    session.approveUrl = json::text(d, "approve_url");
    // Falls back to 300 twice: for a missing value, and for text that doesn't parse as an integer.
    // "120" gives 120, "soon" gives 300.
    session.expiresIn = parseIntegerText(json::text(d, "expires_in", QStringLiteral("300"))).value_or(300);
    return session;
}

} // namespace ZelvanaMappers
