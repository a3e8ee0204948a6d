/*
 * Drives the account screen: sign-in and registration by form, sign-in by QR code, the account
 * summary with its tickets, and the password-reset dialog. begin() acts once, loading the account
 * or queueing a QR start, and view() picks the page from the flags. Form and QR sign-in meet in
 * signedIn(), which stores the account, reports it and loads the tickets. The requests are
 * coroutines over one shared data source; each holds a QPointer to the screen and tests it after
 * the await before touching members.
 */
#include "features/account/tv_account_screen_state.h"

#include "core/config/app_texts.h"
#include "core/platform/platform.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"

#include <QTimer>

#include <exception>

namespace
{

const QRegularExpression &lineBreaks()
{
    static const QRegularExpression re(QStringLiteral("[\r\n]"));
    return re;
}

// Direction marks, embeddings, overrides and isolates, the zero-width space and the byte-order
// mark. The zero-width non-joiner and joiner belong to Persian words and stay.
const QRegularExpression &identifierFormatting()
{
    static const QRegularExpression re(
        QStringLiteral("[\u061C\u200B\u200E\u200F\u202A-\u202E\u2066-\u2069\uFEFF]"));
    return re;
}

} // namespace

TvAccountScreenState::TvAccountScreenState(QObject *parent)
    : QObject(parent)
{
    // This interval and the kQrTickSeconds that onPollTick() takes off the countdown must stand
    // for the same span, or the seconds shown drift from real time.
    m_pollTimer.setInterval(kQrTickMs);
    connect(&m_pollTimer, &ClockTimer::timeout, this, &TvAccountScreenState::onPollTick);
}

TvAccountScreenState::~TvAccountScreenState()
{
    m_pollTimer.stop();
}

QString TvAccountScreenState::loginIdentifier(const QString &text)
{
    QString out = text;
    // The marks go before the trim: given a mark, a space and "abc", trimming first would stop at
    // the mark and leave the space in.
    out.remove(identifierFormatting());
    return out.trimmed();
}

// Applied to each edit, so outer spaces stay while the user types; loginIdentifier() trims them
// when the request is made.
QString TvAccountScreenState::filterIdentifierInput(const QString &text)
{
    QString out = text;
    out.remove(identifierFormatting());
    out.remove(lineBreaks());
    return out;
}

// Only line breaks go. Spaces and invisible marks may belong to the password and are kept.
QString TvAccountScreenState::filterPasswordInput(const QString &text)
{
    QString out = text;
    out.remove(lineBreaks());
    return out;
}

std::shared_ptr<AccountScreenData> TvAccountScreenState::sharedData()
{
    if (!m_data)
        m_data = AccountScreenData::forView(this);
    return m_data;
}

void TvAccountScreenState::componentComplete()
{
    begin();
}

void TvAccountScreenState::begin()
{
    // A second call must not load the account or queue a QR start again.
    if (m_begun)
        return;
    m_begun = true;
    sharedData(); // the repository is found once, while the view tree is known
    // Copied once; from here on m_qrMode follows what the user does.
    m_qrMode = m_startWithQr;
    Q_EMIT changed();
    if (m_isLoggedIn)
        loadAccount(false);
    else if (m_startWithQr && !m_restoringSession)
        scheduleQrStart();
}

// After the current frame, and only while still wanted: the flags may still be settling (the
// shell clears its restoring flag and sets its signed-in flag in one step).
void TvAccountScreenState::scheduleQrStart()
{
    QTimer::singleShot(0, this, [this] {
        // Two calls can be queued, one by begin() and one by setRestoringSession(). The first to
        // run sets m_busy, so the second does nothing.
        if (!m_isLoggedIn && !m_restoringSession && !m_account && !m_qrSession && !m_busy)
            startQrLogin();
    });
}

void TvAccountScreenState::setIsLoggedIn(bool value)
{
    if (m_isLoggedIn == value)
        return;
    m_isLoggedIn = value;
    Q_EMIT isLoggedInChanged();
    // Before begin() the value is only stored, and begin() acts on it.
    if (!m_begun)
        return;
    if (value) {
        // A load already running is left to finish instead of being doubled.
        if (!m_account && !m_loadingAccount)
            loadAccount(false);
    } else {
        m_account.reset();
        // Lets view() leave the loading page at once instead of waiting for an answer still on its
        // way.
        m_loadingAccount = false;
    }
    Q_EMIT changed();
}

