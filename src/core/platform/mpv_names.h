#pragma once

#include <QString>

// The libmpv property, option and command names the player screen uses, in one place.
namespace MpvName
{

// Options set when a player is created.
inline const QString subAss = QStringLiteral("sub-ass");
inline const QString subVisibility = QStringLiteral("sub-visibility");
inline const QString secondarySubVisibility = QStringLiteral("secondary-sub-visibility");
inline const QString osdLevel = QStringLiteral("osd-level");
inline const QString keepOpen = QStringLiteral("keep-open");
inline const QString demuxerMaxBytes = QStringLiteral("demuxer-max-bytes");
inline const QString demuxerMaxBackBytes = QStringLiteral("demuxer-max-back-bytes");
inline const QString cache = QStringLiteral("cache");
inline const QString cacheOnDisk = QStringLiteral("cache-on-disk");
inline const QString cacheDir = QStringLiteral("cache-dir");
inline const QString hrSeek = QStringLiteral("hr-seek");
inline const QString subsFallback = QStringLiteral("subs-fallback");
inline const QString subsWithMatchingAudio = QStringLiteral("subs-with-matching-audio");
inline const QString subUseMargins = QStringLiteral("sub-use-margins");
inline const QString streamLavfOptions = QStringLiteral("stream-lavf-o");
inline const QString demuxerLavfOptions = QStringLiteral("demuxer-lavf-o");

// Properties read or set while playing.
inline const QString networkTimeout = QStringLiteral("network-timeout");
inline const QString subFontsDir = QStringLiteral("sub-fonts-dir");
inline const QString subPos = QStringLiteral("sub-pos");
inline const QString pause = QStringLiteral("pause");
inline const QString speed = QStringLiteral("speed");
inline const QString volume = QStringLiteral("volume");
inline const QString aid = QStringLiteral("aid");
inline const QString sid = QStringLiteral("sid");
inline const QString currentAudioId = QStringLiteral("current-tracks/audio/id");
inline const QString seekable = QStringLiteral("seekable");

// Commands and their words.
inline const QString seek = QStringLiteral("seek");
inline const QString absolute = QStringLiteral("absolute");
inline const QString relativeExact = QStringLiteral("relative+exact");
inline const QString subAdd = QStringLiteral("sub-add");
inline const QString select = QStringLiteral("select");
inline const QString no = QStringLiteral("no");
inline const QString yes = QStringLiteral("yes");

} // namespace MpvName
