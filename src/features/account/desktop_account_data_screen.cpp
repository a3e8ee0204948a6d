/*
 * Runs one account screen whose content follows from its route: payment or request rows, user
 * lists, profile or playback settings. Setting the route just stores it; the load that reads it
 * starts when the QML component is complete, or through load(). Coroutines may outlive the screen
 * or be overtaken, so a QPointer guards the code after a wait, and three counters, for loads, list
 * selection and the request dialog, let a late answer recognise itself and stop. Successful list
 * changes end in a fresh read, while a playback setting is shown first and confirmed afterwards.
 * Failed loads go to m_error, other outcomes to notices.
 */
#include "features/account/desktop_account_data_screen.h"

#include "core/config/app_texts.h"
#include "core/repositories/state_error.h"
#include "core/widgets/notice_host.h"
#include "features/account/account_pages_data.h"

#include <array>

namespace
{

// loadTask() and content() compare the route with these strings exactly; a route with a trailing
// slash, say, matches none.
const QString kTransactions = QStringLiteral("/account/transactions");
const QString kRequests = QStringLiteral("/account/requests");
const QString kLists = QStringLiteral("/account/lists");
const QString kEdit = QStringLiteral("/account/edit");
const QString kSupport = QStringLiteral("/account/support");
const QString kPlayset = QStringLiteral("/account/playset");

struct PlaysetOption {
    QString label;
    // Kept as text even for numeric settings, and points at a string literal, so nothing owns or
    // frees it.
    const char *value;
};

struct PlaysetGroup {
    QString title;
    const char *field;
    std::vector<PlaysetOption> options;
};

// The value strings are what is saved and what the stored setting is compared with, while the
// labels are for display: quality "0" is the tile labelled 1080, "2" the one labelled 480. Every
// field name here must also be known to playsetField and setPlaysetField, or its group would show
// no selection and ignore a press.
const std::vector<PlaysetGroup> &playsetTable()
{
    static const std::vector<PlaysetGroup> groups = {
        { Texts::playsetQuality, "quality",
            { { QStringLiteral("1080"), "0" }, { QStringLiteral("720"), "1" },
                { QStringLiteral("480"), "2" } } },
        { Texts::playsetSize, "sizeSubtitle",
            { { Texts::playsetSizeSmall, "18.1" }, { Texts::playsetMedium, "28.96" },
                { Texts::playsetSizeLarge, "45" }, { Texts::playsetSizeHuge, "65" } } },
        { Texts::playsetColor, "colorSubtitle",
            { { Texts::playsetWhite, "#FFFFFF" }, { Texts::playsetYellow, "#FFFF00" },
                { Texts::playsetCyan, "#00FFFF" }, { Texts::playsetGreen, "#00FF00" } } },
        { Texts::playsetBackground, "bgSubtitle",
            { { Texts::playsetNoBackground, "none" }, { Texts::playsetDimBackground, "rgba(0, 0, 0, 0.5)" },
                { Texts::playsetBlack, "#000000" } } },
        { Texts::playsetSpacing, "spacingSubtitle",
            { { Texts::playsetDefault, "0" }, { Texts::playsetLow, "40" }, { Texts::playsetMedium, "80" },
                { Texts::playsetHigh, "120" } } },
        { Texts::playsetType, "typeSubtitle",
            { { Texts::playsetDefault, "default" }, { Texts::playsetPlain, "none" },
                { Texts::playsetOutline, "outline" }, { Texts::playsetShadow, "shadow" },
                { Texts::playsetRaised, "raised" }, { Texts::playsetDepressed, "depressed" } } },
    };
    return groups;
}

// Reads a setting as text so that it can be compared with the option values: a stored spacing of
// 40 becomes "40". An unknown field gives an empty string, which matches no value in the table.
QString playsetField(const UserPlayset &p, const QString &field)
{
    if (field == u"quality")
        return QString::number(p.quality);
    if (field == u"sizeSubtitle")
        return p.sizeSubtitle;
    if (field == u"colorSubtitle")
        return p.colorSubtitle;
    if (field == u"bgSubtitle")
        return p.bgSubtitle;
    if (field == u"spacingSubtitle")
        return QString::number(p.spacingSubtitle);
    if (field == u"typeSubtitle")
        return p.typeSubtitle;
    return {};
}

// False for a field the page does not know.
bool setPlaysetField(UserPlayset &p, const QString &field, const QString &value)
{
    // The two numeric fields go through toInt, which gives 0 for text that is no whole number; the
    // table's values for them, such as "120", convert exactly.
    if (field == u"quality")
        p.quality = value.toInt();
    else if (field == u"sizeSubtitle")
        p.sizeSubtitle = value;
    else if (field == u"colorSubtitle")
        p.colorSubtitle = value;
    else if (field == u"bgSubtitle")
        p.bgSubtitle = value;
    else if (field == u"spacingSubtitle")
        p.spacingSubtitle = value.toInt();
    else if (field == u"typeSubtitle")
        p.typeSubtitle = value;
    else
        return false;
    return true;
}

QVariantMap row(const QString &title, const QString &subtitle)
{
    return { { QStringLiteral("title"), title }, { QStringLiteral("subtitle"), subtitle } };
}

QString listTypeLabel(const QString &type)
{
    // Any type other than "series" is labelled as movies, an empty one included.
    return type == u"series" ? Texts::listTypeSeries : Texts::listTypeMovies;
}

QVariantMap listValue(const UserListItem &l)
{
    return { { QStringLiteral("id"), l.id }, { QStringLiteral("title"), l.title },
        { QStringLiteral("description"), l.description }, { QStringLiteral("type"), l.type },
        { QStringLiteral("typeLabel"), listTypeLabel(l.type) }, { QStringLiteral("archived"), l.archived } };
}

} // namespace

