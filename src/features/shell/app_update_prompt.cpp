/*
 * Takes one update offer from its texts to the opened installer. install() starts runInstall(),
 * which awaits the download and then the opening, and reports progress or failure through
 * changed(). That coroutine can outlive the prompt, so once it has suspended it reaches the
 * members only through a guarded pointer, while dismiss() and the destructor act on it through the
 * cancel token.
 */
#include "features/shell/app_update_prompt.h"

#include "core/config/app_texts.h"
#include "core/services/app_update_service.h"

#include <QPointer>

#include <cmath>

AppUpdatePrompt::AppUpdatePrompt(AppUpdateInfo info, std::shared_ptr<ShellData> data, QObject *parent)
    : QObject(parent)
    , m_info(std::move(info))
    , m_data(std::move(data))
{
}

AppUpdatePrompt::~AppUpdatePrompt()
{
    m_cancel.cancel(QStringLiteral("prompt gone"));
}

QString AppUpdatePrompt::title() const
{
    return m_info.mandatory ? Texts::updateTitleMandatory : Texts::updateTitleOptional;
}

QString AppUpdatePrompt::message() const
{
    QString line = Texts::updateLineBefore + m_info.versionName + Texts::updateLineAfter;
    // A size of 0 or below leaves the size out; otherwise it is rounded to a whole number, so 45.6
    // reads 46.
    if (m_info.fileSizeMb > 0)
        line += Texts::updateSizeBefore + QString::number(std::llround(m_info.fileSizeMb))
            + Texts::updateSizeAfter;
    return line;
}

QString AppUpdatePrompt::percentText() const
{
    // The progress is a fraction: 512 of 2048 bytes is 0.25 and reads 25.
    return QString::number(std::llround(m_progress * 100)) + Texts::percentSign;
}

void AppUpdatePrompt::install()
{
    runInstall();
}

QCoro::Task<> AppUpdatePrompt::runInstall()
{
    if (m_downloading)
        co_return;
    m_downloading = true;
    m_error.clear();
    Q_EMIT changed();

    // Copies in this frame: the installation goes on even if the prompt is destroyed.
    const std::shared_ptr<ShellData> data = m_data;
    const QString url = m_info.downloadUrl;
    const CancelToken token = m_cancel;
    QPointer<AppUpdatePrompt> self(this);
    // Named locals, no temporaries inside co_await: GCC 12 destroys those twice when the
    // awaited task throws.
    const ShellData::Progress onProgress = [self](qint64 received, qint64 total) {
        // A total of 0 or less would spoil the division, so the bar then stays where it is.
        if (self && self->m_open && total > 0) {
            self->m_progress = double(received) / double(total);
            Q_EMIT self->changed();
        }
    };
    QString failure;
    try {
        QCoro::Task<QString> download = data->downloadInstaller(url, onProgress, token);
        const QString path = co_await std::move(download);
        if (token.isCancelled())
            co_return; // "later": nothing opens
        QCoro::Task<> opening = data->openInstaller(path);
        co_await std::move(opening);
    } catch (const AppUpdateError &e) {
        failure = e.kind() == AppUpdateError::Kind::Unsupported ? e.text() : Texts::updateInstallFailed;
    } catch (...) {
        failure = Texts::updateInstallFailed;
    }
    // Clearing the flag is what lets install() run again for another try.
    if (!failure.isEmpty() && self && self->m_open) {
        self->m_downloading = false;
        self->m_error = failure;
        Q_EMIT self->changed();
    }
}

bool AppUpdatePrompt::dismiss()
{
    // A mandatory prompt returns before the cancel, so its download carries on.
    if (m_info.mandatory)
        return false;
    m_cancel.cancel(QStringLiteral("later"));
    if (m_open) {
        m_open = false;
        Q_EMIT openChanged();
    }
    return true;
}
