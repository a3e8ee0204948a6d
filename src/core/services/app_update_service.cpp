/*
 * Fetches an installer from the site and starts it, letting a file through only after a chain of
 * checks. checkUpdate asks for an offer, downloadInstaller streams the file to the temporary
 * folder while hashing it, and openInstaller compares that file with the record before the
 * signature check and the start. The two halves meet in m_saved, which maps a path to its size and
 * SHA-256; a path missing there is refused, so the download has to finish on the same service
 * object first. Failures of the download and the start come as AppUpdateError, whereas a failed
 * check just yields no offer.
 */
#include "core/services/app_update_service.h"

#include "core/api/api_client.h"
#include "core/api/http_transfer.h"
#include "core/config/app_config.h"
#include "core/config/app_texts.h"
#include "core/platform/platform.h"
#include "core/platform/protected_store.h"
#include "core/utils/engine_slot.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace
{
const QString kUpdatePath = QStringLiteral("/site/v1/route/appUpdate");
constexpr int kNameAttempts = 16;

// Reads the whole file through the hash. A file that cannot be opened or read gives an empty
// array, which never equals the 32-byte digest kept in m_saved, so openInstaller treats an
// unreadable file as a changed one.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return hash.result();
}

// The file's size from the answer's Content-Length, -1 without one. An encoded body's length
// says nothing about the file, and Qt's own total turns into the bytes received at the end.
qint64 announcedSize(const HttpTransfer &transfer)
{
    const QByteArray encoding = transfer.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return -1;
    const qint64 length = transfer.announcedBytes();
    return length > 0 ? length : -1;
}
} // namespace

// The base class is initialised first, so it copies the text before the last initialiser moves it
// away.
AppUpdateError::AppUpdateError(Kind kind, QString text)
    : std::runtime_error(text.toStdString())
    , m_kind(kind)
    , m_text(std::move(text))
{
}

