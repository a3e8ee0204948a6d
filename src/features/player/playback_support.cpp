#include "features/player/playback_support.h"

#include "core/config/app_texts.h"
#include "core/platform/mpv_names.h"
#include "core/platform/mpv_player.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/web_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>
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
        if (m_settled)
            return;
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

constexpr std::chrono::milliseconds kStatusCheckLimit { 4000 };

// The status a server answers for the first byte of a web link, when it is an error (400 and up);
// none for an answer that is no error, no answer in time, or no web link.
QCoro::Task<std::optional<int>> httpErrorStatus(QString url, std::chrono::milliseconds limit)
{
    if (!isWebLink(url))
        co_return std::nullopt;
    auto client = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request { QUrl(url) };
    request.setRawHeader("Range", "bytes=0-0");
    // Redirects as the player follows them, never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(limit.count()));
    std::unique_ptr<QNetworkReply> reply(client->get(request));
    // The status line is all that is wanted: a media body is not read on.
    QNetworkReply *raw = reply.get();
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw] {
        const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status < 300)
            raw->abort();
    });
    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    co_return status >= 400 ? std::optional<int>(status) : std::nullopt;
}

} // namespace

PlaybackSubtitleFiles::PlaybackSubtitleFiles(PlaybackTimings timings)
    : m_timings(timings)
{
}

PlaybackSubtitleFiles::~PlaybackSubtitleFiles()
{
    for (QNetworkAccessManager *client : std::as_const(m_clients))
        client->deleteLater();
}

QCoro::Task<QString> PlaybackSubtitleFiles::localUri(QString url)
{
    if (m_closed)
        throw SubtitleFileError(closedText.toStdString());
    if (!isWebLink(url)) {
        // Only our own copies pass unchanged; any other link never reaches the player.
        const QUrl u(url);
        const QString path = u.isLocalFile() ? QFileInfo(u.toLocalFile()).absoluteFilePath() : QString();
        if (m_folder && !path.isEmpty()
            && QFileInfo(path).absolutePath() == QFileInfo(*m_folder).absoluteFilePath())
            co_return url;
        throw SubtitleFileError("Subtitle link refused");
    }
    if (const auto it = m_files.constFind(url); it != m_files.constEnd())
        co_return QUrl::fromLocalFile(*it).toString();

    const QByteArray bytes = co_await download(url);
    static const QRegularExpression extensionPattern = [] {
        QRegularExpression re = ecmaRegex(QStringLiteral("\\.(srt|ass|ssa|vtt|sub|smi|ttml)$"));
        re.setPatternOptions(re.patternOptions() | QRegularExpression::CaseInsensitiveOption);
        return re;
    }();
    const QString path = QUrl(url).path();
    const QRegularExpressionMatch match = extensionPattern.match(path);
    const QString extension = match.hasMatch() ? match.captured(0) : QStringLiteral(".srt");
    const QString file = writeSubtitle(bytes, extension);
    m_files.insert(url, file);
    co_return QUrl::fromLocalFile(file).toString();
}

QCoro::Task<QByteArray> PlaybackSubtitleFiles::download(QString url)
{
    auto *client = new QNetworkAccessManager();
    m_clients.insert(client);
    QPointer<QNetworkAccessManager> guard(client);
    QNetworkRequest request { QUrl(url) };
    // Redirects are followed within the link's own origin only (at most Qt's usual number).
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = client->get(request);

    QString failure;
    bool timedOut = false;
    QByteArray body;
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer totalTimer;
    totalTimer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    auto giveUp = [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    };
    QObject::connect(&connectTimer, &QTimer::timeout, reply, giveUp);
    QObject::connect(&totalTimer, &QTimer::timeout, reply, giveUp);
    connectTimer.start(m_timings.subtitleConnect);
    totalTimer.start(m_timings.subtitleDownload);

    const QUrl origin = QUrl(url).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&, reply](const QUrl &target) {
        const QUrl next = reply->url().resolved(target);
        if (next.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment) == origin) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        failure = QStringLiteral("Subtitle redirect refused");
        reply->abort();
    });

    bool checkedHeaders = false;
    auto checkHeaders = [&]() -> bool {
        if (checkedHeaders)
            return failure.isEmpty();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400 && !reply->isFinished())
            return true; // the answer of a redirect that is being followed
        checkedHeaders = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (status != 200 || (length.isValid() && length.toLongLong() > kMaxBytes))
            failure = QStringLiteral("Invalid subtitle response");
        return failure.isEmpty();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (!checkHeaders())
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (!checkHeaders()) {
            reply->abort();
            return;
        }
        const QByteArray piece = reply->readAll();
        if (body.size() + piece.size() > kMaxBytes) {
            failure = QStringLiteral("Subtitle file is too large");
            reply->abort();
            return;
        }
        body += piece;
    });

    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    const bool networkError = reply->error() != QNetworkReply::NoError;
    if (failure.isEmpty() && !timedOut && !networkError)
        checkHeaders();
    if (failure.isEmpty() && !timedOut && !networkError) {
        const QByteArray rest = reply->readAll();
        if (body.size() + rest.size() > kMaxBytes)
            failure = QStringLiteral("Subtitle file is too large");
        else
            body += rest;
    }
    const QString networkText = reply->errorString();
    reply->deleteLater();
    if (guard) {
        m_clients.remove(client);
        client->deleteLater();
    }
    if (m_closed)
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
    if (!m_folder) {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quor-vanta-subtitles-XXXXXX"));
        if (!dir.isValid())
            return std::nullopt;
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
    const QString path = *m_folder + QLatin1Char('/') + QString::number(m_counter++) + extension;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw SubtitleFileError("Cannot write the subtitle file");
    file.close();
    if (m_closed) {
        QFile::remove(path);
        throw SubtitleFileError(closedText.toStdString());
    }
    return path;
}

