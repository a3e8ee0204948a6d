#pragma once

// The downloads tab: the built-in manager's tasks with their progress, filters, the actions by
// status, opening finished files and their folder, and the download folder.

#include "core/models/download_task.h"
#include "features/downloads/downloads_screen_data.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The listed tasks, updated in place on the manager's notifications.
class DownloadTaskListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the downloads page")

public:
    enum Role {
        TaskIdRole = Qt::UserRole + 1,
        TitleRole,
        QualityRole,
        StatusRole,
        StatusWordRole,
        ProgressRole,
        IndeterminateRole,
        FailedRole,
        StatsLineRole,
        ErrorTextRole,
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setTasks(QList<DownloadTaskPtr> tasks);
    const QList<DownloadTaskPtr> &tasks() const { return m_tasks; }

private:
    QList<DownloadTaskPtr> m_tasks;
};

class DesktopDownloadsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY changed)
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderTextChanged)
    Q_PROPERTY(bool listEmpty READ listEmpty NOTIFY changed)
    Q_PROPERTY(DownloadTaskListModel *tasks READ model CONSTANT)

public:
    enum Filter { All, Active, Completed, Stopped };
    Q_ENUM(Filter)
    static inline const QStringList openableTypes = { QStringLiteral("mp4"), QStringLiteral("mkv"),
        QStringLiteral("avi"), QStringLiteral("webm"), QStringLiteral("mov"), QStringLiteral("m4v"),
        QStringLiteral("ts"), QStringLiteral("mp3"), QStringLiteral("srt"), QStringLiteral("ass"),
        QStringLiteral("vtt"), QStringLiteral("zip"), QStringLiteral("rar") };

    explicit DesktopDownloadsScreenState(QObject *parent = nullptr);
    ~DesktopDownloadsScreenState() override;

    // Tests pass their own data before start(); otherwise the download manager serves it. The
    // view starts on completion.
    void setData(std::shared_ptr<DownloadsScreenData> data) { m_data = std::move(data); }
    Q_INVOKABLE void start();

    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    QString summaryLine() const;
    QString folderText() const { return m_folderText; }
    bool listEmpty() const { return m_model.rowCount() == 0; }
    DownloadTaskListModel *model() { return &m_model; }

    Q_INVOKABLE void pause(const QString &id);
    Q_INVOKABLE void resume(const QString &id);
    Q_INVOKABLE void restart(const QString &id);
    // After the user confirmed.
    Q_INVOKABLE void removeTask(const QString &id);
    Q_INVOKABLE void openFile(const QString &id);
    Q_INVOKABLE void showInFolder(const QString &id);
    Q_INVOKABLE void openDirectory();
    // The folder dialog's text; blank does nothing, a failure shows a notice.
    Q_INVOKABLE void changeDirectory(const QString &text);
    Q_INVOKABLE QString titleOf(const QString &id) const;

    static bool passes(Filter filter, DownloadStatus status);
    static QString statsLine(const DownloadTask &task);
    static QString summaryFor(const QList<DownloadTaskPtr> &all, int completed, double totalSpeed);
    static QString statusWord(DownloadStatus status);

    void classBegin() override { }
    void componentComplete() override { start(); }

Q_SIGNALS:
    void changed();
    void folderTextChanged();
    // The folder change ran to its end (with or without success).
    void directoryChangeDone();

private Q_SLOTS:
    void refreshNow() { refresh(); }

private:
    DownloadsScreenData &data();
    void refresh();
    QCoro::Task<> loadTasks();
    QCoro::Task<> loadDirectory();
    QCoro::Task<> applyDirectory(QString path);
    DownloadTaskPtr find(const QString &id) const;

    std::shared_ptr<DownloadsScreenData> m_data;
    DownloadTaskListModel m_model;
    Filter m_filter = All;
    QString m_folderText;
    bool m_started = false;
};
