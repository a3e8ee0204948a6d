/*
 * Runs a playback request as a loop: ask for the stream and, on a sign-in or subscription refusal,
 * put the question, open the matching page and ask again. The loop ends with a stream, with a
 * notice, or silently when the user declines or the asking view has closed. Each kind of refusal
 * is remembered once its page has closed with true, so the same refusal afterwards ends in a
 * notice. The view can go during any wait, so isOpen() is tested again before the port is next
 * used.
 */
#include "features/player/playback_access.h"

#include "core/config/app_texts.h"
#include "core/models/playback_exception.h"
#include "core/repositories/zelvana_repository.h"

namespace
{

const QString playTag = QStringLiteral("play");

bool isSignInRefusal(const PlaybackException &f)
{
    // Status 401 counts whatever the code says. An empty status does not equal 401.
    return f.code() == QLatin1String("login_required") || f.statusCode() == 401;
}

bool isSubscriptionRefusal(const PlaybackException &f)
{
    // Sign-in takes precedence: subscription_required with status 401 leads to the account page,
    // so at most one of the two tests is true.
    return f.code() == QLatin1String("subscription_required") && !isSignInRefusal(f);
}

} // namespace

QCoro::Task<std::optional<PlayerStream>> PlaybackAccess::requestPlayback(
    PlaybackUiPort &port, QString postId, int season, int episode, bool showProgress) const
{
    bool loginAttempted = false;
    bool purchaseAttempted = false;
    for (;;) {
        if (!port.isOpen())
            co_return std::nullopt;
        if (showProgress) {
            port.clearNotices();
            port.showProgress();
        }
        // Each path through the try block that does not return fills this, so it can be
        // dereferenced below without a test.
        std::optional<PlaybackException> failure;
        try {
            PlayerStream stream = co_await playStream(postId, season, episode);
            // A blank link becomes a no_stream failure without a status. It matches neither
            // refusal and so ends as a notice.
            if (!stream.streamUrl.trimmed().isEmpty()) {
                if (showProgress && port.isOpen())
                    port.removeProgress();
                co_return port.isOpen() ? std::optional<PlayerStream>(std::move(stream)) : std::nullopt;
            }
            failure.emplace(QStringLiteral("no_stream"), Texts::gateNoStream);
        } catch (const PlaybackException &refusal) {
            // Only stored here, because C++ allows no co_await inside a handler and the question
            // has to be awaited.
            failure = refusal;
        } catch (...) {
            if (log)
                log(playTag,
                    QStringLiteral("unexpected: ")
                        + ZelvanaRepository::_errorTypeName(std::current_exception()));
            failure.emplace(QStringLiteral("play_failed"), Texts::playStartFailed);
        }
        if (showProgress && port.isOpen())
            port.removeProgress();
        if (!port.isOpen())
            co_return std::nullopt;
        if (log)
            log(playTag,
                QStringLiteral("request failed: ") + failure->code() + QStringLiteral(" (")
                    + (failure->statusCode() ? QString::number(*failure->statusCode())
                                             : QStringLiteral("null"))
                    + QStringLiteral(")"));

        const bool signIn = isSignInRefusal(*failure);
        const bool subscription = isSubscriptionRefusal(*failure);
        if (!signIn && !subscription) {
            port.notice(failure->message());
            co_return std::nullopt;
        }
        // For example, a 401, an account page closed with true and then another 401 stop here
        // instead of asking for sign-in again.
        if (signIn && loginAttempted) {
            port.notice(Texts::gateSignInNotConfirmed);
            co_return std::nullopt;
        }
        if (subscription && purchaseAttempted) {
            port.notice(Texts::gateSubscriptionNotActive);
            co_return std::nullopt;
        }
        const bool accepted = co_await port.ask(
            signIn ? PlaybackUiPort::Question::SignIn : PlaybackUiPort::Question::Subscription);
        if (!accepted || !port.isOpen())
            co_return std::nullopt;
        std::optional<bool> result;
        if (signIn)
            result = co_await port.pushAccount();
        else
            result = co_await port.pushPurchase();
        // False and no flag at all, as when the page could not be opened, both end without a
        // notice; only true starts another pass.
        if (result != std::optional<bool>(true))
            co_return std::nullopt;
        (signIn ? loginAttempted : purchaseAttempted) = true;
    }
}
