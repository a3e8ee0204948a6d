/*
 * Prepares what the player needs: subtitle files on disk, media that is ready to show, and the
 * choice of audio and subtitle tracks. localUri() turns a web link into a file link through a
 * bounded download, a folder made on first use and a map of finished files, until close() ends the
 * store for good. openReadyMedia() connects its watch before it opens the link and goes by the
 * first outcome. The track functions read the player's list of maps, compare languages through
 * trackLanguage(), and look up an earlier choice in the list of newly opened media.
 */
#include "features/player/playback_support.h"

#include "core/api/http_transfer.h"
#include "core/config/app_texts.h"
#include "core/platform/mpv_names.h"
#include "core/platform/mpv_player.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/web_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoro/QCoroSignal>

namespace
{

const QString closedText = QStringLiteral("Subtitle files closed");

// Settles once: ready, an error text, or the end of the player's duration events.
class ReadyWatch : public QObject
{
    Q_OBJECT

public:
    explicit ReadyWatch(MpvPlayer *player)
        : m_player(player)
    {
        // Readiness needs a width, or a duration together with a video track, so any of these
        // three signals can be the one that completes it.
        auto test = [this] { runTest(); };
        connect(player, &MpvPlayer::durationChanged, this, test);
        connect(player, &MpvPlayer::videoSizeChanged, this, test);
        connect(player, &MpvPlayer::trackListChanged, this, test);
        connect(player, &MpvPlayer::durationEventsEnded, this, [this] { settle(false, std::nullopt); });
        connect(
            player, &MpvPlayer::errorOccurred, this, [this](const QString &text) { settle(false, text); });
        connect(player, &MpvPlayer::disposed, this, [this] { settle(false, std::nullopt); });
    }

    void runTest()
    {
        if (!m_settled && m_player && isMediaReady(*m_player))
            settle(true, std::nullopt);
    }

    bool settled() const { return m_settled; }
    bool ready() const { return m_ready; }
    const std::optional<QString> &error() const { return m_error; }

Q_SIGNALS:
    void done();

private:
    void settle(bool ready, std::optional<QString> error)
    {
        // The first outcome stands: an error that comes after readiness changes nothing, and
        // done() is emitted once.
        if (m_settled)
            return;
        // All three fields are written before done(), because the waiting coroutine reads them
        // when it resumes.
        m_settled = true;
        m_ready = ready;
        m_error = std::move(error);
        Q_EMIT done();
    }

