/*
 * Defines the asynchronous interface through which the account screen reaches the site, so that
 * its users need no complete repository type. Sign-in, registration, QR login, password reset and
 * logout are separate coroutines, and two static makers supply an implementation as a shared
 * pointer.
 */
#pragma once

#include "core/models/account_info.h"
#include "core/models/auth_result.h"
#include "core/models/support_ticket.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// Declarations suffice, as the header uses these types just by pointer and reference.
class QObject;
class ZelvanaRepository;

// What the account screen reads and writes on the site.
class AccountScreenData
{
public:
    virtual ~AccountScreenData() = default;
    virtual QCoro::Task<AccountInfo> account(bool forceRefresh) = 0;
    virtual QCoro::Task<QList<SupportTicket>> supportTickets() = 0;
    virtual QCoro::Task<AuthResult> login(QString username, QString password) = 0;
    // A missing mobile is passed as an empty optional, which is distinct from an empty string.
    virtual QCoro::Task<AuthResult> registerAccount(
        QString email, std::optional<QString> mobile, QString password, QString username)
        = 0;
    virtual QCoro::Task<std::optional<QrLoginSession>> createQrLogin() = 0;
    virtual QCoro::Task<std::optional<AuthResult>> pollQrLogin(QString token) = 0;
    virtual QCoro::Task<AuthResult> requestPasswordCode(QString email) = 0;
    virtual QCoro::Task<PasswordCodeVerification> verifyPasswordCode(QString code, QString email) = 0;
    virtual QCoro::Task<AuthResult> resetPasswordWithCode(
        QString email, QString password, QString passwordConfirm, QString resetToken)
        = 0;
    virtual QCoro::Task<> logout() = 0;

    static std::shared_ptr<AccountScreenData> over(ZelvanaRepository &repository);
    // The repository above inViewTree.
    static std::shared_ptr<AccountScreenData> forView(const QObject *inViewTree);
};
