/*
 * Presents the download tasks as a filtered list with status texts and passes the user's actions
 * on to the shared data source. start() subscribes to the source's notifier, and its notifications
 * lead to refresh(), which filters the tasks, updates the model and then signals the page. Actions
 * are started without waiting for their result. Coroutines that touch this object after a wait
 * first check that it still exists.
 */
#include "features/downloads/desktop_downloads_screen_state.h"

#include "core/config/app_texts.h"
#include "core/platform/platform.h"
#include "core/utils/bidi_isolate.h"
#include "core/utils/detached.h"
#include "core/widgets/notice_host.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
const QString kSeparator = QStringLiteral("  •  ");
} // namespace

// ---- model ----

int DownloadTaskListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_tasks.size());
}

QHash<int, QByteArray> DownloadTaskListModel::roleNames() const
{
    // These names are what QML delegates bind to; a new role needs an entry here and a case in
    // data().
    return { { TaskIdRole, "taskId" }, { TitleRole, "title" }, { QualityRole, "quality" },
        { StatusRole, "status" }, { StatusWordRole, "statusWord" }, { ProgressRole, "progress" },
        { IndeterminateRole, "indeterminate" }, { FailedRole, "failed" }, { StatsLineRole, "statsLine" },
        { ErrorTextRole, "errorText" } };
}

QVariant DownloadTaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tasks.size())
        return {};
    const DownloadTask &t = *m_tasks[index.row()];
    switch (role) {
    case TaskIdRole:
        return t.id;
    case TitleRole:
        return t.title;
    case QualityRole:
        return t.quality;
    case StatusRole:
        return int(t.status);
    case StatusWordRole:
        return DesktopDownloadsScreenState::statusWord(t.status);
    case ProgressRole:
        return std::clamp(t.progress, 0.0, 1.0);
    case IndeterminateRole:
        // Before the first byte arrives there is no meaningful fraction, so the bar shows activity
        // instead.
        return t.status == DownloadStatus::downloading && t.receivedBytes == 0;
    case FailedRole:
        return t.status == DownloadStatus::failed;
    case StatsLineRole:
        return DesktopDownloadsScreenState::statsLine(t);
    case ErrorTextRole:
        // An error text left on a task that is no longer failed stays hidden.
        return t.status == DownloadStatus::failed ? t.error : QString();
    default:
        return {};
    }
}

void DownloadTaskListModel::setTasks(QList<DownloadTaskPtr> tasks)
{
    // The lists hold pointers, so equality means the same tasks in the same order, although their
    // contents may have changed. Signalling dataChanged keeps the delegates and the scroll
    // position, which a model reset on every progress step would lose.
    if (tasks == m_tasks) {
        // The same cards: their values are redrawn in place.
        if (!m_tasks.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_tasks.size()) - 1));
        return;
    }
    beginResetModel();
    m_tasks = std::move(tasks);
    endResetModel();
}

// ---- state ----

DesktopDownloadsScreenState::DesktopDownloadsScreenState(QObject *parent)
    : QObject(parent)
{
}

DesktopDownloadsScreenState::~DesktopDownloadsScreenState() = default;

DownloadsScreenData &DesktopDownloadsScreenState::data()
{
    if (!m_data)
        m_data = DownloadsScreenData::forView(this);
    return *m_data;
}

void DesktopDownloadsScreenState::start()
{
    // Both componentComplete() and a direct call can lead here; a second pass would connect the
    // signals twice and refresh twice per notification.
    if (m_started)
        return;
    m_started = true;
    // The connection ends with this object, so a closed page is never rebuilt.
    connect(data().notifier(), SIGNAL(changed()), this, SLOT(refreshNow()));
    // Once the notifier is gone the source is dropped, so find() and summaryLine() answer as if
    // there were no data instead of reading it.
    connect(data().notifier(), &QObject::destroyed, this, [this] { m_data.reset(); });
    // Shows the tasks already known at once; loadTasks() refreshes again when the rest is loaded.
    refresh();
    loadTasks();
    loadDirectory();
}

QCoro::Task<> DesktopDownloadsScreenState::loadTasks()
{
    QPointer<DesktopDownloadsScreenState> self(this);
    try {
        co_await data().ensureLoaded();
    } catch (...) {
    }
    // Runs after a failed load too, so the page still lists whatever tasks the source has.
    if (self)
        refresh();
}

