/*
 * Turns log calls into lines of a file, outside the call that logs. A line is stamped and queued
 * at once, a zero-delay timer then empties the queue from the event loop, and a signal wakes the
 * coroutines waiting for their line. Two counters, lines queued and lines finished, tell a waiter
 * when its own is through. The static helpers shorten or strip text while a message is being
 * built; the queue itself writes what it is given.
 */
#include "core/debug/diagnostics_log.h"
#include "core/utils/json.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroSignal>

#include <chrono>
#include <cstdio>

LogSink::LogSink(QString folder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
{
}

QString LogSink::filePath() const
{
    const QString folder
        = m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : m_folder;
    return folder + QStringLiteral("/diagnostics.log");
}

// The stamp is taken here, so it gives the time of the call and not of the write. The number taken
// from m_queued is the line's place in the queue: the third line of a run holds 3 and its caller
// resumes once m_written reaches 3.
QCoro::Task<> LogSink::log(QString tag, QString message)
{
    if (m_disabled)
        co_return;
    const QString line
        = DiagnosticsLog::timestamp() + QStringLiteral(" [") + tag + QStringLiteral("] ") + message + u'\n';
    m_pending.push_back(line.toUtf8());
    const quint64 mine = ++m_queued;
    scheduleDrain();
    QPointer<LogSink> self(this);
    while (self && m_written < mine)
        co_await qCoro(this, &LogSink::drained);
}

void LogSink::scheduleDrain()
{
    if (m_drainScheduled)
        return;
    // One timer serves every line queued before it fires.
    m_drainScheduled = true;
    QTimer::singleShot(0, this, &LogSink::drain);
}

void LogSink::drain()
{
    // Cleared before the loop, so that a line queued after the loop ends can schedule a drain of
    // its own.
    m_drainScheduled = false;
    while (!m_pending.empty()) {
        const QByteArray line = std::move(m_pending.front());
        m_pending.pop_front();
        writeLine(line);
        // Counts lines that writeLine dropped as well; otherwise their callers would wait forever
        // once logging is off.
        ++m_written;
    }
    Q_EMIT drained(m_written);
}

// Opens on the first write and keeps the file for later ones. Either failure here sets m_disabled,
// so after a null result no later line is tried.
QFile *LogSink::open()
{
    if (m_file)
        return m_file.get();
    const QString path = filePath();
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        m_disabled = true;
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
    // A file of exactly 524288 bytes is still appended to, one byte more empties it. The size is
    // not looked at again while the file stays open.
    if (info.exists() && info.size() > maxSizeAtOpen)
        mode = QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file->open(mode)) {
        m_disabled = true;
        return nullptr;
    }
    m_file = std::move(file);
    return m_file.get();
}

void LogSink::writeLine(const QByteArray &line)
{
    if (m_disabled)
        return;
    QFile *file = open();
    if (!file)
        return;
    // The flush hands each line to the system at once, so it survives a crash of the process. A
    // short write counts as a failure.
    if (file->write(line) != line.size() || !file->flush()) {
        m_disabled = true;
        m_file.reset();
    }
}

// ---- DiagnosticsLog ----

LogSink &DiagnosticsLog::sink()
{
    static LogSink *instance = new LogSink(); // lives for the process, like the log file
    return *instance;
}

QCoro::Task<> DiagnosticsLog::log(QString tag, QString message)
{
    co_await sink().log(std::move(tag), std::move(message));
}

void DiagnosticsLog::startup(const QString &message)
{
    if (qEnvironmentVariable("QUORVANTA_STARTUP_LOG") == QLatin1String("1")) {
        std::fputs(("[startup] " + message + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    // QCoro starts a task at the call, so the line is already queued when startup returns.
    log(QStringLiteral("startup"), message); // not awaited; the sink keeps the order
}

// The mark comes on top of max: with max 5, "abcdefg" becomes "abcde…", six units.
QString DiagnosticsLog::clip(const QString &text, int max)
{
    QString out = text;
    out.replace(u'\n', u' ');
    if (out.size() > max)
        out = out.left(max) + QChar(0x2026);
    return out;
}

QString DiagnosticsLog::clip(const std::optional<QString> &text, int max)
{
    return clip(text ? *text : QStringLiteral("null"), max);
}

QString DiagnosticsLog::clip(const Json &value, int max)
{
    return clip(json::textForm(value, QStringLiteral("null")), max);
}

// User info, port, query and fragment are left out. The path is decoded before the cut so that an
// escaped "?" is found too: "/a/b/x.mp4%3Fk=1" ends as "x.mp4".
QString DiagnosticsLog::safeUrl(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return QStringLiteral("(invalid url)");
    const QStringList segments = u.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    QString last = segments.isEmpty() ? QString() : segments.last();
    // Path parameters and an encoded query carry tokens ("x.mp4;jsessionid=…", "x.mp4%3Ftoken=…").
    const qsizetype cut = last.indexOf(QRegularExpression(QStringLiteral("[;?]")));
    if (cut >= 0)
        last.truncate(cut);
    // Decoded control characters would break the log line.
    for (QChar &c : last)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return u.scheme() + QStringLiteral("://") + u.host() + QStringLiteral("/\u2026/") + last;
}

QString DiagnosticsLog::timestamp()
{
    using namespace std::chrono;
    // QDateTime stops at milliseconds, so the microseconds are added by hand: 45 of them after
    // ".123" give ".123045", and without the padding ".12345" would read as another time.
    const qint64 us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(us / 1000);
    QString out = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int micros = int(us % 1000);
    if (micros != 0)
        out += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return out;
}
