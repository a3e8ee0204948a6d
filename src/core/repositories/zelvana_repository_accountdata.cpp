// Profile and user lists, content requests, own comments, payments, support tickets and the
// subscription purchase.
#include "core/repositories/zelvana_repository.h"

#include "core/api/api_endpoints.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"

namespace
{

// The profile, lists, requests and tickets paths each serve both a read and a write below; only
// the HTTP method tells the two apart.
const QString kProfile = QStringLiteral("/zelvana/v1/account/profile");
const QString kLists = QStringLiteral("/zelvana/v1/account/lists");
const QString kRequests = QStringLiteral("/zelvana/v1/account/requests");
const QString kImdbSearch = QStringLiteral("/zelvana/v1/requests/imdb-search");
const QString kComments = QStringLiteral("/zelvana/v1/account/comments");
const QString kTransactions = QStringLiteral("/zelvana/v1/account/transactions");
const QString kTickets = QStringLiteral("/zelvana/v1/support/tickets");
const QString kPlans = QStringLiteral("/zelvana/v1/subscription/plans");
const QString kGateways = QStringLiteral("/zelvana/v1/subscription/gateways");
const QString kDiscount = QStringLiteral("/zelvana/v1/subscription/discount");
const QString kStart = QStringLiteral("/zelvana/v1/subscription/start");
const QString kStatus = QStringLiteral("/zelvana/v1/subscription/status");

std::string s(const QString &text)
{
    return json::toStd(text);
}

// Used both when no session is stored and when the site answers 401, so the page shows the same
// text for either. Only the message is set; the other fields keep their defaults.
SubscriptionStartResult signInStartResult()
{
    SubscriptionStartResult r;
    r.message = Texts::subscriptionNeedsLogin;
    return r;
}

// Only the given fields, in this order; a given empty text is sent empty.
Json profileBody(const ZelvanaRepository::ProfileChanges &changes)
{
    Json body = Json::object();
    // The table holds references to the caller's optionals, not copies, so it must not outlive
    // this call.
    const std::pair<const char *, const std::optional<QString> &> fields[] = {
        { "display_name", changes.displayName },
        { "email", changes.email },
        { "mobile", changes.mobile },
        { "password", changes.password },
        { "password_confirm", changes.passwordConfirm },
    };
    // The test is for presence, not content: a display name of "" is sent as "display_name": ""
    // and can clear the field, while an unset one adds no key and leaves the field out of the
    // change.
    for (const auto &[key, value] : fields)
        if (value)
            body[key] = s(*value);
    return body;
}

// The title always; the rest only when filled in, the year as text.
Json contentRequestBody(const ZelvanaRepository::ContentRequestDraft &request)
{
    Json body { { "title", s(request.title) } };
    if (!request.imdb.isEmpty())
        body["imdb"] = s(request.imdb);
    // Zero is the draft's default and means no year. A year of 1999 is sent as the text "1999";
    // zero or a negative number adds no key.
    if (request.year > 0)
        body["year"] = std::to_string(request.year);
    const std::pair<const char *, const QString &> optional[]
        = { { "type", request.type }, { "image", request.image }, { "note", request.note } };
    for (const auto &[key, value] : optional)
        if (!value.isEmpty())
            body[key] = s(value);
    return body;
}

Json listBody(const QString &title, const QString &type, const QString &description)
{
    // All three fields are always sent, empty ones included, so a caller that updates a list has
    // to pass the values it wants to keep as well.
    return Json { { "title", s(title) }, { "type", s(type) }, { "description", s(description) } };
}

// The account reads whose "data" is a list of objects: empty without a session, nothing caught,
// a "success": false a refusal.
template <typename T>
QCoro::Task<QList<T>> signedInDataList(ZelvanaRepository *repo, QString path, T (*map)(const Json &))
{
    if (!co_await repo->_hasSession())
        co_return {};
    const ApiResponse answer = co_await repo->_read(path);
    // Checked before the list is read: a refusal usually has no usable "data", and strictList
    // would turn it into a type error in place of the site's message.
    ZelvanaRepository::_throwIfRefused(answer.data, Texts::accountLoadFailed);
    // From here on a wrong shape is an error and not an empty list, so an empty result means
    // either no session or a list without entries.
    co_return ZelvanaMappers::_mapObjects(json::strictList(ZelvanaRepository::_object(answer), "data"), map);
}

} // namespace

// ---- profile and user lists ----