QCoro::Task<QString> PlaybackSubtitleFiles::storeSrt(QByteArray bytes)
{
    co_return QUrl::fromLocalFile(writeSubtitle(bytes, QStringLiteral(".srt"))).toString();
}

QCoro::Task<void> PlaybackSubtitleFiles::close()
{
    m_closed = true;
    // Aborting ends a running download at once; it then fails as closed.
    for (QNetworkAccessManager *client : std::exchange(m_clients, {})) {
        for (QNetworkReply *reply : client->findChildren<QNetworkReply *>())
            reply->abort();
        client->deleteLater();
    }
    if (m_folder)
        QDir(*m_folder).removeRecursively();
    co_return;
}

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
    ReadyWatch watch(player.data());
    player->open(url);
    watch.runTest();
    if (!watch.settled()) {
        const auto done = co_await qCoro(&watch, &ReadyWatch::done, limit);
        if (!done)
            throw MediaLoadFailure();
    }
    if (!watch.ready()) {
        std::optional<QString> error = watch.error();
        // libmpv tells the HTTP status only to the process's first player: ask the server.
        if (!error || !error->contains(QLatin1String("HTTP error"), Qt::CaseInsensitive)) {
            const std::optional<int> status
                = co_await httpErrorStatus(url, std::min(limit, kStatusCheckLimit));
            if (status)
                error = QStringLiteral("HTTP error %1; ").arg(*status) + error.value_or(QString());
        }
        throw MediaLoadFailure(error);
    }
}

QString trackLanguage(const std::optional<QString> &language)
{
    QString first = language.value_or(QString()).trimmed().toLower();
    const qsizetype cut = first.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (cut >= 0)
        first = first.left(cut);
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
    const QString name = names.value(code, language.value_or(QString()).trimmed());
    if (t.isEmpty())
        return code.isEmpty() ? fallback : name;
    if (!code.isEmpty() && trackLanguage(t) != code)
        return t + QStringLiteral(" · ") + name;
    return t;
}

namespace
{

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
        if (t.toMap().value(MpvName::trackType).toString() == type && id != MpvName::autoTrack
            && id != MpvName::no)
            out.append(t);
    }
    return out;
}

QString playerTrackId(const QVariant &track)
{
    return track.toMap().value(MpvName::trackId).toString();
}

std::optional<QString> playerTrackField(const QVariantMap &track, const QString &field)
{
    const QVariant v = track.value(field);
    return v.isValid() && !v.isNull() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QString playerTrackLabel(const QVariantMap &track, const QString &fallback)
{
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
    return matchingTrack(
        maps, playerTrackField(wanted, MpvName::trackTitle), playerTrackField(wanted, MpvName::trackLang),
        [](const QVariantMap &m) { return playerTrackField(m, MpvName::trackTitle); },
        [](const QVariantMap &m) { return playerTrackField(m, MpvName::trackLang); });
}

std::optional<QVariantMap> carriedAudio(
    const QVariantList &oldAudio, const std::optional<QString> &selectedId, const QVariantList &newTrackList)
{
    const auto selected = selectedAudioTrack(oldAudio, selectedId);
    if (!selected)
        return std::nullopt;
    return matchingPlayerTrack(playerTracks(newTrackList, MpvName::audioTrack), *selected);
}

std::optional<QVariantMap> carriedEmbeddedSubtitle(const QVariantList &oldSubtitles,
    const std::optional<QString> &embeddedId, const QVariantList &newTrackList)
{
    const auto chosen = playerTrackById(oldSubtitles, embeddedId);
    if (!chosen)
        return std::nullopt;
    return matchingPlayerTrack(playerTracks(newTrackList, MpvName::subtitleTrack), *chosen);
}

std::optional<SubtitleTrack> carriedExternalSubtitle(
    const SubtitleTrack &chosen, const QList<SubtitleTrack> &offered)
{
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
    const QList<SubtitleTrack> &offered
        = source && !source->subtitles.isEmpty() ? source->subtitles : stream.subtitles;
    QList<SubtitleTrack> out;
    QSet<QString> seen;
    for (const QList<SubtitleTrack> *list : { &offered, &local }) {
        for (const SubtitleTrack &t : *list) {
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
    for (const SubtitleTrack &t : offered)
        if (trackLanguage(t.lang) == QLatin1String("fa") || t.label.contains(Texts::languageNamePersian))
            return t;
    if (offered.isEmpty())
        return std::nullopt;
    return offered.first();
}

std::optional<QVariantMap> embeddedFallback(const QVariantList &embedded)
{
    for (const QVariant &t : embedded)
        if (trackLanguage(playerTrackField(t.toMap(), MpvName::trackLang)) == QLatin1String("fa"))
            return t.toMap();
    if (embedded.isEmpty())
        return std::nullopt;
    return embedded.first().toMap();
}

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
    if (!server || (persian && trackLanguage(server->lang) != QLatin1String("fa")))
        return DefaultSubtitle { std::nullopt,
            persian ? persian : std::optional<QVariantMap>(embedded.first().toMap()) };
    return DefaultSubtitle { server, std::nullopt };
}

#include "playback_support.moc"
