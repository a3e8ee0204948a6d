/*
 * Each fake implements one platform interface through public fields: a test sets the outcome
 * beforehand and reads what was recorded afterwards. PlatformFakes owns five of the fakes and
 * registers their addresses with Platform for as long as it lives. The wake lock and the subtitle
 * picker are not part of it, so a test that needs one creates it separately.
 */
#pragma once

// In-memory stand-ins of the OS facilities, for tests and benchmarks; the core library ships
// none of them.

#include "core/platform/platform.h"

#include <QElapsedTimer>
#include <QList>

class FakeExecutablePath final : public ExecutablePath
{
public:
    explicit FakeExecutablePath(QString path = {})
        : path(std::move(path))
    {
    }
    QString executablePath() const override { return path; }
    QString path;
};

class FakeKnownFolders final : public KnownFolders
{
public:
    // Builds the paths as text and creates nothing on disk. A root of "/x" gives "/x/downloads".
    // The fields stay writable, so a test can point one folder elsewhere later.
    explicit FakeKnownFolders(const QString &root)
        : documentsPath(root + QStringLiteral("/documents"))
        , downloadsPath(root + QStringLiteral("/downloads"))
        , supportPath(root + QStringLiteral("/support"))
        , temporaryPath(root + QStringLiteral("/tmp"))
    {
    }
    QString documents() const override { return documentsPath; }
    QString downloads() const override { return downloadsPath; }
    QString applicationSupport() const override { return supportPath; }
    QString temporary() const override { return temporaryPath; }
    QString documentsPath, downloadsPath, supportPath, temporaryPath;
};

// Records what reached the system: links only after the web-link check.
class FakeUrlOpener final : public UrlOpener
{
public:
    bool openFile(const QString &path) override
    {
        openedFiles.append(path);
        return succeed;
    }
    QList<QUrl> openedUrls;
    QStringList openedFiles;
    // One switch for files and links alike; the attempt is recorded even when it is false.
    bool succeed = true;

protected:
    bool openWebLink(const QUrl &url) override
    {
        openedUrls.append(url);
        return succeed;
    }
};

class FakeClipboard final : public Clipboard
{
public:
    void setText(const QString &text) override { contents = text; }
    QString text() const override { return contents; }
    QString contents;
};

class FakeDisplayWakeLock final : public DisplayWakeLock
{
public:
    void acquire() override
    {
        // Counts only the change from free to held: acquire, acquire, release, acquire gives 2.
        // The lock does not nest, so one release frees it however often it was acquired.
        if (!held)
            ++acquisitions;
        held = true;
    }
    void release() override { held = false; }
    bool held = false;
    int acquisitions = 0;
};

// Records every start; `installedAt` is the candidate it reports as installed (none: not installed).
class FakeExternalDownloadProgram final : public ExternalDownloadProgram
{
public:
    struct Launch {
        QString executable;
        QStringList arguments;
        qint64 atMs = 0;
    };
    std::optional<QString> locate(const QStringList &candidates) const override
    {
        // Holds the latest list only, and is mutable because locate() is const.
        seenCandidates = candidates;
        if (installedAt && candidates.contains(*installedAt))
            return installedAt;
        return std::nullopt;
    }
    bool launch(const QString &executable, const QStringList &arguments) override
    {
        // The time is 0 until the test starts the clock, which nothing here does.
        launches.append({ executable, arguments, clock.isValid() ? clock.elapsed() : 0 });
        return succeed;
    }
    std::optional<QString> installedAt;
    mutable QStringList seenCandidates;
    QList<Launch> launches;
    QElapsedTimer clock;
    bool succeed = true;
};

// Answers with the queued results in turn (a path, none for a cancel, or an error text).
class FakeSubtitleFilePicker final : public SubtitleFilePicker
{
public:
    struct Answer {
        std::optional<QString> path;
        QString error;
    };
    QCoro::Task<std::optional<QString>> pickSrtFile() override
    {
        ++calls;
        // An empty queue behaves like a cancel: no path and no error.
        const Answer answer = answers.isEmpty() ? Answer {} : answers.takeFirst();
        // An error wins over a path. Thrown inside the coroutine, it reaches the caller when the
        // task is awaited.
        if (!answer.error.isEmpty())
            throw FilePickerError(answer.error.toStdString());
        co_return answer.path;
    }
    QList<Answer> answers;
    int calls = 0;
};

struct PlatformFakes {
    FakeExecutablePath exe;
    FakeKnownFolders folders;
    FakeUrlOpener opener;
    FakeClipboard clipboard;
    FakeExternalDownloadProgram downloader;

    explicit PlatformFakes(const QString &root)
        : folders(root)
    {
        Platform::setExternalDownloadProgram(&downloader);
        Platform::setExecutablePath(&exe);
        Platform::setKnownFolders(&folders);
        Platform::setUrlOpener(&opener);
        Platform::setClipboard(&clipboard);
    }
    ~PlatformFakes()
    {
        // This body runs before the members are destroyed, so Platform drops the pointers while
        // they are still valid. It sets null rather than the earlier values, so two overlapping
        // instances would unregister each other.
        Platform::setExternalDownloadProgram(nullptr);
        Platform::setExecutablePath(nullptr);
        Platform::setKnownFolders(nullptr);
        Platform::setUrlOpener(nullptr);
        Platform::setClipboard(nullptr);
    }
    PlatformFakes(const PlatformFakes &) = delete;
    PlatformFakes &operator=(const PlatformFakes &) = delete;
};
