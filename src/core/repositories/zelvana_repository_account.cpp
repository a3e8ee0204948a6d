// Sign-in, registration, QR sign-in, sign-out, password reset and the account summary.
#include "core/repositories/zelvana_repository.h"

#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"

namespace
{

const QString accountPath = QStringLiteral("/zelvana/v1/account");
const QString loginPath = QStringLiteral("/zelvana/v1/auth/login");
const QString registerPath = QStringLiteral("/zelvana/v1/auth/register");
const QString qrPath = QStringLiteral("/zelvana/v1/auth/qr");
const QString qrCheckPath = QStringLiteral("/zelvana/v1/auth/qr/check");
const QString logoutPath = QStringLiteral("/zelvana/v1/auth/logout");
const QString passwordRequestPath = QStringLiteral("/zelvana/v1/auth/password/request");
const QString passwordVerifyPath = QStringLiteral("/zelvana/v1/auth/password/verify");
const QString passwordResetPath = QStringLiteral("/zelvana/v1/auth/password/reset");

// A JSON object of text values, keys in the order given.
Json textBody(std::initializer_list<std::pair<const char *, QString>> fields)
{
    // Starting from an explicit object makes an empty field list come out as {} and not as null. A
    // key given twice keeps its last value.
    Json body = Json::object();
    for (const auto &[key, value] : fields)
        body[key] = json::toStd(value);
    return body;
}

QString stored(const std::optional<QString> &value)
{
    // An absent name and a stored empty one look the same to the caller: both give an empty
    // string.
    return value.value_or(QString());
}

// Everything of a registration that may fail; the caller turns failures into results.
QCoro::Task<AuthResult> registerSteps(ZelvanaRepository *repo, Json body, QString username)
{
    // Nothing is caught in this coroutine. A request failure, a json::TypeError from _object or an
    // error while saving the session all travel to registerAccount, whose _catchAll sorts them.
    const ApiResponse answer = co_await repo->api().post(registerPath, body);
    const Json &obj = ZelvanaRepository::_object(answer);
    if (!ZelvanaRepository::_succeeded(obj))
        co_return AuthResult::failure(ZelvanaRepository::_messageOr(obj, Texts::registerFailed));
    // A registration can succeed without signing in. With a non-empty "app_password" in "data" the
    // session is saved at once; an answer of just {"success": true} skips the branch and ends in
    // the text that asks the user to sign in.
    const Json *data = ZelvanaRepository::_dataObject(obj);
    if (data && !json::text(*data, "app_password").isEmpty()) {
        const Json payload = *data;
        co_return co_await repo->_saveAuthSession(payload, username);
    }
    co_return AuthResult { true, Texts::registerDoneSignIn, std::nullopt };
}

} // namespace

// ---- account summary ----

QCoro::Task<AccountInfo> ZelvanaRepository::account(bool forceRefresh)
{
    // A cached summary is returned without looking at the session, so every change of session has
    // to go through dropSessionCaches; otherwise the previous user's summary would still be
    // served.
    if (!forceRefresh && accountCache)
        co_return *accountCache;
    if (!co_await _hasSession())
        co_return AccountInfo::signedOut();
    auto outcome = co_await _catchRequestFailure(api().get(accountPath));
    // Stays empty for a failed request and for an unreadable body alike, so the single test below
    // covers both. Errors other than json::TypeError still leave the method.
    std::optional<AccountInfo> info;
    if (outcome.ok()) {
        try {
            info = ZelvanaMappers::accountFromApi(json::strictObject(_object(*outcome.value), "data"));
        } catch (const json::TypeError &) {
            // An answer of the wrong shape says nothing about the session either.
        }
    }
    if (!info) {
        // Unreachable, refusing or unreadable: still signed in, with what was last read (a
        // failure is no proof of an inactive subscription) or the stored name only.
        if (accountCache) {
            // The flag is set on a copy. The cached summary itself is not marked, so a later call
            // without forceRefresh returns it as it was last read.
            AccountInfo known = *accountCache;
            known.readFailed = true;
            co_return known;
        }
        // Reached when no summary has been read since the caches were last dropped, for example
        // when the read right after a sign-in fails. This result is not cached, so the next call
        // asks the site again.
        const auto name = co_await auth().username();
        co_return AccountInfo::siteUnreachable(stored(name));
    }
    // Only a summary mapped from an answer is stored, so a failed refresh never replaces a good
    // one.
    accountCache = info;
    co_return *info;
}

