#include "core/api/auth_storage.h"

#include "core/utils/integer_text.h"

AuthStorage::AuthStorage(std::shared_ptr<ProtectedStore> store)
    : m_store(std::move(store))
{
}

QCoro::Task<std::optional<QString>> AuthStorage::username()
{
    co_return co_await m_store->read(usernameKey);
}

QCoro::Task<std::optional<QString>> AuthStorage::appPassword()
{
    co_return co_await m_store->read(appPasswordKey);
}

QCoro::Task<std::optional<qint64>> AuthStorage::userId()
{
    const auto text = co_await m_store->read(userIdKey);
    if (!text)
        co_return std::nullopt;
    co_return parseIntegerText(*text);
}

QCoro::Task<bool> AuthStorage::isLoggedIn()
{
    const auto user = co_await username();
    const auto password = co_await appPassword();
    co_return user &&password && !user->isEmpty() && !password->isEmpty();
}

QCoro::Task<std::optional<QString>> AuthStorage::basicAuthHeader()
{
    const auto user = co_await username();
    const auto password = co_await appPassword();
    if (!user || !password)
        co_return std::nullopt;
    const QByteArray pair = (*user + u':' + *password).toUtf8();
    co_return QStringLiteral("Basic ") + QString::fromLatin1(pair.toBase64());
}

QCoro::Task<> AuthStorage::saveSession(
    QString appPassword, QString restNonce, qint64 userId, QString username)
{
    co_await m_store->write(usernameKey, username);
    co_await m_store->write(appPasswordKey, appPassword);
    co_await m_store->write(restNonceKey, restNonce);
    co_await m_store->write(userIdKey, QString::number(userId));
}

QCoro::Task<> AuthStorage::clear()
{
    co_await m_store->remove(usernameKey);
    co_await m_store->remove(appPasswordKey);
    co_await m_store->remove(restNonceKey);
    co_await m_store->remove(userIdKey);
}