QCoro::Task<UserProfile> ZelvanaRepository::userProfile()
{
    if (!co_await _hasSession())
        co_return UserProfile {};
    const ApiResponse answer = co_await _read(kProfile);
    co_return ZelvanaMappers::profileFromJson(json::strictObject(_object(answer), "data"));
}

QCoro::Task<AccountInfo> ZelvanaRepository::updateProfile(ProfileChanges changes)
{
    // There is no session check here, so a signed-out user finds out through the site's refusal.
    // Only request failures are caught; an answer that is not an object still raises
    // json::TypeError.
    const auto answer = co_await _catchRequestFailure(api().put(kProfile, profileBody(changes)));
    if (answer.failure)
        throw StateError(_failureMessage(*answer.failure, Texts::profileSaveFailed));
    const Json &result = _object(*answer.value);
    if (!_succeeded(result))
        throw StateError(_messageOr(result, Texts::profileSaveRefused));
    // The old summary has to go before the refresh. If it stayed and the read failed, account
    // would return the values from before the change; with the cache empty it falls back to the
    // stored name.
    accountCache.reset();
    co_return co_await account(true);
}

QCoro::Task<QList<UserListItem>> ZelvanaRepository::userLists(QString archived)
{
    if (!co_await _hasSession())
        co_return {};
    // The filter travels as the text "1" or "0" here, while archiveUserList sends a JSON boolean
    // under the same key.
    const Json fields { { "archived", s(archived) } };
    const ApiResponse answer = co_await _read(kLists, fields);
    co_return ZelvanaMappers::userListsFromJson(_object(answer));
}

