/*
 * Implements the account screen's data interface by passing every call to the repository with its
 * arguments unchanged and handing back the awaited result. The implementing class stays private to
 * this source; callers get it as a shared interface pointer, either over a repository they name or
 * over the one found from an object in the view tree. Errors are not caught here, so they reach
 * whoever awaits the returned task.
 */
#include "features/account/account_screen_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositoryAccountScreenData final : public AccountScreenData
{
public:
    explicit RepositoryAccountScreenData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<AccountInfo> account(bool forceRefresh) override
    {
        co_return co_await repository().account(forceRefresh);
    }
    QCoro::Task<QList<SupportTicket>> supportTickets() override
    {
        co_return co_await repository().supportTickets();
    }
    QCoro::Task<AuthResult> login(QString username, QString password) override
    {
        // The strings are parameters by value, so they live in this coroutine's frame and can be
        // moved on without a copy.
        co_return co_await repository().login(std::move(username), std::move(password));
    }
    QCoro::Task<AuthResult> registerAccount(
        QString email, std::optional<QString> mobile, QString password, QString username) override
    {
        co_return co_await repository().registerAccount(
            std::move(email), std::move(mobile), std::move(password), std::move(username));
    }
    QCoro::Task<std::optional<QrLoginSession>> createQrLogin() override
    {
        // The optional is passed through as it is; an empty one is left for the caller to
        // interpret.
        co_return co_await repository().createQrLogin();
    }
    QCoro::Task<std::optional<AuthResult>> pollQrLogin(QString token) override
    {
        co_return co_await repository().pollQrLogin(std::move(token));
    }
    QCoro::Task<AuthResult> requestPasswordCode(QString email) override
    {
        co_return co_await repository().requestPasswordCode(std::move(email));
    }
    QCoro::Task<PasswordCodeVerification> verifyPasswordCode(QString code, QString email) override
    {
        co_return co_await repository().verifyPasswordCode(std::move(code), std::move(email));
    }
    QCoro::Task<AuthResult> resetPasswordWithCode(
        QString email, QString password, QString passwordConfirm, QString resetToken) override
    {
        co_return co_await repository().resetPasswordWithCode(
            std::move(email), std::move(password), std::move(passwordConfirm), std::move(resetToken));
    }
    QCoro::Task<> logout() override { co_await repository().logout(); }

private:
    // Goes through RepositoryRef at each call, so no method holds on to a repository from an
    // earlier one.
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<AccountScreenData> AccountScreenData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryAccountScreenData>(repository);
}

std::shared_ptr<AccountScreenData> AccountScreenData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