// ---- session saving ----

QCoro::Task<AuthResult> ZelvanaRepository::_saveAuthSession(Json payload, QString fallbackUsername)
{
    const SessionPayload session = ZelvanaMappers::sessionFromJson(payload);
    // Without both there is no session to send: a sign-in that stored one would look signed in
    // while every request went out with an empty password.
    const QString sessionName = session.username.value_or(fallbackUsername);
    // The fallback name stands in only for an absent user name, not for an empty one: a payload
    // with an empty name is refused here even if the caller passed a fallback.
    if (session.appPassword.isEmpty() || sessionName.trimmed().isEmpty())
        co_return AuthResult::failure(Texts::loginFailedRetry);
    // The session must be stored first, because account(true) below checks for it and would
    // otherwise report a signed-out user.
    co_await auth().saveSession(session.appPassword, session.restNonce, session.userId, sessionName);
    // Must come before the refresh: if that read failed with the old cache still in place, account
    // would answer with the previous user's summary.
    dropSessionCaches();
    AccountInfo info = co_await account(true);
    co_return AuthResult::ok(std::move(info));
}

// ---- sign-in and session ----

QCoro::Task<AuthResult> ZelvanaRepository::login(QString username, QString password)
{
    const Json body = textBody({ { "username", username }, { "password", password } });
    auto outcome = co_await _catchRequestFailure(api().post(loginPath, body));
    if (outcome.failure) {
        const RequestFailure &f = *outcome.failure;
        std::optional<QString> message = _extractApiMessage(f.body);
        // The site's own message wins. Without one, any answered failure reads as wrong
        // credentials whatever its status, and only a request that got no answer takes its text
        // from _failureMessage.
        if (!message)
            message
                = f.hasAnswer ? Texts::loginWrongCredentials : _failureMessage(f, Texts::loginFailedRetry);
        co_return AuthResult::failure(*message);
    }
    const Json &answer = _object(*outcome.value);
    if (!_succeeded(answer))
        co_return AuthResult::failure(_messageOr(answer, Texts::loginWrongCredentials));
    const Json *data = _dataObject(answer);
    // A success without a "data" object has nothing to build a session from. It is raised as a
    // type error that names the type found, so it reaches the caller and does not become a failed
    // AuthResult.
    if (!data)
        throw json::TypeError("data", "object",
            json::find(answer, "data") ? json::find(answer, "data")->type_name() : "missing");
    const Json payload = *data;
    co_return co_await _saveAuthSession(payload, username);
}

QCoro::Task<AuthResult> ZelvanaRepository::registerAccount(
    QString email, std::optional<QString> mobile, QString password, QString username)
{
    Json body = textBody({ { "username", username }, { "email", email }, { "password", password } });
    // An absent and an empty mobile are treated alike: the key is left out, never sent as an empty
    // text.
    if (mobile && !mobile->isEmpty())
        body["mobile"] = json::toStd(*mobile);
    // Unlike login, this catches every error, so a malformed answer or a failed session save also
    // comes back as a result the screen can show.
    auto outcome = co_await _catchAll(registerSteps(this, body, username));
    if (outcome.value)
        co_return *outcome.value;
    if (outcome.failure)
        co_return AuthResult::failure(_messageOr(outcome.failure->body, Texts::registerFailed));
    // With neither a value nor a request failure, the outcome holds some other error, and only its
    // type name is shown.
    co_return AuthResult::failure(Texts::registerErrorPrefix + _errorTypeName(outcome.error));
}

QCoro::Task<std::optional<QrLoginSession>> ZelvanaRepository::createQrLogin()
{
    auto outcome = co_await _catchRequestFailure(api().get(qrPath));
    // No code to show and no reason given: the failure's message is dropped. A null body counts as
    // an empty object, while any other non-object raises json::TypeError.
    if (outcome.failure)
        co_return std::nullopt;
    co_return ZelvanaMappers::qrLoginFromJson(_objectOrEmpty(*outcome.value));
}

