#pragma once

#include "core/platform/clock.h"
#include "features/account/account_screen_data.h"
#include "features/account/password_reset_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QRegularExpression>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// State of the account page: which view it shows (spinner, signed-in page, retry, QR sign-in or
// the sign-in and registration form), the form's fields and submission, the QR sign-in with its
// poll timer, the account summary and the tickets count, and the password-reset dialog.
// Every change of the session is reported through loggedInReported; whether a session exists is
// only taken from isLoggedIn and the account summary.
class TvAccountScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Set by the view that shows the screen.
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn WRITE setIsLoggedIn NOTIFY isLoggedInChanged)
    Q_PROPERTY(
        bool restoringSession READ restoringSession WRITE setRestoringSession NOTIFY restoringSessionChanged)
    Q_PROPERTY(bool startWithQr READ startWithQr WRITE setStartWithQr NOTIFY startWithQrChanged)
    // The form.
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(bool registerMode READ registerMode WRITE setRegisterMode NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    Q_PROPERTY(View view READ view NOTIFY changed)
    // The QR view.
    Q_PROPERTY(bool qrMode READ qrMode NOTIFY changed)
    Q_PROPERTY(bool hasQrSession READ hasQrSession NOTIFY changed)
    Q_PROPERTY(QString qrValue READ qrValue NOTIFY changed)
    Q_PROPERTY(int qrSecondsLeft READ qrSecondsLeft NOTIFY changed)
    Q_PROPERTY(QString qrCountdownText READ qrCountdownText NOTIFY changed)
    Q_PROPERTY(QString qrLinkText READ qrLinkText NOTIFY changed)
    Q_PROPERTY(QString qrCodeText READ qrCodeText NOTIFY changed)
    Q_PROPERTY(QString qrStatusText READ qrStatusText NOTIFY changed)
    Q_PROPERTY(bool polling READ polling NOTIFY changed)
    Q_PROPERTY(bool qrFailed READ qrFailed NOTIFY changed)
    // The signed-in account.
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(bool loadingAccount READ loadingAccount NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString accountUsername READ accountUsername NOTIFY changed)
    Q_PROPERTY(int ticketCount READ ticketCount NOTIFY changed)
    Q_PROPERTY(bool ticketsLoading READ ticketsLoading NOTIFY changed)
    Q_PROPERTY(bool ticketsFailed READ ticketsFailed NOTIFY changed)
    Q_PROPERTY(QString dashboardTab READ dashboardTab WRITE setDashboardTab NOTIFY changed)
    Q_PROPERTY(PasswordResetState *passwordReset READ passwordReset NOTIFY passwordResetChanged)

public:
    enum View { LoadingView, SignedInView, RetryView, QrView, FormView };
    Q_ENUM(View)

    // The QR poll period; tests compress it.
    static constexpr int kQrTickMs = 3000;
    static constexpr int kQrTickSeconds = 3;
    // How long the QR code's creation may take before the box shows its failure.
    static constexpr int kQrStartTimeoutMs = 15000;

    explicit TvAccountScreenState(QObject *parent = nullptr);
    ~TvAccountScreenState() override;

    // Tests pass their own data before begin(); the view's state finds the repository above it.
    void setData(std::shared_ptr<AccountScreenData> data) { m_data = std::move(data); }
    void setQrTickMs(int ms) { m_pollTimer.setInterval(ms); }
    void setQrStartTimeoutMs(int ms) { m_qrStartTimeoutMs = ms; }

    // The sign-in identifier: the formatting characters removed, then trimmed.
    static QString loginIdentifier(const QString &text);
    // What the fields let through as text is typed or inserted.
    Q_INVOKABLE static QString filterIdentifierInput(const QString &text);
    Q_INVOKABLE static QString filterPasswordInput(const QString &text);

    bool isLoggedIn() const { return m_isLoggedIn; }
    void setIsLoggedIn(bool value);
    bool restoringSession() const { return m_restoringSession; }
    void setRestoringSession(bool value);
    bool startWithQr() const { return m_startWithQr; }
    void setStartWithQr(bool value);

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &value);
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString mobile() const { return m_mobile; }
    void setMobile(const QString &value);
    QString password() const { return m_password; }
    void setPassword(const QString &value);

    bool registerMode() const { return m_registerMode; }
    void setRegisterMode(bool value);
    bool busy() const { return m_busy; }
    QString message() const { return m_message.value_or(QString()); }
    bool hasMessage() const { return m_message.has_value(); }
    View view() const;

    bool qrMode() const { return m_qrMode; }
    bool hasQrSession() const { return m_qrSession.has_value(); }
    QString qrValue() const;
    int qrSecondsLeft() const { return int(m_qrSecondsLeft); }
    QString qrCountdownText() const;
    QString qrLinkText() const;
    QString qrCodeText() const;
    QString qrStatusText() const;
    bool polling() const { return m_pollTimer.isActive(); }
    // The QR sign-in stopped with a message (no code, a late or refused check, an expired code):
    // the box shows it with a retry that asks for a new code.
    bool qrFailed() const { return m_qrMode && !m_busy && m_message.has_value() && !m_pollTimer.isActive(); }

    bool hasAccount() const { return m_account.has_value(); }
    const std::optional<AccountInfo> &account() const { return m_account; }
    bool loadingAccount() const { return m_loadingAccount; }
    QString accountName() const;
    QString accountUsername() const { return m_account ? m_account->username : QString(); }
    int ticketCount() const { return int(m_tickets.size()); }
    bool ticketsLoading() const { return m_ticketsLoading; }
    // The last tickets read failed: the count is not known.
    bool ticketsFailed() const { return m_ticketsFailed; }
    QString dashboardTab() const { return m_dashboardTab; }
    void setDashboardTab(const QString &tab);
    PasswordResetState *passwordReset() const { return m_reset; }

    void classBegin() override { }
    void componentComplete() override;

    // The creation step: takes qrMode from startWithQr, loads the account or schedules the QR
    // sign-in. Runs once; the view's state runs it when QML has set its properties.
    Q_INVOKABLE void begin();

    Q_INVOKABLE void submit();
    Q_INVOKABLE void pasteCredential(const QString &field);
    Q_INVOKABLE void startQrLogin();
    Q_INVOKABLE void backToForm();
    Q_INVOKABLE void retryAccount();
    Q_INVOKABLE void retryTickets();
    Q_INVOKABLE void signOut();
    // Opens the reset dialog's state (a fresh one each time) and closes it.
    Q_INVOKABLE PasswordResetState *openPasswordReset();
    Q_INVOKABLE void closePasswordReset();

    // Runs of the operations, for tests to await.
    QCoro::Task<> login();
    QCoro::Task<> registerAccount();
    QCoro::Task<> runQrStart();
    QCoro::Task<> loadAccount(bool forceRefresh);
    QCoro::Task<> runSignOut();

