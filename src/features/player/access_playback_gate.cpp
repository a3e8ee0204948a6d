/*
 * Connects the playback flow to the running app. The gate makes a port for the asking object and a
 * PlaybackAccess whose stream request goes to the repository, then awaits that flow. The port
 * turns the flow's calls into notices, a dialog and two pushed pages, and gives back the flag each
 * page closed with. Port and access object live in the gate's coroutine frame until the flow ends,
 * while caller and repository are held weakly and may go during a wait.
 */
#include "features/player/access_playback_gate.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/account_session_scope.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/notice_host.h"
#include "features/player/playback_question.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace
{

const QString accountPageKey = QStringLiteral("gate-account");
const QString purchasePageKey = QStringLiteral("gate-purchase");
const QString questionKey = QStringLiteral("dialog-playbackQuestion");

// A page's flag when it closed with one; none when it went another way.
std::optional<bool> pageFlag(const QVariant &result)
{
    // The type is tested first because toBool() would also make a flag of a number or a text. An
    // invalid result gives none.
    if (result.typeId() != QMetaType::Bool)
        return std::nullopt;
    return result.toBool();
}

} // namespace

QQuickItem *ViewPlaybackPort::callerItem() const
{
    // The caller need not be a visual item itself, so its parents are searched upwards for the
    // nearest one. With the caller gone the loop does not run and the result is null.
    for (QObject *o = m_caller; o; o = o->parent())
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item;
    return nullptr;
}

void ViewPlaybackPort::clearNotices()
{
    NoticeHost::instance()->dismiss();
}

void ViewPlaybackPort::showProgress()
{
    NoticeHost::instance()->showBusyFor(Texts::gateProgress, kProgressMs);
}

void ViewPlaybackPort::removeProgress()
{
    NoticeHost *notices = NoticeHost::instance();
    // Another notice may have taken the place of the progress text by now; comparing the text
    // leaves that one on screen.
    if (notices->shown() && notices->text() == Texts::gateProgress)
        notices->dismiss();
}

void ViewPlaybackPort::notice(const QString &text)
{
    NoticeHost::instance()->show(text);
}

QCoro::Task<bool> ViewPlaybackPort::ask(Question question)
{
    // The dialog reads its texts from the question while it is open; it closes before this
    // frame lets the question go.
    const auto asked = std::make_unique<PlaybackQuestion>(question == Question::SignIn);
    // The unique_ptr deletes the question, so the QML engine must not do so as well.
    QQmlEngine::setObjectOwnership(asked.get(), QQmlEngine::CppOwnership);
    QPointer<NavigationRequest> request = AppNavigator::instance()->openDialog(
        questionKey, { { QStringLiteral("question"), QVariant::fromValue(asked.get()) } });
    if (!request)
        co_return false;
    const QVariant accepted = co_await request->wait();
    // A dialog that closes without a bool counts as declined, like one that could not be opened.
    co_return pageFlag(accepted).value_or(false);
}

QCoro::Task<std::optional<bool>> ViewPlaybackPort::pushAccount()
{
    QPointer<NavigationRequest> request = AppNavigator::instance()->push(accountPageKey, {}, true);
    if (!request)
        co_return std::nullopt;
    QQuickItem *from = callerItem();
    QPointer<AccountSessionScope> scope = from ? AccountSessionScope::of(from) : nullptr;
    // The page reports every change of the signed-in flag, for the shell, and closes itself
    // with true on a sign-in.
    QObject::connect(request, &NavigationRequest::reported, request, [scope](const QVariant &loggedIn) {
        // Tested at each report, since the scope may be destroyed while the page is still open. A
        // caller without a visual item gives no scope, and reports then have no effect.
        if (scope)
            scope->setLoggedIn(loggedIn.toBool());
    });
    const QVariant result = co_await request->wait();
    co_return pageFlag(result);
}

QCoro::Task<std::optional<bool>> ViewPlaybackPort::pushPurchase()
{
    QPointer<NavigationRequest> request = AppNavigator::instance()->push(purchasePageKey, {}, true);
    if (!request)
        co_return std::nullopt;
    const QVariant result = co_await request->wait();
    co_return pageFlag(result);
}

AccessPlaybackGate::AccessPlaybackGate(ZelvanaRepository *repository)
    : m_repository(repository)
{
}

QCoro::Task<std::optional<PlayerStream>> AccessPlaybackGate::requestPlayback(
    QPointer<QObject> caller, QString postId, int season, int episode, bool showProgress)
{
    if (!m_repository)
        co_return std::nullopt;
    ViewPlaybackPort port(caller);
    PlaybackAccess access;
    QPointer<ZelvanaRepository> repository = m_repository;
    // A plain function that hands on the repository's task, so the throw happens at the call. That
    // call sits inside the try block of PlaybackAccess::requestPlayback(), which turns the
    // exception into the start-failed notice if the asking screen is still open.
    access.playStream = [repository](QString id, int s, int e) -> QCoro::Task<PlayerStream> {
        if (!repository)
            throw std::logic_error("repository gone");
        return repository->playStream(std::move(id), s, e);
    };
    access.log = [](QString tag, QString line) { DiagnosticsLog::log(std::move(tag), std::move(line)); };
    co_return co_await access.requestPlayback(port, std::move(postId), season, episode, showProgress);
}
