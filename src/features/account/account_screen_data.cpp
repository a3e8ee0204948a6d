#include "features/account/account_screen_data.h"

#include "core/repositories/zelvana_repository.h"

QCoro::Task<AccountInfo> RepositoryAccountScreenData::account(bool forceRefresh)
{
    return m_repository.account(forceRefresh);
}

QCoro::Task<QList<SupportTicket>> RepositoryAccountScreenData::supportTickets()
{
    return m_repository.supportTickets();
}

QCoro::Task<AuthResult> RepositoryAccountScreenData::login(QString username, QString password)
{
    return m_repository.login(std::move(username), std::move(password));
}

QCoro::Task<AuthResult> RepositoryAccountScreenData::registerAccount(
    QString email, std::optional<QString> mobile, QString password, QString username)
{
    return m_repository.registerAccount(
        std::move(email), std::move(mobile), std::move(password), std::move(username));
}

QCoro::Task<std::optional<QrLoginSession>> RepositoryAccountScreenData::createQrLogin()
{
    return m_repository.createQrLogin();
}

QCoro::Task<std::optional<AuthResult>> RepositoryAccountScreenData::pollQrLogin(QString token)
{
    return m_repository.pollQrLogin(std::move(token));
}

QCoro::Task<AuthResult> RepositoryAccountScreenData::requestPasswordCode(QString email)
{
    return m_repository.requestPasswordCode(std::move(email));
}

QCoro::Task<PasswordCodeVerification> RepositoryAccountScreenData::verifyPasswordCode(
    QString code, QString email)
{
    return m_repository.verifyPasswordCode(std::move(code), std::move(email));
}

QCoro::Task<AuthResult> RepositoryAccountScreenData::resetPasswordWithCode(
    QString email, QString password, QString passwordConfirm, QString resetToken)
{
    return m_repository.resetPasswordWithCode(
        std::move(email), std::move(password), std::move(passwordConfirm), std::move(resetToken));
}

QCoro::Task<> RepositoryAccountScreenData::logout()
{
    return m_repository.logout();
}
