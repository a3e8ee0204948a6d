// Demo media for the player: clips made with ffmpeg in the background on first start (kept in the
// data folder) and served under /media with byte ranges, so that the demo's films and episodes
// really play and seek. The play answers of the title data point here.
#include "demo_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace
{

// Starts ffmpeg in the background: the site answers at once on a first start, and a clip's
// route says 503 until its file is complete (the file appears under its name only when whole).
// Several sites can start at once on one data folder (tests run side by side): a lock file next
// to the clip lets one of them make it while the others wait for the file, and each maker
// writes a part file of its own.
// "demo media ready" goes to standard output once no clip is pending, for scripts that play.
void clipSettled(int *pending)
{
    if (--*pending == 0) {
        std::printf("demo media ready\n");
        std::fflush(stdout);
    }
}

// Makes the clip when this site takes its lock; false when another site holds it.
bool makeClipLocked(QObject *owner, const QString &path, const QStringList &args, int *pending)
{
    auto lock = std::make_shared<QLockFile>(path + ".lock");
    lock->setStaleLockTime(0); // stale only once its holder is gone
    if (!lock->tryLock(0))
        return false;
    if (QFile::exists(path)) { // made by the site that held the lock before
        lock->unlock();
        clipSettled(pending);
        return true;
    }
    // Holding the lock, no other maker of this clip is alive: part files left are from sites
    // that were killed.
    const QFileInfo clip(path);
    for (const QString &stale :
        clip.dir().entryList({ clip.fileName() + QStringLiteral(".*.part.mp4") }, QDir::Files))
        QFile::remove(clip.dir().filePath(stale));
    const QString part = path + "." + QString::number(QCoreApplication::applicationPid()) + ".part.mp4";
    auto *ffmpeg = new QProcess(owner);
#ifdef Q_OS_LINUX
    // ffmpeg goes with the site: tests end their sites with a kill.
    ffmpeg->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    QObject::connect(ffmpeg, &QProcess::finished, ffmpeg,
        [ffmpeg, path, part, pending, lock](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0)
                std::fprintf(stderr, "demo media: ffmpeg failed for %s: %s\n", qPrintable(path),
                    ffmpeg->readAllStandardError().constData());
            else if (!QFile::rename(part, path) && !QFile::exists(path))
                std::fprintf(stderr, "demo media: could not name %s\n", qPrintable(path));
            QFile::remove(part);
            lock->unlock();
            ffmpeg->deleteLater();
            clipSettled(pending);
        });
    QObject::connect(ffmpeg, &QProcess::errorOccurred, ffmpeg,
        [ffmpeg, path, pending, lock](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                std::fprintf(stderr, "demo media: ffmpeg did not start for %s\n", qPrintable(path));
                lock->unlock();
                ffmpeg->deleteLater();
                clipSettled(pending);
            }
        });
    ffmpeg->start(
        QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + args + QStringList { part });
    return true;
}

void makeClip(QObject *owner, const QString &path, const QStringList &args, int *pending)
{
    if (QFile::exists(path))
        return;
    ++*pending;
    if (makeClipLocked(owner, path, args, pending))
        return;
    // Another site is making it: settled when its file appears, or made here when that site went
    // away without it.
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, owner, [=] {
        const bool settled = QFile::exists(path);
        if (!settled && !makeClipLocked(owner, path, args, pending))
            return;
        poll->stop();
        poll->deleteLater();
        if (settled)
            clipSettled(pending);
    });
    poll->start(500);
}

QByteArray srt(const QStringList &lines)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        const int from = i * 6, to = i * 6 + 5;
        out += QByteArray::number(i + 1) + "\n";
        out += QStringLiteral("00:%1:%2,000 --> 00:%3:%4,000\n")
                   .arg(from / 60, 2, 10, QLatin1Char('0'))
                   .arg(from % 60, 2, 10, QLatin1Char('0'))
                   .arg(to / 60, 2, 10, QLatin1Char('0'))
                   .arg(to % 60, 2, 10, QLatin1Char('0'))
                   .toUtf8();
        out += lines[i].toUtf8() + "\n\n";
    }
    return out;
}

