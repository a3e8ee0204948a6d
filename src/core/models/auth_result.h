#pragma once

#include "core/models/account_info.h"

#include <QString>

#include <optional>

// The outcome of a sign-in, registration or password step.
struct AuthResult {
    bool success = false;
    std::optional<QString> message;
    std::optional<AccountInfo> account;

    static AuthResult ok(AccountInfo account) { return { true, std::nullopt, std::move(account) }; }
    static AuthResult failure(QString message) { return { false, std::move(message), std::nullopt }; }
};

// A pending QR sign-in.
struct QrLoginSession {
    QString token; // never empty
    QString code;
    QString approveUrl;
    qint64 expiresIn = 300; // seconds
};

// The session fields of a sign-in, registration or QR answer, read before anything is stored.
struct SessionPayload {
    std::optional<QString> username; // absent when the answer names none
    QString appPassword;
    QString restNonce;
    qint64 userId = 0;
};

// The outcome of the password-code check; a refusal has an empty reset token.
struct PasswordCodeVerification {
    QString resetToken;
    QString message;
};