void TvAccountScreenState::setRestoringSession(bool value)
{
    if (m_restoringSession == value)
        return;
    m_restoringSession = value;
    Q_EMIT restoringSessionChanged();
    Q_EMIT changed();
    // begin() holds the QR start back while a session is being restored; it is made up for here if
    // the restore ends without a sign-in.
    if (m_begun && !value && m_startWithQr && !m_isLoggedIn)
        scheduleQrStart();
}

void TvAccountScreenState::setStartWithQr(bool value)
{
    // Only read at creation.
    if (m_startWithQr == value)
        return;
    m_startWithQr = value;
    Q_EMIT startWithQrChanged();
}

void TvAccountScreenState::setField(QString &field, const QString &value)
{
    // An unchanged value is not announced, which keeps a two-way bound input from looping.
    if (field == value)
        return;
    field = value;
    Q_EMIT fieldsChanged();
}

void TvAccountScreenState::setIdentifier(const QString &value)
{
    setField(m_identifier, filterIdentifierInput(value));
}

void TvAccountScreenState::setEmail(const QString &value)
{
    setField(m_email, value);
}

void TvAccountScreenState::setMobile(const QString &value)
{
    setField(m_mobile, value);
}

void TvAccountScreenState::setPassword(const QString &value)
{
    setField(m_password, filterPasswordInput(value));
}

void TvAccountScreenState::setRegisterMode(bool value)
{
    // Allowed while busy; the running request still applies.
    m_registerMode = value;
    m_message.reset();
    Q_EMIT changed();
}

void TvAccountScreenState::setBusy(bool value)
{
    m_busy = value;
    Q_EMIT changed();
}

void TvAccountScreenState::setMessage(std::optional<QString> value)
{
    m_message = std::move(value);
    Q_EMIT changed();
}

void TvAccountScreenState::setDashboardTab(const QString &tab)
{
    if (m_dashboardTab == tab)
        return;
    m_dashboardTab = tab;
    Q_EMIT changed();
}

// The order of the tests decides. Loading hides all else, and an account outranks m_isLoggedIn
// because signedIn() stores it before the flag is reported. m_isLoggedIn without an account means
// the summary failed or came back signed out, hence RetryView. Only a signed-out screen gets as
// far as choosing between QR and form.
TvAccountScreenState::View TvAccountScreenState::view() const
{
    if (m_restoringSession || m_loadingAccount)
        return LoadingView;
    if (m_account)
        return SignedInView;
    if (m_isLoggedIn)
        return RetryView;
    if (m_qrMode)
        return QrView;
    return FormView;
}

QString TvAccountScreenState::accountName() const
{
    if (!m_account)
        return {};
    return m_account->displayName.isEmpty() ? m_account->username : m_account->displayName;
}

void TvAccountScreenState::reportLoggedIn(bool value)
{
    Q_EMIT loggedInReported(value);
}

// ---- sign-in and registration ----

void TvAccountScreenState::submit()
{
    if (m_busy)
        return;
    if (m_registerMode)
        registerAccount();
    else
        login();
}

// The account is stored before the report: the report's handlers then find it and read
// nothing again.
void TvAccountScreenState::signedIn(std::optional<AccountInfo> account)
{
    // A handler of the report may delete the screen, so self is tested before the tickets are
    // loaded.
    QPointer<TvAccountScreenState> self(this);
    m_account = std::move(account);
    Q_EMIT changed();
    reportLoggedIn(true);
    if (self)
        loadTickets();
}

