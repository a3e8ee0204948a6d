// Demo account data: profile, two lists (one archived), payments, content requests with a title
// lookup, own comments, tickets with replies, plans, gateways, the discount code "DEMO20" and a
// purchase whose order turns active on the third status poll. Every route wants a session
// (an Authorization header), as the site does.
#include "demo_registry.h"

#include <QDateTime>
#include <QUrl>

#include <map>
#include <memory>

namespace
{

using Json = FakeSite::Json;
using Request = FakeSite::Request;
using Response = FakeSite::Response;

// Prefix shared by the account, ticket, request and subscription routes; the plain pages under
// /demo/ at the end do without it.
constexpr const char *kApi = "/wp-json/zelvana/v1";

QString api(const char *path)
{
    return QLatin1String(kApi) + QLatin1String(path);
}

// Json holds its text as UTF-8 std::string, which is what toStdString gives, so the Persian text
// survives the trip.
std::string s(const QString &text)
{
    return text.toStdString();
}

// Builds the short title record that a list's "media" holds. Type and rating are the same for each
// card; just the id, names and year vary.
Json card(int id, const char *title, const char *faTitle, const char *year)
{
    return { { "post_id", id }, { "title", title }, { "fa_title", faTitle }, { "year", year },
        { "type", "movie" }, { "imdb_rating", "8.1" } };
}

// The account's whole changeable state. The handlers share one instance through a shared_ptr, so a
// change made by one request shows in the answer to the next, and a new instance starts again from
// the values set here.
struct AccountData {
    Json profile = { { "display_name", "کاربر نمایشی" }, { "email", "demo@example.com" },
        { "mobile", "09120000000" } };
    // meta is answered as it stands in the list overview; the ids are kept apart and turned into
    // cards by listJson when one list is opened.
    struct List {
        Json meta;
        std::vector<int> postIds;
    };
    // Keyed by list id, so the overview comes out in id order, and a reference to one list stays
    // good until that list is erased.
    std::map<int, List> lists;
    // The constructor takes 1 and 2. Ids are not given out twice: create list 3, delete it, and
    // the next one is 4.
    int nextListId = 3;
    Json requests = Json::array();
    Json tickets = Json::array();
    // Follows the two tickets made below, 101 and 102.
    int nextTicketId = 103;
    // Order code to the number of status checks so far. A code is known once it has an entry here,
    // so a new order is entered with 0.
    std::map<std::string, int> orderPolls;
    int nextOrder = 5001;
    // Post id to card: the titles that a list may hold.
    std::map<int, Json> catalogue;

