#pragma once

// A repository over a fake site that serves the title data routes, for the title page's tests.

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/platform/preferences_store.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"
#include "titledata_site.h"

#include <memory>

struct DetailEnv
{
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<ZelvanaRepository> repo;

    DetailEnv()
    {
        ApiTiming timing;
        timing.retryPauseMs = 20;
        api = std::make_shared<ApiClient>(auth, site.apiBase(), timing);
        repo = std::make_unique<ZelvanaRepository>(api, auth);
        repo->setPreferences(std::make_shared<InMemoryPreferencesStore>());
        for (HedgeOptions *o : {&repo->titleDataTiming.single, &repo->titleDataTiming.play}) {
            o->hedgeAfterMs = 100;
            o->attemptTimeoutMs = 1500;
        }
        TitleDataSite::install(site, site.origin() + QStringLiteral("/media"));
    }
    void signIn()
    {
        store->setValue(AuthStorage::usernameKey, QStringLiteral("sara"));
        store->setValue(AuthStorage::appPasswordKey, QStringLiteral("app pw"));
        store->setValue(AuthStorage::userIdKey, QStringLiteral("42"));
    }
    static QString path(const char *p) { return QStringLiteral("/wp-json") + QLatin1String(p); }
};