QCoro::Task<> TvAccountScreenState::login()
{
    const QString identifier = loginIdentifier(m_identifier);
    const QString password = m_password; // as typed
    if (identifier.isEmpty() || password.isEmpty()) {
        setMessage(Texts::accountEnterCredentials);
        co_return;
    }
    // Set without a signal of its own, since setMessage() emits changed() for both.
    m_busy = true;
    setMessage(std::nullopt);
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    std::optional<AuthResult> result;
    std::optional<QString> failure;
    try {
        result = co_await source->login(identifier, password);
    } catch (const ProtectedStoreError &) {
        failure = Texts::accountSessionNotSaved;
    } catch (...) {
        // The text is built inside the handler because current_exception() is null outside it. No
        // member is touched, so self need not be tested yet.
        failure = Texts::accountLoginErrorPrefix + ZelvanaRepository::_errorTypeName(std::current_exception())
            + Texts::accountLoginErrorSuffix;
    }
    if (!self)
        co_return;
    if (failure) {
        m_busy = false;
        setMessage(failure);
        co_return;
    }
    // Success alone is not enough: the answer must also carry an account that is signed in.
    // Without one the next branch reports a failed sign-in.
    if (result->success && result->account && result->account->loggedIn) {
        m_busy = false;
        signedIn(result->account);
        co_return;
    }
    if (result->success) {
        m_busy = false;
        setMessage(Texts::accountLoginFailed);
        co_return;
    }
    m_busy = false;
    setMessage(result->message.value_or(Texts::accountLoginFailed));
}

QCoro::Task<> TvAccountScreenState::registerAccount()
{
    const QString username = loginIdentifier(m_identifier);
    const QString email = m_email.trimmed();
    const QString password = m_password;
    if (username.isEmpty() || email.isEmpty() || password.isEmpty()) {
        setMessage(Texts::accountEnterRegistration);
        co_return;
    }
    m_busy = true;
    setMessage(std::nullopt);
    const QString mobileText = m_mobile.trimmed();
    // A blank mobile number is sent as no value, not as an empty string.
    const std::optional<QString> mobile
        = mobileText.isEmpty() ? std::nullopt : std::optional<QString>(mobileText);
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    std::optional<AuthResult> result;
    try {
        result = co_await source->registerAccount(email, mobile, password, username);
    } catch (...) {
        result.reset();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!result) {
        setMessage(Texts::accountConnectionError);
        co_return;
    }
    // Registration may sign the user in directly; without a signed-in account, a success only
    // leads back to the sign-in form.
    if (result->success && result->account && result->account->loggedIn) {
        m_registerMode = false;
        signedIn(result->account);
        co_return;
    }
    if (result->success)
        m_registerMode = false; // back to sign-in with the fields kept
    setMessage(result->message.value_or(
        result->success ? Texts::accountRegisterDone : Texts::accountRegisterFailed));
}

void TvAccountScreenState::pasteCredential(const QString &field)
{
    // Any name other than "identifier" is taken as the password field.
    const bool forIdentifier = field == QLatin1String("identifier");
    QString text;
    try {
        text = Platform::clipboard().text();
    } catch (...) {
        setMessage(Texts::accountClipboardUnreadable);
        return;
    }
    // Tested after the read, so an unreadable clipboard is reported even during a request, while
    // the fields stay as they are.
    if (m_busy)
        return;
    if (text.isEmpty()) {
        setMessage(Texts::accountClipboardEmpty);
        return;
    }
    text.remove(lineBreaks());
    if (forIdentifier) {
        text.remove(identifierFormatting());
        text = text.trimmed();
        m_identifier = text;
    } else {
        m_password = text;
    }
    // The fields were written without setField(), so this fires even when the pasted text equals
    // the old one.
    Q_EMIT fieldsChanged();
    setMessage(std::nullopt);
    // Comes last, so a listener finds the field filled and the old message gone.
    Q_EMIT fieldPasted(forIdentifier ? QStringLiteral("identifier") : QStringLiteral("password"));
}

// ---- account summary and tickets ----

QCoro::Task<> TvAccountScreenState::loadAccount(bool forceRefresh)
{
    // Set before the await, so view() shows the loading page and setIsLoggedIn() starts no second
    // load.
    m_loadingAccount = true;
    Q_EMIT changed();
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    std::optional<AccountInfo> summary;
    try {
        summary = co_await source->account(forceRefresh);
    } catch (...) {
        // A failed read leaves m_account alone: an account already loaded stays on screen, and
        // none with m_isLoggedIn set gives RetryView.
        if (self) {
            m_loadingAccount = false;
            Q_EMIT changed();
        }
        co_return;
    }
    if (!self)
        co_return;
    m_loadingAccount = false;
    if (summary->loggedIn)
        m_account = summary;
    else
        m_account.reset();
    Q_EMIT changed();
    if (m_account)
        loadTickets();
}

