#pragma once

// A repository over a fake site, with an in-memory protected store and short client time-outs:
// what a state test needs to run a screen against scripted answers.

#include "core/api/api_client.h"
#include "core/platform/preferences_store.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"

#include <memory>

struct SiteRepository {
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::shared_ptr<ApiClient> client
        = std::make_shared<ApiClient>(auth, site.apiBase(), ApiTiming { 3000, 3000, 20, 3000 });
    std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
    ZelvanaRepository repo { client, auth };

    SiteRepository()
    {
        repo.catalogueTiming = { 150, 3000, 3000 };
        repo.setPreferences(prefs);
    }
    // Time-outs short enough for a test to see a site that never answers give up.
    struct ShortTimeouts {
    };
    explicit SiteRepository(ShortTimeouts)
        : client(std::make_shared<ApiClient>(auth, site.apiBase(), ApiTiming { 1000, 300, 5, 3000 }))
        , repo(client, auth, ZelvanaRepository::Timing { 100, 300 })
    {
        repo.catalogueTiming = { 100, 300, 300 };
        repo.titleDataTiming.historyFeed = ZelvanaRepository::TitleDataTiming::hedge(100, 300, 2);
        repo.setPreferences(prefs);
    }
    // A stored session, as a sign-in leaves it.
    void signIn(qint64 userId = 42, const QString &name = QStringLiteral("sara"))
    {
        store->setValue(AuthStorage::usernameKey, name);
        store->setValue(AuthStorage::appPasswordKey, QStringLiteral("app pw"));
        store->setValue(AuthStorage::userIdKey, QString::number(userId));
    }
};
