#include "features/player/access_playback_gate.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/account_session_scope.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/notice_host.h"
#include "features/account/tv_account_screen_state.h"
#include "features/player/playback_question.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <QCoro/QCoroSignal>

namespace
{

const QString accountPageKey = QStringLiteral("gate-account");
const QString purchasePageKey = QStringLiteral("gate-purchase");
const QUrl questionDialog(QStringLiteral("qrc:/qt/qml/QuorVanta/features/player/PlaybackQuestionDialog.qml"));

QQuickItem *rootStack()
{
    return qobject_cast<QQuickItem *>(AppNavigator::instance()->rootHost());
}

bool isTopPage(QQuickItem *page)
{
    QQuickItem *stack = rootStack();
    return page && stack && stack->property("currentItem").value<QQuickItem *>() == page;
}

// A page's flag when it closed with one; none when it went another way.
std::optional<bool> pageFlag(const QVariant &result)
{
    if (result.typeId() != QMetaType::Bool)
        return std::nullopt;
    return result.toBool();
}

} // namespace

QQuickItem *ViewPlaybackPort::callerItem() const
{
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
    if (notices->shown() && notices->text() == Texts::gateProgress)
        notices->dismiss();
}

void ViewPlaybackPort::notice(const QString &text)
{
    NoticeHost::instance()->show(text);
}

QCoro::Task<bool> ViewPlaybackPort::ask(Question question)
{
    QQuickItem *stack = rootStack();
    QQmlEngine *engine = stack ? qmlEngine(stack) : nullptr;
    if (!engine)
        co_return false;
    QPointer<PlaybackQuestion> asked = new PlaybackQuestion(question == Question::SignIn);
    QQmlComponent component(engine, questionDialog);
    QQuickItem *over = stack->window() ? stack->window()->contentItem() : stack;
    const QVariantMap initial { { QStringLiteral("question"), QVariant::fromValue(asked.data()) },
        { QStringLiteral("parent"), QVariant::fromValue(over) } };
    QPointer<QObject> dialog = component.createWithInitialProperties(initial, qmlContext(stack));
    if (!dialog) {
        delete asked;
        co_return false;
    }
    dialog->setParent(stack);
    asked->setParent(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    const bool accepted = co_await qCoro(asked.data(), &PlaybackQuestion::answeredWith);
    if (dialog)
        dialog->deleteLater();
    co_return accepted;
}

QCoro::Task<std::optional<bool>> ViewPlaybackPort::pushAccount()
{
    QPointer<NavigationRequest> request = AppNavigator::instance()->push(accountPageKey, {}, true);
    if (!request)
        co_return std::nullopt;
    QPointer<QQuickItem> page = request->page();
    auto *screen = page ? qvariant_cast<TvAccountScreenState *>(page->property("screen")) : nullptr;
    QQuickItem *from = callerItem();
    QPointer<AccountSessionScope> scope = from ? AccountSessionScope::of(from) : nullptr;
    if (screen) {
        // The shell hears of every change; only a sign-in closes the page, and only while it is
        // the page on top. A sign-out leaves it open.
        QObject::connect(screen, &TvAccountScreenState::loggedInReported, page, [scope, page](bool loggedIn) {
            if (scope)
                scope->setLoggedIn(loggedIn);
            if (loggedIn && isTopPage(page))
                AppNavigator::instance()->finish(page, true);
        });
    }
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
    access.playStream = [repository](QString id, int s, int e) -> QCoro::Task<PlayerStream> {
        if (!repository)
            throw std::logic_error("repository gone");
        return repository->playStream(std::move(id), s, e);
    };
    access.log = [](QString tag, QString line) { DiagnosticsLog::log(std::move(tag), std::move(line)); };
    co_return co_await access.requestPlayback(port, std::move(postId), season, episode, showProgress);
}
