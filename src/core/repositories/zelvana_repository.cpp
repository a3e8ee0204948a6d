/*
 * Holds the repository's shared helpers: the hedged read, the checks on an answer's shape and
 * success, and the wording of failures. An operation reads through _read(), narrows the answer
 * with _object() or _objectOrEmpty(), and can turn a refusal into a StateError with
 * _throwIfRefused(). _readFailureText() later turns such an error into text for the screen.
 */
#include "core/repositories/zelvana_repository.h"

#include "core/api/mappers/zelvana_mappers.h"

#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"

ZelvanaRepository::ZelvanaRepository(
    std::shared_ptr<ApiClient> api, std::shared_ptr<AuthStorage> auth, Timing timing, QObject *parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_auth(std::move(auth))
    , m_timing(timing)
{
}

void ZelvanaRepository::dropSessionCaches()
{
    accountCache.reset();
    postCache.clear();
}

std::optional<QString> ZelvanaRepository::_extractApiMessage(const Json &body)
{
    if (const Json *message = json::present(body, "message"))
        return json::textForm(*message);
    return std::nullopt;
}

// The site's own message comes first, then the status, then timeout and connection errors. A 503
// without a message gives the server text; a 404 without one matches no status here and, unless it
// counts as a timeout or connection error, ends at the fallback.
QString ZelvanaRepository::_failureMessage(const RequestFailure &failure, const QString &fallback)
{
    // A message of spaces only is trimmed to nothing and counts as missing.
    const QString site
        = failure.hasAnswer ? _extractApiMessage(failure.body).value_or(QString()).trimmed() : QString();
    if (!site.isEmpty())
        return site;
    if (failure.status) {
        const int s = *failure.status;
        if (s == 401)
            return Texts::failureSessionExpired;
        if (s == 403)
            return Texts::failureForbidden;
        if (s == 429)
            return Texts::failureTooManyRequests;
        if (s >= 500)
            return Texts::failureServer;
    }
    if (failure.isTimeout())
        return Texts::failureTimeout;
    if (failure.kind == RequestFailure::Kind::ConnectionError)
        return Texts::failureConnection;
    return fallback;
}

QCoro::Task<ApiResponse> ZelvanaRepository::_read(QString path, Json query)
{
    HedgeOptions options;
    options.maxAttempts = 2;
    options.attemptTimeoutMs = m_timing.readAttemptTimeoutMs;
    options.hedgeAfterMs = m_timing.readHedgeAfterMs;
    co_return co_await m_api->getHedged(std::move(path), std::move(query), options);
}

QCoro::Task<bool> ZelvanaRepository::_hasSession()
{
    co_return co_await m_auth->isLoggedIn();
}

namespace
{

std::string typeName(const Json &v)
{
    return v.type_name();
}

} // namespace

// The result refers into the answer, so the answer must outlive it.
const Json &ZelvanaRepository::_object(const ApiResponse &answer)
{
    if (!answer.data.is_object())
        throw json::TypeError("(answer)", "object", typeName(answer.data));
    return answer.data;
}

// Returns a copy, because the empty object used for a null answer has no owner to refer to. Other
// non-objects still throw from _object().
Json ZelvanaRepository::_objectOrEmpty(const ApiResponse &answer)
{
    if (answer.data.is_null())
        return Json::object();
    return _object(answer);
}

bool ZelvanaRepository::_succeeded(const Json &body)
{
    return json::exactlyTrue(body, "success");
}

// One key that is exactly false is enough; an empty list of keys refuses nothing.
bool ZelvanaRepository::_refusedByFalse(const Json &body, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys)
        if (json::isExactlyFalse(body, key))
            return true;
    return false;
}

const Json *ZelvanaRepository::_dataObject(const Json &body)
{
    return ZelvanaMappers::_dataObject(body);
}

QString ZelvanaRepository::_messageOr(const Json &body, const QString &fallback)
{
    return _extractApiMessage(body).value_or(fallback);
}

// Throws only on an explicit false, so a body that is not an object passes, as does one without a
// success field.
void ZelvanaRepository::_throwIfRefused(const Json &body, const QString &fallback)
{
    if (body.is_object() && json::isExactlyFalse(body, "success"))
        throw StateError(_messageOr(body, fallback));
}

// Rethrows the stored error to sort it by type. A null pointer, a blank StateError message or any
// other exception type gives the fallback, so the text of an unexpected exception is not shown.
QString ZelvanaRepository::_readFailureText(const std::exception_ptr &error, const QString &fallback)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const StateError &e) {
        return e.message().trimmed().isEmpty() ? fallback : e.message();
    } catch (const RequestFailure &f) {
        return _failureMessage(f, fallback);
    } catch (...) {
    }
    return fallback;
}

// Handlers are tried in order, so std::exception has to stay below the named types. A StateError
// has no handler of its own and comes out as "Exception"; a null pointer gives "UnknownError".
QString ZelvanaRepository::_errorTypeName(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const json::TypeError &) {
        return QStringLiteral("TypeError");
    } catch (const ProtectedStoreError &) {
        return QStringLiteral("ProtectedStoreError");
    } catch (const RequestFailure &) {
        return QStringLiteral("RequestFailure");
    } catch (const std::exception &) {
        return QStringLiteral("Exception");
    } catch (...) {
    }
    return QStringLiteral("UnknownError");
}

// The client and the repository share one AuthStorage, so both work with the same session.
std::unique_ptr<ZelvanaRepository> createRepository(QObject *parent)
{
    auto auth = std::make_shared<AuthStorage>(std::make_shared<KeychainProtectedStore>());
    auto api = std::make_shared<ApiClient>(auth);
    return std::make_unique<ZelvanaRepository>(api, auth, parent);
}