QStringList clipArgs(const QString &size, const QString &pattern, bool twoAudio, int seconds)
{
    const QString d = QString::number(seconds);
    QStringList a { "-f", "lavfi", "-i", pattern + "=size=" + size + ":rate=25:duration=" + d, "-f", "lavfi",
        "-i", "sine=f=330:d=" + d };
    if (twoAudio)
        a << "-f"
          << "lavfi"
          << "-i"
          << "sine=f=550:d=" + d;
    a << "-map"
      << "0"
      << "-map"
      << "1";
    if (twoAudio)
        a << "-map"
          << "2";
    a << "-c:v"
      << "libx264"
      << "-preset"
      << "ultrafast"
      << "-crf"
      << "30"
      << "-g"
      << "50"
      << "-pix_fmt"
      << "yuv420p"
      << "-c:a"
      << "aac"
      << "-metadata:s:a:0"
      << "language=per"
      << "-metadata:s:a:0"
      << "title=Persian";
    if (twoAudio)
        a << "-metadata:s:a:1"
          << "language=eng"
          << "-metadata:s:a:1"
          << "title=English";
    a << "-movflags"
      << "+faststart";
    return a;
}

// Two audio and two embedded subtitle tracks (English, German) for the player's track menus;
// the subtitles' own files are its inputs.
QStringList tracksClipArgs(const QString &dir, int seconds)
{
    QStringList en, de;
    for (int i = 0; i < seconds / 6; ++i) {
        en << QStringLiteral("Embedded English line %1").arg(i + 1);
        de << QStringLiteral("Eingebettete deutsche Zeile %1").arg(i + 1);
    }
    const QString enPath = dir + "/demo-tracks-en.srt", dePath = dir + "/demo-tracks-de.srt";
    for (const auto &[path, lines] : { std::pair { enPath, en }, std::pair { dePath, de } }) {
        QSaveFile f(path); // whole or not at all: another site's ffmpeg may be reading it
        if (f.open(QIODevice::WriteOnly)) {
            f.write(srt(lines));
            f.commit();
        }
    }
    const QString d = QString::number(seconds);
    return { "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=" + d, "-f", "lavfi", "-i",
        "sine=f=330:d=" + d, "-f", "lavfi", "-i", "sine=f=550:d=" + d, "-i", enPath, "-i", dePath, "-map",
        "0", "-map", "1", "-map", "2", "-map", "3", "-map", "4", "-c:v", "libx264", "-preset", "ultrafast",
        "-crf", "30", "-g", "50", "-pix_fmt", "yuv420p", "-c:a", "aac", "-c:s", "mov_text", "-metadata:s:a:0",
        "language=per", "-metadata:s:a:0", "title=Persian", "-metadata:s:a:1", "language=eng",
        "-metadata:s:a:1", "title=English", "-metadata:s:s:0", "language=eng", "-metadata:s:s:0",
        "title=English", "-metadata:s:s:1", "language=ger", "-metadata:s:s:1", "title=Deutsch", "-movflags",
        "+faststart" };
}

} // namespace

QV_DEMO_ROUTES(player)
{
    const QString dir = ctx.dataDir;
    struct Clip {
        const char *name;
        const char *size;
        const char *pattern;
        bool twoAudio;
        int seconds;
    };
    const Clip clips[] = { { "demo-1080.mp4", "1920x1080", "testsrc2", true, 60 },
        { "demo-720.mp4", "1280x720", "testsrc2", true, 60 },
        { "demo-480.mp4", "854x480", "testsrc2", true, 60 },
        { "demo-dub-720.mp4", "1280x720", "smptehdbars", false, 60 },
        { "trailer.mp4", "1280x720", "rgbtestsrc", false, 20 } };
    static int pending = 0;
    auto serve = [&](const QString &name, const QStringList &args) {
        const QString path = dir + "/" + name;
        makeClip(&ctx.site, path, args, &pending);
        ctx.site.handle("GET", QStringLiteral("/media/") + name, [path](const FakeSite::Request &r) {
            if (!QFile::exists(path))
                return FakeSite::Response::raw("clip still being made", "text/plain", 503)
                    .withHeader("Retry-After", "2");
            return FakeSite::Response::fileWithRanges(r, path, "video/mp4");
        });
    };
    for (const Clip &c : clips)
        serve(QString::fromLatin1(c.name), clipArgs(c.size, c.pattern, c.twoAudio, c.seconds));
    serve(QStringLiteral("demo-tracks.mp4"), tracksClipArgs(dir, 30));
    if (pending == 0) {
        std::printf("demo media ready\n");
        std::fflush(stdout);
    }
    QStringList fa, en;
    for (int i = 0; i < 10; ++i) {
        fa << QStringLiteral("زیرنویس فارسی نمونه، سطر %1").arg(i + 1);
        en << QStringLiteral("Sample English subtitle, line %1").arg(i + 1);
    }
    ctx.serveBytes(QStringLiteral("/media/demo-fa.srt"), srt(fa), "application/x-subrip");
    ctx.serveBytes(QStringLiteral("/media/demo-en.srt"), srt(en), "application/x-subrip");
}
