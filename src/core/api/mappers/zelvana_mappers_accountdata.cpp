/*
 * Turns parsed JSON answers about an account into plain structs: profile, saved lists, tickets,
 * plans, content requests, comments, payments and subscription results. One layer maps a single
 * record, such as supportTicketFromJson; another takes a whole answer, finds the payload, usually
 * under "data", and passes its rows or object on. Where a function returns an optional, nullopt
 * means the answer lacked the shape, data or success mark it needs. No state is kept between
 * calls, so they can run in any order.
 */
#include "core/api/mappers/zelvana_mappers.h"

#include "core/config/app_texts.h"

#include <cmath>

namespace ZelvanaMappers
{

namespace
{

// A label sent by the server wins if it holds more than blanks; otherwise the status picks a
// built-in text. An unknown or empty status reads as pending, so a label of two blanks with status
// "rejected" gives requestStatusRejected.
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

// The start answer's pick: data first, then the body, each trying the keys in order; only a
// text with something besides blanks counts, and it is trimmed.
QString pick(const Json &data, const Json &body, std::initializer_list<std::string_view> keys)
{
    // The outer loop runs over the objects, so place beats key order: with the keys "deeplink" and
    // "deep_link", a "deep_link" in data is taken before a "deeplink" in body.
    for (const Json *where : { &data, &body }) {
        for (std::string_view key : keys) {
            const Json *v = json::find(*where, key);
            if (v && v->is_string()) {
                const QString text = json::textForm(*v).trimmed();
                if (!text.isEmpty())
                    return text;
            }
        }
    }
    return {};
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
    // Besides a true value, an integer 1 marks the list as archived. The number type is tested
    // before get, because get on a text would throw.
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
            // A malformed reply is skipped on its own, so the rest of the thread still shows.
            if (!r.is_object())
                continue;
            SupportTicketReply reply;
            reply.message = json::text(json::firstPresent(r, { "message", "content", "body" }));
            // A reply that names no sender is put down to the user.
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
    // The readable name keys come first, so a bare "category" or "department" value is used only
    // when neither name is present.
    t.category
        = json::text(json::firstPresent(v, { "category_name", "department_name", "category", "department" }),
            Texts::ticketCategoryOther);
    t.createdAt = json::strictInt(v, "created_at");
    return t;
}

SubscriptionPlan planFromJson(const Json &v)
{
    SubscriptionPlan p;
    // The sale price takes the place of the regular one when present. With original_price 100,
    // sale_price 80 and price 100, the plan gets originalPrice 100 and both price and finalPrice
    // 80.
    const QString price = json::text(json::firstPresent(v, { "sale_price", "price" }));
    p.id = json::text(v, "id");
    p.title = json::strictString(v, "title");
    p.currency = json::strictString(v, "currency", Texts::planCurrencyDefault);
    const QString badge = json::strictString(v, "badge");
    // An empty badge leaves the field at its default instead of storing an empty text.
    if (!badge.isEmpty())
        p.badge = badge;
    for (const Json &f : json::strictList(v, "features"))
        p.features.append(json::textForm(f));
    p.days = json::strictInt(v, "days");
    // Without an original price the current one is used, so the three price fields are equal and
    // show no discount.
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
    // The raw status stays in r.status for comparisons; only the label goes through the texts. A
    // request with neither field is "pending" with the pending text.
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
    // The id may be absent, but one that is present must be an integer: 17 passes, while the text
    // "17" throws before any other field is read.
    const Json *id = json::present(v, "id");
    if (id && !id->is_number_integer() && !id->is_number_unsigned())
        throw json::TypeError("id", "integer", id->type_name());
    PaymentTransaction t;
    const QString label = json::strictString(v, "order_label");
    const bool labelGiven = json::present(v, "order_label") != nullptr;
    // The choice goes by presence, not by emptiness. Without order_label, id 4812 gives "#4812",
    // and with no id either the label is just "#".
    t.orderLabel = labelGiven ? label : QStringLiteral("#") + (id ? json::textForm(*id) : QString());
    t.amount = json::strictInt(v, "amount");
    t.date = json::strictString(v, "date");
    t.statusLabel = json::strictString(v, "status_label");
    return t;
}

// Accepts the rows either directly as the "data" list or as "items" inside a "data" object. Any
// other shape gives an empty list rather than an error.
QList<UserListItem> userListsFromJson(const Json &answer)
{
    const Json *data = json::find(answer, "data");
    const Json *items = data && data->is_object() ? json::find(*data, "items") : data;
    return _mapObjects(items && items->is_array() ? *items : Json::array(), userListFromJson);
}

std::optional<UserListDetail> userListDetailFromJson(const Json &answer)
{
    // Absent data is reported as nullopt, which keeps it apart from a list that exists but has no
    // media.
    if (!json::present(answer, "data"))
        return std::nullopt;
    UserListDetail detail;
    for (const Json &e : json::strictList(json::strictObject(answer, "data"), "media")) {
        if (!e.is_object())
            continue;
        MediaItem card = fromQueryItem(e);
        if (!card.id.isEmpty())
            detail.items.append(std::move(card));
    }
    return detail;
}

QList<MyCommentEntry> myCommentsFromJson(const Json &answer)
{
    return _mapObjects(json::strictList(json::strictObject(answer, "data"), "items"), myCommentFromJson);
}

// The presence test comes first because the mapper fills in defaults: without it, an answer with
// no ticket could pass for an open one with empty fields.
std::optional<SupportTicket> ticketFromAnswer(const Json &answer)
{
    if (!json::present(answer, "data"))
        return std::nullopt;
    return supportTicketFromJson(json::strictObject(answer, "data"));
}

QList<PaymentGateway> gatewaysFromJson(const Json &answer)
{
    const Json *data = json::find(answer, "data");
    Json list = Json::array();
    if (data && data->is_object())
        list = json::strictList(*data, "gateways");
    else if (data && data->is_array())
        list = *data;
    // This fallback also runs when "data" held a gateway list that was empty, not only when "data"
    // was missing.
    if (list.empty())
        list = json::strictList(answer, "gateways");
    QList<PaymentGateway> gateways;
    // A gateway without an id is dropped here, after mapping.
    for (const PaymentGateway &g : _mapEveryObject(list, PaymentGateway::fromJson))
        if (!g.id.isEmpty())
            gateways.append(g);
    return gateways;
}

std::optional<DiscountValidation> discountFromJson(const Json &answer, const QString &code)
{
    if (!json::exactlyTrue(answer, "success"))
        return std::nullopt;
    const Json data = json::strictObject(answer, "data");
    // The code the caller passed in stands in when the answer does not repeat it.
    return DiscountValidation { .code = json::strictString(data, "code", code),
        .message = json::strictString(data, "message") };
}

// Yields one of three outcomes, tested in order: an account link is demanded, the start succeeded,
// or it failed. A failure is still a result, with its message and an untouched type; nullopt is
// kept for a body that is not an object.
std::optional<SubscriptionStartResult> subscriptionStartFromJson(const Json &body, std::optional<int> status)
{
    if (!body.is_object())
        return std::nullopt;
    const Json *dataValue = json::find(body, "data");
    // Data of another type is replaced by an empty object, so the picks below simply fall through
    // to the body.
    const Json data = dataValue && dataValue->is_object() ? *dataValue : Json::object();
    const QString code = pick(data, body, { "code" });

    SubscriptionStartResult r;
    r.message = pick(data, body, { "message" });
    const QString deeplink = pick(data, body, { "deeplink", "deep_link" });
    // A demand to link the messenger account wins over the status and "success".
    if (code == QLatin1String("bale_not_linked") || json::exactlyTrue(data, "requires_bale_link")
        || json::exactlyTrue(body, "requires_bale_link")) {
        r.type = QStringLiteral("deeplink");
        r.requiresBaleLink = true;
        r.deeplink = deeplink;
        return r;
    }
    // A missing status counts as 500, so success needs both a known status below 400 and the
    // success mark: 200 with success true passes, no status with success true does not.
    if (status.value_or(500) < 400 && json::exactlyTrue(body, "success")) {
        const QString type = pick(data, body, { "type" });
        r.type = type.isEmpty() ? QStringLiteral("redirect") : type;
        r.paymentUrl = pick(data, body, { "redirect", "redirect_url", "payment_url", "url" });
        r.orderCode = pick(data, body, { "order_code" });
        r.deeplink = deeplink;
        return r;
    }
    // The built-in text only fills a gap; a message from the server is never overwritten.
    if (r.message.isEmpty()
        && (code == QLatin1String("gateway_disabled") || code == QLatin1String("invalid_gateway")))
        r.message = Texts::subscriptionGatewayUnavailable;
    return r;
}

std::optional<SubscriptionStatusResult> subscriptionStatusFromAnswer(const Json &answer)
{
    if (!json::exactlyTrue(answer, "success"))
        return std::nullopt;
    return SubscriptionStatusResult::fromJson(json::strictObject(answer, "data"));
}

QList<ImdbTitleSuggestion> imdbSuggestionsFromJson(const Json &answer)
{
    QList<ImdbTitleSuggestion> found;
    if (!json::exactlyTrue(answer, "success"))
        return found;
    const Json *data = json::find(answer, "data");
    const Json *items = data ? json::find(*data, "items") : nullptr;
    if (!items || !items->is_array())
        return found;
    // A suggestion is kept only if it has both its imdb value and a title.
    for (const ImdbTitleSuggestion &t : _mapObjects(*items, ImdbTitleSuggestion::fromJson))
        if (!t.imdb.isEmpty() && !t.title.isEmpty())
            found.append(t);
    return found;
}

} // namespace ZelvanaMappers
