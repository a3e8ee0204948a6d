#include "core/api/mappers/zelvana_mappers.h"

#include "core/config/app_texts.h"

#include <cmath>

namespace ZelvanaMappers
{

namespace
{

QString requestStatusLabel(const QString &status, const QString &label)
{
    const QString trimmed = label.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    if (status == QLatin1String("published"))
        return Texts::requestStatusPublished;
    if (status == QLatin1String("rejected"))
        return Texts::requestStatusRejected;
    return Texts::requestStatusPending;
}

// A reply's time is read leniently: a number is cut toward zero, anything else is parsed from
// its text form; unreadable gives 0.
qint64 replyTime(const Json *v)
{
    return v ? json::wholeNumber(*v).value_or(0) : 0;
}

} // namespace

UserProfile profileFromJson(const Json &v)
{
    return UserProfile {
        .displayName = json::strictString(v, "display_name"),
        .email = json::strictString(v, "email"),
        .mobile = json::strictString(v, "mobile"),
    };
}

UserListItem userListFromJson(const Json &v)
{
    UserListItem l;
    l.id = json::text(v, "id");
    l.title = json::strictString(v, "title");
    l.description = json::strictString(v, "description");
    l.type = json::strictString(v, "type", QStringLiteral("movies"));
    const Json *archived = json::present(v, "archived");
    l.archived = archived
        && (json::isExactlyTrue(*archived) || (archived->is_number_integer() && archived->get<qint64>() == 1)
            || (archived->is_number_unsigned() && archived->get<quint64>() == 1));
    return l;
}

SupportTicket supportTicketFromJson(const Json &v)
{
    SupportTicket t;
    // Only the first present conversation key counts; a non-list there means no replies.
    const Json *thread = json::firstPresent(v, { "replies", "messages", "conversation", "thread" });
    if (thread && thread->is_array()) {
        for (const Json &r : *thread) {
            if (!r.is_object())
                continue;
            SupportTicketReply reply;
            reply.message = json::text(json::firstPresent(r, { "message", "content", "body" }));
            reply.from
                = json::text(json::firstPresent(r, { "from", "sender", "role" }), QStringLiteral("user"));
            reply.date = replyTime(json::firstPresent(r, { "created_at", "date" }));
            t.replies.append(reply);
        }
    }
    t.id = json::text(v, "id");
    t.subject = json::strictString(v, "subject");
    t.message = json::strictString(v, "message");
    t.status = json::strictString(v, "status", QStringLiteral("open"));
    t.category
        = json::text(json::firstPresent(v, { "category_name", "department_name", "category", "department" }),
            Texts::ticketCategoryOther);
    t.createdAt = json::strictInt(v, "created_at");
    return t;
}

SubscriptionPlan planFromJson(const Json &v)
{
    SubscriptionPlan p;
    const QString price = json::text(json::firstPresent(v, { "sale_price", "price" }));
    p.id = json::text(v, "id");
    p.title = json::strictString(v, "title");
    p.currency = json::strictString(v, "currency", Texts::planCurrencyDefault);
    const QString badge = json::strictString(v, "badge");
    if (!badge.isEmpty())
        p.badge = badge;
    for (const Json &f : json::strictList(v, "features"))
        p.features.append(json::textForm(f));
    p.days = json::strictInt(v, "days");
    p.originalPrice = json::text(json::present(v, "original_price"), price);
    p.price = price;
    p.finalPrice = price;
    return p;
}

ContentRequestItem requestFromJson(const Json &v)
{
    ContentRequestItem r;
    r.title = json::strictString(v, "title");
    r.note = json::strictString(v, "note");
    r.status = json::strictString(v, "status", QStringLiteral("pending"));
    r.statusLabel = requestStatusLabel(r.status, json::text(v, "status_label"));
    return r;
}

MyCommentEntry myCommentFromJson(const Json &v)
{
    return MyCommentEntry {
        .content = json::text(v, "content"),
        .postTitle = json::text(v, "post_title"),
        .date = json::text(v, "date"),
    };
}

PaymentTransaction transactionFromJson(const Json &v)
{
    const Json *id = json::present(v, "id");
    if (id && !id->is_number_integer() && !id->is_number_unsigned())
        throw json::TypeError("id", "integer", id->type_name());
    PaymentTransaction t;
    const QString label = json::strictString(v, "order_label");
    const bool labelGiven = json::present(v, "order_label") != nullptr;
    t.orderLabel = labelGiven ? label : QStringLiteral("#") + (id ? json::textForm(*id) : QString());
    t.amount = json::strictInt(v, "amount");
    t.date = json::strictString(v, "date");
    t.statusLabel = json::strictString(v, "status_label");
    return t;
}

} // namespace ZelvanaMappers
