/*
 * Holds the user lists page: which lists are shown, which one is selected and that list's works.
 * The invokables start coroutines that run on by themselves. The lists come through m_page.read(),
 * while the selected list's works are fetched directly and guarded by m_selectToken. Edits,
 * archiving and deletion end in finishListChange(), which drops the selection and reads the lists
 * again; adding or removing a work ends in finishWorkChange(), which selects the same list again
 * to refresh its works. After a wait, the code must know that this object still exists before it
 * touches a member.
 */
#include "features/account/account_lists_page_state.h"

#include "core/config/app_texts.h"

namespace
{

QString listTypeLabel(const QString &type)
{
    return type == u"series" ? Texts::listTypeSeries : Texts::listTypeMovies;
}

QVariantMap listValue(const UserListItem &l)
{
    return { { QStringLiteral("id"), l.id }, { QStringLiteral("title"), l.title },
        { QStringLiteral("description"), l.description }, { QStringLiteral("type"), l.type },
        { QStringLiteral("typeLabel"), listTypeLabel(l.type) }, { QStringLiteral("archived"), l.archived } };
}

} // namespace

AccountListsPageState::AccountListsPageState(QObject *parent)
    : QObject(parent)
{
    // The properties share one changed() signal, so a change of m_page's loading flag or error
    // must be passed on for the view to read them again.
    connect(&m_page, &AccountDataPage::changed, this, &AccountListsPageState::changed);
}

void AccountListsPageState::load()
{
    loadTask();
}

QCoro::Task<> AccountListsPageState::loadTask()
{
    const QString archived = m_showArchived ? QStringLiteral("1") : QStringLiteral("0");
    // An empty result also covers this object having been destroyed during the wait, since m_page
    // is its member. No member may be touched before the check below.
    std::optional<QList<UserListItem>> lists = co_await m_page.read(&AccountPagesData::userLists, archived);
    if (!lists)
        co_return;
    m_lists = std::move(*lists);
    // Comes after the lists are stored, because it emits changed() and the view then reads them.
    m_page.shown();
}

QVariantList AccountListsPageState::listsValue() const
{
    QVariantList out;
    for (const UserListItem &l : m_lists) {
        QVariantMap v = listValue(l);
        // Compared by id, so the mark still fits after a reload has replaced the list objects.
        v.insert(QStringLiteral("selected"), m_selectedList && m_selectedList->id == l.id);
        out << v;
    }
    return out;
}

QVariantMap AccountListsPageState::selectedListValue() const
{
    return m_selectedList ? listValue(*m_selectedList) : QVariantMap();
}

QVariantList AccountListsPageState::selectedItems() const
{
    QVariantList out;
    // While the works load, or after their load failed, there is no value and the view gets an
    // empty list, just as for a list without works. loadingDetail and the failure notice tell
    // these cases apart.
    if (m_selectedItems)
        for (const MediaItem &m : *m_selectedItems)
            out << QVariantMap { { QStringLiteral("id"), m.id }, { QStringLiteral("title"), m.title } };
    return out;
}

// Raising the token makes a detail answer still on its way stale. Such an answer returns without
// touching the loading flag, so the flag has to be cleared here. No signal is sent: the callers
// emit changed() themselves.
void AccountListsPageState::clearSelection()
{
    ++m_selectToken;
    m_selectedList.reset();
    m_selectedItems.reset();
    m_loadingDetail = false;
}

void AccountListsPageState::toggleArchivedLists()
{
    // Flipped before load(), which turns the flag into the "1" or "0" it asks the site for.
    m_showArchived = !m_showArchived;
    clearSelection();
    Q_EMIT changed();
    load();
}

void AccountListsPageState::selectList(const QString &id)
{
    for (const UserListItem &l : std::as_const(m_lists))
        if (l.id == id) {
            // The task takes its list by value, so its copy outlives a reload that replaces
            // m_lists. An id that is not among the loaded lists does nothing.
            selectListTask(l);
            return;
        }
}

QCoro::Task<> AccountListsPageState::selectListTask(UserListItem list)
{
    QPointer<AccountListsPageState> self(this);
    // A token rather than the id alone: selecting A, B, then A again drops A's first answer.
    const int token = ++m_selectToken;
    m_selectedList = list;
    // Without this the previous list's works would stand under the new title until the answer
    // comes.
    m_selectedItems.reset();
    m_loadingDetail = true;
    Q_EMIT changed();
    try {
        std::shared_ptr<AccountPagesData> source = m_page.data();
        std::optional<UserListDetail> detail = co_await source->userListDetail(list.id);
        // With A selected as token 1 and then B as token 2, A's answer finds 1 against 2 and
        // leaves. It must not clear the loading flag either, which by then belongs to B's request.
        if (!self || token != m_selectToken)
            co_return;
        m_selectedItems = detail ? std::optional(detail->items) : std::nullopt;
        m_loadingDetail = false;
        Q_EMIT changed();
    } catch (...) {
        if (!self || token != m_selectToken)
            co_return;
        m_loadingDetail = false;
        Q_EMIT changed();
        AccountDataPage::notify(Texts::listDetailFailed);
    }
}

void AccountListsPageState::createList(const QString &title, const QString &description, const QString &type)
{
    createListTask(title, description, type);
}

