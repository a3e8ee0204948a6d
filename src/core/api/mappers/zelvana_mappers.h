#pragma once

// The site's JSON to the model types. Each area declares its mappers in its own block below and
// implements them in zelvana_mappers_<area>.cpp. The reading rules live in core/api/json.h.

#include "core/api/json.h"

#include "core/models/content_request_item.h"
#include "core/models/subscription_plan.h"
#include "core/models/support_ticket.h"
#include "core/models/user_list_item.h"
#include "core/models/user_profile.h"

namespace ZelvanaMappers {

// --- account data, subscription, tickets ---
UserProfile profileFromJson(const Json &json);
UserListItem userListFromJson(const Json &json);
SupportTicket supportTicketFromJson(const Json &json);
SubscriptionPlan planFromJson(const Json &json);
ContentRequestItem requestFromJson(const Json &json);
MyCommentEntry myCommentFromJson(const Json &json);
PaymentTransaction transactionFromJson(const Json &json);

} // namespace ZelvanaMappers