DesktopAccountDataScreenState::DesktopAccountDataScreenState(QObject *parent)
    : QObject(parent)
{
}

std::shared_ptr<AccountPagesData> DesktopAccountDataScreenState::data()
{
    // Made on first use and then kept, so the operations share one source; a source already in
    // place is used as it is.
    if (!m_data)
        m_data = AccountPagesData::forView(this);
    return m_data;
}

void DesktopAccountDataScreenState::setRoute(const QString &route)
{
    // An unchanged route sends no signal. For a changed one, this setter does not start a load.
    if (route == m_route)
        return;
    m_route = route;
    Q_EMIT changed();
}

void DesktopAccountDataScreenState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void DesktopAccountDataScreenState::setEmbedded(bool embedded)
{
    if (embedded == m_embedded)
        return;
    m_embedded = embedded;
    Q_EMIT changed();
}

QString DesktopAccountDataScreenState::content() const
{
    if (m_route == kPlayset)
        return QStringLiteral("playset");
    if (m_route == kLists)
        return QStringLiteral("lists");
    // Support counts as content just when embedded; opened on its own, that route falls through to
    // the empty string, as an unknown route does.
    if (m_embedded && m_route == kSupport)
        return QStringLiteral("support");
    if (m_route == kEdit)
        return QStringLiteral("profile");
    if (m_route == kTransactions || m_route == kRequests)
        return QStringLiteral("rows");
    return {};
}

// Also runs load() for a route without content, which then matches no branch, makes no request and
// leaves the rows empty.
void DesktopAccountDataScreenState::componentComplete()
{
    // The embedded support route is the support panel's alone.
    if (content() != u"support")
        load();
}

void DesktopAccountDataScreenState::notify(const QString &text)
{
    NoticeHost::instance()->show(text);
}

// ---- loading ----

void DesktopAccountDataScreenState::load()
{
    // The returned task is dropped; QCoro has already run it up to its first wait and lets it
    // finish alone.
    loadTask();
}