QCoro::Task<> AccountListsPageState::createListTask(QString title, QString description, QString type)
{
    // A title of spaces ends here without a notice, unlike in editSelectedListTask().
    if (title.trimmed().isEmpty())
        co_return;
    QPointer<AccountListsPageState> self(this);
    if (type.isEmpty())
        type = QStringLiteral("movies");
    std::shared_ptr<AccountPagesData> source = m_page.data();
    QCoro::Task<std::optional<QString>> request
        = source->createUserList(title.trimmed(), type, description.trimmed());
    // A refusal or failure has already been notified when this returns false. True also means this
    // object is still there, so loadTask() may be called on it.
    const bool accepted = co_await m_page.acceptedBySite(std::move(request), Texts::userListCreateFailed);
    if (!accepted)
        co_return;
    co_await loadTask();
    // The guard is needed again because the page can close during the reload.
    if (self)
        AccountDataPage::notify(Texts::listCreated);
}

void AccountListsPageState::editSelectedList(
    const QString &title, const QString &description, const QString &type)
{
    editSelectedListTask(title, description, type);
}

QCoro::Task<> AccountListsPageState::editSelectedListTask(QString title, QString description, QString type)
{
    if (!m_selectedList)
        co_return;
    if (title.trimmed().isEmpty()) {
        AccountDataPage::notify(Texts::listTitleMissing);
        co_return;
    }
    const UserListItem list = *m_selectedList;
    // An empty type keeps the list's present one, where creating a list falls back to "movies".
    if (type.isEmpty())
        type = list.type;
    std::shared_ptr<AccountPagesData> source = m_page.data();
    QCoro::Task<bool> request = source->updateUserList(list.id, title.trimmed(), type, description.trimmed());
    co_await finishListChange(std::move(request), Texts::listEdited, Texts::listEditFailed);
}

void AccountListsPageState::archiveSelectedList()
{
    archiveSelectedListTask();
}

QCoro::Task<> AccountListsPageState::archiveSelectedListTask()
{
    if (!m_selectedList)
        co_return;
    const UserListItem list = *m_selectedList;
    std::shared_ptr<AccountPagesData> source = m_page.data();
    // Works both ways by sending the opposite of the present state: an archived list sends false
    // and is announced as restored, an active one sends true and is announced as archived.
    QCoro::Task<bool> request = source->archiveUserList(list.id, !list.archived);
    const QString success = list.archived ? Texts::listRestored : Texts::listArchived;
    co_await finishListChange(std::move(request), success, Texts::listArchiveFailed);
}

QString AccountListsPageState::deleteQuestion() const
{
    return Texts::listDeleteQuestionBefore + (m_selectedList ? m_selectedList->title : QString())
        + Texts::listDeleteQuestionAfter;
}

void AccountListsPageState::deleteSelectedList()
{
    deleteSelectedListTask();
}

QCoro::Task<> AccountListsPageState::deleteSelectedListTask()
{
    if (!m_selectedList)
        co_return;
    std::shared_ptr<AccountPagesData> source = m_page.data();
    QCoro::Task<bool> request = source->deleteUserList(m_selectedList->id);
    co_await finishListChange(std::move(request), Texts::listDeleted, Texts::listDeleteFailed);
}

// Awaits a change the site answers with done or not; not done is notified. True when done and
// this screen is still there.
QCoro::Task<bool> AccountListsPageState::changeDone(QCoro::Task<bool> request, QString failure)
{
    QPointer<AccountListsPageState> self(this);
    const bool done = co_await std::move(request);
    if (!self)
        co_return false;
    if (!done)
        AccountDataPage::notify(failure);
    co_return done;
}

// Awaits a change to the selected list, then reloads and notifies.
QCoro::Task<> AccountListsPageState::finishListChange(
    QCoro::Task<bool> request, QString success, QString failure)
{
    const bool done = co_await changeDone(std::move(request), failure);
    if (!done)
        co_return;
    // changeDone() has vouched for this object up to here; this new guard covers the second wait,
    // the reload.
    QPointer<AccountListsPageState> self(this);
    clearSelection();
    Q_EMIT changed();
    co_await loadTask();
    if (self)
        AccountDataPage::notify(success);
}

void AccountListsPageState::addListItem(const QString &workId)
{
    addListItemTask(workId);
}

QCoro::Task<> AccountListsPageState::addListItemTask(QString workId)
{
    if (!m_selectedList || workId.trimmed().isEmpty())
        co_return;
    // Copied because finishWorkChange() needs the list after the wait, when m_selectedList may
    // hold another one or none.
    const UserListItem list = *m_selectedList;
    std::shared_ptr<AccountPagesData> source = m_page.data();
    QCoro::Task<bool> request = source->addToUserList(list.id, workId.trimmed());
    co_await finishWorkChange(std::move(request), list, Texts::listAddWorkFailed);
}

void AccountListsPageState::removeListItem(const QString &workId)
{
    removeListItemTask(workId);
}

QCoro::Task<> AccountListsPageState::removeListItemTask(QString workId)
{
    if (!m_selectedList)
        co_return;
    const UserListItem list = *m_selectedList;
    std::shared_ptr<AccountPagesData> source = m_page.data();
    QCoro::Task<bool> request = source->removeFromUserList(list.id, workId);
    co_await finishWorkChange(std::move(request), list, Texts::listRemoveWorkFailed);
}

// A success shows in the list's refreshed works; only a failure has a notice.
QCoro::Task<> AccountListsPageState::finishWorkChange(
    QCoro::Task<bool> request, UserListItem list, QString failure)
{
    const bool done = co_await changeDone(std::move(request), failure);
    // Fetches the works again under a new token; m_lists itself is not read again.
    if (done)
        co_await selectListTask(list);
}
