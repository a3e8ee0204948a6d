#pragma once

#include "core/api/cancel_token.h"
#include "core/utils/web_link.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "core/models/player_stream.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class MpvPlayer;

// Opening a source failed: the player's error text, "missing url", or none when the player gave
// no answer in time.
class MediaLoadFailure : public std::exception
{
public:
    explicit MediaLoadFailure(std::optional<QString> message = std::nullopt)
        : m_message(std::move(message))
    {
    }
    const std::optional<QString> &message() const { return m_message; }
    const char *what() const noexcept override { return "media load failure"; }

private:
    std::optional<QString> m_message;
};

// A subtitle file could not be had (download, size, store closed).
class SubtitleFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Time limits of the player's opens and subtitle downloads; tests shorten them.
struct PlaybackTimings {
    std::chrono::milliseconds subtitleConnect { 4000 };
    std::chrono::milliseconds subtitleDownload { 8000 };
    std::chrono::milliseconds mediaReady { 25000 };
};

// The player screen's subtitle files: downloads from the site (once per link, at most 4 MiB)
// and imported SRT files, in a temporary folder of its own under names it makes itself.
class PlaybackSubtitleFiles
{
public:
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    explicit PlaybackSubtitleFiles(PlaybackTimings timings = {});
    ~PlaybackSubtitleFiles();
    PlaybackSubtitleFiles(const PlaybackSubtitleFiles &) = delete;
    PlaybackSubtitleFiles &operator=(const PlaybackSubtitleFiles &) = delete;

    // A URI libmpv may load for the subtitle link: the copy in our folder for http(s) links, or
    // the link itself when it already is one of our copies. Anything else is refused.
    QCoro::Task<QString> localUri(QString url);
    // Writes an imported subtitle (UTF-8 SRT) and returns the new file's URI.
    QCoro::Task<QString> storeSrt(QByteArray bytes);
    // Ends the store: running downloads are aborted and the folder is deleted.
    QCoro::Task<void> close();

    std::optional<QString> folder() const { return m_folder; }
    // The folder, made now when there is none yet; none once closed or when it cannot be made.
    std::optional<QString> ensureFolder();

private:
    QString writeSubtitle(const QByteArray &bytes, const QString &extension);
    QCoro::Task<QByteArray> download(QString url);

    PlaybackTimings m_timings;
    QHash<QString, QString> m_files; // link -> local path
    CancelToken m_closing;
    std::optional<QString> m_folder;
    int m_counter = 0;
    bool m_closed = false;
};

// Opens url on a new player, paused, and returns once the media can show a picture. Throws
// MediaLoadFailure (error text, or none for a time-out or an ended stream).
QCoro::Task<void> openReadyMedia(QPointer<MpvPlayer> player, QString url,
    std::chrono::milliseconds limit = std::chrono::milliseconds(25000));
// The readiness test on the player's current state.
bool isMediaReady(const MpvPlayer &player);

// A language text normalised to a short code ("fas" and "fa-IR" give "fa"); may be empty.
QString trackLanguage(const std::optional<QString> &language);

// The menu label of a track: title, language name, or the fallback.
QString trackLabel(
    const std::optional<QString> &title, const std::optional<QString> &language, const QString &fallback);

// The track of `tracks` that matches a title and language found on another player.
template <typename Track, typename TitleOf, typename LanguageOf>
std::optional<Track> matchingTrack(const QList<Track> &tracks, const std::optional<QString> &title,
    const std::optional<QString> &language, TitleOf titleOf, LanguageOf languageOf)
{
    const QString wantedTitle = title.value_or(QString()).trimmed().toLower();
    const QString wantedLanguage = trackLanguage(language);
    if (!wantedTitle.isEmpty()) {
        for (const Track &t : tracks) {
            const QString tTitle = std::optional<QString>(titleOf(t)).value_or(QString()).trimmed().toLower();
            if (tTitle != wantedTitle)
                continue;
            if (wantedLanguage.isEmpty() || trackLanguage(languageOf(t)) == wantedLanguage)
                return t;
        }
    }
    if (wantedLanguage.isEmpty())
        return std::nullopt;
    for (const Track &t : tracks)
        if (trackLanguage(languageOf(t)) == wantedLanguage)
            return t;
    return std::nullopt;
}

// --- player tracks (libmpv track-list entries) and what a new player carries over ---

// A player's tracks of one type ("audio", "sub", "video") without the pseudo-tracks "auto" and
// "no".
QVariantList playerTracks(const QVariantList &trackList, const QString &type);
QString playerTrackId(const QVariant &track);
// A text field of a track-list entry (MpvName::trackTitle, trackLang), none when it is absent.
std::optional<QString> playerTrackField(const QVariantMap &track, const QString &field);
// The menu label of a track-list entry: its title and language, or the fallback and its id.
QString playerTrackLabel(const QVariantMap &track, const QString &fallback);
// The track of `tracks` with that id.
std::optional<QVariantMap> playerTrackById(const QVariantList &tracks, const std::optional<QString> &id);
// The selected audio track: the chosen id, else the one flagged default, else the first.
std::optional<QVariantMap> selectedAudioTrack(
    const QVariantList &audio, const std::optional<QString> &selectedId);
// The counterpart of `wanted` (another player's track) among tracks, by title and language.
std::optional<QVariantMap> matchingPlayerTrack(const QVariantList &tracks, const QVariantMap &wanted);

// The new player's counterpart of the selected audio track (none when nothing is selected).
std::optional<QVariantMap> carriedAudio(
    const QVariantList &oldAudio, const std::optional<QString> &selectedId, const QVariantList &newTrackList);
// The new player's counterpart of the chosen embedded subtitle.
std::optional<QVariantMap> carriedEmbeddedSubtitle(const QVariantList &oldSubtitles,
    const std::optional<QString> &embeddedId, const QVariantList &newTrackList);
// The chosen external subtitle among the new source's: the first with its link, else one with
// its label and language.
std::optional<SubtitleTrack> carriedExternalSubtitle(
    const SubtitleTrack &chosen, const QList<SubtitleTrack> &offered);

// The external subtitles offered for a source: its own, else the stream's, then the local
// files in the order they were added; no link twice.
QList<SubtitleTrack> subtitlesFor(
    const std::optional<StreamSource> &source, const PlayerStream &stream, const QList<SubtitleTrack> &local);
// The first Persian one (by language or label), else the first.
std::optional<SubtitleTrack> preferredSubtitle(const QList<SubtitleTrack> &offered);

// The automatic first choice of a subtitle: a site track, or an embedded one.
struct DefaultSubtitle {
    std::optional<SubtitleTrack> external;
    std::optional<QVariantMap> embedded;
};
// None when there is nothing to choose. An embedded Persian track beats a site track that is not
// Persian; without a site track the first embedded one is taken.
std::optional<DefaultSubtitle> defaultSubtitle(
    const QList<SubtitleTrack> &offered, const QVariantList &embedded);
// The embedded fallback after a failed automatic external choice: the Persian one, else the first.
std::optional<QVariantMap> embeddedFallback(const QVariantList &embedded);