    QPointer<MpvPlayer> m_player;
    bool m_settled = false;
    bool m_ready = false;
    std::optional<QString> m_error;
};

// Upper bound for the status check. openReadyMedia() takes the smaller of this and its own limit:
// 10000 ms gives 4000, 2500 ms stays 2500.
constexpr std::chrono::milliseconds kStatusCheckLimit { 4000 };

// The status a server answers for the first byte of a web link, when it is an error (400 and up);
// none for an answer that is no error, no answer in time, or no web link.
QCoro::Task<std::optional<int>> httpErrorStatus(QString url, std::chrono::milliseconds limit)
{
    if (!isWebLink(url))
        co_return std::nullopt;
    HttpRequest request;
    request.url = QUrl(url);
    request.addHeader("Range", "bytes=0-0");
    // Redirects as the player follows them, never from https to http.
    request.redirects = RedirectRule::NoLessSafe;
    request.withoutSession = true;
    request.connectTimeoutMs = int(limit.count());
    request.receiveTimeoutMs = int(limit.count());
    request.receiveFromStart = true;
    // The status line is all that is wanted: a media body is not read on.
    std::unique_ptr<HttpTransfer> transfer = HttpClient::shared().start(std::move(request));
    co_await transfer->headers();
    // Without an answer the status is empty and becomes 0, which lies below 400 and gives none. A
    // 206 gives none as well, while a 404 is returned as 404.
    const int status = transfer->status().value_or(0);
    co_return status >= 400 ? std::optional<int>(status) : std::nullopt;
}

QUrl originOf(const QUrl &url)
{
    // Scheme, host and port remain, so a redirect from http to https on the same host already
    // counts as another origin in download().
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

PlaybackSubtitleFiles::PlaybackSubtitleFiles(PlaybackTimings timings)
    : m_timings(timings)
{
}

PlaybackSubtitleFiles::~PlaybackSubtitleFiles()
{
    // Ends running downloads only. The folder and its files stay on disk unless close() has
    // removed them.
    m_closing.cancel();
}

QCoro::Task<QString> PlaybackSubtitleFiles::localUri(QString url)
{
    if (m_closed)
        throw SubtitleFileError(closedText.toStdString());
    if (!isWebLink(url)) {
        // Only our own copies pass unchanged; any other link never reaches the player.
        const QUrl u(url);
        // The file's direct parent must be this store's folder, so a file in a subfolder does not
        // pass, and nothing passes before the folder exists.
        const QString path = u.isLocalFile() ? QFileInfo(u.toLocalFile()).absoluteFilePath() : QString();
        if (m_folder && !path.isEmpty()
            && QFileInfo(path).absolutePath() == QFileInfo(*m_folder).absoluteFilePath())
            co_return url;
        throw SubtitleFileError("Subtitle link refused");
    }
    // The key is the whole link text, so a repeated link needs no second download, while the same
    // path with another query is fetched anew.
    if (const auto it = m_files.constFind(url); it != m_files.constEnd())
        co_return QUrl::fromLocalFile(*it).toString();

    // The store can be closed during this wait. download() then throws, so the lines below are not
    // reached with a store that is gone.
    const QByteArray bytes = co_await download(url);
    // Built once, on first use. The case option is added to the options ecmaRegex() has set
    // instead of replacing them.
    static const QRegularExpression extensionPattern = [] {
        QRegularExpression re = ecmaRegex(QStringLiteral("\\.(srt|ass|ssa|vtt|sub|smi|ttml)$"));
        re.setPatternOptions(re.patternOptions() | QRegularExpression::CaseInsensitiveOption);
        return re;
    }();
    // Only the path is matched, so a query behind the name does not hide the extension. A path
    // ending in a.VTT gives .VTT, and one ending in a.php falls back to .srt.
    const QString path = QUrl(url).path();
    const QRegularExpressionMatch match = extensionPattern.match(path);
    const QString extension = match.hasMatch() ? match.captured(0) : QStringLiteral(".srt");
    const QString file = writeSubtitle(bytes, extension);
    m_files.insert(url, file);
    co_return QUrl::fromLocalFile(file).toString();
}

QCoro::Task<QByteArray> PlaybackSubtitleFiles::download(QString url)
{
    HttpRequest request;
    request.url = QUrl(url);
    // Redirects are followed within the link's own origin only (at most Qt's usual number).
    request.redirects = RedirectRule::Verified;
    const QUrl origin = originOf(request.url);
    request.allowRedirect = [origin](const QUrl &next) { return originOf(next) == origin; };
    request.withoutSession = true;
    request.connectTimeoutMs = int(m_timings.subtitleConnect.count());
    request.totalTimeoutMs = int(m_timings.subtitleDownload.count());
    request.maxBytes = kMaxBytes;
    // Closing (or dropping) the store ends a running download at once; it then fails as closed.
    const CancelToken closing = m_closing;
    // The local copy is tested after the waits, not m_closing, because the store itself may be
    // destroyed by then.
    request.cancelToken = closing;
    std::unique_ptr<HttpTransfer> transfer = HttpClient::shared().start(std::move(request));

    co_await transfer->headers();
    QString failure;
    QByteArray body;
    // Without headers the last branch is taken, and waiting for the end there brings out the
    // timeout or network error. With headers, only status 200 passes, so a partial answer is
    // refused too. A size announced above the limit is refused before the body is read; maxBytes
    // covers a body that outgrows the limit unannounced.
    if (transfer->stop() == HttpTransfer::Stop::RedirectRefused) {
        failure = QStringLiteral("Subtitle redirect refused");
    } else if (transfer->hasHeaders()
        && (transfer->status() != 200 || transfer->announcedBytes() > kMaxBytes)) {
        failure = QStringLiteral("Invalid subtitle response");
    } else {
        // The handler keeps a reference to body, so body has to stay in this frame until
        // finished() has returned.
        transfer->stream([&body](const QByteArray &piece) {
            body += piece;
            return true;
        });
        co_await transfer->finished();
        if (transfer->stop() == HttpTransfer::Stop::TooLarge)
            failure = QStringLiteral("Subtitle file is too large");
    }
    // Everything needed for the report is copied out here, since the transfer is destroyed before
    // the first throw.
    const HttpTransfer::Stop stop = transfer->stop();
    const bool timedOut
        = stop == HttpTransfer::Stop::ConnectTimeout || stop == HttpTransfer::Stop::ReceiveTimeout;
    const bool networkError = transfer->error() != QNetworkReply::NoError;
    const QString networkText = transfer->errorString();
    transfer.reset();
    // The order decides which reason is reported. A download ended by closing counts as closed
    // whatever else the transfer shows, and a timeout is named as such before the general network
    // error is considered.
    if (closing.isCancelled())
        throw SubtitleFileError(closedText.toStdString());
    if (!failure.isEmpty())
        throw SubtitleFileError(failure.toStdString());
    if (timedOut)
        throw SubtitleFileError("Subtitle download timed out");
    if (networkError)
        throw SubtitleFileError(("Subtitle download failed: " + networkText).toStdString());
    if (body.isEmpty())
        throw SubtitleFileError("Empty subtitle");
    co_return body;
}

std::optional<QString> PlaybackSubtitleFiles::ensureFolder()
{
    if (m_closed)
        return std::nullopt;
    // Made by the first subtitle written, so a store that writes none leaves no folder.
    if (!m_folder) {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quor-vanta-subtitles-XXXXXX"));
        if (!dir.isValid())
            return std::nullopt;
        // The QTemporaryDir object ends with this block and would take the new folder with it.
        // Only the path is kept, and close() removes the folder later.
        dir.setAutoRemove(false);
        m_folder = dir.path();
    }
    return m_folder;
}

QString PlaybackSubtitleFiles::writeSubtitle(const QByteArray &bytes, const QString &extension)
{
    if (m_closed)
        throw SubtitleFileError(closedText.toStdString());
    if (!ensureFolder())
        throw SubtitleFileError("Cannot create the subtitle folder");
    // The counter moves on with every file, so overlapping downloads do not write to the same
    // name. At 7 with .vtt the file is 7.vtt, and the next one gets 8.
    const QString path = *m_folder + QLatin1Char('/') + QString::number(m_counter++) + extension;
    QFile file(path);
    // write() gives -1 on an error and a smaller count when it could not take all bytes; comparing
    // with the full size catches both.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw SubtitleFileError("Cannot write the subtitle file");
    file.close();
    if (m_closed) {
        QFile::remove(path);
        throw SubtitleFileError(closedText.toStdString());
    }
    return path;
}

// These bytes come without a link, so nothing enters m_files and each call writes a new file. The
// file link it returns lies in the store's folder, so localUri() passes it unchanged.
QCoro::Task<QString> PlaybackSubtitleFiles::storeSrt(QByteArray bytes)
{
    co_return QUrl::fromLocalFile(writeSubtitle(bytes, QStringLiteral(".srt"))).toString();
}

QCoro::Task<void> PlaybackSubtitleFiles::close()
{
    // The flag is set before the cancel and the removal, so a download that resumes because of the
    // cancel finds the store closed and puts no new file into the removed folder.
    m_closed = true;
    m_closing.cancel();
    if (m_folder)
        QDir(*m_folder).removeRecursively();
    co_return;
}

// A known width is enough. Otherwise a positive duration and a video track with a numeric id are
// both needed: a duration with audio track 1 alone is not ready, and adding video track 1 makes it
// ready. A video entry whose id is a word does not count, so media with sound only does not become
// ready this way.
bool isMediaReady(const MpvPlayer &player)
{
    if (player.videoWidth() >= 1)
        return true;
    if (player.duration() <= 0)
        return false;
    for (const QVariant &entry : player.trackList()) {
        const QVariantMap track = entry.toMap();
        if (track.value(MpvName::trackType).toString() != MpvName::videoTrack)
            continue;
        bool numeric = false;
        playerTrackId(track).toInt(&numeric);
        if (numeric)
            return true;
    }
    return false;
}

QCoro::Task<void> openReadyMedia(QPointer<MpvPlayer> player, QString url, std::chrono::milliseconds limit)
{
    if (!player || player->isDisposed())
        throw MediaLoadFailure();
    // Connected before open(), so that signals raised during that call are not missed.
    ReadyWatch watch(player.data());
    player->open(url);
    // Covers a player that already meets the test and may send no further signal.
    watch.runTest();
    // done() may already have been emitted by now. Waiting for it then would run into the time
    // limit, so the wait is skipped.
    if (!watch.settled()) {
        // An empty result means the limit passed with no outcome, which fails without an error
        // text.
        const auto done = co_await qCoro(&watch, &ReadyWatch::done, limit);
        if (!done)
            throw MediaLoadFailure();
    }
    if (!watch.ready()) {
        std::optional<QString> error = watch.error();
        // libmpv tells the HTTP status only to the process's first player: ask the server.
        if (!error || !error->contains(QLatin1String("HTTP error"), Qt::CaseInsensitive)) {
            // This wait comes on top of the one above, so a failure can be reported later than
            // limit.
            const std::optional<int> status
                = co_await httpErrorStatus(url, std::min(limit, kStatusCheckLimit));
            // Status 403 with the player's text "failed" gives "HTTP error 403; failed". Without a
            // player text the part after the semicolon stays empty.
            if (status)
                error = QStringLiteral("HTTP error %1; ").arg(*status) + error.value_or(QString());
        }
        throw MediaLoadFailure(error);
    }
}

// Reduces a language tag or name to a short code: trimmed, lower-cased, cut at the first hyphen or
// underscore, then looked up. " ENG-us " becomes eng and then en; fa_IR becomes fa, which is not
// in the table and is returned as it stands, like any other unlisted code. An empty result means
// no known language, which is also what und and auto give.
QString trackLanguage(const std::optional<QString> &language)
{
    QString first = language.value_or(QString()).trimmed().toLower();
    const qsizetype cut = first.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (cut >= 0)
        first = first.left(cut);
    // The lookup comes after lower-casing and cutting, so a new key must be lower case and hold no
    // hyphen or underscore, or it will not be found.
    static const QHash<QString, QString> codes {
        { QStringLiteral("per"), QStringLiteral("fa") },
        { QStringLiteral("fas"), QStringLiteral("fa") },
        { QStringLiteral("pes"), QStringLiteral("fa") },
        { QStringLiteral("farsi"), QStringLiteral("fa") },
        { QStringLiteral("persian"), QStringLiteral("fa") },
        { Texts::languageNamePersian, QStringLiteral("fa") },
        { QStringLiteral("eng"), QStringLiteral("en") },
        { QStringLiteral("english"), QStringLiteral("en") },
        { QStringLiteral("ara"), QStringLiteral("ar") },
        { QStringLiteral("fra"), QStringLiteral("fr") },
        { QStringLiteral("fre"), QStringLiteral("fr") },
        { QStringLiteral("deu"), QStringLiteral("de") },
        { QStringLiteral("ger"), QStringLiteral("de") },
        { QStringLiteral("rus"), QStringLiteral("ru") },
        { QStringLiteral("tur"), QStringLiteral("tr") },
        { QStringLiteral("jpn"), QStringLiteral("ja") },
        { QStringLiteral("kor"), QStringLiteral("ko") },
        { QStringLiteral("zho"), QStringLiteral("zh") },
        { QStringLiteral("chi"), QStringLiteral("zh") },
        { QStringLiteral("und"), QString() },
        { QStringLiteral("auto"), QString() },
    };
    const auto it = codes.constFind(first);
    return it != codes.constEnd() ? *it : first;
}

// Builds the text shown for a track. With title "Commentary" and language eng it joins the title
// and the English name; with title "English" the title alone is enough, as it reduces to the same
// code en. Without a title the language name stands alone, and without either the fallback is
// used.
QString trackLabel(
    const std::optional<QString> &title, const std::optional<QString> &language, const QString &fallback)
{
    const QString t = title.value_or(QString()).trimmed();
    const QString code = trackLanguage(language);
    static const QHash<QString, QString> names {
        { QStringLiteral("fa"), Texts::languageNamePersian },
        { QStringLiteral("en"), Texts::languageNameEnglish },
        { QStringLiteral("ar"), Texts::languageNameArabic },
        { QStringLiteral("fr"), Texts::languageNameFrench },
        { QStringLiteral("de"), Texts::languageNameGerman },
        { QStringLiteral("ru"), Texts::languageNameRussian },
        { QStringLiteral("tr"), Texts::languageNameTurkish },
        { QStringLiteral("ja"), Texts::languageNameJapanese },
        { QStringLiteral("ko"), Texts::languageNameKorean },
        { QStringLiteral("zh"), Texts::languageNameChinese },
    };
    // A code without an entry shows the language text as it was given, only trimmed: spa stays
    // spa.
    const QString name = names.value(code, language.value_or(QString()).trimmed());
    if (t.isEmpty())
        return code.isEmpty() ? fallback : name;
    if (!code.isEmpty() && trackLanguage(t) != code)
        return t + QStringLiteral(" · ") + name;
    return t;
}

namespace
{

// The title counts as well, so a track with a missing or different language is still found when
// its title holds the Persian name.
bool isPersianTrack(const QVariantMap &track)
{
    return trackLanguage(playerTrackField(track, MpvName::trackLang)) == QLatin1String("fa")
        || track.value(MpvName::trackTitle).toString().contains(Texts::languageNamePersian);
}

} // namespace

QVariantList playerTracks(const QVariantList &trackList, const QString &type)
{
    QVariantList out;
    for (const QVariant &t : trackList) {
        const QString id = playerTrackId(t);
        // The list can hold entries for the automatic choice and for no track. They are left out,
        // so callers that take the first entry get a real track.
        if (t.toMap().value(MpvName::trackType).toString() == type && id != MpvName::autoTrack
            && id != MpvName::no)
            out.append(t);
    }
    return out;
}

QString playerTrackId(const QVariant &track)
{
    // Ids are compared as text throughout, so a number 3 in one map equals the text "3" in
    // another.
    return track.toMap().value(MpvName::trackId).toString();
}

std::optional<QString> playerTrackField(const QVariantMap &track, const QString &field)
{
    const QVariant v = track.value(field);
    // A missing or null field gives none, so callers can tell it from a field that is present.
    return v.isValid() && !v.isNull() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QString playerTrackLabel(const QVariantMap &track, const QString &fallback)
{
    // The id is added to the fallback only: with "Audio " and id 2, a track without title and
    // language reads "Audio 2".
    return trackLabel(playerTrackField(track, MpvName::trackTitle),
        playerTrackField(track, MpvName::trackLang), fallback + playerTrackId(track));
}

std::optional<QVariantMap> playerTrackById(const QVariantList &tracks, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    for (const QVariant &t : tracks)
        if (playerTrackId(t) == *id)
            return t.toMap();
    return std::nullopt;
}

std::optional<QVariantMap> selectedAudioTrack(
    const QVariantList &audio, const std::optional<QString> &selectedId)
{
    // A chosen id that is no longer in the list does not end the search; the track flagged as
    // default follows, then the first one.
    if (const auto chosen = playerTrackById(audio, selectedId))
        return chosen;
    for (const QVariant &t : audio)
        if (t.toMap().value(MpvName::trackDefault).toBool())
            return t.toMap();
    if (!audio.isEmpty())
        return audio.first().toMap();
    return std::nullopt;
}

std::optional<QVariantMap> matchingPlayerTrack(const QVariantList &tracks, const QVariantMap &wanted)
{
    QList<QVariantMap> maps;
    for (const QVariant &t : tracks)
        maps.append(t.toMap());
    // Title and language describe the wanted track. Its id is not passed on, because it belongs to
    // the list the track came from.
    return matchingTrack(
        maps, playerTrackField(wanted, MpvName::trackTitle), playerTrackField(wanted, MpvName::trackLang),
        [](const QVariantMap &m) { return playerTrackField(m, MpvName::trackTitle); },
        [](const QVariantMap &m) { return playerTrackField(m, MpvName::trackLang); });
}

std::optional<QVariantMap> carriedAudio(
    const QVariantList &oldAudio, const std::optional<QString> &selectedId, const QVariantList &newTrackList)
{
    // Resolved by the same order as the selection itself, so a default track is carried over even
    // if no id was chosen. oldAudio holds audio tracks only, while newTrackList is the player's
    // full list and is filtered below.
    const auto selected = selectedAudioTrack(oldAudio, selectedId);
    if (!selected)
        return std::nullopt;
    return matchingPlayerTrack(playerTracks(newTrackList, MpvName::audioTrack), *selected);
}

std::optional<QVariantMap> carriedEmbeddedSubtitle(const QVariantList &oldSubtitles,
    const std::optional<QString> &embeddedId, const QVariantList &newTrackList)
{
    // No default steps in here, unlike for audio: without a chosen embedded subtitle there is
    // nothing to carry over.
    const auto chosen = playerTrackById(oldSubtitles, embeddedId);
    if (!chosen)
        return std::nullopt;
    return matchingPlayerTrack(playerTracks(newTrackList, MpvName::subtitleTrack), *chosen);
}

std::optional<SubtitleTrack> carriedExternalSubtitle(
    const SubtitleTrack &chosen, const QList<SubtitleTrack> &offered)
{
    // An equal link settles the match at once; label and language are compared only when no
    // offered entry has it.
    for (const SubtitleTrack &t : offered)
        if (t.url == chosen.url)
            return t;
    return matchingTrack(
        offered, std::optional<QString>(chosen.label), std::optional<QString>(chosen.lang),
        [](const SubtitleTrack &t) { return std::optional<QString>(t.label); },
        [](const SubtitleTrack &t) { return std::optional<QString>(t.lang); });
}

QList<SubtitleTrack> subtitlesFor(
    const std::optional<StreamSource> &source, const PlayerStream &stream, const QList<SubtitleTrack> &local)
{
    // The source's own list replaces the stream's and is not merged with it; a source without
    // subtitles falls back to the stream. Both sides are existing lists, so the reference binds
    // without a copy.
    const QList<SubtitleTrack> &offered
        = source && !source->subtitles.isEmpty() ? source->subtitles : stream.subtitles;
    QList<SubtitleTrack> out;
    QSet<QString> seen;
    for (const QList<SubtitleTrack> *list : { &offered, &local }) {
        for (const SubtitleTrack &t : *list) {
            // The first entry of a link wins, and offered ones come before local ones. Offered a,
            // b, a with local b, c gives a, b, c.
            if (t.url.isEmpty() || seen.contains(t.url))
                continue;
            seen.insert(t.url);
            out.append(t);
        }
    }
    return out;
}

std::optional<SubtitleTrack> preferredSubtitle(const QList<SubtitleTrack> &offered)
{
    // Language or label is enough, and the first entry that meets either is taken; without one,
    // the first entry of the list stands in.
    for (const SubtitleTrack &t : offered)
        if (trackLanguage(t.lang) == QLatin1String("fa") || t.label.contains(Texts::languageNamePersian))
            return t;
    if (offered.isEmpty())
        return std::nullopt;
    return offered.first();
}

std::optional<QVariantMap> embeddedFallback(const QVariantList &embedded)
{
    // Goes by the language field alone; a title with the Persian name does not count here, unlike
    // in isPersianTrack().
    for (const QVariant &t : embedded)
        if (trackLanguage(playerTrackField(t.toMap(), MpvName::trackLang)) == QLatin1String("fa"))
            return t.toMap();
    if (embedded.isEmpty())
        return std::nullopt;
    return embedded.first().toMap();
}

// Weighs the server's subtitles against the embedded ones and fills just one side of the result. A
// Persian server subtitle wins; an English one gives way to a Persian embedded track, but stays if
// there is none. Without server subtitles the Persian embedded track is taken, or else the first
// embedded one.
std::optional<DefaultSubtitle> defaultSubtitle(
    const QList<SubtitleTrack> &offered, const QVariantList &embedded)
{
    const auto server = preferredSubtitle(offered);
    if (!server && embedded.isEmpty())
        return std::nullopt;
    std::optional<QVariantMap> persian;
    for (const QVariant &t : embedded) {
        if (isPersianTrack(t.toMap())) {
            persian = t.toMap();
            break;
        }
    }
    // Without a server subtitle the embedded list cannot be empty here, because of the return
    // above, so first() has an entry to give.
    if (!server || (persian && trackLanguage(server->lang) != QLatin1String("fa")))
        return DefaultSubtitle { std::nullopt,
            persian ? persian : std::optional<QVariantMap>(embedded.first().toMap()) };
    return DefaultSubtitle { server, std::nullopt };
}

#include "playback_support.moc"
