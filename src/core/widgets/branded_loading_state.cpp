/*
 * Plays a muted, looping clip as a chain of replies: start() or a later setActive(true) opens it,
 * fileLoaded starts playback, and the first known picture size makes the state ready. A timer
 * bounds that chain, and an early failure, deactivation and close() all end in releaseClip().
 * start() works once, and after close() no clip opens again.
 */
#include "core/widgets/branded_loading_state.h"

#include "core/debug/diagnostics_log.h"
#include "core/widgets/windows_asset_bundle.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

namespace
{

class ClipError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

MpvPlayer *clipPlayer(QObject *owner)
{
    MpvPlayer::Options options;
    options.audio = false;
    return new MpvPlayer(options, owner);
}

// A function-local static is built on first use, whatever the start-up order. Each state copies it
// when constructed, so a later change does not reach existing states.
BrandedLoadingState::PlayerFactory &defaultFactory()
{
    static BrandedLoadingState::PlayerFactory factory = clipPlayer;
    return factory;
}

} // namespace

void BrandedLoadingState::setDefaultPlayerFactory(PlayerFactory factory)
{
    defaultFactory() = factory ? std::move(factory) : PlayerFactory(clipPlayer);
}

BrandedLoadingState::BrandedLoadingState(QObject *parent)
    : QObject(parent)
    , m_factory(defaultFactory())
    , m_logger([](const QString &tag, const QString &message) { DiagnosticsLog::log(tag, message); })
{
}

BrandedLoadingState::~BrandedLoadingState()
{
    close();
}

double BrandedLoadingState::aspect() const
{
    if (m_ready && m_player && m_player->videoWidth() > 0 && m_player->videoHeight() > 0)
        return double(m_player->videoWidth()) / double(m_player->videoHeight());
    return kDefaultAspect;
}

QSizeF BrandedLoadingState::clipBox(double availableWidth, double aspect)
{
    // The 48 is both margins: 200 available gives 152 wide, 400 gives the cap of 300, and less
    // than 48 gives 0 instead of a negative width.
    const double width = std::clamp(availableWidth - 48.0, 0.0, 300.0);
    return QSizeF(width, width / (aspect > 0 ? aspect : kDefaultAspect));
}

void BrandedLoadingState::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    m_player = player;
    Q_EMIT playerChanged();
}

void BrandedLoadingState::start()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    m_limit.setSingleShot(true);
    // Connected here, behind the run-once guard, so that reopening the clip does not add a second
    // handler.
    connect(
        &m_limit, &ClockTimer::timeout, this, [this] { fail(QStringLiteral("clip did not start in time")); });
    // An inactive view only records that it started; setActive(true) opens the clip later.
    if (m_active)
        openClip();
}

void BrandedLoadingState::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (!m_started || m_closed)
        return;
    if (active)
        openClip();
    else
        releaseClip();
}

void BrandedLoadingState::openClip()
{
    MpvPlayer *player = m_factory(this);
    // Stored before the checks below, so that fail() finds this player and releases it.
    setPlayer(player);
    try {
        if (!player || player->isDisposed())
            throw ClipError("player could not be created");
        // libmpv reads files only: the clip comes through the asset bundle into a file of ours.
        auto file = std::make_unique<QTemporaryFile>(
            QDir::tempPath() + QStringLiteral("/quor-vanta-branding-XXXXXX.mp4"));
        if (!file->open())
            throw ClipError("cannot write the clip");
        file->write(WindowsAssetBundle::instance().load(QString::fromLatin1(kClipAsset)));
        // The player opens the file by its name, so the bytes must have left Qt's buffer first.
        file->flush();
        m_clipFile = std::move(file);
    } catch (const std::exception &error) {
        fail(QString::fromUtf8(error.what()));
        return;
    }
    // Every step is a reply of the player's; each checks that the view is still open.
    connect(player, &MpvPlayer::errorOccurred, this, [this](const QString &text) {
        if (!m_ready)
            fail(text);
    });
    connect(player, &MpvPlayer::fileLoaded, this, &BrandedLoadingState::clipLoaded, Qt::SingleShotConnection);
    m_limit.start(kOpenTimeoutMs);
    player->open(m_clipFile->fileName());
}

void BrandedLoadingState::clipLoaded()
{
    if (m_closed || !m_player)
        return;
    m_player->setLoop(true);
    m_player->setVolume(0);
    m_player->play();
    // The picture size follows the first decoded frame.
    if (m_player->videoWidth() > 0 && m_player->videoHeight() > 0)
        becomeReady();
    else
        connect(m_player, &MpvPlayer::videoSizeChanged, this, &BrandedLoadingState::becomeReady);
}

void BrandedLoadingState::becomeReady()
{
    // A size signal can come repeatedly or with a side still zero; only the first full size gets
    // past this.
    if (m_closed || m_ready || !m_player || m_player->videoWidth() <= 0 || m_player->videoHeight() <= 0)
        return;
    m_limit.stop();
    m_logger(QStringLiteral("loader"),
        QStringLiteral("video ready ") + QString::number(m_player->videoWidth()) + QLatin1Char('x')
            + QString::number(m_player->videoHeight()));
    // Set before the signal, since aspect() is read again on readyChanged and uses the clip's size
    // only when ready.
    m_ready = true;
    Q_EMIT readyChanged();
}

void BrandedLoadingState::fail(const QString &error)
{
    // Once the clip is ready, a late error no longer takes it away.
    if (m_closed || m_ready)
        return;
    m_logger(QStringLiteral("loader"), QStringLiteral("video failed: ") + DiagnosticsLog::clip(error, 200));
    releaseClip();
}

void BrandedLoadingState::releaseClip()
{
    m_limit.stop();
    if (MpvPlayer *player = m_player) {
        // Cleared first, so that bindings let go of the player while it still exists.
        setPlayer(nullptr);
        // Signals sent during disposal must not come back into fail().
        player->disconnect(this);
        player->dispose();
        // Deletion waits for the event loop, because this can run inside one of the player's own
        // signals, such as errorOccurred.
        player->deleteLater();
    }
    m_clipFile.reset();
    if (m_ready) {
        m_ready = false;
        Q_EMIT readyChanged();
    }
}

void BrandedLoadingState::close()
{
    if (m_closed)
        return;
    // Set before the release, so that a handler of its signals cannot open the clip again through
    // setActive().
    m_closed = true;
    releaseClip();
}
