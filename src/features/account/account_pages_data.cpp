/*
 * Serves the account pages' data interface from the application's repository. A page asks
 * forView() with an object in its view tree; the provider finds the repository, and over() wraps
 * it in an adapter that callers know just by its interface. The adapter adds no state, caching or
 * error handling of its own, so results and exceptions reach the awaiting page as the repository
 * gives them.
 */
#include "features/account/account_pages_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositoryAccountPagesData final : public AccountPagesData
{
public:
    // Keeps a RepositoryRef rather than a plain reference; the calls below go through repository()
    // to reach it.
    explicit RepositoryAccountPagesData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }

    QCoro::Task<QList<PaymentTransaction>> transactions() override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.transactions();
    }
    QCoro::Task<QList<ContentRequestItem>> contentRequests() override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.contentRequests();
    }
    QCoro::Task<std::optional<QString>> createContentRequest(ContentRequestDraft request) override
    {
        // The draft is a by-value parameter, so it lives in this coroutine's frame and may be
        // moved on even though the caller has long continued.
        ZelvanaRepository &repo = repository();
        co_return co_await repo.createContentRequest(std::move(request));
    }
    QCoro::Task<QList<ImdbTitleSuggestion>> searchImdbTitles(QString query) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.searchImdbTitles(std::move(query));
    }
    // The filter is text, "1" or "0", whereas archiveUserList() takes a bool.
    QCoro::Task<QList<UserListItem>> userLists(QString archived) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.userLists(std::move(archived));
    }
    QCoro::Task<std::optional<UserListDetail>> userListDetail(QString id) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.userListDetail(std::move(id));
    }
    QCoro::Task<std::optional<QString>> createUserList(
        QString title, QString type, QString description) override
    {
        // Title, type and description are plain strings, so the compiler would not notice a
        // swapped pair. The order has to match the repository's.
        ZelvanaRepository &repo = repository();
        co_return co_await repo.createUserList(std::move(title), std::move(type), std::move(description));
    }
    QCoro::Task<bool> updateUserList(QString id, QString title, QString type, QString description) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.updateUserList(
            std::move(id), std::move(title), std::move(type), std::move(description));
    }
    QCoro::Task<bool> deleteUserList(QString id) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.deleteUserList(std::move(id));
    }
    // archived is the state wanted, not the present one: the lists page passes true to archive an
    // active list and false to restore it.
    QCoro::Task<bool> archiveUserList(QString id, bool archived) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.archiveUserList(std::move(id), archived);
    }
    QCoro::Task<bool> addToUserList(QString listId, QString postId) override
    {
        // The list's id comes first and the work's second, here and in removeFromUserList().
        ZelvanaRepository &repo = repository();
        co_return co_await repo.addToUserList(std::move(listId), std::move(postId));
    }
    QCoro::Task<bool> removeFromUserList(QString listId, QString postId) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.removeFromUserList(std::move(listId), std::move(postId));
    }
    QCoro::Task<UserProfile> userProfile() override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.userProfile();
    }
    QCoro::Task<> updateProfile(ProfileChanges changes) override
    {
        ZelvanaRepository &repo = repository();
        // There is no value to return, but the await must stay: it holds the task open until the
        // change has ended and lets an exception reach the caller.
        co_await repo.updateProfile(std::move(changes));
    }
    QCoro::Task<UserPlayset> playset() override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.playset();
    }
    QCoro::Task<UserPlayset> savePlayset(UserPlayset settings) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.savePlayset(std::move(settings));
    }

private:
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<AccountPagesData> AccountPagesData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryAccountPagesData>(repository);
}

// AccountDataPage::data() calls this when no source was set and keeps the result.
std::shared_ptr<AccountPagesData> AccountPagesData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