void TvAccountScreenState::retryAccount()
{
    loadAccount(true);
}

void TvAccountScreenState::retryTickets()
{
    // Two loads at once would both write m_tickets and the flags, so a retry waits for the running
    // one.
    if (m_account && !m_ticketsLoading)
        loadTickets();
}

QCoro::Task<> TvAccountScreenState::loadTickets()
{
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    m_ticketsLoading = true;
    m_ticketsFailed = false;
    Q_EMIT changed();
    try {
        // Awaited into a local, so m_tickets is written only after self has been found alive.
        QList<SupportTicket> tickets = co_await source->supportTickets();
        if (!self)
            co_return;
        m_tickets = std::move(tickets);
    } catch (...) {
        if (!self)
            co_return;
        m_tickets.clear();
        m_ticketsFailed = true; // not "no tickets": the card offers a retry
    }
    m_ticketsLoading = false;
    Q_EMIT changed();
}

void TvAccountScreenState::signOut()
{
    runSignOut();
}

QCoro::Task<> TvAccountScreenState::runSignOut()
{
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    // A failed logout is swallowed, and the screen signs out locally either way.
    try {
        co_await source->logout();
    } catch (...) {
    }
    if (!self)
        co_return;
    reportLoggedIn(false);
    // Handlers of the report may delete the screen, so self is tested a second time.
    if (!self)
        co_return;
    m_account.reset();
    m_identifier.clear();
    m_password.clear();
    Q_EMIT fieldsChanged();
    Q_EMIT changed();
}

// ---- QR sign-in ----

QString TvAccountScreenState::qrValue() const
{
    if (!m_qrSession)
        return {};
    // The QR code holds the approval link when there is one, else the bare code.
    return m_qrSession->approveUrl.isEmpty() ? m_qrSession->code : m_qrSession->approveUrl;
}

QString TvAccountScreenState::qrCountdownText() const
{
    if (qrFailed())
        return {}; // the box says why instead
    if (qrValue().isEmpty())
        return Texts::qrFetching;
    return Texts::qrExpiresPrefix + QString::number(m_qrSecondsLeft) + Texts::qrExpiresSuffix;
}

QString TvAccountScreenState::qrLinkText() const
{
    return m_qrSession ? m_qrSession->approveUrl : Texts::qrNoValue;
}

QString TvAccountScreenState::qrCodeText() const
{
    return m_qrSession ? m_qrSession->code : Texts::qrNoValue;
}

QString TvAccountScreenState::qrStatusText() const
{
    // A message, such as the one for a time-out, outranks the progress text.
    if (m_message)
        return *m_message;
    return m_qrSession ? Texts::qrWaiting : Texts::qrCreating;
}

void TvAccountScreenState::stopPolling()
{
    m_pollTimer.stop();
}

void TvAccountScreenState::startQrLogin()
{
    if (m_busy)
        return;
    runQrStart();
}

QCoro::Task<> TvAccountScreenState::runQrStart()
{
    // The old timer and session go first, so no tick acts for the code being replaced.
    stopPolling();
    m_qrSession.reset();
    m_qrMode = true;
    m_busy = true;
    setMessage(std::nullopt);
    // The counter settles whether the answer or the time-out came first. If it stood at 4, this
    // start holds 5; a time-out moves it to 6, and the late answer holding 5 is dropped. An answer
    // in time also moves it to 6, and then the time-out does nothing.
    const int token = ++m_qrStartToken;
    Platform::clock().callAfter(m_qrStartTimeoutMs, this, [this, token] {
        if (token != m_qrStartToken)
            return;
        ++m_qrStartToken; // the late answer is dropped
        m_busy = false;
        setMessage(Texts::qrCreateFailed);
    });
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    std::optional<QrLoginSession> session;
    bool failed = false;
    try {
        session = co_await source->createQrLogin();
    } catch (...) {
        failed = true;
    }
    // The order matters: m_qrStartToken is a member and may be read only once self is known to be
    // alive.
    if (!self || token != m_qrStartToken)
        co_return;
    ++m_qrStartToken; // answered: the time-out has nothing left to do
    m_busy = false;
    if (failed || !session) {
        // A request that threw and an answer without a session get different texts.
        setMessage(failed ? Texts::qrCreateFailed : Texts::qrUnavailable);
        co_return;
    }
    m_qrSession = std::move(session);
    m_qrSecondsLeft = m_qrSession->expiresIn;
    m_pollTimer.start();
    Q_EMIT changed();
}

