/*
 * Presents the password reset to QML as one object with two groups of properties: the state of the
 * flow, announced by changed(), and the typed fields, announced by fieldsChanged(). QML writes the
 * fields and calls submit(); the static checks and runStep() then settle step, busy flag and
 * message.
 */
#pragma once

#include "features/account/account_screen_data.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// One opening of the password-reset dialog: e-mail, then the five-digit code, then the new
// password. The reset token lives here only, in memory, until the dialog closes.
class PasswordResetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by TvAccountScreenState.openPasswordReset")
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(QString codePrompt READ codePrompt NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString repeatPassword READ repeatPassword WRITE setRepeatPassword NOTIFY fieldsChanged)

public:
    // The step property is a plain int holding one of these values; Q_ENUM lets QML compare it by
    // name.
    enum Step { EmailStep = 0, CodeStep = 1, PasswordStep = 2 };
    Q_ENUM(Step)

    PasswordResetState(std::shared_ptr<AccountScreenData> data, QString email, QObject *parent = nullptr);

    // The check of a step's input: the text to show, or nothing when it passes.
    static std::optional<QString> checkEmail(const QString &email);
    static std::optional<QString> checkCode(const QString &code);
    static std::optional<QString> checkPassword(const QString &password, const QString &repeat);

    int step() const { return m_step; }
    bool busy() const { return m_busy; }
    // Reads as empty when there is no message; hasMessage() tells that apart from a message with
    // empty text.
    QString message() const { return m_message.value_or(QString()); }
    bool hasMessage() const { return m_message.has_value(); }
    QString title() const;
    QString primaryLabel() const;
    QString codePrompt() const;
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString code() const { return m_code; }
    void setCode(const QString &value);
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &value);
    QString repeatPassword() const { return m_repeatPassword; }
    void setRepeatPassword(const QString &value);

    // The primary button.
    Q_INVOKABLE void submit();
    // Does not test m_busy itself; a caller that skips submit() must not start it while a request
    // is running.
    QCoro::Task<> runStep();

Q_SIGNALS:
    void changed();
    void fieldsChanged();
    // The reset was accepted; the dialog closes.
    void succeeded();

private:
    // Emits changed() even when the value is the same.
    void setMessage(std::optional<QString> value);
    void setBusy(bool value);

    std::shared_ptr<AccountScreenData> m_data;
    int m_step = EmailStep;
    // Set once the input has passed its check and cleared by the answer, except after an accepted
    // reset.
    bool m_busy = false;
    // Outcome of the last attempt; it stays up during the next request and is cleared when a step
    // is passed.
    std::optional<QString> m_message;
    // Empty until a code has been verified, then sent along with the new password.
    QString m_resetToken;
    // Kept as typed; the check, the requests and the prompt each use a trimmed copy.
    QString m_email;
    QString m_code;
    QString m_newPassword;
    QString m_repeatPassword;
};
