#pragma once

#include "core/api/cancel_token.h"
#include "core/models/app_update_info.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class ApiClient;
class QQmlEngine;
class QUrl;

// Why an installer was not fetched or not started. `text` is the message for the user where
// one exists (a refused link), else a technical description.
class AppUpdateError : public std::runtime_error
{
public:
    enum class Kind { InvalidArgument, Unsupported, Transfer, Cancelled, File, Unverified, Open };
    AppUpdateError(Kind kind, QString text);
    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }

private:
    Kind m_kind;
    QString m_text;
};

// Asks the site whether a newer version exists, downloads the installer it names and starts it.
// Installers are fetched only from the site's own origin (scheme, host and port), written to a
// fresh file that nothing else created, and started only when they are the file this service
// wrote and carry a signature the system trusts, from the configured signer when one is set.
// An installer that will not be started does not stay in the temporary folder.
class AppUpdateService : public QObject
{
    Q_OBJECT

public:
    // Bytes received and the total, -1 when the answer gives no usable length.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    explicit AppUpdateService(ApiClient *api, QObject *parent = nullptr);
    // Over a client of its own (the repository's is not shared).
    explicit AppUpdateService(std::unique_ptr<ApiClient> api, QObject *parent = nullptr);
    ~AppUpdateService() override;

    // Start-up installs the service of the run on the engine, beside the repository; it outlives
    // the engine. of() is null when none was installed (a test's view, a build without updates).
    static void install(QQmlEngine *engine, AppUpdateService *service);
    static AppUpdateService *of(const QObject *inViewTree);

    ApiClient *api() const { return m_api; }

    // The offer when the site says an update is available with a download link; never fails.
    QCoro::Task<std::optional<AppUpdateInfo>> checkUpdate();
    // The saved installer's path; throws AppUpdateError. Where no installer could be started the
    // call fails with Unsupported before fetching anything; a cancelled token stops the transfer
    // and deletes what was written.
    QCoro::Task<QString> downloadInstaller(QString url, Progress progress, CancelToken token = {});
    // Starts the installer; throws AppUpdateError. An installer that is not started is deleted.
    QCoro::Task<> openInstaller(QString path);

    // The build number sent to the site: an integer, 0 when it is none.
    static int buildNumber();

private:
    struct Saved {
        qint64 size = 0;
        QByteArray sha256;
    };
    bool isSiteLink(const QUrl &link) const;
    qint64 nextStamp();

    std::unique_ptr<ApiClient> m_ownedApi;
    ApiClient *m_api;
    qint64 m_lastStamp = 0;
    QHash<QString, Saved> m_saved;
};

// The application's update service: a client and a session store of its own over the system's
// keychain, against the configured site.
std::unique_ptr<AppUpdateService> createUpdateService(QObject *parent = nullptr);