void TvAccountScreenState::onPollTick()
{
    if (!m_qrSession) {
        stopPolling();
        return;
    }
    m_qrSecondsLeft -= kQrTickSeconds;
    // The tick that brings the count to zero or below ends the session without another poll.
    if (m_qrSecondsLeft <= 0) {
        stopPolling();
        m_qrSession.reset();
        setMessage(Texts::qrTimedOut);
        return;
    }
    Q_EMIT changed();
    // poll() takes the token by value, so the session may be reset while the request is out.
    poll(m_qrSession->token);
}

// Polls may overlap when the site is slow. Each carries its token: a failure counts only while
// its own token is still being polled, and an approval is applied once.
QCoro::Task<> TvAccountScreenState::poll(QString token)
{
    QPointer<TvAccountScreenState> self(this);
    const std::shared_ptr<AccountScreenData> source = sharedData();
    std::optional<AuthResult> result;
    try {
        result = co_await source->pollQrLogin(token);
    } catch (...) {
        co_return; // not a transport failure: the next tick polls again
    }
    if (!self || !result)
        co_return;
    // Handled before the session test below, so an approval that arrives after the countdown ended
    // or after a return to the form still signs in.
    if (result->success) {
        // With two polls out for one token, both can come back approved; the second finds the
        // token here and does not report the sign-in again.
        if (m_approvedTokens.contains(token))
            co_return;
        m_approvedTokens.insert(token);
        stopPolling();
        m_qrSession.reset();
        m_qrMode = false;
        signedIn(result->account);
        co_return;
    }
    // If code A was replaced by code B, a late refusal of A fails the token test and B goes on
    // being polled.
    if (!m_qrSession || m_qrSession->token != token || !m_pollTimer.isActive())
        co_return;
    stopPolling();
    setMessage(result->message.value_or(Texts::qrLoginFailed));
}

void TvAccountScreenState::backToForm()
{
    // m_qrMode tells a QR creation from a sign-in or registration, whose busy flag must stay up
    // until its answer.
    if (m_qrMode && m_busy) {
        ++m_qrStartToken; // a creation under way is dropped with its time-out
        m_busy = false;
    }
    stopPolling();
    m_qrMode = false;
    m_qrSession.reset();
    Q_EMIT changed();
}

// ---- password reset ----

PasswordResetState *TvAccountScreenState::openPasswordReset()
{
    // Only one reset is open at a time; an earlier one is dropped with its token and typed fields.
    closePasswordReset();
    const QString fromEmail = m_email.trimmed();
    // The first e-mail is the registration field if filled, else the sign-in identifier, which may
    // be a plain user name that checkEmail() refuses.
    m_reset = new PasswordResetState(
        sharedData(), fromEmail.isEmpty() ? m_identifier.trimmed() : fromEmail, this);
    connect(m_reset, &PasswordResetState::succeeded, this, [this] {
        closePasswordReset();
        setMessage(Texts::resetDone);
    });
    Q_EMIT passwordResetChanged();
    return m_reset;
}

void TvAccountScreenState::closePasswordReset()
{
    if (!m_reset)
        return;
    PasswordResetState *reset = m_reset;
    // Cleared before the signal, so a listener already finds no open reset.
    m_reset = nullptr;
    // Cuts the succeeded() connection, so a request still running in the closed reset can no
    // longer close a newer one or show its message.
    reset->disconnect(this);
    // Deletion is deferred because this can run inside the reset's own succeeded() signal, with
    // its coroutine still on the stack.
    reset->deleteLater();
    Q_EMIT passwordResetChanged();
}
