#pragma once

// The application's one log: "diagnostics.log" in the application-support folder, one line per
// entry ("<local ISO time> [tag] message"). Writes are queued and done one at a time in call
// order; a file over 512 KiB is emptied when first opened in a run; the first write failure turns
// logging off for the rest of the run. URLs go through safeUrl and free text through clip;
// secrets never go in at all.

#include "core/utils/json_fwd.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>
#include <optional>

// One log file with its write queue. DiagnosticsLog holds the process-wide one; tests make their
// own to play several runs in one process.
class LogSink : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maxSizeAtOpen = 512 * 1024;

    // folder: where "diagnostics.log" goes; an empty folder means the application-support folder.
    explicit LogSink(QString folder = {}, QObject *parent = nullptr);

    // Settles when the line has been written or dropped; never fails.
    QCoro::Task<> log(QString tag, QString message);
    bool isDisabled() const { return m_disabled; }
    QString filePath() const;

Q_SIGNALS:
    void drained(quint64 lastWritten);

private:
    void scheduleDrain();
    void drain();
    QFile *open();
    void writeLine(const QByteArray &line);

    QString m_folder;
    std::unique_ptr<QFile> m_file;
    bool m_disabled = false;
    bool m_drainScheduled = false;
    std::deque<QByteArray> m_pending;
    quint64 m_queued = 0;
    quint64 m_written = 0;
};

class DiagnosticsLog
{
public:
    static constexpr int defaultClip = 200;

    static QCoro::Task<> log(QString tag, QString message);
    // Echoes "[startup] message" to standard output when QUORVANTA_STARTUP_LOG is exactly "1",
    // then logs under "startup". Does not wait for the write.
    static void startup(const QString &message);

    // Line feeds become blanks; longer than max UTF-16 units: the first max and "…".
    static QString clip(const QString &text, int max = defaultClip);
    static QString clip(const std::optional<QString> &text, int max = defaultClip); // nullopt: "null"
    static QString clip(const Json &value, int max = defaultClip); // text form, null: "null"
    // scheme://host/…/lastSegment, or "(invalid url)".
    static QString safeUrl(const QString &url);

    // The local time as written at the start of a line.
    static QString timestamp();
    static LogSink &sink();
};