AppUpdateService::AppUpdateService(ApiClient *api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

// m_api is read from m_ownedApi, so the header must keep declaring m_ownedApi first: members are
// initialised in the order of declaration, not of this list.
AppUpdateService::AppUpdateService(std::unique_ptr<ApiClient> api, QObject *parent)
    : QObject(parent)
    , m_ownedApi(std::move(api))
    , m_api(m_ownedApi.get())
{
}

// Defined here because the unique_ptr needs the complete ApiClient to delete it, and the header
// only forward-declares that class.
AppUpdateService::~AppUpdateService() = default;

namespace
{
constexpr const char *serviceSlot = "_quorvantaUpdateService";
}

void AppUpdateService::install(QQmlEngine *engine, AppUpdateService *service)
{
    putOnEngine(engine, serviceSlot, service);
}

AppUpdateService *AppUpdateService::of(const QObject *inViewTree)
{
    return takeFromEngine<AppUpdateService>(inViewTree, serviceSlot);
}

std::unique_ptr<AppUpdateService> createUpdateService(QObject *parent)
{
    auto auth = std::make_shared<AuthStorage>(std::make_shared<KeychainProtectedStore>());
    return std::make_unique<AppUpdateService>(
        std::make_unique<ApiClient>(auth, AppConfig::apiBase()), parent);
}

// The whole trimmed text must be an integer: "120" gives 120, while "1.2" or an empty text gives
// 0.
int AppUpdateService::buildNumber()
{
    bool ok = false;
    const int n = AppConfig::buildNumber().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool AppUpdateService::isSiteLink(const QUrl &link) const
{
    // Scheme, host and port of the site itself (the build takes only an https site, or plain
    // http on this machine); a default port and the same port written out are one.
    const QUrl site(m_api->apiBase());
    const auto defaultPort = [](const QUrl &u) { return u.scheme() == QLatin1String("https") ? 443 : 80; };
    // User info is refused outright, and the scheme must equal the site's, so an https site does
    // not accept an http link. An https link without a port and one with 443 written out both
    // compare as 443.
    return link.isValid() && !link.host().isEmpty() && link.userInfo().isEmpty()
        && (link.scheme() == QLatin1String("https") || link.scheme() == QLatin1String("http"))
        && link.scheme() == site.scheme() && link.host().compare(site.host(), Qt::CaseInsensitive) == 0
        && link.port(defaultPort(link)) == site.port(defaultPort(site));
}

// Strictly rising even when the clock stands still or steps back: with the clock at 1000 and the
// last stamp at 1000, the result is max(1000, 1001) = 1001.
qint64 AppUpdateService::nextStamp()
{
    // Two downloads in the same millisecond still get two names.
    m_lastStamp = std::max(QDateTime::currentMSecsSinceEpoch(), m_lastStamp + 1);
    return m_lastStamp;
}

// Network errors and unreadable answers end in the same nullopt as "no update", so a caller cannot
// tell them apart.
QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::checkUpdate()
{
    try {
        Json query = Json::object();
        query["version_code"] = buildNumber();
        query["platform"] = "windows";
        QCoro::Task<ApiResponse> read = m_api->get(kUpdatePath, query);
        const ApiResponse answer = co_await std::move(read);
        co_return AppUpdateInfo::fromAnswer(answer.data);
    } catch (...) {
        co_return std::nullopt;
    }
}

// The checks that need no network come first: signature support, origin, then the .exe ending.
// After that the file is created, the transfer fills it, and the outcome is sorted into one error
// or a record in m_saved. Once the coroutine has suspended, the service may be gone, so the code
// works on locals until the check of self near the end.
QCoro::Task<QString> AppUpdateService::downloadInstaller(QString url, Progress progress, CancelToken token)
{
    if (!Platform::installerSignature().canVerify())
        throw AppUpdateError(AppUpdateError::Kind::Unsupported, Texts::updateNotInstallable);
    const QUrl link(url, QUrl::StrictMode);
    if (!isSiteLink(link))
        throw AppUpdateError(AppUpdateError::Kind::InvalidArgument, Texts::updateUrlInvalid);
    if (!link.path().toLower().endsWith(QLatin1String(".exe")))
        throw AppUpdateError(AppUpdateError::Kind::InvalidArgument, Texts::updateFileTypeInvalid);

    // A fresh file only: an existing file or link under the name is never written through.
    auto file = std::make_unique<QFile>();
    bool created = false;
    // NewOnly makes open fail on a name that exists, and the next round takes the next stamp.
    // Other causes, such as a folder without write access, use up the 16 attempts too, and the
    // last error is the one reported.
    for (int attempt = 0; attempt < kNameAttempts && !created; ++attempt) {
        file->setFileName(Platform::knownFolders().temporary() + QStringLiteral("/quorvanta_update_")
            + QString::number(nextStamp()) + QStringLiteral(".exe"));
        created = file->open(
            QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!created)
        throw AppUpdateError(AppUpdateError::Kind::File,
            QStringLiteral("cannot create the installer file: ") + file->errorString());
    const QString target = file->fileName();

    HttpRequest request;
    request.url = link;
    // A redirect comes back as an ordinary answer and falls under the refused statuses below, so
    // the bytes can only come from the origin that isSiteLink compared.
    request.redirects = RedirectRule::Answer;
    // Connecting may take both limits, as it always could; from the send on the receive
    // time-out counts the silence between pieces.
    const int receiveMs = m_api->timing().receiveTimeoutMs;
    request.connectTimeoutMs = m_api->timing().connectTimeoutMs + receiveMs;
    request.receiveTimeoutMs = receiveMs;
    request.cancelToken = token;
    std::unique_ptr<HttpTransfer> transfer = m_api->http()->start(std::move(request));
    HttpTransfer *r = transfer.get();
    // The transfer is also the connection's context object, so the callback cannot run after the
    // transfer is destroyed and r would dangle.
    QObject::connect(r, &HttpTransfer::progressed, r, [progress, r](qint64 received) {
        if (progress)
            progress(received, announcedSize(*r));
    });

    QPointer<AppUpdateService> self(this);
    co_await r->headers();
    // Without headers the status is 0, and that alone does not count as refused here: the code
    // goes on to finished() so that the real transport error can be read.
    const int status = r->status().value_or(0);
    // A refused answer (a redirect too) is not read: nothing of its body is written.
    const bool refusedStatus = r->hasHeaders() && (status < 200 || status > 299);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QString writeError;
    if (!refusedStatus) {
        QFile *out = file.get();
        // Only bytes that were written in full enter the hash. The lambda refers to locals of this
        // coroutine, which stay alive because it waits for finished() before leaving the block.
        r->stream([&hash, &writeError, out](const QByteArray &chunk) {
            if (out->write(chunk) != chunk.size()) {
                writeError = out->errorString();
                return false;
            }
            hash.addData(chunk);
            return true;
        });
        co_await r->finished();
    }
    // Copied out before the reset, since r points into the transfer that is destroyed here.
    const HttpTransfer::Stop stop = r->stop();
    const QNetworkReply::NetworkError error = r->error();
    const QString errorText = r->errorString();
    transfer.reset();

    // Closes before removing because Windows does not delete a file that is still open. The error
    // is returned rather than thrown, so each check below shows its own throw.
    const auto fail = [&file](AppUpdateError::Kind kind, const QString &why) {
        file->close();
        file->remove();
        return AppUpdateError(kind, why);
    };
    // The order decides which cause is reported. A cancel or a failed write ends the transfer
    // early and may look like a network error as well, so both are tested before the status, the
    // time-outs and the general error.
    if (token.isCancelled())
        throw fail(AppUpdateError::Kind::Cancelled, QStringLiteral("installer download cancelled"));
    if (!writeError.isEmpty())
        throw fail(AppUpdateError::Kind::File, QStringLiteral("writing the installer failed: ") + writeError);
    if (refusedStatus || (error == QNetworkReply::NoError && (status < 200 || status > 299)))
        throw fail(
            AppUpdateError::Kind::Transfer, QStringLiteral("installer answer with status %1").arg(status));
    if (stop == HttpTransfer::Stop::ConnectTimeout || stop == HttpTransfer::Stop::ReceiveTimeout)
        throw fail(AppUpdateError::Kind::Transfer, QStringLiteral("installer download timed out"));
    if (error != QNetworkReply::NoError)
        throw fail(AppUpdateError::Kind::Transfer, QStringLiteral("installer download failed: ") + errorText);
    // QFile buffers its writes, so a full disk may show only at the flush. It also has to precede
    // size(), whose value is kept for the later comparison.
    if (!file->flush())
        throw fail(AppUpdateError::Kind::File,
            QStringLiteral("writing the installer failed: ") + file->errorString());
    const qint64 size = file->size();
    file->close();
    // The record in m_saved went away with the service, so no openInstaller call could accept this
    // file any more; it is deleted instead of being left behind.
    if (!self) {
        QFile::remove(target);
        throw AppUpdateError(AppUpdateError::Kind::File, QStringLiteral("the update service is gone"));
    }
    self->m_saved.insert(target, Saved { size, hash.result() });
    co_return target;
}

QCoro::Task<> AppUpdateService::openInstaller(QString path)
{
    // Only the file this service wrote, unchanged since, is ever started.
    const auto saved = m_saved.constFind(path);
    if (saved == m_saved.constEnd())
        throw AppUpdateError(AppUpdateError::Kind::Unverified, QStringLiteral("not a downloaded installer"));
    const QFileInfo info(path);
    // The cheap tests run first, and a wrong size already settles the matter without reading the
    // file for its hash.
    if (info.isSymLink() || !info.isFile() || info.size() != saved->size || hashOf(path) != saved->sha256) {
        // Changed under our name: neither started nor kept.
        if (!info.isSymLink() && info.isFile())
            QFile::remove(path);
        m_saved.remove(path);
        throw AppUpdateError(AppUpdateError::Kind::Unverified,
            QStringLiteral("the installer changed after it was downloaded"));
    }
    QString reason;
    const InstallerSignature::Verdict verdict
        = Platform::installerSignature().verify(path, AppConfig::installerSigner(), &reason);
    // From here the file is ours: one that is not started is not left lying around.
    const auto discard = [this, &path] {
        QFile::remove(path);
        m_saved.remove(path);
    };
    if (verdict != InstallerSignature::Verdict::Trusted) {
        discard();
        throw AppUpdateError(AppUpdateError::Kind::Unverified, reason);
    }
    // On success both the file and its record stay, so the same path can be opened again.
    if (!Platform::urlOpener().openFile(path)) {
        discard();
        throw AppUpdateError(AppUpdateError::Kind::Open, QStringLiteral("the system could not open ") + path);
    }
    co_return;
}
