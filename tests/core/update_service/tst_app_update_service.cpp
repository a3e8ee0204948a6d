/*
 * Runs AppUpdateService and the update prompt against two local servers: a plain HTTP site that
 * answers the update question and an HTTPS host that serves the installers. The tests follow the
 * order of real use: checkUpdate reads the offer, downloadInstaller saves the file in the
 * temporary folder, and openInstaller checks it and passes it to the opener. The servers, the
 * signature check and the opener record what reaches them, so a test can also prove that nothing
 * was fetched or started. These objects live as long as the test class, and init() clears their
 * records before each test row.
 */
#include "await_task.h"
#include "due_events.h"
#include "fake_site.h"

#include "core/api/api_client.h"
#include "core/config/app_config.h"
#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"
#include "core/services/app_update_service.h"
#include "fake_platform.h"
#include "features/shell/app_update_prompt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Used both to script the answer and to look up the recorded request, so the two cannot drift
// apart.
const QString kUpdateRoute = QStringLiteral("/wp-json/site/v1/route/appUpdate");

// Gives empty data when the file cannot be opened. The certificate or key is then null, and the
// problem shows up later as failed TLS connections.
QByteArray readData(const QString &name)
{
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The installer host: a small HTTPS server on 127.0.0.1 (the fake site speaks plain HTTP, and
// installers are fetched over https only). Each path has one scripted answer.
class InstallerHost : public QObject
{
public:
    // Sized announces its length, Chunked does not, and CutShort announces more than it sends.
    // Missing is also the answer for a path that was not scripted.
    enum Kind { Sized, Chunked, Redirect, CutShort, Missing };
    QStringList paths; // requests in order
    // Large enough to need several chunks; progressTotals() expects exactly this size.
    QByteArray body = QByteArray(300000, 'x');

    InstallerHost()
    {
        QSslConfiguration tls;
        // initTestCase() adds this same certificate to the client's trusted ones. Without that
        // step the downloads would fail in the TLS handshake.
        tls.setLocalCertificate(QSslCertificate(readData("localhost.crt")));
        tls.setPrivateKey(QSslKey(readData("localhost.key"), QSsl::Rsa));
        // Concerns the server side only: it does not ask the client for a certificate. The client
        // still verifies the server.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        // Port 0 lets the system pick a free port, so url() gives a usable address only after this
        // call.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may cover several waiting connections, so the queue is emptied each time.
            while (QTcpSocket *s = m_server.nextPendingConnection())
                serve(s);
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    void script(const QString &path, Kind kind) { m_routes.insert(path, kind); }

private:
    void serve(QTcpSocket *s)
    {
        // The socket is deleted through the event loop, because it is still emitting a signal when
        // this runs.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
            // A request head may arrive in pieces. They are collected per socket until the blank
            // line that ends the head.
            m_pending[s] += s->readAll();
            if (!m_pending[s].contains("\r\n\r\n"))
                return;
            // Taking the entry out empties the buffer, so a second request on a kept connection
            // starts afresh.
            const QByteArray head = m_pending.take(s);
            // The second word of "GET /dl/app.exe HTTP/1.1" is the path, together with its query
            // if there is one. The path is noted before the answer goes out, so unknown paths are
            // recorded as well.
            const QString path = QString::fromLatin1(head.split(' ').value(1));
            paths << path;
            answer(s, path, m_routes.value(path, Missing));
        });
    }
    void answer(QTcpSocket *s, const QString &path, Kind kind)
    {
        switch (kind) {
        case Sized:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            break;
        case Chunked: {
            QByteArray out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
            // 300000 bytes make four chunks of 65536 and a last one of 37856. Chunk sizes are
            // written in hexadecimal, here 10000 and 93e0.
            for (qsizetype i = 0; i < body.size(); i += 65536) {
                const QByteArray part = body.mid(i, 65536);
                out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
            }
            // The chunk of size 0 marks the end of the body; without it the client would keep
            // waiting.
            s->write(out + "0\r\n\r\n");
            break;
        }
        case Redirect:
            // The target is a path that works, so a client that followed the redirect would
            // succeed and leave a second entry in paths.
            s->write("HTTP/1.1 302 Found\r\nLocation: " + url("/dl/app.exe").toLatin1()
                + "\r\nContent-Length: 5\r\n\r\nmoved");
            break;
        case CutShort:
            // Announces the full 300000 bytes but sends 1000, then closes. The client can tell
            // from the missing bytes that the transfer failed.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                + body.left(1000));
            s->flush();
            s->disconnectFromHost();
            return;
        case Missing:
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            break;
        }
        Q_UNUSED(path)
    }

    QSslServer m_server;
    QHash<QString, Kind> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Replaces the system's signature check with a scripted verdict and notes the path and the
// expected signer of each call.
class TrustingSignature final : public InstallerSignature
{
public:
    Verdict verdict = Verdict::Trusted;
    // The lists are mutable because verify() is const and still has to record its calls.
    mutable QStringList checked;
    mutable QStringList expectedSigners;
    Verdict verify(const QString &path, const QString &expectedSigner, QString *reason) const override
    {
        checked << path;
        expectedSigners << expectedSigner;
        // The caller may pass no reason, and one is written only for a refusal.
        if (verdict != Verdict::Trusted && reason)
            *reason = QStringLiteral("unsigned");
        return verdict;
    }
};

// Runs the task to its end and returns the kind of its failure. When nothing is thrown the result
// is -1, which differs from the expected kind, so an unexpected success fails the test. The task
// is moved because QCoro tasks cannot be copied.
AppUpdateError::Kind failureOf(QCoro::Task<QString> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const AppUpdateError &e) {
        return e.kind();
    }
    return AppUpdateError::Kind(-1);
}

// Does the same for the message. A task that succeeds gives an empty text, which a row expecting a
// message does not accept.
QString textOf(QCoro::Task<QString> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const AppUpdateError &e) {
        return e.text();
    }
    return {};
}

