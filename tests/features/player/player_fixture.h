/*
 * Stands in for the player's surroundings in tests: a backend with scripted answers, engine
 * options without output, and helpers to build a stream and wait for it to open. Tests set the
 * backend's public fields first and read its counters and reports afterwards.
 */
#pragma once

#include "core/models/player_stream.h"
#include "core/platform/preferences_store.h"
#include "features/player/player_backend.h"
#include "features/player/tv_player_screen_state.h"
#include "test_sources.h"

#include <QtTest>

#include <QCoro/QCoroTimer>

// The site's side of the player, answering late when told to.
class FakeBackend : public PlayerBackend
{
public:
    qint64 resume = 0;
    int resumeDelayMs = 0;
    int resumeCalls = 0;
    UserPlayset settings;
    int playsetDelayMs = 0;
    struct Report {
        QString postId;
        double duration;
        double position;
    };
    QList<Report> reports;
    // Not owned here; stays null unless a test supplies a store.
    PreferencesStore *prefs = nullptr;

    QCoro::Task<UserPlayset> playset() override
    {
        if (playsetDelayMs)
            co_await QCoro::sleepFor(std::chrono::milliseconds(playsetDelayMs));
        // Copied after the delay, so a change made to settings during the wait is still handed
        // out.
        UserPlayset copy = settings;
        co_return copy;
    }
    QCoro::Task<qint64> resumePosition(QString, int, int) override
    {
        // Counted before the delay, so a test can see that the call was made while its answer is
        // pending.
        ++resumeCalls;
        if (resumeDelayMs)
            co_await QCoro::sleepFor(std::chrono::milliseconds(resumeDelayMs));
        co_return resume;
    }
    QCoro::Task<void> saveProgress(
        QString postId, int, int, QString, QString, double duration, double position) override
    {
        reports.append({ postId, duration, position });
        co_return;
    }
    PreferencesStore *preferences() override { return prefs; }
};

// Players without video or audio output and a short open limit.
inline TvPlayerScreenState::EngineOptions headlessPlayers()
{
    TvPlayerScreenState::EngineOptions options;
    options.video = MpvPlayer::VideoOutput::None;
    options.audio = false;
    options.fontLoader = [](const QString &key) { return QByteArray("font ") + key.toUtf8(); };
    // Limits the wait for ready media to 2 s, well inside the 15 s that waitOpened() allows.
    options.timings.playback.mediaReady = std::chrono::milliseconds(2000);
    return options;
}

inline PlayerStream streamOf(QList<StreamSource> sources, QString streamUrl = {})
{
    PlayerStream s;
    s.streamUrl = streamUrl;
    s.sources = sources;
    s.title = "A title";
    return s;
}

// Success and error both count as opened. On a time-out the macro returns from this helper alone,
// so the calling test carries on.
inline void waitOpened(TvPlayerScreenState &state)
{
    QTRY_VERIFY_WITH_TIMEOUT(!state.loading() && (state.ready() || state.hasError()), 15000);
}
