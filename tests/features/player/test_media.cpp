/*
 * Builds the clips the player tests open, by writing small subtitle files and running ffmpeg on
 * generated pictures and tones. The constructor does all the work; callers check ok() before using
 * a path and print error() if it is false. The files live in the object's temporary folder, so
 * they go when it is destroyed.
 */
#include "test_media.h"

#include "core/platform/mpv_player.h"

#include <QFile>
#include <QProcess>

namespace
{

// A short write counts as a failure too, not just a file that can't be opened.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

TestMedia::TestMedia()
{
    const QString fa = dir() + QStringLiteral("/fa.srt");
    const QString en = dir() + QStringLiteral("/en.srt");
    const QString de = dir() + QStringLiteral("/de.srt");
    writeFile(de, "1\n00:00:00,000 --> 00:00:08,000\nHallo\n");
    writeFile(fa, QStringLiteral("1\n00:00:00,000 --> 00:00:08,000\nسلام\n").toUtf8());
    writeFile(en, "1\n00:00:00,000 --> 00:00:08,000\nHello\n");
    writeFile(notMedia(), "this is not a media file\n");
    // The inputs are numbered in order: 0 is the picture, 1 and 2 the tones, 3 and 4 the
    // subtitles, and the -map options keep that track order. The && chain stops at the first
    // failing clip, so m_error belongs to that one.
    m_ok = run({ "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=8", "-f", "lavfi", "-i",
               "sine=f=440:d=8", "-f", "lavfi", "-i", "sine=f=660:d=8", "-i", fa, "-i", en, "-map", "0",
               "-map", "1", "-map", "2", "-map", "3", "-map", "4", "-c:v", "libx264", "-preset", "ultrafast",
               "-g", "25", "-c:a", "aac", "-c:s", "srt", "-metadata:s:a:0", "language=per", "-metadata:s:a:0",
               "title=Persian", "-metadata:s:a:1", "language=eng", "-metadata:s:a:1", "title=English",
               "-metadata:s:s:0", "language=fas", "-metadata:s:s:1", "language=eng", "-metadata:s:s:1",
               "title=English SDH", multiTrack() })
        && run({ "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=8", "-f", "lavfi", "-i",
            "sine=f=440:d=8", "-i", en, "-i", de, "-map", "0", "-map", "1", "-map", "2", "-map", "3", "-c:v",
            "libx264", "-preset", "ultrafast", "-g", "25", "-c:a", "aac", "-c:s", "srt", "-metadata:s:s:0",
            "language=eng", "-metadata:s:s:0", "title=English", "-metadata:s:s:1", "language=ger",
            "-metadata:s:s:1", "title=Deutsch", englishGerman() })
        && run({ "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=6", "-c:v", "libx264", "-preset",
            "ultrafast", "-g", "25", "-movflags", "+faststart", noAudio() })
        && run({ "-f", "lavfi", "-i", "sine=f=440:d=4", "-c:a", "aac", audioOnly() })
        && run({ "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=40", "-c:v", "libx264",
            "-preset", "ultrafast", "-g", "10", "-movflags", "+faststart", longClip() });
}

bool TestMedia::run(const QStringList &args)
{
    QProcess ffmpeg;
    // "-v error" keeps stderr down to what is worth showing in m_error, and "-y" stops ffmpeg from
    // asking before it overwrites a file.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + args);
    // A process that doesn't start or takes over 60 s fails here as well as one with a non-zero
    // exit code.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        m_error = QString::fromUtf8(ffmpeg.readAllStandardError());
        return false;
    }
    return true;
}

std::unique_ptr<MpvPlayer> TestMedia::headlessPlayer()
{
    MpvPlayer::Options options;
    options.video = MpvPlayer::VideoOutput::None;
    options.audio = false;
    return std::make_unique<MpvPlayer>(options);
}