    // Fills the catalogue, then the lists, requests and tickets that a fresh demo shows.
    AccountData()
    {
        for (const Json &c :
            { card(101, "Dream Engine", "موتور رویا", "2010"), card(102, "Far Orbit", "مدار دور", "2014"),
                card(103, "The Last Lantern", "آخرین فانوس", "2006"),
                card(104, "Sand Sea", "دریای شن", "2021") })
            catalogue[c["post_id"].get<int>()] = c;
        // The first braces fill List::meta, the last ones List::postIds. The ids must be in the
        // catalogue above to show up as media.
        lists[1] = { { { "id", 1 }, { "title", "فیلم‌های محبوب" },
                         { "description", "برای آخر هفته" }, { "type", "movies" }, { "archived", false } },
            { 101, 102 } };
        // The archived list: it is answered for archived=1 and left out of the plain overview.
        lists[2] = { { { "id", 2 }, { "title", "دیده‌شده‌ها" }, { "description", "" },
                         { "type", "movies" }, { "archived", true } },
            { 103 } };
        // One request for each of three statuses; just the rejected one has a status_label with
        // the reason.
        requests.push_back(
            { { "title", "Bright Desert" }, { "note", "با زیرنویس" }, { "status", "published" } });
        requests.push_back({ { "title", "Mirror Clock" }, { "note", "" }, { "status", "pending" } });
        requests.push_back({ { "title", "Cats" }, { "note", "" }, { "status", "rejected" },
            { "status_label", "در دسترس نیست" } });
        // Read once, so that the times in both tickets count from the same moment: 3 * 86400
        // seconds back for the first, 86400 back for the second.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // One ticket's times in seconds, the other's in milliseconds, as the site mixes them.
        tickets.push_back(
            { { "id", 101 }, { "subject", "مشکل پخش" }, { "message", "ویدیو باز نمی‌شود." },
                { "status", "answered" }, { "category_name", "فنی" }, { "created_at", now - 3 * 86400 },
                { "replies",
                    { { { "message", "ویدیو باز نمی‌شود." }, { "from", "user" },
                          { "created_at", now - 3 * 86400 } },
                        { { "message", "لطفاً کیفیت دیگری را امتحان کنید." }, { "from", "admin" },
                            { "created_at", now - 2 * 86400 } } } } });
        // This ticket also uses the other set of keys: "messages" with content, sender and date,
        // where the first has "replies" with message, from and created_at, and department_name in
        // place of category_name.
        tickets.push_back({ { "id", 102 }, { "subject", "پرداخت" }, { "message", "اشتراک فعال نشد." },
            { "status", "open" }, { "department_name", "مالی" }, { "created_at", (now - 86400) * 1000 },
            { "messages",
                { { { "content", "اشتراک فعال نشد." }, { "sender", "user" },
                    { "date", (now - 86400) * 1000 } } } } });
    }

    // Joins a list's ids with their cards. The id must exist, as at() throws otherwise; perList
    // checks that before it calls.
    Json listJson(int id) const
    {
        const List &l = lists.at(id);
        Json media = Json::array();
        for (int postId : l.postIds)
            if (catalogue.count(postId))
                media.push_back(catalogue.at(postId));
        // Works on a copy, so "media" never ends up in the stored meta and the overview stays
        // short.
        Json data = l.meta;
        data["media"] = media;
        return data;
    }

