#pragma once

#include "core/api/cancel_token.h"
#include "core/models/app_update_info.h"
#include "features/shell/shell_data.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

// The update prompt's state while it is shown: waiting, downloading (bar and percentage, button
// inert) or failed (error shown, button ready again). Closing the prompt ("later") stops a
// download under way, and its installer is not started.
class AppUpdatePrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell opens the update prompt")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool mandatory READ mandatory CONSTANT)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    // Installs through data's downloadInstaller and openInstaller.
    AppUpdatePrompt(AppUpdateInfo info, std::shared_ptr<ShellData> data, QObject *parent = nullptr);
    ~AppUpdatePrompt() override;

    const AppUpdateInfo &info() const { return m_info; }
    QString title() const;
    QString message() const;
    bool mandatory() const { return m_info.mandatory; }
    bool downloading() const { return m_downloading; }
    double progress() const { return m_progress; }
    QString percentText() const;
    QString error() const { return m_error; }
    bool isOpen() const { return m_open; }

    // The install button: downloads and opens the installer unless one is under way.
    Q_INVOKABLE void install();
    QCoro::Task<> runInstall();
    // "Later", a click outside or a back request; a mandatory prompt refuses (returns false).
    Q_INVOKABLE bool dismiss();

Q_SIGNALS:
    void changed();
    void openChanged();

private:
    AppUpdateInfo m_info;
    std::shared_ptr<ShellData> m_data;
    bool m_downloading = false;
    double m_progress = 0;
    QString m_error;
    bool m_open = true;
    CancelToken m_cancel;
};