// Lists bare file names, without the folder. The prefix is the one downloaded installers get, so
// an empty list means that no download left a file behind.
QStringList installerFiles(const QString &folder)
{
    return QDir(folder).entryList({ QStringLiteral("quorvanta_update_*") }, QDir::Files);
}
} // namespace

class TestAppUpdateService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<PlatformFakes> m_platform;
    TrustingSignature m_signature;
    FakeSite m_site;
    InstallerHost m_host;
    // The services get plain pointers to the clients. Each client is declared before its service
    // and is therefore destroyed after it.
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<AppUpdateService> m_service; // asks the fake site
    // Installers come from the site's own origin: this one's site is the installer host.
    std::unique_ptr<ApiClient> m_hostApi;
    std::unique_ptr<AppUpdateService> m_installer;

    QString tmp() const { return m_platform->folders.temporary(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_platform = std::make_unique<PlatformFakes>(m_root.path());
        // The temporary folder has to exist before anything is downloaded or planted in it.
        QVERIFY(QDir().mkpath(tmp()));
        Platform::setInstallerSignature(&m_signature);
        // Starts from the present default and adds one certificate, so the usual trusted ones
        // stay. It is set before the clients are made, because the default applies to connections
        // configured afterwards.
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        trust.addCaCertificates(QSslCertificate::fromData(readData("localhost.crt")));
        QSslConfiguration::setDefaultConfiguration(trust);

        auto auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        m_api = std::make_unique<ApiClient>(auth, m_site.apiBase());
        m_service = std::make_unique<AppUpdateService>(m_api.get());
        // The host is already listening, since its constructor has run, so the port in this
        // address is final. It becomes the origin from which m_installer accepts installers.
        m_hostApi = std::make_unique<ApiClient>(auth, m_host.url("/wp-json"));
        m_installer = std::make_unique<AppUpdateService>(m_hostApi.get());
        m_host.script("/dl/app.exe", InstallerHost::Sized);
        // The extension is in capitals to show that the file type is compared without regard to
        // case.
        m_host.script("/dl/SETUP.EXE", InstallerHost::Sized);
        m_host.script("/dl/stream.exe", InstallerHost::Chunked);
        m_host.script("/dl/moved.exe", InstallerHost::Redirect);
        m_host.script("/dl/cut.exe", InstallerHost::CutShort);
    }

    // The platform holds a plain pointer to a member of this class, so it has to be cleared before
    // the object goes away.
    void cleanupTestCase() { Platform::setInstallerSignature(nullptr); }

    void init()
    {
        // A reply ended twice (aborted after it failed on its own) is reported so.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
        m_site.clearRoutes();
        m_site.clearRequests();
        // Only the request record is cleared. The scripted paths of the host were set once in
        // initTestCase() and have to survive.
        m_host.paths.clear();
        m_signature.verdict = InstallerSignature::Verdict::Trusted;
        m_signature.checked.clear();
        m_signature.expectedSigners.clear();
        m_platform->opener.openedFiles.clear();
        // Several tests count the files in the folder, so what earlier rows left there is removed.
        for (const QString &f : installerFiles(tmp()))
            QFile::remove(tmp() + "/" + f);
    }

    // An offer needs both the boolean true in update_available and a link that is not empty.
    // Anything else gives no offer instead of an error, even a good answer that comes with status
    // 500.
    void checkUpdate_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("offered");
        QTest::newRow("offer") << QByteArray(R"({"update_available":true,"download_url":"u.exe"})") << 200
                               << true;
        QTest::newRow("no link") << QByteArray(R"({"update_available":true})") << 200 << false;
        QTest::newRow("empty link") << QByteArray(R"({"update_available":true,"download_url":""})") << 200
                                    << false;
        QTest::newRow("flag as text")
            << QByteArray(R"({"update_available":"true","download_url":"u"})") << 200 << false;
        QTest::newRow("no update") << QByteArray(R"({"update_available":false,"download_url":"u"})") << 200
                                   << false;
        QTest::newRow("list answer") << QByteArray(R"([{"update_available":true}])") << 200 << false;
        QTest::newRow("site error") << QByteArray(R"({"update_available":true,"download_url":"u"})") << 500
                                    << false;
    }

    void checkUpdate()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, offered);
        m_site.json("GET", kUpdateRoute, *json::parse(answer), status);
        const std::optional<AppUpdateInfo> info = awaitTask(m_service->checkUpdate());
        QCOMPARE(info.has_value(), offered);
        // If no request was sent, value(0) yields an empty one, and the comparisons below fail
        // instead of reading past the end.
        const FakeSite::Request sent = m_site.requests("GET", kUpdateRoute).value(0);
        QCOMPARE(sent.queryValue("platform"), "windows");
        QCOMPARE(sent.queryValue("version_code"), QString::number(AppUpdateService::buildNumber()));
        // The update question goes out without credentials.
        QVERIFY(sent.authorization.isEmpty());
    }

    void checkUpdateSiteDown()
    {
        auto auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        // Short limits and a short pause between retries keep the test quick, since no answer can
        // be expected at this address.
        ApiTiming quick;
        quick.connectTimeoutMs = quick.receiveTimeoutMs = 300;
        quick.retryPauseMs = 1;
        ApiClient nowhere(auth, QStringLiteral("http://127.0.0.1:1/wp-json"), quick);
        AppUpdateService service(&nowhere);
        // An unreachable site counts as no update and does not throw.
        QVERIFY(!awaitTask(service.checkUpdate()).has_value());
    }

    // The prompt over an offer from the site: texts, progress from the download, the installer
    // checked and started.
    void promptOverSiteOffer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("dismiss");
        QTest::addColumn<QString>("finalPercent");
        QTest::addColumn<bool>("opens");
        // dismiss() is called here too, but a forced update refuses it, so the download goes on to
        // 100 percent and the installer opens.
        QTest::newRow("sized, forced") << "/dl/app.exe" << true << true << "100" << true;
        // Without a known length there is no percentage to compute, so the text stays at 0
        // although the whole file arrives.
        QTest::newRow("no length, optional") << "/dl/stream.exe" << false << false << "0" << true;
        // "Later" stops the download: nothing opens and nothing of it stays behind.
        QTest::newRow("closed while downloading") << "/dl/app.exe" << false << true << "0" << false;
    }

    void promptOverSiteOffer()
    {
        QFETCH(QString, path);
        QFETCH(bool, mandatory);
        QFETCH(bool, dismiss);
        QFETCH(QString, finalPercent);
        QFETCH(bool, opens);
        // The offer comes from the fake site while its link points to the installer host. That is
        // why the prompt below gets m_installer, whose origin matches the link. The size is given
        // as text, as an answer may do.
        Json offer = { { "update_available", true }, { "download_url", json::toStd(m_host.url(path)) },
            { "version_name", "2.5.0" }, { "size", "85.6" }, { "force", mandatory } };
        m_site.json("GET", kUpdateRoute, offer);
        const std::optional<AppUpdateInfo> info = awaitTask(m_service->checkUpdate());
        QVERIFY(info);
        AppUpdatePrompt prompt(*info, ShellData::over(nullptr, m_installer.get()));
        QCOMPARE(prompt.mandatory(), mandatory);
        QCOMPARE(prompt.title(), mandatory ? Texts::updateTitleMandatory : Texts::updateTitleOptional);
        // The size 85.6 is shown rounded, as 86.
        QCOMPARE(prompt.message(),
            Texts::updateLineBefore + "2.5.0" + Texts::updateLineAfter + Texts::updateSizeBefore + "86"
                + Texts::updateSizeAfter);

        prompt.install();
        // install() returns while the download is still running, so this closes the prompt in the
        // middle of it.
        if (dismiss)
            QCOMPARE(prompt.dismiss(), !mandatory);
        if (!opens) {
            // Cancelling finishes through the event loop, so the folder is polled until it is
            // empty. The opener and the signature check must not have been reached.
            QTRY_COMPARE(installerFiles(tmp()), QStringList());
            QCOMPARE(m_platform->opener.openedFiles, QStringList());
            QCOMPARE(m_signature.checked, QStringList());
            return;
        }
        // Waits for the opener, the last step of the chain; the checks below rely on the download
        // and the signature check being over.
        QTRY_COMPARE(m_platform->opener.openedFiles.size(), 1);
        QCOMPARE(prompt.percentText(), finalPercent + Texts::percentSign);
        // The prompt stays in its downloading state after the installer has been handed over.
        QVERIFY(prompt.downloading());
        QVERIFY(prompt.error().isEmpty());
        const QString file = m_platform->opener.openedFiles.first();
        // The file must be checked exactly once, and it must be the very file that was opened.
        QCOMPARE(m_signature.checked, QStringList({ file }));
        QCOMPARE(m_signature.expectedSigners, QStringList({ AppConfig::installerSigner() }));
        QVERIFY(QFileInfo(file).fileName().startsWith("quorvanta_update_"));
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(tmp()).absoluteFilePath());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), m_host.body);
    }

    void progressTotals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("total");
        QTest::newRow("content length") << "/dl/app.exe" << qint64(300000);
        QTest::newRow("upper-case name accepted") << "/dl/SETUP.EXE" << qint64(300000);
        QTest::newRow("chunked") << "/dl/stream.exe" << qint64(-1);
    }

    void progressTotals()
    {
        QFETCH(QString, path);
        QFETCH(qint64, total);
        QList<qint64> totals;
        qint64 last = 0;
        // The callback may use the local variables by reference, because awaitTask() does not
        // return until the download has ended.
        const QString file
            = awaitTask(m_installer->downloadInstaller(m_host.url(path), [&](qint64 received, qint64 t) {
                  totals << t;
                  last = received;
              }));
        // The loop below would pass on an empty list, so at least one progress report is required
        // first.
        QVERIFY(!totals.isEmpty());
        for (qint64 t : totals)
            QCOMPARE(t, total);
        QCOMPARE(last, qint64(300000));
        QCOMPARE(QFileInfo(file).size(), qint64(300000));
    }

    void refusedBeforeFetching_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("text");
        const QString bad = Texts::updateUrlInvalid;
        QTest::newRow("plain http") << QString(m_site.origin() + "/dl/app.exe") << bad;
        QTest::newRow("another host") << m_host.url("/dl/app.exe").replace("127.0.0.1", "localhost") << bad;
        // The port belongs to the origin as well; the next number is enough to be refused.
        QTest::newRow("another port") << m_host.url("/dl/app.exe")
                                             .replace(QString(":%1/").arg(QUrl(m_host.url("/")).port()),
                                                 QString(":%1/").arg(QUrl(m_host.url("/")).port() + 1))
                                      << bad;
        QTest::newRow("user info") << m_host.url("/dl/app.exe").replace("https://", "https://u@") << bad;
        QTest::newRow("not a link") << "not a url" << bad;
        QTest::newRow("empty") << "" << bad;
        QTest::newRow("zip") << m_host.url("/dl/app.zip") << Texts::updateFileTypeInvalid;
        // The file type is judged by the path alone. Here the path ends in "app", and the ".exe"
        // in the query does not count.
        QTest::newRow("exe only in the query")
            << m_host.url("/dl/app?f=.exe") << Texts::updateFileTypeInvalid;
    }

    void refusedBeforeFetching()
    {
        QFETCH(QString, url);
        QTEST(textOf(m_installer->downloadInstaller(url, {})), "text");
        // Comes before the request lists are read, because a request still on its way would not be
        // in them yet.
        QVERIFY(requestsSettled(*m_hostApi));
        QCOMPARE(m_host.paths, QStringList());
        QCOMPARE(m_site.count(), 0);
        QCOMPARE(installerFiles(tmp()), QStringList());
    }

    void failedTransfersLeaveNoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("redirect") << "/dl/moved.exe";
        QTest::newRow("cut short") << "/dl/cut.exe";
        // This path was not scripted, so the host answers 404.
        QTest::newRow("not found") << "/dl/none.exe";
    }

    void failedTransfersLeaveNoFile()
    {
        QFETCH(QString, path);
        // The three failures are reported as the same kind, Transfer.
        QCOMPARE(
            failureOf(m_installer->downloadInstaller(m_host.url(path), {})), AppUpdateError::Kind::Transfer);
        QCOMPARE(m_host.paths, QStringList({ path })); // the redirect is not followed
        QCOMPARE(installerFiles(tmp()), QStringList());
    }

    // The same link fetched twice in a row gives two different names, so the second download
    // cannot overwrite the first.
    void twoDownloadsTwoFiles()
    {
        const QString a = awaitTask(m_installer->downloadInstaller(m_host.url("/dl/app.exe"), {}));
        const QString b = awaitTask(m_installer->downloadInstaller(m_host.url("/dl/app.exe"), {}));
        QVERIFY(a != b);
        QCOMPARE(installerFiles(tmp()).size(), 2);
    }

    void existingFileIsNotReused()
    {
        // Files planted under every name of the next milliseconds are left alone.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Covers 400 names, one per millisecond from now on, so a download started within that
        // time finds its time-based name taken.
        for (qint64 ms = now; ms < now + 400; ++ms) {
            QFile planted(tmp() + QStringLiteral("/quorvanta_update_%1.exe").arg(ms));
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.write("planted");
        }
        // Both outcomes are accepted: the download may find another name or give up with an error.
        // An empty result matches no file, so the loop below then checks every file found.
        const QString file = [&] {
            try {
                return awaitTask(m_installer->downloadInstaller(m_host.url("/dl/app.exe"), {}));
            } catch (const AppUpdateError &) {
                return QString();
            }
        }();
        for (const QString &name : installerFiles(tmp())) {
            const QString full = tmp() + "/" + name;
            if (full == file)
                continue;
            QFile planted(full);
            QVERIFY(planted.open(QIODevice::ReadOnly));
            // Comparing the content also catches a file that was emptied or written over under the
            // same name.
            QCOMPARE(planted.readAll(), QByteArray("planted"));
        }
    }

    void openInstallerChecks_data()
    {
        // 0 none, 1 tampered, 2 unsigned, 3 unknown path, 4 opener fails, 5 another signer
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("kept"); // the downloaded file is still there afterwards
        // An installer of ours that is not started is deleted; a file we did not write is left.
        QTest::newRow("signed and unchanged") << 0 << true << true;
        QTest::newRow("changed after download") << 1 << false << false;
        QTest::newRow("unsigned") << 2 << false << false;
        // Kept is true because the refused path is a different file; the real download is not
        // touched.
        QTest::newRow("not downloaded here") << 3 << false << true;
        // The opener is reached and reports failure, and the installer is deleted all the same.
        QTest::newRow("opener fails") << 4 << false << false;
        QTest::newRow("another signer is refused and deleted") << 5 << false << false;
    }

    void openInstallerChecks()
    {
        QFETCH(int, change);
        QFETCH(bool, opened);
        QFETCH(bool, kept);
        QString file = awaitTask(m_installer->downloadInstaller(m_host.url("/dl/app.exe"), {}));
        const QString downloaded = file;
        if (change == 1) {
            // ReadWrite does not empty the file. Two bytes at offset 10 change and the length
            // stays 300000, so a comparison of sizes would not notice. The file is closed at the
            // end of this block, before it is opened for checking.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(10);
            f.write("MZ");
        }
        m_signature.verdict = change == 2 ? InstallerSignature::Verdict::Untrusted
            : change == 5                 ? InstallerSignature::Verdict::OtherSigner
                                          : InstallerSignature::Verdict::Trusted;
        if (change == 3) {
            // The name has the right prefix and folder, so the refusal must rest on the service
            // not having downloaded this file.
            file = tmp() + "/quorvanta_update_1.exe";
            QFile other(file);
            QVERIFY(other.open(QIODevice::WriteOnly));
        }
        m_platform->opener.succeed = change != 4;
        bool failed = false;
        try {
            awaitTask(m_installer->openInstaller(file));
        } catch (const AppUpdateError &) {
            failed = true;
        }
        // Restored before the comparisons, because a failed QCOMPARE leaves the function at once
        // and init() does not reset this flag.
        m_platform->opener.succeed = true;
        QCOMPARE(!failed, opened);
        // The opener notes a file even when it fails, so the failing case also counts one. In the
        // other refused cases it must not be called.
        QCOMPARE(m_platform->opener.openedFiles.size(), opened || change == 4 ? 1 : 0);
        QCOMPARE(QFileInfo::exists(downloaded), kept);
        if (change == 3)
            QVERIFY(QFileInfo::exists(file));
        if (change == 5) { // and it is no longer ours to start
            bool refused = false;
            try {
                awaitTask(m_installer->openInstaller(downloaded));
            } catch (const AppUpdateError &e) {
                refused = e.kind() == AppUpdateError::Kind::Unverified;
            }
            QVERIFY(refused);
        }
    }

    // Where no installer can be started, the download is refused before anything is fetched.
    void systemSignatureRefusesHere()
    {
#ifndef Q_OS_WIN
        // Takes the fake away so that the platform's own answer is used. This part is built only
        // for systems other than Windows.
        Platform::setInstallerSignature(nullptr);
        // Starts with a kind other than the expected one, so the test fails if nothing is thrown.
        AppUpdateError::Kind kind = AppUpdateError::Kind::Open;
        QString text;
        try {
            awaitTask(m_installer->downloadInstaller(m_host.url("/dl/app.exe"), {}));
        } catch (const AppUpdateError &e) {
            kind = e.kind();
            text = e.text();
        }
        // The fake is put back before the first comparison; a failure there would otherwise leave
        // the following tests without it.
        Platform::setInstallerSignature(&m_signature);
        QCOMPARE(kind, AppUpdateError::Kind::Unsupported);
        QCOMPARE(text, Texts::updateNotInstallable);
        QCOMPARE(m_host.paths, QStringList());
        QCOMPARE(installerFiles(tmp()), QStringList());
#endif
    }
};

// Runs the tests with a QCoreApplication, which gives the servers and downloads their event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestAppUpdateService)
#include "tst_app_update_service.moc"