QCoro::Task<std::optional<UserListDetail>> ZelvanaRepository::userListDetail(QString id)
{
    // ApiEndpoints can decline to build a path for an id. The methods that take an id then return
    // their neutral value without sending a request.
    const auto path = ApiEndpoints::accountList(id);
    if (!path)
        co_return std::nullopt;
    const auto answer = co_await _catchRequestFailure(api().get(*path));
    if (!answer.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::userListDetailFromJson(_object(*answer.value));
}

QCoro::Task<std::optional<QString>> ZelvanaRepository::createUserList(
    QString title, QString type, QString description)
{
    const auto answer = co_await _catchRequestFailure(api().post(kLists, listBody(title, type, description)));
    // The return value is inverted compared with the bool methods below: text means failure, and
    // nothing means the list was created.
    if (answer.failure)
        co_return _failureMessage(*answer.failure, Texts::userListCreateFailed);
    const Json &result = _object(*answer.value);
    if (_succeeded(result))
        co_return std::nullopt;
    co_return _messageOr(result, Texts::userListCreateFailed);
}

QCoro::Task<bool> ZelvanaRepository::updateUserList(
    QString id, QString title, QString type, QString description)
{
    const auto path = ApiEndpoints::accountList(id);
    if (!path)
        co_return false;
    const auto answer = co_await _catchRequestFailure(api().put(*path, listBody(title, type, description)));
    // The body goes to _succeeded without passing _object, so an answer of the wrong shape counts
    // as not updated and raises nothing. deleteUserList and archiveUserList work the same way.
    co_return answer.ok() && _succeeded(answer.value->data);
}

QCoro::Task<bool> ZelvanaRepository::deleteUserList(QString id)
{
    const auto path = ApiEndpoints::accountList(id);
    if (!path)
        co_return false;
    const auto answer = co_await _catchRequestFailure(api().del(*path));
    co_return answer.ok() && _succeeded(answer.value->data);
}

QCoro::Task<bool> ZelvanaRepository::archiveUserList(QString id, bool archived)
{
    const auto path = ApiEndpoints::accountListArchive(id);
    if (!path)
        co_return false;
    const Json fields { { "archived", archived } };
    const auto answer = co_await _catchRequestFailure(api().post(*path, fields));
    co_return answer.ok() && _succeeded(answer.value->data);
}

QCoro::Task<bool> ZelvanaRepository::addToUserList(QString listId, QString postId)
{
    const auto path = ApiEndpoints::accountListItems(listId);
    if (!path)
        co_return false;
    const Json fields { { "post_id", s(postId) } };
    const auto answer = co_await _catchRequestFailure(api().post(*path, fields));
    // Stricter than the update and delete above: a 2xx answer that is not an object raises
    // json::TypeError to the caller, and only a failed request or a missing success gives false.
    co_return answer.ok() && _succeeded(_object(*answer.value));
}

QCoro::Task<bool> ZelvanaRepository::removeFromUserList(QString listId, QString postId)
{
    const auto path = ApiEndpoints::accountListItems(listId);
    if (!path)
        co_return false;
    const Json fields { { "post_id", s(postId) } };
    // Same path and same field as addToUserList. The post id travels with the DELETE, since the
    // path names only the list.
    const auto answer = co_await _catchRequestFailure(api().del(*path, fields));
    co_return answer.ok() && _succeeded(_object(*answer.value));
}

// ---- subscription ----

QCoro::Task<QList<SubscriptionPlan>> ZelvanaRepository::subscriptionPlans()
{
    // A failed read reaches the page: no plans is a different thing from plans not read.
    const ApiResponse answer = co_await api().get(kPlans);
    // A refusal is turned into a StateError first, so the page gets the site's message and not a
    // type error about a missing list.
    _throwIfRefused(answer.data, Texts::accountLoadFailed);
    co_return ZelvanaMappers::_mapEveryObject(
        json::strictList(_object(answer), "data"), ZelvanaMappers::planFromJson);
}

QCoro::Task<QList<PaymentGateway>> ZelvanaRepository::subscriptionGateways()
{
    const auto answer = co_await _catchRequestFailure(api().get(kGateways));
    // Unlike the plans, a failed read here looks the same as a site without gateways: both give an
    // empty list.
    if (!answer.ok())
        co_return {};
    co_return ZelvanaMappers::gatewaysFromJson(_object(*answer.value));
}

QCoro::Task<std::optional<DiscountValidation>> ZelvanaRepository::validateDiscount(QString code, QString plan)
{
    const Json fields { { "plan", s(plan) }, { "code", s(code) } };
    const auto answer = co_await _catchRequestFailure(api().post(kDiscount, fields));
    // Nothing means the request failed, which includes a code the site turned down with an error
    // status. Refusals sent with a 2xx status go through the mapper.
    if (!answer.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::discountFromJson(_object(*answer.value), code);
}

QCoro::Task<std::optional<SubscriptionStartResult>> ZelvanaRepository::startSubscription(
    QString plan, QString discountCode, QString gateway)
{
    if (!co_await _hasSession())
        co_return signInStartResult();
    Json body { { "plan", s(plan) } };
    // The code and the gateway are left out when empty, so the site sees a missing key and not an
    // empty choice.
    if (!discountCode.isEmpty())
        body["discount_code"] = s(discountCode);
    if (!gateway.isEmpty())
        body["gateway"] = s(gateway);
    // Sent as a plain post and not as a hedged read: a repeated purchase request could start a
    // second order.
    const auto answer = co_await _catchRequestFailure(api().post(kStart, std::move(body)));
    if (answer.ok())
        co_return ZelvanaMappers::subscriptionStartFromJson(answer.value->data, answer.value->status);
    const RequestFailure &failure = *answer.failure;
    // Has to come before the status is looked at, because without an answer there is no status to
    // judge by.
    if (!failure.hasAnswer) {
        // The order may or may not exist: the user is told to check before paying again.
        SubscriptionStartResult unknown;
        unknown.message = Texts::subscriptionNoAnswer;
        co_return unknown;
    }
    // A session is stored on this device but the site does not accept it. The user is asked to
    // sign in again, just as if none were stored.
    if (failure.status == 401)
        co_return signInStartResult();
    // Other error answers carry a body that matters to the page, such as a demand to link a
    // messenger, so they pass through the same mapper as a success, together with their status.
    co_return ZelvanaMappers::subscriptionStartFromJson(failure.body, failure.status);
}

QCoro::Task<std::optional<SubscriptionStatusResult>> ZelvanaRepository::subscriptionStatus(QString orderCode)
{
    if (!co_await _hasSession())
        co_return std::nullopt;
    const Json fields { { "order_code", s(orderCode) } };
    const auto answer = co_await _catchRequestFailure(api().get(kStatus, fields));
    // No session and a failed request give the same empty result, so the caller cannot read it as
    // a verdict on the order.
    if (!answer.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::subscriptionStatusFromAnswer(_object(*answer.value));
}

// ---- content requests, own comments, payments ----

QCoro::Task<QList<ContentRequestItem>> ZelvanaRepository::contentRequests()
{
    // Not a coroutine itself: it hands on the task of signedInDataList, so request failures,
    // refusals and type errors reach whoever awaits it.
    return signedInDataList(this, kRequests, &ZelvanaMappers::requestFromJson);
}

QCoro::Task<std::optional<QString>> ZelvanaRepository::createContentRequest(ContentRequestDraft request)
{
    // Here a missing session must return a text. An empty value, as the reads give, would tell the
    // caller that the request was filed.
    if (!co_await _hasSession())
        co_return Texts::contentRequestNeedsLogin;
    const auto answer = co_await _catchRequestFailure(api().post(kRequests, contentRequestBody(request)));
    if (answer.failure)
        co_return _failureMessage(*answer.failure, Texts::contentRequestFailed);
    // Read leniently: whatever the answer's shape, only an exact success files the request.
    if (_succeeded(answer.value->data))
        co_return std::nullopt;
    co_return _messageOr(answer.value->data, Texts::contentRequestFailed);
}

QCoro::Task<QList<ImdbTitleSuggestion>> ZelvanaRepository::searchImdbTitles(QString query)
{
    const QString q = query.trimmed();
    // Measured after trimming: " a " becomes "a", has length 1 and gives an empty list without a
    // request, while "up" is sent.
    if (q.size() < 2)
        co_return {};
    const Json fields { { "q", s(q) } };
    // Allows two attempts of up to 12 s each. The delay before the second one is left at the
    // default of HedgeOptions.
    HedgeOptions options;
    options.attemptTimeoutMs = 12000;
    options.maxAttempts = 2;
    const auto answer = co_await _catchRequestFailure(api().getHedged(kImdbSearch, fields, options));
    // Raised and not returned as an empty list, so the screen can tell a failed search from one
    // without matches.
    if (answer.failure)
        throw StateError(_failureMessage(*answer.failure, Texts::imdbSearchFailed));
    co_return ZelvanaMappers::imdbSuggestionsFromJson(answer.value->data);
}

QCoro::Task<QList<MyCommentEntry>> ZelvanaRepository::myComments()
{
    if (!co_await _hasSession())
        co_return {};
    const Json fields { { "page", 1 }, { "per_page", 30 } };
    const ApiResponse answer = co_await _read(kComments, fields);
    co_return ZelvanaMappers::myCommentsFromJson(_object(answer));
}

QCoro::Task<QList<PaymentTransaction>> ZelvanaRepository::transactions()
{
    return signedInDataList(this, kTransactions, &ZelvanaMappers::transactionFromJson);
}

// ---- support tickets ----

QCoro::Task<QList<SupportTicket>> ZelvanaRepository::supportTickets()
{
    return signedInDataList(this, kTickets, &ZelvanaMappers::supportTicketFromJson);
}

// Makes no session check of its own. An id without a path, a failed request and an answer the
// mapper finds no ticket in can all come back as nothing.
QCoro::Task<std::optional<SupportTicket>> ZelvanaRepository::supportTicket(QString id)
{
    const auto path = ApiEndpoints::supportTicket(id);
    if (!path)
        co_return std::nullopt;
    const auto answer = co_await _catchRequestFailure(api().get(*path));
    if (!answer.ok())
        co_return std::nullopt;
    co_return ZelvanaMappers::ticketFromAnswer(_object(*answer.value));
}

QCoro::Task<std::optional<QString>> ZelvanaRepository::createSupportTicket(
    QString message, QString subject, std::optional<QString> category)
{
    if (!co_await _hasSession())
        co_return Texts::ticketNeedsLogin;
    Json body { { "subject", s(subject) }, { "message", s(message) } };
    // Presence decides, not content: a category given as an empty text is still sent, unlike the
    // optional fields of a content request.
    if (category)
        body["category"] = s(*category);
    const auto answer = co_await _catchRequestFailure(api().post(kTickets, std::move(body)));
    if (answer.failure)
        co_return _failureMessage(*answer.failure, Texts::ticketSendFailed);
    const Json &result = _object(*answer.value);
    if (_succeeded(result))
        co_return std::nullopt;
    co_return _messageOr(result, Texts::ticketSendFailed);
}

QCoro::Task<std::optional<SupportTicket>> ZelvanaRepository::replySupportTicket(
    QString ticketId, QString message)
{
    const auto path = ApiEndpoints::supportTicketReply(ticketId);
    if (!path)
        co_return std::nullopt;
    const Json fields { { "message", s(message) } };
    const auto answer = co_await _catchRequestFailure(api().post(*path, fields));
    // A reply can fail in two ways the caller must handle: a failed request gives nothing, while a
    // refusal in a 2xx answer raises StateError with the text to show.
    if (!answer.ok())
        co_return std::nullopt;
    const Json &result = _object(*answer.value);
    _throwIfRefused(result, Texts::ticketReplyFailed); // not sent, whatever "data" holds
    co_return ZelvanaMappers::ticketFromAnswer(result);
}
