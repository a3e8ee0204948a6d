#pragma once

// The demo site in a process of its own on a free port, and a repository over it with an
// in-memory session store, installed on an engine the way start-up does.

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/platform/protected_store.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

struct DemoSession
{
    QProcess site;
    quint16 port = 0;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<ZelvanaRepository> repo;

    // False when the site did not come up.
    bool start(const QString &demoPath)
    {
        {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            port = probe.serverPort();
        }
        site.start(demoPath, {QStringLiteral("--port"), QString::number(port)});
        if (!site.waitForStarted(10000))
            return false;
        QDeadlineTimer deadline(15000);
        bool up = false;
        while (!up && !deadline.hasExpired()) {
            QTcpSocket socket;
            socket.connectToHost(QStringLiteral("127.0.0.1"), port);
            up = socket.waitForConnected(200);
            if (!up)
                QTest::qWait(100);
        }
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        api = std::make_shared<ApiClient>(auth, origin + QStringLiteral("/wp-json"));
        repo = std::make_unique<ZelvanaRepository>(api, auth);
        return up;
    }
    ~DemoSession()
    {
        site.kill();
        site.waitForFinished(5000);
    }
};
