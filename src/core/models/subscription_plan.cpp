/*
 * Reads gateways and order states from the site's JSON.
 */
#include "core/models/subscription_plan.h"
#include "core/utils/json.h"

PaymentGateway PaymentGateway::fromJson(const Json &v)
{
    PaymentGateway g;
    g.id = json::text(v, "id");
    g.title = json::strictString(v, "title");
    // Either spelling of the key can mark the default gateway.
    g.isDefault = json::exactlyTrue(v, "is_default") || json::exactlyTrue(v, "isDefault");
    return g;
}

SubscriptionStatusResult SubscriptionStatusResult::fromJson(const Json &v)
{
    SubscriptionStatusResult r;
    // An answer without ui_status reads as pending, so it is terminal only when is_success is
    // true.
    r.uiStatus = json::strictString(v, "ui_status", QStringLiteral("pending"));
    r.message = json::strictString(v, "message");
    r.isSuccess = json::exactlyTrue(v, "is_success");
    return r;
}