Q_SIGNALS:
    void isLoggedInChanged();
    void restoringSessionChanged();
    void startWithQrChanged();
    void fieldsChanged();
    void changed();
    void passwordResetChanged();
    // A sign-in or a sign-out made on this screen, for the shell.
    void loggedInReported(bool loggedIn);
    // A paste replaced this field's content ("identifier" or "password").
    void fieldPasted(const QString &field);

private:
    std::shared_ptr<AccountScreenData> sharedData();
    // Stores one of the form's fields; fieldsChanged only on a real change.
    void setField(QString &field, const QString &value);
    void setBusy(bool value);
    void setMessage(std::optional<QString> value);
    void reportLoggedIn(bool value);
    void signedIn(std::optional<AccountInfo> account);
    void scheduleQrStart();
    void onPollTick();
    QCoro::Task<> poll(QString token);
    QCoro::Task<> loadTickets();
    void stopPolling();

    std::shared_ptr<AccountScreenData> m_data;
    bool m_begun = false;
    bool m_isLoggedIn = false;
    bool m_restoringSession = false;
    bool m_startWithQr = false;

    QString m_identifier;
    QString m_email;
    QString m_mobile;
    QString m_password;
    bool m_registerMode = false;
    bool m_busy = false;
    std::optional<QString> m_message;

    bool m_qrMode = false;
    std::optional<QrLoginSession> m_qrSession;
    ClockTimer m_pollTimer;
    qint64 m_qrSecondsLeft = 0;
    int m_qrStartTimeoutMs = kQrStartTimeoutMs;
    int m_qrStartToken = 0; // a creation that timed out is not applied when it ends
    QSet<QString> m_approvedTokens;

    std::optional<AccountInfo> m_account;
    bool m_loadingAccount = false;
    QList<SupportTicket> m_tickets;
    bool m_ticketsLoading = true;
    bool m_ticketsFailed = false;
    QString m_dashboardTab = QStringLiteral("overview");

    QPointer<PasswordResetState> m_reset;
};