QCoro::Task<> DesktopAccountDataScreenState::loadTask()
{
    QPointer<DesktopAccountDataScreenState> self(this);
    // Quick toggles of the archived view overlap loads: only the newest answer counts.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    // Collected locally, so an overtaken load leaves m_rows alone. For the lists, profile and
    // playback routes it stays empty and so empties m_rows at the end.
    QVariantList rows;
    try {
        // The local pointer keeps the source alive across the wait even if the screen, and m_data
        // with it, is destroyed.
        std::shared_ptr<AccountPagesData> source = data();
        if (m_route == kTransactions) {
            const QList<PaymentTransaction> payments = co_await source->transactions();
            for (const PaymentTransaction &p : payments)
                rows << row(p.orderLabel, paymentSubtitle(p));
        } else if (m_route == kRequests) {
            const QList<ContentRequestItem> requests = co_await source->contentRequests();
            for (const ContentRequestItem &r : requests)
                rows << row(r.title, requestSubtitle(r));
        } else if (m_route == kLists) {
            const QString archived = m_showArchived ? QStringLiteral("1") : QStringLiteral("0");
            QList<UserListItem> lists = co_await source->userLists(archived);
            // These branches write to members inside the try block, so they test before writing
            // instead of relying on the test after it. With two toggles in a row the loads get,
            // say, 5 and 6; the answer to 5 finds m_loadGeneration at 6 and is dropped, whichever
            // arrives first.
            if (!self || generation != m_loadGeneration)
                co_return;
            m_lists = std::move(lists);
        } else if (m_route == kEdit) {
            UserProfile profile = co_await source->userProfile();
            if (!self || generation != m_loadGeneration)
                co_return;
            // Must come before the move below, which takes the texts out of profile.
            setInputs(profile.displayName, profile.email, profile.mobile);
            m_profile = std::move(profile);
        } else if (m_route == kPlayset) {
            UserPlayset playset = co_await source->playset();
            if (!self || generation != m_loadGeneration)
                co_return;
            m_playset = std::move(playset);
        }
    } catch (...) {
        // A failure of an overtaken load must not replace the state of the newer one, which still
        // decides m_loading and m_error.
        if (!self || generation != m_loadGeneration)
            co_return;
        m_loading = false;
        m_error = Texts::accountLoadFailed;
        Q_EMIT changed();
        co_return;
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_rows = std::move(rows);
    m_loading = false;
    Q_EMIT changed();
}

QString DesktopAccountDataScreenState::paymentSubtitle(const PaymentTransaction &payment)
{
    // Amount 50 with status label "paid" gives 50, the amount suffix, the bullet text, the date,
    // the bullet text and "paid".
    return QString::number(payment.amount) + Texts::paymentAmountSuffix + Texts::rowBullet + payment.date
        + Texts::rowBullet + payment.statusLabel;
}

QString DesktopAccountDataScreenState::requestSubtitle(const ContentRequestItem &request)
{
    // The label is preferred; the raw status stands in when the label is empty. No bullet is added
    // without a note.
    QString text = request.statusLabel.isEmpty() ? request.status : request.statusLabel;
    if (!request.note.isEmpty())
        text += Texts::rowBullet + request.note;
    return text;
}

// ---- profile and password ----

void DesktopAccountDataScreenState::setInputs(
    const QString &displayName, const QString &email, const QString &mobile)
{
    m_displayNameInput = displayName;
    m_emailInput = email;
    m_mobileInput = mobile;
    Q_EMIT inputsChanged();
}

void DesktopAccountDataScreenState::setPasswordInputs(const QString &password, const QString &repeat)
{
    m_newPasswordInput = password;
    m_repeatPasswordInput = repeat;
    Q_EMIT inputsChanged();
}

void DesktopAccountDataScreenState::saveProfile()
{
    saveProfileTask();
}

QCoro::Task<> DesktopAccountDataScreenState::saveProfileTask()
{
    QPointer<DesktopAccountDataScreenState> self(this);
    AccountPagesData::ProfileChanges changes;
    // Sent without surrounding blanks, so " Ann " goes out as "Ann", while the input keeps what
    // was typed. The password fields of changes are not filled here, which keeps this save apart
    // from changePasswordTask.
    changes.displayName = m_displayNameInput.trimmed();
    changes.email = m_emailInput.trimmed();
    changes.mobile = m_mobileInput.trimmed();
    QString notice;
    try {
        std::shared_ptr<AccountPagesData> source = data();
        co_await source->updateProfile(changes);
        notice = Texts::profileSaved;
    } catch (const StateError &e) {
        notice = e.message();
    } catch (...) {
        notice = Texts::profileSaveFailed;
    }
    if (self)
        notify(notice);
}

void DesktopAccountDataScreenState::changePassword()
{
    changePasswordTask();
}

QCoro::Task<> DesktopAccountDataScreenState::changePasswordTask()
{
    if (m_changingPassword)
        co_return;
    // Passwords are taken exactly as typed: a blank may belong to them.
    const QString password = m_newPasswordInput;
    const QString repeat = m_repeatPasswordInput;
    if (password.size() < 8) {
        notify(Texts::passwordTooShort);
        co_return;
    }
    if (repeat != password) {
        notify(Texts::passwordMismatch);
        co_return;
    }
    QPointer<DesktopAccountDataScreenState> self(this);
    m_changingPassword = true;
    Q_EMIT changed();
    AccountPagesData::ProfileChanges changes;
    changes.password = password;
    changes.passwordConfirm = repeat;
    QString notice;
    bool done = false;
    try {
        std::shared_ptr<AccountPagesData> source = data();
        co_await source->updateProfile(changes);
        done = true;
        notice = Texts::passwordChanged;
    } catch (const StateError &e) {
        notice = e.message();
    } catch (...) {
        notice = Texts::passwordChangeFailed;
    }
    if (!self)
        co_return;
    if (done)
        setPasswordInputs({}, {});
    notify(notice);
    m_changingPassword = false;
    Q_EMIT changed();
}

// ---- playback settings ----

bool DesktopAccountDataScreenState::playsetValueMatches(const QString &current, const QString &option)
{
    // "rgba(0, 0, 0, 0.5)" and "RGBA(0,0,0,0.5)" both become "rgba(0,0,0,0.5)" and so match. Just
    // the space character is removed, not tabs.
    auto normal = [](QString s) { return s.remove(u' ').toLower(); };
    return normal(current) == normal(option);
}

QVariantList DesktopAccountDataScreenState::playsetGroups() const
{
    QVariantList out;
    // Before the settings have loaded there are no groups, rather than groups without a selection.
    if (!m_playset)
        return out;
    for (const PlaysetGroup &g : playsetTable()) {
        const QString field = QLatin1String(g.field);
        const QString current = playsetField(*m_playset, field);
        QVariantList options;
        for (const PlaysetOption &o : g.options) {
            const QString value = QString::fromUtf8(o.value);
            options << QVariantMap { { QStringLiteral("label"), o.label }, { QStringLiteral("value"), value },
                { QStringLiteral("selected"), playsetValueMatches(current, value) } };
        }
        out << QVariantMap { { QStringLiteral("title"), g.title }, { QStringLiteral("field"), field },
            { QStringLiteral("options"), options } };
    }
    return out;
}

void DesktopAccountDataScreenState::updatePlayset(const QString &field, const QString &value)
{
    updatePlaysetTask(field, value);
}

QCoro::Task<> DesktopAccountDataScreenState::updatePlaysetTask(QString field, QString value)
{
    // One save at a time: the whole record is sent, so a second press during a save would start
    // from a value the site has not confirmed.
    if (!m_playset || m_savingPlayset)
        co_return;
    QPointer<DesktopAccountDataScreenState> self(this);
    const UserPlayset previous = *m_playset;
    UserPlayset changed = previous;
    if (!setPlaysetField(changed, field, value))
        co_return;
    // Shown at once; put back when the site refuses.
    m_playset = changed;
    m_savingPlayset = true;
    Q_EMIT this->changed();
    std::optional<UserPlayset> saved;
    QString notice;
    try {
        std::shared_ptr<AccountPagesData> source = data();
        saved = co_await source->savePlayset(changed);
    } catch (const StateError &e) {
        notice = e.message();
    } catch (...) {
        notice = Texts::playsetSaveFailed;
    }
    if (!self)
        co_return;
    // The site's answer wins over the value shown meanwhile. Pressing 480 while 720 is stored
    // shows quality 2 at once, then the saved record, or quality 1 again if saving threw.
    m_playset = saved ? *saved : previous;
    m_savingPlayset = false;
    Q_EMIT this->changed();
    if (!saved)
        notify(notice);
}

// ---- user lists ----

QVariantList DesktopAccountDataScreenState::listsValue() const
{
    QVariantList out;
    for (const UserListItem &l : m_lists) {
        QVariantMap v = listValue(l);
        // Compared by id, as a reload replaces the objects in m_lists while m_selectedList is a
        // copy.
        v.insert(QStringLiteral("selected"), m_selectedList && m_selectedList->id == l.id);
        out << v;
    }
    return out;
}

QVariantMap DesktopAccountDataScreenState::selectedListValue() const
{
    return m_selectedList ? listValue(*m_selectedList) : QVariantMap();
}

QVariantList DesktopAccountDataScreenState::selectedItems() const
{
    QVariantList out;
    // Empty both while the works are loading and when the site had no detail; m_loadingDetail
    // tells the two apart.
    if (m_selectedItems)
        for (const MediaItem &m : *m_selectedItems)
            out << QVariantMap { { QStringLiteral("id"), m.id }, { QStringLiteral("title"), m.title } };
    return out;
}

void DesktopAccountDataScreenState::clearSelection()
{
    // Raising the token makes a detail request still running drop its answer, so it cannot bring
    // back works for a list no longer selected. No signal is sent here; the callers emit changed()
    // after it.
    ++m_selectToken;
    m_selectedList.reset();
    m_selectedItems.reset();
    m_loadingDetail = false;
}

void DesktopAccountDataScreenState::toggleArchivedLists()
{
    m_showArchived = !m_showArchived;
    clearSelection();
    Q_EMIT changed();
    load();
}

void DesktopAccountDataScreenState::selectList(const QString &id)
{
    for (const UserListItem &l : std::as_const(m_lists))
        if (l.id == id) {
            // The task takes its own copy of the entry and the loop ends at once, so neither
            // depends on m_lists staying as it is.
            selectListTask(l);
            return;
        }
}

QCoro::Task<> DesktopAccountDataScreenState::selectListTask(UserListItem list)
{
    QPointer<DesktopAccountDataScreenState> self(this);
    // A token rather than the id alone: selecting A, B, then A again drops A's first answer.
    const int token = ++m_selectToken;
    m_selectedList = list;
    m_selectedItems.reset();
    m_loadingDetail = true;
    Q_EMIT changed();
    try {
        std::shared_ptr<AccountPagesData> source = data();
        std::optional<UserListDetail> detail = co_await source->userListDetail(list.id);
        if (!self || token != m_selectToken)
            co_return;
        // No detail leaves m_selectedItems unset, which is kept apart from a list with no works.
        m_selectedItems = detail ? std::optional(detail->items) : std::nullopt;
        m_loadingDetail = false;
        Q_EMIT changed();
    } catch (...) {
        if (!self || token != m_selectToken)
            co_return;
        m_loadingDetail = false;
        Q_EMIT changed();
        notify(Texts::listDetailFailed);
    }
}

// Awaits a request the site may refuse with a message of its own; a refusal or a failure is
// notified. True when the site took it and this screen is still there.
QCoro::Task<bool> DesktopAccountDataScreenState::acceptedBySite(
    QCoro::Task<std::optional<QString>> request, QString failure)
{
    QPointer<DesktopAccountDataScreenState> self(this);
    std::optional<QString> refusal;
    try {
        // An empty optional is the good answer here; a text is the site's reason for refusing.
        refusal = co_await std::move(request);
    } catch (...) {
        if (self)
            notify(failure);
        co_return false;
    }
    if (!self)
        co_return false;
    if (refusal) {
        notify(*refusal);
        co_return false;
    }
    co_return true;
}

void DesktopAccountDataScreenState::createList(
    const QString &title, const QString &description, const QString &type)
{
    createListTask(title, description, type);
}

QCoro::Task<> DesktopAccountDataScreenState::createListTask(QString title, QString description, QString type)
{
    if (title.trimmed().isEmpty())
        co_return;
    QPointer<DesktopAccountDataScreenState> self(this);
    if (type.isEmpty())
        type = QStringLiteral("movies");
    std::shared_ptr<AccountPagesData> source = data();
    QCoro::Task<std::optional<QString>> request
        = source->createUserList(title.trimmed(), type, description.trimmed());
    const bool accepted = co_await acceptedBySite(std::move(request), Texts::userListCreateFailed);
    if (!accepted)
        co_return;
    // The lists are read again rather than extended locally, as the answer to the request carries
    // no new entry; the notice follows when the reload is over.
    co_await loadTask();
    if (self)
        notify(Texts::listCreated);
}

void DesktopAccountDataScreenState::editSelectedList(
    const QString &title, const QString &description, const QString &type)
{
    editSelectedListTask(title, description, type);
}

QCoro::Task<> DesktopAccountDataScreenState::editSelectedListTask(
    QString title, QString description, QString type)
{
    if (!m_selectedList)
        co_return;
    if (title.trimmed().isEmpty()) {
        notify(Texts::listTitleMissing);
        co_return;
    }
    const UserListItem list = *m_selectedList;
    // An empty type keeps the list's present one.
    if (type.isEmpty())
        type = list.type;
    std::shared_ptr<AccountPagesData> source = data();
    QCoro::Task<bool> request = source->updateUserList(list.id, title.trimmed(), type, description.trimmed());
    co_await finishListChange(std::move(request), Texts::listEdited, Texts::listEditFailed);
}

void DesktopAccountDataScreenState::archiveSelectedList()
{
    archiveSelectedListTask();
}

QCoro::Task<> DesktopAccountDataScreenState::archiveSelectedListTask()
{
    if (!m_selectedList)
        co_return;
    const UserListItem list = *m_selectedList;
    std::shared_ptr<AccountPagesData> source = data();
    // Sends the opposite of the present state, so the same action archives a list and restores it;
    // the notice is chosen from the state before the change, so an archived list gets
    // listRestored.
    QCoro::Task<bool> request = source->archiveUserList(list.id, !list.archived);
    const QString success = list.archived ? Texts::listRestored : Texts::listArchived;
    co_await finishListChange(std::move(request), success, Texts::listArchiveFailed);
}

QString DesktopAccountDataScreenState::deleteQuestion() const
{
    // Without a selection the question has an empty title between its two halves.
    return Texts::listDeleteQuestionBefore + (m_selectedList ? m_selectedList->title : QString())
        + Texts::listDeleteQuestionAfter;
}

void DesktopAccountDataScreenState::deleteSelectedList()
{
    deleteSelectedListTask();
}

QCoro::Task<> DesktopAccountDataScreenState::deleteSelectedListTask()
{
    if (!m_selectedList)
        co_return;
    std::shared_ptr<AccountPagesData> source = data();
    QCoro::Task<bool> request = source->deleteUserList(m_selectedList->id);
    co_await finishListChange(std::move(request), Texts::listDeleted, Texts::listDeleteFailed);
}

// Awaits a change the site answers with done or not; not done is notified. True when done and
// this screen is still there.
QCoro::Task<bool> DesktopAccountDataScreenState::changeDone(QCoro::Task<bool> request, QString failure)
{
    QPointer<DesktopAccountDataScreenState> self(this);
    const bool done = co_await std::move(request);
    if (!self)
        co_return false;
    if (!done)
        notify(failure);
    co_return done;
}

// Awaits a change to the selected list, then reloads and notifies.
QCoro::Task<> DesktopAccountDataScreenState::finishListChange(
    QCoro::Task<bool> request, QString success, QString failure)
{
    const bool done = co_await changeDone(std::move(request), failure);
    if (!done)
        co_return;
    // Made after the wait because a true result from changeDone already means the screen exists;
    // it guards the next wait.
    QPointer<DesktopAccountDataScreenState> self(this);
    // The selected copy is out of date after an edit, archive or delete, so it goes before the
    // reload, and the user ends with no list selected.
    clearSelection();
    Q_EMIT changed();
    co_await loadTask();
    if (self)
        notify(success);
}

void DesktopAccountDataScreenState::addListItem(const QString &workId)
{
    addListItemTask(workId);
}

QCoro::Task<> DesktopAccountDataScreenState::addListItemTask(QString workId)
{
    if (!m_selectedList || workId.trimmed().isEmpty())
        co_return;
    const UserListItem list = *m_selectedList;
    std::shared_ptr<AccountPagesData> source = data();
    QCoro::Task<bool> request = source->addToUserList(list.id, workId.trimmed());
    co_await finishWorkChange(std::move(request), list, Texts::listAddWorkFailed);
}

void DesktopAccountDataScreenState::removeListItem(const QString &workId)
{
    removeListItemTask(workId);
}

QCoro::Task<> DesktopAccountDataScreenState::removeListItemTask(QString workId)
{
    if (!m_selectedList)
        co_return;
    const UserListItem list = *m_selectedList;
    std::shared_ptr<AccountPagesData> source = data();
    QCoro::Task<bool> request = source->removeFromUserList(list.id, workId);
    co_await finishWorkChange(std::move(request), list, Texts::listRemoveWorkFailed);
}

// A success shows in the list's refreshed works; only a failure has a notice.
QCoro::Task<> DesktopAccountDataScreenState::finishWorkChange(
    QCoro::Task<bool> request, UserListItem list, QString failure)
{
    const bool done = co_await changeDone(std::move(request), failure);
    // Goes through the normal selection, so the works are emptied, loaded anew and guarded by a
    // new token.
    if (done)
        co_await selectListTask(list);
}

// ---- content requests ----

QVariantList DesktopAccountDataScreenState::suggestionsValue() const
{
    QVariantList out;
    for (const ImdbTitleSuggestion &s : m_suggestions)
        out << QVariantMap { { QStringLiteral("title"), s.title },
            { QStringLiteral("line"), QString::number(s.year) + Texts::rowBullet + s.imdb } };
    return out;
}

void DesktopAccountDataScreenState::openRequestDialog()
{
    ++m_dialogGeneration;
    m_suggestions.clear();
    m_chosen.reset();
    m_searching = false;
    Q_EMIT requestDialogChanged();
}

void DesktopAccountDataScreenState::requestTitleEdited()
{
    // With no choice and no suggestions there is nothing to take back, so typing on sends no
    // signal.
    if (!m_chosen && m_suggestions.isEmpty())
        return;
    m_chosen.reset();
    m_suggestions.clear();
    Q_EMIT requestDialogChanged();
}

void DesktopAccountDataScreenState::searchImdb(const QString &title)
{
    searchImdbTask(title);
}

QCoro::Task<> DesktopAccountDataScreenState::searchImdbTask(QString title)
{
    const QString query = title.trimmed();
    // " a " trims to one character and is not searched; two characters are enough. While a search
    // runs, further calls are ignored.
    if (m_searching || query.size() < 2)
        co_return;
    QPointer<DesktopAccountDataScreenState> self(this);
    const int dialog = m_dialogGeneration;
    m_searching = true;
    Q_EMIT requestDialogChanged();
    QList<ImdbTitleSuggestion> results;
    QString failure;
    try {
        std::shared_ptr<AccountPagesData> source = data();
        results = co_await source->searchImdbTitles(query);
    } catch (const StateError &e) {
        failure = e.message();
    } catch (...) {
        failure = Texts::imdbSearchFailed;
    }
    // m_searching is left alone for an old dialog: opening or closing already cleared it, and a
    // search in the new dialog may have set it again.
    if (!self || dialog != m_dialogGeneration)
        co_return;
    m_searching = false;
    // After a failure results is empty, so old suggestions go as well; the failure is tested first
    // below so that it is not reported as no result.
    m_suggestions = results;
    Q_EMIT requestDialogChanged();
    if (!failure.isEmpty())
        notify(failure);
    else if (results.isEmpty())
        notify(Texts::imdbNoResult);
}

QString DesktopAccountDataScreenState::chooseSuggestion(int index)
{
    // An index outside the list, such as 3 with three suggestions, changes nothing and returns an
    // empty string.
    if (index < 0 || index >= m_suggestions.size())
        return {};
    m_chosen = m_suggestions.at(index);
    m_suggestions.clear();
    Q_EMIT requestDialogChanged();
    return m_chosen->title;
}

void DesktopAccountDataScreenState::closeRequestDialog(bool send, const QString &title, const QString &note)
{
    const std::optional<ImdbTitleSuggestion> chosen = m_chosen;
    ++m_dialogGeneration; // a search still running changes nothing now
    m_searching = false;
    m_suggestions.clear();
    Q_EMIT requestDialogChanged();
    if (send) {
        // The choice must be in m_chosen before the call, because createRequestTask takes it from
        // there in its first step.
        m_chosen = chosen;
        createRequestTask(title, note);
    }
}

QCoro::Task<> DesktopAccountDataScreenState::createRequestTask(QString title, QString note)
{
    // Taking the choice out of the member means a later request starts without this one's data.
    const std::optional<ImdbTitleSuggestion> chosen = std::exchange(m_chosen, std::nullopt);
    const QString trimmed = title.trimmed();
    if (trimmed.size() < 2) {
        notify(Texts::requestTitleTooShort);
        co_return;
    }
    AccountPagesData::ContentRequestDraft draft;
    draft.title = trimmed;
    draft.note = note.trimmed();
    // A title typed without choosing a suggestion is still filed, with the imdb, year, type and
    // image fields left at their defaults.
    if (chosen) {
        draft.imdb = chosen->imdb;
        draft.year = chosen->year;
        draft.type = chosen->type;
        draft.image = chosen->image;
    }
    std::shared_ptr<AccountPagesData> source = data();
    QCoro::Task<std::optional<QString>> request = source->createContentRequest(draft);
    const bool accepted = co_await acceptedBySite(std::move(request), Texts::requestSendFailed);
    if (!accepted)
        co_return;
    notify(Texts::requestFiled);
    load();
}
