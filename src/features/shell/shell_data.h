#pragma once

#include "core/api/cancel_token.h"
#include "core/models/app_update_info.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class AppUpdateService;
class QObject;
class ZelvanaRepository;

// What the shell asks once the window is up, and what its update prompt installs with: whether
// the stored session signs in, the update offer, the installer's download and start.
class ShellData
{
public:
    // Bytes received and the expected total (not above 0 when the server gave none).
    using Progress = std::function<void(qint64, qint64)>;

    virtual ~ShellData() = default;
    // Whether the account read finds a signed-in session; may throw.
    virtual QCoro::Task<bool> sessionStored() = 0;
    // An offer or none; may throw.
    virtual QCoro::Task<std::optional<AppUpdateInfo>> updateOffer() = 0;
    // The saved installer's path; throws, AppUpdateError where the service tells why.
    virtual QCoro::Task<QString> downloadInstaller(QString url, Progress progress, CancelToken token) = 0;
    virtual QCoro::Task<> openInstaller(QString path) = 0;

    // Either may be null: without a repository the session read fails, without an update
    // service no update is offered.
    static std::shared_ptr<ShellData> over(ZelvanaRepository *repository, AppUpdateService *updates);
    // The repository and the update service installed above inViewTree, where there are.
    static std::shared_ptr<ShellData> forView(const QObject *inViewTree);
};
