/*
 * Fills the profile inputs from the site's record and sends edits back as two separate saves
 * through the same updateProfile call: one carries name, email and mobile, the other just the
 * password pair. The invokables start the matching coroutine and drop its task, which QCoro lets
 * run to its end. After an awaited save, a QPointer tells whether the page still exists before it
 * is touched. Outcomes are shown as notices, a StateError's own message being preferred to the
 * general text.
 */
#include "features/account/account_profile_page_state.h"

#include "core/config/app_texts.h"
#include "core/repositories/state_error.h"

AccountProfilePageState::AccountProfilePageState(QObject *parent)
    : QObject(parent)
{
    // The loading and error properties read from m_page, so its signal must be passed on for their
    // bindings to update.
    connect(&m_page, &AccountDataPage::changed, this, &AccountProfilePageState::changed);
}

void AccountProfilePageState::load()
{
    loadTask();
}

QCoro::Task<> AccountProfilePageState::loadTask()
{
    const std::optional<UserProfile> profile = co_await m_page.read(&AccountPagesData::userProfile);
    // An empty answer leaves the inputs as they were.
    if (!profile)
        co_return;
    setInputs(profile->displayName, profile->email, profile->mobile);
    m_page.shown();
}

void AccountProfilePageState::setInputs(
    const QString &displayName, const QString &email, const QString &mobile)
{
    m_displayNameInput = displayName;
    m_emailInput = email;
    m_mobileInput = mobile;
    Q_EMIT inputsChanged();
}

void AccountProfilePageState::setPasswordInputs(const QString &password, const QString &repeat)
{
    m_newPasswordInput = password;
    m_repeatPasswordInput = repeat;
    Q_EMIT inputsChanged();
}

void AccountProfilePageState::saveProfile()
{
    saveProfileTask();
}

QCoro::Task<> AccountProfilePageState::saveProfileTask()
{
    QPointer<AccountProfilePageState> self(this);
    AccountPagesData::ProfileChanges changes;
    changes.displayName = m_displayNameInput.trimmed();
    changes.email = m_emailInput.trimmed();
    changes.mobile = m_mobileInput.trimmed();
    QString notice;
    try {
        std::shared_ptr<AccountPagesData> source = m_page.data();
        co_await source->updateProfile(changes);
        notice = Texts::profileSaved;
    } catch (const StateError &e) {
        notice = e.message();
    } catch (...) {
        notice = Texts::profileSaveFailed;
    }
    if (self)
        AccountDataPage::notify(notice);
}

void AccountProfilePageState::changePassword()
{
    changePasswordTask();
}

QCoro::Task<> AccountProfilePageState::changePasswordTask()
{
    if (m_changingPassword)
        co_return;
    // Passwords are taken exactly as typed: a blank may belong to them.
    const QString password = m_newPasswordInput;
    const QString repeat = m_repeatPasswordInput;
    // Seven characters are refused and eight pass; length is tested before equality, so a short,
    // unequal pair gets the length notice.
    if (password.size() < 8) {
        AccountDataPage::notify(Texts::passwordTooShort);
        co_return;
    }
    if (repeat != password) {
        AccountDataPage::notify(Texts::passwordMismatch);
        co_return;
    }
    QPointer<AccountProfilePageState> self(this);
    // Set after the checks, so a refused input does not leave the flag standing.
    m_changingPassword = true;
    Q_EMIT changed();
    AccountPagesData::ProfileChanges changes;
    changes.password = password;
    changes.passwordConfirm = repeat;
    QString notice;
    bool done = false;
    try {
        std::shared_ptr<AccountPagesData> source = m_page.data();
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
    // The inputs are emptied on success alone; after a failure the user can try again without
    // retyping.
    if (done)
        setPasswordInputs({}, {});
    AccountDataPage::notify(notice);
    m_changingPassword = false;
    Q_EMIT changed();
}