// Swallows its own failures and then keeps the previous folder text, so a caller awaiting it never
// sees an exception from the read.
QCoro::Task<> DesktopDownloadsScreenState::loadDirectory()
{
    QPointer<DesktopDownloadsScreenState> self(this);
    try {
        const QString folder = co_await data().downloadDirectory();
        if (!self)
            co_return;
        m_folderText = folder;
        Q_EMIT folderTextChanged();
    } catch (...) {
    }
}

void DesktopDownloadsScreenState::refresh()
{
    QList<DownloadTaskPtr> visible;
    for (const DownloadTaskPtr &t : data().tasks()) {
        if (passes(m_filter, t->status))
            visible << t;
    }
    // The model is updated before changed() is emitted, because listEmpty is read from the model
    // when that signal arrives.
    m_model.setTasks(visible);
    Q_EMIT changed();
}

void DesktopDownloadsScreenState::setFilter(Filter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    refresh();
}

bool DesktopDownloadsScreenState::passes(Filter filter, DownloadStatus status)
{
    switch (filter) {
    case Active:
        // Queued tasks count as active, and failed ones share the Stopped filter with paused ones.
        return status == DownloadStatus::downloading || status == DownloadStatus::queued;
    case Completed:
        return status == DownloadStatus::completed;
    case Stopped:
        return status == DownloadStatus::paused || status == DownloadStatus::failed;
    case All:
        break;
    }
    return true;
}

QString DesktopDownloadsScreenState::statusWord(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::completed:
        return Texts::downloadStatusCompleted;
    case DownloadStatus::downloading:
    case DownloadStatus::queued:
        return Texts::downloadStatusActive;
    case DownloadStatus::paused:
        return Texts::downloadStatusPaused;
    case DownloadStatus::failed:
        return Texts::downloadStatusFailed;
    }
    // Reached only by a value outside the listed states; with no default case, compilers can warn
    // when a new state is added.
    return {};
}

QString DesktopDownloadsScreenState::summaryLine() const
{
    // A const getter does not create the source, so before the data exists the line reads as
    // having no downloads.
    return m_data ? summaryFor(m_data->tasks(), m_data->completedCount(), m_data->totalSpeedBps())
                  : Texts::downloadsNone;
}

// The completed count and speed come from the caller, while stopped tasks are counted here. With
// two completed, one paused, one failed and one downloading, the line says 2 completed and 2
// stopped; the running one shows only through the speed, which is left out below 1.
QString DesktopDownloadsScreenState::summaryFor(
    const QList<DownloadTaskPtr> &all, int completed, double totalSpeed)
{
    if (all.isEmpty())
        return Texts::downloadsNone;
    const auto stopped = std::count_if(all.begin(), all.end(), [](const DownloadTaskPtr &t) {
        return t->status == DownloadStatus::paused || t->status == DownloadStatus::failed;
    });
    QString line = QString::number(completed) + Texts::downloadsCompletedSuffix + QString::number(stopped)
        + Texts::downloadsStoppedSuffix;
    // The speed is isolated left to right, so its unit stays after its number in the line.
    if (totalSpeed >= 1)
        line += Texts::downloadsSpeedPrefix + Bidi::isolateLtr(formatSpeed(totalSpeed));
    return line;
}

QString DesktopDownloadsScreenState::statsLine(const DownloadTask &t)
{
    QStringList pieces;
    if (t.status == DownloadStatus::completed) {
        // A finished task whose total was never known falls back to the bytes received.
        pieces << formatBytes(double(t.totalBytes >= 1 ? t.totalBytes : t.receivedBytes));
    } else {
        // Below 1 the size is unknown, so no percentage or total can be given, only the received
        // amount if there is one.
        const qint64 expected = t.expectedBytes();
        if (expected < 1) {
            if (t.receivedBytes > 0)
                pieces << formatBytes(double(t.receivedBytes));
        } else {
            // A progress of 0.25 gives "25.0%"; the clamp keeps an out-of-range value between 0
            // and 100.
            pieces << QString::number(std::clamp(t.progress, 0.0, 1.0) * 100, 'f', 1) + QLatin1Char('%');
            pieces << formatBytes(double(t.receivedBytes)) + QStringLiteral(" / ")
                    + formatBytes(double(expected));
        }
        // The line reads left to right: a Persian piece is isolated right to left, so that its
        // number stays before its words for a Persian reader ("28 ثانیه مانده").
        if (t.status == DownloadStatus::downloading) {
            pieces << (t.speedBps >= 1 ? formatSpeed(t.speedBps)
                                       : Bidi::isolateRtl(Texts::downloadConnecting));
            // Without an estimate the piece is left out rather than shown empty.
            if (const auto eta = t.eta())
                pieces << Bidi::isolateRtl(formatEta(*eta) + Texts::downloadRemainingSuffix);
        } else if (t.status == DownloadStatus::queued) {
            pieces << Bidi::isolateRtl(Texts::downloadInQueue);
        }
    }
    // Paused and failed tasks add no status piece, so one with unknown size and nothing received
    // yields an empty line.
    return pieces.join(kSeparator);
}

