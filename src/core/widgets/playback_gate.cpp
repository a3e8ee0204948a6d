/*
 * Keeps a playback gate on the QML engine for views to look up, and turns a request for a title
 * into either a stream or a notice. The coroutine asks the repository, waits, and hands the stream
 * back; a refusal, an empty link and an unexpected exception all end as an empty result.
 */
#include "core/widgets/playback_gate.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/repositories/zelvana_repository.h"
#include "core/utils/engine_slot.h"
#include "core/utils/type_name.h"
#include "core/widgets/notice_host.h"

#include <QQmlEngine>

#include <stdexcept>

namespace
{
constexpr const char *gateKey = "_quorvantaPlaybackGate";

struct MissingGate : std::logic_error {
    MissingGate()
        : std::logic_error("no playback gate installed above this view")
    {
    }
};
} // namespace

void PlaybackGate::install(QQmlEngine *engine, PlaybackGate *gate)
{
    putOnEngine(engine, gateKey, gate);
}

PlaybackGate &PlaybackGate::of(QQmlEngine *engine)
{
    auto *gate = takeFromEngine<PlaybackGate>(engine, gateKey);
    if (!gate)
        throw MissingGate();
    return *gate;
}

PlaybackGate &PlaybackGate::of(const QObject *inViewTree)
{
    return of(inViewTree ? qmlEngine(inViewTree) : nullptr);
}

RepositoryPlaybackGate::RepositoryPlaybackGate(ZelvanaRepository *repository)
    : m_repository(repository)
{
}

QCoro::Task<std::optional<PlayerStream>> RepositoryPlaybackGate::requestPlayback(
    QPointer<QObject> caller, QString postId, int season, int episode, bool showProgress)
{
    // The arguments are taken by value, so they live in the coroutine across the wait; the guarded
    // pointers read null once their object is destroyed.
    if (!caller || !m_repository)
        co_return std::nullopt;
    if (showProgress)
        NoticeHost::instance()->show(Texts::gateProgress);
    QString failure;
    try {
        PlayerStream stream = co_await m_repository->playStream(postId, season, episode);
        if (!stream.streamUrl.trimmed().isEmpty()) {
            // The progress notice is taken down before the caller is checked, so it does not stay
            // up for a stream whose view went away during the wait.
            if (showProgress)
                NoticeHost::instance()->dismiss();
            co_return caller ? std::optional<PlayerStream>(std::move(stream)) : std::nullopt;
        }
        failure = Texts::gateNoStream;
    } catch (const PlaybackException &refusal) {
        failure = refusal.message();
    } catch (const std::exception &error) {
        DiagnosticsLog::log(QStringLiteral("play"),
            QStringLiteral("unexpected: ") + QString::fromStdString(exceptionTypeName(error)));
        failure = Texts::playStartFailed;
    }
    if (caller)
        NoticeHost::instance()->show(failure);
    co_return std::nullopt;
}
