#pragma once

#include <QLatin1StringView>

// Every libmpv name the application uses (properties, options, commands and their words, values,
// log levels and modules, the fields of the track list), in one place. Each is a view of a string
// literal, so data() is zero-terminated and goes to the C API as it is; Qt code takes it as a
// QString.
namespace MpvName
{

// What a client must not run or read, set before the player starts.
inline constexpr QLatin1StringView ytdl { "ytdl" };
inline constexpr QLatin1StringView loadScripts { "load-scripts" };
inline constexpr QLatin1StringView inputDefaultBindings { "input-default-bindings" };
inline constexpr QLatin1StringView inputVoKeyboard { "input-vo-keyboard" };
inline constexpr QLatin1StringView terminal { "terminal" };
inline constexpr QLatin1StringView osc { "osc" };
// Built-in scripts that load-scripts leaves on: each runs a Lua state on a thread of its own per player.
inline constexpr QLatin1StringView loadStatsOverlay { "load-stats-overlay" };
inline constexpr QLatin1StringView loadOsdConsole { "load-osd-console" };
inline constexpr QLatin1StringView loadAutoProfiles { "load-auto-profiles" };
inline constexpr QLatin1StringView config { "config" };
inline constexpr QLatin1StringView configDir { "config-dir" };
inline constexpr QLatin1StringView videoOutput { "vo" };
inline constexpr QLatin1StringView audioOutput { "ao" };
inline constexpr QLatin1StringView idle { "idle" };

// Options set when a player is created.
inline constexpr QLatin1StringView subAss { "sub-ass" };
inline constexpr QLatin1StringView subVisibility { "sub-visibility" };
inline constexpr QLatin1StringView secondarySubVisibility { "secondary-sub-visibility" };
inline constexpr QLatin1StringView osdLevel { "osd-level" };
inline constexpr QLatin1StringView keepOpen { "keep-open" };
inline constexpr QLatin1StringView demuxerMaxBytes { "demuxer-max-bytes" };
inline constexpr QLatin1StringView demuxerMaxBackBytes { "demuxer-max-back-bytes" };
inline constexpr QLatin1StringView cache { "cache" };
inline constexpr QLatin1StringView cacheOnDisk { "cache-on-disk" };
inline constexpr QLatin1StringView cacheDir { "cache-dir" };
inline constexpr QLatin1StringView hrSeek { "hr-seek" };
inline constexpr QLatin1StringView subsFallback { "subs-fallback" };
inline constexpr QLatin1StringView subsWithMatchingAudio { "subs-with-matching-audio" };
inline constexpr QLatin1StringView subUseMargins { "sub-use-margins" };
inline constexpr QLatin1StringView streamLavfOptions { "stream-lavf-o" };
inline constexpr QLatin1StringView demuxerLavfOptions { "demuxer-lavf-o" };

// Properties read, observed or set while playing.
inline constexpr QLatin1StringView networkTimeout { "network-timeout" };
inline constexpr QLatin1StringView subFontsDir { "sub-fonts-dir" };
inline constexpr QLatin1StringView subPos { "sub-pos" };
inline constexpr QLatin1StringView pause { "pause" };
inline constexpr QLatin1StringView speed { "speed" };
inline constexpr QLatin1StringView volume { "volume" };
inline constexpr QLatin1StringView mute { "mute" };
inline constexpr QLatin1StringView loopFile { "loop-file" };
inline constexpr QLatin1StringView panscan { "panscan" };
inline constexpr QLatin1StringView timePos { "time-pos" };
inline constexpr QLatin1StringView duration { "duration" };
inline constexpr QLatin1StringView eofReached { "eof-reached" };
inline constexpr QLatin1StringView pausedForCache { "paused-for-cache" };
inline constexpr QLatin1StringView width { "width" };
inline constexpr QLatin1StringView height { "height" };
inline constexpr QLatin1StringView trackList { "track-list" };
inline constexpr QLatin1StringView aid { "aid" };
inline constexpr QLatin1StringView sid { "sid" };
inline constexpr QLatin1StringView vid { "vid" };
inline constexpr QLatin1StringView currentAudioId { "current-tracks/audio/id" };
inline constexpr QLatin1StringView seekable { "seekable" };
// An option's entry of "option-info": the prefix, the option's name, then the suffix.
inline constexpr QLatin1StringView optionInfoPrefix { "option-info/" };
inline constexpr QLatin1StringView optionInfoNameSuffix { "/name" };

// The subtitles' look.
inline constexpr QLatin1StringView subAssOverride { "sub-ass-override" };
inline constexpr QLatin1StringView subAssForceStyle { "sub-ass-force-style" };
inline constexpr QLatin1StringView subFont { "sub-font" };
inline constexpr QLatin1StringView subFontSize { "sub-font-size" };
inline constexpr QLatin1StringView subColor { "sub-color" };
inline constexpr QLatin1StringView subBackColor { "sub-back-color" };
inline constexpr QLatin1StringView subBorderColor { "sub-border-color" };
inline constexpr QLatin1StringView subBorderSize { "sub-border-size" };
inline constexpr QLatin1StringView subShadowColor { "sub-shadow-color" };
inline constexpr QLatin1StringView subShadowOffset { "sub-shadow-offset" };

// Commands and their words.
inline constexpr QLatin1StringView set { "set" };
inline constexpr QLatin1StringView loadfile { "loadfile" };
inline constexpr QLatin1StringView replace { "replace" };
inline constexpr QLatin1StringView stop { "stop" };
inline constexpr QLatin1StringView seek { "seek" };
inline constexpr QLatin1StringView absolute { "absolute" };
inline constexpr QLatin1StringView relativeExact { "relative+exact" };
inline constexpr QLatin1StringView subAdd { "sub-add" };
inline constexpr QLatin1StringView select { "select" };

// Values.
inline constexpr QLatin1StringView no { "no" };
inline constexpr QLatin1StringView yes { "yes" };
inline constexpr QLatin1StringView inf { "inf" };
inline constexpr QLatin1StringView strip { "strip" };
inline constexpr QLatin1StringView libmpvOutput { "libmpv" };
inline constexpr QLatin1StringView nullOutput { "null" };
// The pseudo-tracks of "aid" and "sid", and the language of an added track that names none.
inline constexpr QLatin1StringView autoTrack { "auto" };

// Log messages: the levels, and the modules that write them.
inline constexpr QLatin1StringView logWarn { "warn" };
inline constexpr QLatin1StringView logError { "error" };
inline constexpr QLatin1StringView logFatal { "fatal" };
inline constexpr QLatin1StringView audioOutputModule { "ao" };
inline constexpr QLatin1StringView ffmpegModule { "ffmpeg" };
inline constexpr QLatin1StringView fileModule { "file" };
inline constexpr QLatin1StringView playerModule { "cplayer" };
inline constexpr QLatin1StringView streamModule { "stream" };
inline constexpr QLatin1StringView videoDecoderModule { "vd" };
inline constexpr QLatin1StringView audioDecoderModule { "ad" };

// The fields of a "track-list" entry, and its types.
inline constexpr QLatin1StringView trackType { "type" };
inline constexpr QLatin1StringView trackId { "id" };
inline constexpr QLatin1StringView trackLang { "lang" };
inline constexpr QLatin1StringView trackTitle { "title" };
inline constexpr QLatin1StringView trackDefault { "default" };
inline constexpr QLatin1StringView audioTrack { "audio" };
inline constexpr QLatin1StringView subtitleTrack { "sub" };
inline constexpr QLatin1StringView videoTrack { "video" };

} // namespace MpvName