// Looks through all tasks, not just the filtered ones, so an action still finds a task that the
// current filter hides.
DownloadTaskPtr DesktopDownloadsScreenState::find(const QString &id) const
{
    if (!m_data)
        return nullptr;
    for (const DownloadTaskPtr &t : m_data->tasks()) {
        if (t->id == id)
            return t;
    }
    return nullptr;
}

QString DesktopDownloadsScreenState::titleOf(const QString &id) const
{
    const DownloadTaskPtr t = find(id);
    return t ? t->title : QString();
}

void DesktopDownloadsScreenState::pause(const QString &id)
{
    // Not awaited: the row changes when a later notification triggers refresh(), not when this
    // returns.
    detached(data().pause(id));
}
void DesktopDownloadsScreenState::resume(const QString &id)
{
    detached(data().resume(id));
}
void DesktopDownloadsScreenState::restart(const QString &id)
{
    detached(data().restart(id));
}
void DesktopDownloadsScreenState::removeTask(const QString &id)
{
    detached(data().remove(id));
}

void DesktopDownloadsScreenState::openFile(const QString &id)
{
    const DownloadTaskPtr t = find(id);
    if (!t || t->status != DownloadStatus::completed || t->localPath.isEmpty())
        return;
    // The check uses the last suffix in lower case: "Film.MKV" opens, while "film.mp4.exe" counts
    // as "exe" and shows its folder. A missing file or a symbolic link also leads to the folder.
    const QFileInfo file(t->localPath);
    // Only media, subtitles and archives start their program; anything else shows its folder.
    if (file.isFile() && !file.isSymLink() && openableTypes.contains(file.suffix().toLower()))
        Platform::urlOpener().openFile(file.absoluteFilePath());
    else
        Platform::urlOpener().openFile(file.absolutePath());
}

void DesktopDownloadsScreenState::showInFolder(const QString &id)
{
    const DownloadTaskPtr t = find(id);
    // A task that is unknown or has no path yet opens the general download folder instead.
    if (t && !t->localPath.isEmpty())
        Platform::urlOpener().openFile(QFileInfo(t->localPath).absolutePath());
    else
        openDirectory();
}

void DesktopDownloadsScreenState::openDirectory()
{
    // The text stays empty until loadDirectory() has succeeded.
    if (m_folderText.isEmpty())
        return;
    // Creates the folder with any missing parents, since it may not exist before the first
    // download.
    QDir().mkpath(m_folderText);
    Platform::urlOpener().openFile(m_folderText);
}

void DesktopDownloadsScreenState::changeDirectory(const QString &text)
{
    const QString path = text.trimmed();
    if (path.isEmpty()) {
        // Blank input still reports the end, so a view waiting for the signal is not left waiting.
        Q_EMIT directoryChangeDone();
        return;
    }
    applyDirectory(path);
}

// The path is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> DesktopDownloadsScreenState::applyDirectory(QString path)
{
    QPointer<DesktopDownloadsScreenState> self(this);
    try {
        co_await data().setDownloadDirectory(path);
        if (!self)
            co_return;
        // Reads the folder back so the page shows what the source reports, not the typed text.
        co_await loadDirectory();
    } catch (...) {
        // Uses the shared notice host and no member, so it works even if the page closed during
        // the wait.
        NoticeHost::instance()->show(Texts::downloadFolderFailed);
    }
    if (self)
        Q_EMIT directoryChangeDone();
}
