// The demo account: demo / demo1234 (or its e-mail address), QR sign-in approved at the third check.
#include "account_routes.h"
#include "demo_registry.h"

QV_DEMO_ROUTES(account)
{
    AccountRoutes::install(ctx.site);
}
