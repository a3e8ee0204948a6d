/*
 * Takes one password reset through its requests: ask for a code by e-mail, trade the code for a
 * reset token, then set the new password with that token. submit() is the way in; runStep() checks
 * the current step's input, marks the object busy, awaits the request, and then either moves
 * m_step on or stays and stores a message. Titles, labels and the prompt are derived from m_step
 * and m_email when read, so changed() has to follow each change to them. No path leads back to an
 * earlier step.
 */
#include "features/account/password_reset_state.h"

#include "core/config/app_texts.h"

#include <QPointer>
#include <QRegularExpression>

PasswordResetState::PasswordResetState(
    std::shared_ptr<AccountScreenData> data, QString email, QObject *parent)
    : QObject(parent)
    , m_data(std::move(data))
    , m_email(std::move(email))
{
}

// Only the presence of an @ is tested, so "a@" passes here and the answer to the request decides.
std::optional<QString> PasswordResetState::checkEmail(const QString &email)
{
    if (!email.trimmed().contains(u'@'))
        return Texts::resetEmailInvalid;
    return std::nullopt;
}

std::optional<QString> PasswordResetState::checkCode(const QString &code)
{
    // Takes ASCII and Persian digits, mixed or not, and runStep() sends them on without converting
    // them. After the trim " 12345 " passes, while "1234" and "12 345" do not.
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9\u06F0-\u06F9]{5}$"));
    if (!fiveDigits.match(code.trimmed()).hasMatch())
        return Texts::resetCodeInvalid;
    return std::nullopt;
}

std::optional<QString> PasswordResetState::checkPassword(const QString &password, const QString &repeat)
{
    // Length comes before the comparison, so a short password with a wrong repeat is reported as
    // short. Nothing is trimmed: seven letters and a space count as 8 and pass.
    if (password.size() < 8) // UTF-16 code units
        return Texts::resetPasswordShort;
    if (password != repeat)
        return Texts::resetPasswordMismatch;
    return std::nullopt;
}

QString PasswordResetState::title() const
{
    switch (m_step) {
    case CodeStep:
        return Texts::resetTitleCode;
    case PasswordStep:
        return Texts::resetTitlePassword;
    default:
        return Texts::resetTitleEmail;
    }
}

QString PasswordResetState::primaryLabel() const
{
    switch (m_step) {
    case CodeStep:
        return Texts::resetVerifyCode;
    case PasswordStep:
        return Texts::resetChangePassword;
    default:
        return Texts::resetSendCode;
    }
}

QString PasswordResetState::codePrompt() const
{
    return Texts::resetCodeSentPrefix + m_email.trimmed() + Texts::resetCodeSentSuffix;
}

void PasswordResetState::setEmail(const QString &value)
{
    if (m_email == value)
        return;
    m_email = value;
    Q_EMIT fieldsChanged();
    // codePrompt() is built from m_email and notifies through changed(), so this field needs both
    // signals where the others need one.
    Q_EMIT changed();
}

void PasswordResetState::setCode(const QString &value)
{
    if (m_code == value)
        return;
    m_code = value;
    Q_EMIT fieldsChanged();
}

void PasswordResetState::setNewPassword(const QString &value)
{
    if (m_newPassword == value)
        return;
    m_newPassword = value;
    Q_EMIT fieldsChanged();
}

void PasswordResetState::setRepeatPassword(const QString &value)
{
    if (m_repeatPassword == value)
        return;
    m_repeatPassword = value;
    Q_EMIT fieldsChanged();
}

void PasswordResetState::setMessage(std::optional<QString> value)
{
    m_message = std::move(value);
    Q_EMIT changed();
}

void PasswordResetState::setBusy(bool value)
{
    m_busy = value;
    Q_EMIT changed();
}

void PasswordResetState::submit()
{
    // runStep() runs up to its first await before it returns, so m_busy is already set when a
    // second press arrives and that press is dropped here.
    if (m_busy)
        return;
    runStep();
}

QCoro::Task<> PasswordResetState::runStep()
{
    const QString email = m_email.trimmed();
    std::optional<QString> refused;
    if (m_step == EmailStep)
        refused = checkEmail(email);
    else if (m_step == CodeStep)
        refused = checkCode(m_code);
    else
        refused = checkPassword(m_newPassword, m_repeatPassword);
    if (refused) {
        setMessage(refused);
        co_return;
    }
    setBusy(true); // the previous message stays while the request runs
    // Closing the dialog can delete this object during the await, so each resumption tests self
    // before it touches a member.
    QPointer<PasswordResetState> self(this);
    // A copy of its own keeps the data source alive until the request ends, even if this object
    // goes first.
    const std::shared_ptr<AccountScreenData> data = m_data;
    try {
        if (m_step == EmailStep) {
            const AuthResult result = co_await data->requestPasswordCode(email);
            if (!self)
                co_return;
            // Busy flag, message and step are set directly and announced by one changed(), so no
            // binding sees the new step beside the old message.
            m_busy = false;
            if (result.success) {
                m_message.reset();
                m_step = CodeStep;
            } else {
                m_message = result.message;
            }
            Q_EMIT changed();
        } else if (m_step == CodeStep) {
            const PasswordCodeVerification verification
                = co_await data->verifyPasswordCode(m_code.trimmed(), email);
            if (!self)
                co_return;
            m_busy = false;
            // A non-empty token is what counts as verified; the last step cannot be sent without
            // it.
            if (!verification.resetToken.isEmpty()) {
                m_message.reset();
                m_resetToken = verification.resetToken;
                m_step = PasswordStep;
            } else {
                m_message = verification.message;
            }
            Q_EMIT changed();
        } else {
            const AuthResult result
                = co_await data->resetPasswordWithCode(email, m_newPassword, m_repeatPassword, m_resetToken);
            if (!self)
                co_return;
            // m_busy stays set after an accepted reset, so submit() does nothing more while the
            // dialog closes.
            if (result.success) {
                Q_EMIT succeeded();
                co_return;
            }
            m_busy = false;
            m_message = result.message.value_or(Texts::passwordResetFailed);
            Q_EMIT changed();
        }
    } catch (...) {
        // An exception leaves m_step and the fields as they were, so the same input can be
        // submitted again.
        if (!self)
            co_return;
        m_busy = false;
        setMessage(Texts::accountConnectionError);
    }
}