    // Compares the id as text, so "abc" or "0101" finds nothing instead of being read as a number.
    // The pointer goes into the tickets array and is good only until a ticket is inserted, so use
    // it within the request and don't keep it.
    Json *ticket(const QString &id)
    {
        for (Json &t : tickets)
            if (QString::number(t["id"].get<int>()) == id)
                return &t;
        return nullptr;
    }
};

// The success envelope: callers hand over the payload and it goes under "data".
Response ok(const Json &data)
{
    return Response::json({ { "success", true }, { "data", data } });
}

// The failure envelope, with both a machine-readable code and the HTTP status. It has no room for
// "data"; an answer that needs both is built by hand, as in /subscription/start.
Response refused(const char *code, const char *message, int status)
{
    return Response::json({ { "success", false }, { "code", code }, { "message", message } }, status);
}

Response notFound()
{
    return refused("not_found", "یافت نشد", 404);
}

// The demo wants a session on every account route; without one it answers as the site does.
FakeSite::Handler signedIn(std::function<Response(const Request &)> handler)
{
    // The wrapper owns the handler and runs it only past this check, so the handlers below need no
    // check of their own. A non-empty header of whatever value counts as a session.
    return [handler = std::move(handler)](const Request &r) {
        if (r.authorization.isEmpty())
            return refused("rest_forbidden", "ابتدا وارد حساب شوید.", 401);
        return handler(r);
    };
}

// Reads one text field of the body. A missing key, a value that is not a string and a body that is
// not an object all give empty text: {"post_id":"101"} reads as "101", {"post_id":101} as "".
QString bodyText(const Request &r, const char *key)
{
    const auto it = r.json.is_object() ? r.json.find(key) : r.json.end();
    if (!r.json.is_object() || it == r.json.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

// "/wp-json/zelvana/v1/<base>/<id>[/<rest>]" from the path as sent, the id decoded.
std::pair<QString, QString> idAndRest(const Request &r, const QString &base)
{
    const QString tail = r.rawPath.mid(base.size() + 1);
    const int slash = tail.indexOf(u'/');
    // Decoded after the split, so an encoded slash stays part of the id: "a%2Fb/reply" gives "a/b"
    // and "reply".
    const QString id = QUrl::fromPercentEncoding((slash < 0 ? tail : tail.left(slash)).toUtf8());
    // The rest stays as sent. A path ending in a slash, "2/", gives an empty rest, the same as
    // "2".
    return { id, slash < 0 ? QString() : tail.mid(slash + 1) };
}

} // namespace

QV_DEMO_ROUTES(accountdata)
{
    // Each handler that needs the state captures this pointer by value, which keeps the data alive
    // for as long as a handler exists.
    auto d = std::make_shared<AccountData>();
    FakeSite &site = ctx.site;
    const QString origin = ctx.origin;

    site.handle("GET", api("/account/profile"), signedIn([d](const Request &) { return ok(d->profile); }));
    // Two forms share this route. A body with "password" is a password change and returns before
    // the profile fields are looked at; other bodies are a profile edit.
    site.handle("PUT", api("/account/profile"), signedIn([d](const Request &r) {
        if (r.json.contains("password")) {
            // A password that is not a string reads as empty and is refused here too. Five
            // characters fail, six pass.
            if (bodyText(r, "password").size() < 6)
                return refused(
                    "weak_password", "رمز عبور باید دست‌کم ۶ نویسه باشد.", 400);
            if (bodyText(r, "password") != bodyText(r, "password_confirm"))
                return refused("password_mismatch", "تکرار رمز عبور یکسان نیست.", 400);
            return Response::json({ { "success", true }, { "message", "رمز عبور تغییر کرد." } });
        }
        // A partial update: a key that was not sent keeps its old value.
        for (const char *key : { "display_name", "email", "mobile" })
            if (r.json.contains(key))
                d->profile[key] = s(bodyText(r, key));
        return Response::json({ { "success", true }, { "message", "اطلاعات ذخیره شد." } });
    }));

    site.handle("GET", api("/account/lists"), signedIn([d](const Request &r) {
        // Just "1" asks for the archived lists; a missing parameter or another value gives the
        // active ones.
        const bool archived = r.queryValue(QStringLiteral("archived")) == QLatin1String("1");
        Json items = Json::array();
        for (const auto &[id, l] : d->lists)
            if (l.meta["archived"].get<bool>() == archived)
                items.push_back(l.meta);
        return ok({ { "items", items } });
    }));
    site.handle("POST", api("/account/lists"), signedIn([d](const Request &r) {
        // Trimming serves the test alone: a title of spaces is refused, but an accepted title is
        // stored with its spaces as typed.
        if (bodyText(r, "title").trimmed().isEmpty())
            return refused("invalid_title", "نام لیست را وارد کنید.", 400);
        // Taken after the title check, so a refused request uses up no id.
        const int id = d->nextListId++;
        // "archived" has to be set from the start, because the overview reads it from each list as
        // a bool. A type other than "series" becomes "movies".
        d->lists[id] = { { { "id", id }, { "title", s(bodyText(r, "title")) },
                             { "description", s(bodyText(r, "description")) },
                             { "type", bodyText(r, "type") == QLatin1String("series") ? "series" : "movies" },
                             { "archived", false } },
            {} };
        return ok(d->lists[id].meta);
    }));
    const QString listsBase = api("/account/lists");
    // One handler for all that happens to a single list. The method and the rest of the path pick
    // the branch, and a pair that fits none falls through to the 404 at the end.
    auto perList = [d, listsBase](const Request &r) {
        const auto [idText, rest] = idAndRest(r, listsBase);
        bool isNumber = false;
        const int id = idText.toInt(&isNumber);
        // The id must be known before the operator[] below, which would otherwise add an empty
        // list under it.
        if (!isNumber || !d->lists.count(id))
            return notFound();
        AccountData::List &l = d->lists[id];
        if (rest.isEmpty() && r.method == "GET")
            return ok(d->listJson(id));
        if (rest.isEmpty() && r.method == "PUT") {
            for (const char *key : { "title", "description", "type" })
                if (r.json.contains(key))
                    l.meta[key] = s(bodyText(r, key));
            return ok(l.meta);
        }
        if (rest.isEmpty() && r.method == "DELETE") {
            // Ends the life of l, so nothing after this may touch it.
            d->lists.erase(id);
            return Response::json({ { "success", true } });
        }
        if (rest == QLatin1String("archive") && r.method == "POST") {
            const auto archived = r.json.find("archived");
            // Only a JSON true archives the list; false, a missing key or the text "true" puts it
            // back among the active ones.
            l.meta["archived"] = archived != r.json.end() && *archived == true;
            return Response::json({ { "success", true } });
        }
        if (rest == QLatin1String("items")) {
            // Adding sends the id in the body, as a string; removing sends it in the query, as in
            // "items?post_id=102".
            const int postId
                = (r.method == "POST" ? bodyText(r, "post_id") : r.queryValue(QStringLiteral("post_id")))
                      .toInt();
            // Removing first means that a title is never in a list twice. Adding 101 to { 101, 102
            // } moves it to the end, { 102, 101 }, and removing an id that is not there still
            // succeeds.
            std::erase(l.postIds, postId);
            if (r.method == "POST") {
                // Keeps unknown ids out of the lists. Text that is no number was read as 0, which
                // is not in the catalogue, and is refused here as well.
                if (!d->catalogue.count(postId))
                    return refused("invalid_post", "این عنوان یافت نشد.", 404);
                l.postIds.push_back(postId);
            }
            return Response::json({ { "success", true } });
        }
        return notFound();
    };
    for (const QByteArray method : { "GET", "PUT", "DELETE", "POST" })
        site.handle(method, api("/account/lists/*"), signedIn(perList));

    site.handle("GET", api("/account/requests"), signedIn([d](const Request &) { return ok(d->requests); }));
    site.handle("POST", api("/account/requests"), signedIn([d](const Request &r) {
        if (bodyText(r, "title").trimmed().isEmpty())
            return refused("invalid_title", "نام عنوان را وارد کنید.", 400);
        // One object: a braced list here would insert its pairs as entries of their own.
        d->requests.insert(d->requests.begin(),
            Json::object({ { "title", s(bodyText(r, "title")) }, { "note", s(bodyText(r, "note")) },
                { "status", "pending" } }));
        return Response::json({ { "success", true }, { "message", "درخواست ثبت شد." } });
    }));
    site.handle("GET", api("/requests/imdb-search"), signedIn([](const Request &r) {
        // An empty search text is contained in each title, so it answers all four; "sand" finds
        // Sand Sea alone.
        const QString q = r.queryValue(QStringLiteral("q")).trimmed();
        // The year comes as a number, as text and as a range such as "2008-2013", so a client has
        // to cope with all three.
        static const Json titles = Json::array({
            { { "imdb", "tt9000001" }, { "title", "Bright Desert" }, { "year", 2023 }, { "type", "movie" } },
            { { "imdb", "tt9000002" }, { "title", "Mirror Clock" }, { "year", "2020" }, { "type", "movie" } },
            { { "imdb", "tt9000003" }, { "title", "Quiet Chemist" }, { "year", "2008-2013" },
                { "type", "series" } },
            { { "imdb", "tt9000004" }, { "title", "Sand Sea" }, { "year", 2021 }, { "type", "movie" } },
        });
        Json items = Json::array();
        for (const Json &t : titles)
            if (QString::fromStdString(t["title"].get<std::string>()).contains(q, Qt::CaseInsensitive))
                items.push_back(t);
        return ok({ { "items", items } });
    }));
    site.handle("GET", api("/account/comments"), signedIn([](const Request &) {
        return ok({ { "items",
            { { { "content", "فیلم فوق‌العاده‌ای بود." },
                  { "post_title", "موتور رویا" }, { "date", "۱۴۰۳/۰۲/۱۱" } },
                { { "content", "پایانش را دوست نداشتم." }, { "post_title", "آخرین فانوس" },
                    { "date", "۱۴۰۲/۱۱/۰۳" } } } } });
    }));
    // The second payment has no order_label, so both shapes of a row are there to be shown.
    site.handle("GET", api("/account/transactions"), signedIn([](const Request &) {
        return ok(Json::array({
            { { "id", 9001 }, { "order_label", "اشتراک سه‌ماهه" }, { "amount", 390000 },
                { "date", "۱۴۰۳/۰۱/۱۵" }, { "status_label", "موفق" } },
            { { "id", 9002 }, { "amount", 150000 }, { "date", "۱۴۰۲/۱۰/۰۲" }, { "status_label", "ناموفق" } },
        }));
    }));

    const QString ticketsBase = api("/support/tickets");
    site.handle("GET", ticketsBase, signedIn([d](const Request &) { return ok(d->tickets); }));
    site.handle("POST", ticketsBase, signedIn([d](const Request &r) {
        if (bodyText(r, "subject").trimmed().isEmpty() || bodyText(r, "message").trimmed().isEmpty())
            return refused("invalid_ticket", "موضوع و متن تیکت را وارد کنید.", 400);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString category = bodyText(r, "category");
        // Goes in at the front, so the newest ticket is listed first. The message is stored twice,
        // on the ticket and as its first reply, so that the thread starts with it. A missing
        // category is sent as null, not as empty text.
        d->tickets.insert(d->tickets.begin(),
            Json::object({ { "id", d->nextTicketId++ }, { "subject", s(bodyText(r, "subject")) },
                { "message", s(bodyText(r, "message")) }, { "status", "open" },
                { "category", category.isEmpty() ? Json(nullptr) : Json(s(category)) }, { "created_at", now },
                { "replies",
                    { { { "message", s(bodyText(r, "message")) }, { "from", "user" },
                        { "created_at", now } } } } }));
        return Response::json({ { "success", true } });
    }));
    // Answers one ticket and takes replies to it. Other pairs of method and path get the 404 at
    // the end.
    auto perTicket = [d, ticketsBase](const Request &r) {
        const auto [id, rest] = idAndRest(r, ticketsBase);
        Json *t = d->ticket(id);
        if (!t)
            return notFound();
        if (r.method == "GET" && rest.isEmpty())
            return ok(*t);
        if (r.method == "POST" && rest == QLatin1String("reply")) {
            if (bodyText(r, "message").trimmed().isEmpty())
                return refused("empty_message", "متن پاسخ خالی است.", 400);
            (*t)["replies"].push_back({ { "message", s(bodyText(r, "message")) }, { "from", "user" },
                { "created_at", QDateTime::currentSecsSinceEpoch() } });
            (*t)["status"] = "open";
            // The whole ticket goes back, new reply and status included, so a client needs no
            // second request. A ticket that was "answered" is "open" again at this point.
            return ok(*t);
        }
        return notFound();
    };
    site.handle("GET", ticketsBase + QStringLiteral("/*"), signedIn(perTicket));
    site.handle("POST", ticketsBase + QStringLiteral("/*"), signedIn(perTicket));

    // Prices come both as text and as numbers, only the second plan has a sale_price and a badge,
    // and the last has an empty feature list.
    site.handle("GET", api("/subscription/plans"), signedIn([](const Request &) {
        return ok(Json::array({
            { { "id", 1 }, { "title", "یک‌ماهه" }, { "price", "150000" }, { "days", 30 },
                { "features", { "پخش با کیفیت ۱۰۸۰", "دانلود نامحدود" } } },
            { { "id", 3 }, { "title", "سه‌ماهه" }, { "price", "450000" }, { "sale_price", "390000" },
                { "badge", "پرفروش" }, { "days", 90 },
                { "features", { "پخش با کیفیت ۱۰۸۰", "دانلود نامحدود" } } },
            { { "id", 12 }, { "title", "یک‌ساله" }, { "price", 1500000 }, { "days", 365 },
                { "features", Json::array() } },
        }));
    }));
    // The three ids lead to three outcomes in /subscription/start: gw1 opens an order, gw2 is
    // refused, and messenger asks for a linked account first.
    site.handle("GET", api("/subscription/gateways"), signedIn([](const Request &) {
        return ok({ { "gateways",
            { { { "id", "gw1" }, { "title", "درگاه یک" }, { "is_default", true } },
                { { "id", "gw2" }, { "title", "درگاه دو" } },
                { { "id", "messenger" }, { "title", "پرداخت با پیام‌رسان" } } } } });
    }));
    site.handle("POST", api("/subscription/discount"), signedIn([](const Request &r) {
        // Spaces around the code and its case don't matter: " demo20 " is accepted, and the answer
        // gives the code back as "DEMO20".
        if (bodyText(r, "code").trimmed().compare(QLatin1String("DEMO20"), Qt::CaseInsensitive) != 0)
            return refused("invalid_code", "کد تخفیف معتبر نیست.", 400);
        return ok({ { "code", "DEMO20" }, { "message", "۲۰ درصد تخفیف اعمال شد." } });
    }));
    site.handle("POST", api("/subscription/start"), signedIn([d, origin](const Request &r) {
        const QString gateway = bodyText(r, "gateway");
        // The message is empty on purpose of the answer's shape: the code is all a client has to
        // go by here.
        if (gateway == QLatin1String("gw2"))
            return refused("gateway_disabled", "", 400);
        if (gateway == QLatin1String("messenger"))
            return Response::json(
                { { "success", false }, { "code", "bale_not_linked" },
                    { "message", "ابتدا حساب پیام‌رسان را متصل کنید." },
                    { "data", { { "deeplink", s(origin + QStringLiteral("/demo/messenger-link")) } } } },
                403);
        // The first order is "DEMO-5001". A gateway that is neither gw2 nor messenger gets this
        // far, an empty one included.
        const std::string order = "DEMO-" + std::to_string(d->nextOrder++);
        d->orderPolls[order] = 0;
        return ok({ { "type", "redirect" },
            // The app opens and encodes payment pages over https only.
            { "redirect_url", "https://pay.quorvanta.example/demo/pay/" + order }, { "order_code", order } });
    }));
    site.handle("GET", api("/subscription/status"), signedIn([d](const Request &r) {
        const std::string order = s(r.queryValue(QStringLiteral("order_code")));
        // Looked up before the operator[] below, which would otherwise turn an unknown code into
        // an order.
        if (!d->orderPolls.count(order))
            return refused("order_not_found", "سفارش یافت نشد.", 404);
        // Counts this check too: the first and second answer "pending" (1 and 2 are below 3), the
        // third and later ones "active".
        const int polls = ++d->orderPolls[order];
        if (polls < 3)
            return ok({ { "ui_status", "pending" }, { "message", "در انتظار پرداخت" } });
        return ok({ { "ui_status", "active" }, { "is_success", true }, { "message", "اشتراک فعال شد." } });
    }));
    // Not wrapped in signedIn, so these pages answer without a session. The second is where the
    // messenger refusal's deeplink points.
    for (const QString &page : { QStringLiteral("/demo/pay/*"), QStringLiteral("/demo/messenger-link") })
        site.handle("GET", page, [](const Request &) {
            return Response::raw(
                "<html><body>Demo page: nothing to do here.</body></html>", "text/html; charset=utf-8");
        });
}
