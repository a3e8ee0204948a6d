#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class MpvPlayer;

// Media made with ffmpeg once per test run, in a temporary folder.
class TestMedia
{
public:
    TestMedia();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString dir() const { return m_dir.path(); }

    // 8 s, 320x240, two audio tracks (per "Persian", eng "English") and two subtitle tracks
    // (fas, eng "English SDH").
    QString multiTrack() const { return dir() + QStringLiteral("/multi.mkv"); }
    // 8 s, one audio track, subtitles eng "English" and ger "Deutsch".
    QString englishGerman() const { return dir() + QStringLiteral("/ende.mkv"); }
    // 6 s of video, no audio.
    QString noAudio() const { return dir() + QStringLiteral("/noaudio.mp4"); }
    // 4 s of audio only.
    QString audioOnly() const { return dir() + QStringLiteral("/audio.m4a"); }
    // 40 s of small video, no audio.
    QString longClip() const { return dir() + QStringLiteral("/long.mp4"); }
    // A text file named like media.
    QString notMedia() const { return dir() + QStringLiteral("/notmedia.mp4"); }

    // A player without video or audio output, for tests.
    static std::unique_ptr<MpvPlayer> headlessPlayer();

private:
    bool run(const QStringList &args);
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
};