QCoro::Task<std::optional<AuthResult>> ZelvanaRepository::pollQrLogin(QString token)
{
    const Json body = textBody({ { "token", token } });
    auto outcome = co_await _catchRequestFailure(api().post(qrCheckPath, body));
    // A failed request ends the poll with a failure result and is not reported as pending, so one
    // lost connection is enough to stop the caller. Expiry can arrive this way too, hence the look
    // at "status" in the failure's body.
    if (outcome.failure) {
        const Json &b = outcome.failure->body;
        if (b.is_object() && json::text(b, "status") == QLatin1String("expired"))
            co_return AuthResult::failure(_messageOr(b, Texts::qrExpired));
        co_return AuthResult::failure(_messageOr(b, Texts::qrCheckFailed));
    }
    const Json answer = _objectOrEmpty(*outcome.value);
    const QString status = json::text(answer, "status");
    if (status == QLatin1String("approved")) {
        // No fallback name exists in a QR sign-in, so the payload must carry the user name itself
        // or _saveAuthSession refuses it. An approval without a "data" object falls through to the
        // pending answer.
        if (const Json *data = _dataObject(answer)) {
            const Json payload = *data;
            co_return co_await _saveAuthSession(payload);
        }
    }
    if (status == QLatin1String("expired"))
        co_return AuthResult::failure(_messageOr(answer, Texts::qrExpired));
    co_return std::nullopt; // still pending
}

QCoro::Task<> ZelvanaRepository::logout()
{
    // Sent while the session is still stored, so the site can revoke the application password.
    co_await _catchAll(api().post(logoutPath));
    // Runs whatever became of the request above, so signing out works offline. The caches go
    // before the store is cleared, so an error from clear() cannot leave the old account summary
    // behind.
    dropSessionCaches();
    co_await auth().clear();
}

QCoro::Task<AuthResult> ZelvanaRepository::requestPasswordCode(QString email)
{
    const Json body = textBody({ { "email", email } });
    auto outcome = co_await _catchRequestFailure(api().post(passwordRequestPath, body));
    if (outcome.failure)
        co_return AuthResult::failure(_messageOr(outcome.failure->body, Texts::passwordCodeRequestFailed));
    const Json &answer = _object(*outcome.value);
    // A refusal in a 2xx answer comes back with the site's message or with none at all; no
    // fallback text is filled in here.
    co_return AuthResult { _succeeded(answer), _extractApiMessage(answer), std::nullopt };
}

QCoro::Task<PasswordCodeVerification> ZelvanaRepository::verifyPasswordCode(QString code, QString email)
{
    const Json body = textBody({ { "email", email }, { "code", code } });
    auto outcome = co_await _catchRequestFailure(api().post(passwordVerifyPath, body));
    if (outcome.failure)
        co_return PasswordCodeVerification { QString(),
            _messageOr(outcome.failure->body, Texts::passwordCodeVerifyFailed) };
    const Json &answer = _object(*outcome.value);
    if (!_succeeded(answer))
        co_return PasswordCodeVerification { QString(), _messageOr(answer, Texts::passwordCodeInvalid) };
    // The caller has to look at the token, not just at the text: it is empty after a failure,
    // after a refusal and also when a successful answer has no "data" object. A non-empty one is
    // what resetPasswordWithCode expects.
    const Json *data = _dataObject(answer);
    co_return PasswordCodeVerification { data ? json::text(*data, "reset_token") : QString(),
        _messageOr(answer, QString()) };
}

QCoro::Task<AuthResult> ZelvanaRepository::resetPasswordWithCode(
    QString email, QString password, QString passwordConfirm, QString resetToken)
{
    // The two passwords are not compared here; both are sent and the site decides. A successful
    // reset saves no session, so the user still has to sign in.
    const Json body = textBody({ { "email", email }, { "reset_token", resetToken }, { "password", password },
        { "password_confirm", passwordConfirm } });
    auto outcome = co_await _catchRequestFailure(api().post(passwordResetPath, body));
    if (outcome.failure)
        co_return AuthResult::failure(_messageOr(outcome.failure->body, Texts::passwordResetFailed));
    const Json &answer = _object(*outcome.value);
    co_return AuthResult { _succeeded(answer), _extractApiMessage(answer), std::nullopt };
}
