#pragma once

// The signed-in session in the protected store. No copy is kept: every getter reads the store,
// so two objects over the same store see each other's saves. Store errors (ProtectedStoreError)
// reach the caller.

#include "core/platform/protected_store.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AuthStorage
{
public:
    static inline const QString usernameKey = QStringLiteral("zelvana_username");
    static inline const QString appPasswordKey = QStringLiteral("zelvana_app_password");
    static inline const QString restNonceKey = QStringLiteral("zelvana_rest_nonce");
    static inline const QString userIdKey = QStringLiteral("zelvana_user_id");

    explicit AuthStorage(std::shared_ptr<ProtectedStore> store);

    QCoro::Task<std::optional<QString>> username();
    QCoro::Task<std::optional<QString>> appPassword();
    QCoro::Task<std::optional<qint64>> userId();
    QCoro::Task<bool> isLoggedIn();
    // "Basic " + Base64(UTF-8 "user:password"); nullopt when either is absent.
    QCoro::Task<std::optional<QString>> basicAuthHeader();
    QCoro::Task<> saveSession(QString appPassword, QString restNonce, qint64 userId, QString username);
    QCoro::Task<> clear();

    ProtectedStore &store() const { return *m_store; }

private:
    std::shared_ptr<ProtectedStore> m_store;
};
