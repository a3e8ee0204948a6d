#pragma once

#include "core/platform/clock.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Tells the waiters of a shared detail request that it has settled.
class DetailRequestSignal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void settled();
};

// Process-wide store of featured titles' details: entries are used while at most 15 minutes
// old, and one running request per identifier is shared by every featured section that asks.
template <typename Detail> class FeaturedDetailCache
{
public:
    using Fetch = std::function<QCoro::Task<std::optional<Detail>>(QString id)>;
    static constexpr std::chrono::minutes freshness { 15 };

    static FeaturedDetailCache &shared()
    {
        static FeaturedDetailCache cache;
        return cache;
    }

    // The detail when it is at most 15 minutes old; an older entry is dropped.
    std::optional<Detail> cached(const QString &id)
    {
        const auto it = m_entries.constFind(id);
        if (it == m_entries.cend())
            return std::nullopt;
        if (Platform::clock().nowMs() - it->atMs > std::chrono::milliseconds(freshness).count()) {
            m_entries.erase(it);
            return std::nullopt;
        }
        return it->detail;
    }
    bool contains(const QString &id) const { return m_entries.contains(id); }
    void put(const QString &id, Detail detail)
    {
        m_entries.insert(id, Entry { Platform::clock().nowMs(), std::move(detail) });
    }
    bool isRunning(const QString &id) const { return m_running.contains(id); }
    int runningCount() const { return static_cast<int>(m_running.size()); }
    void clear()
    {
        m_entries.clear();
        m_running.clear();
    }

    // Joins the running request for id, or starts one. Never throws: a failure or a missing
    // detail gives nullopt and leaves nothing in the cache.
    QCoro::Task<std::optional<Detail>> fetch(QString id, Fetch fetchOne)
    {
        std::shared_ptr<Running> running = m_running.value(id);
        if (!running) {
            running = std::make_shared<Running>();
            m_running.insert(id, running);
            run(id, running, std::move(fetchOne));
        }
        if (!running->finished)
            co_await qCoro(running->signal.get(), &DetailRequestSignal::settled);
        std::optional<Detail> result = running->result; // copied: every waiter gets its own
        co_return result;
    }

private:
    struct Entry {
        qint64 atMs;
        Detail detail;
    };
    struct Running {
        std::unique_ptr<DetailRequestSignal> signal = std::make_unique<DetailRequestSignal>();
        bool finished = false;
        std::optional<Detail> result;
    };

    QCoro::Task<> run(QString id, std::shared_ptr<Running> running, Fetch fetchOne)
    {
        try {
            running->result = co_await fetchOne(id);
        } catch (...) {
            running->result.reset();
        }
        if (running->result)
            put(id, *running->result);
        if (m_running.value(id) == running)
            m_running.remove(id);
        running->finished = true;
        Q_EMIT running->signal->settled();
    }

    QHash<QString, Entry> m_entries;
    QHash<QString, std::shared_ptr<Running>> m_running;
};

// The order in which a featured section fetches details: the current title first, then the
// others in list order; titles without an identifier are never fetched.
QStringList featuredWorkList(const QStringList &ids, int currentIndex);

// One round of fetching the featured details a section lacks. Fresh cache entries are handed to
// take at once, then rebuilt() runs once; the rest are fetched two at a time, each batch awaited
// before the next, and the loop stops after a batch when isOpen() turns false. Details always
// enter the shared cache; take runs only while the section is open.
template <typename Detail> struct FeaturedEnrichment {
    using Cache = FeaturedDetailCache<Detail>;
    std::function<bool()> isOpen;
    std::function<void(QString, Detail)> take;
    std::function<void()> rebuilt;
    typename Cache::Fetch fetchOne;

    static constexpr int batchSize = 2;

    static QCoro::Task<> run(FeaturedEnrichment e, QStringList work, QSet<QString> have, Cache *cache)
    {
        if (!e.isOpen() || work.isEmpty())
            co_return;
        for (const QString &id : work) {
            if (auto d = cache->cached(id)) {
                e.take(id, *d);
                have.insert(id);
            }
        }
        if (e.isOpen())
            e.rebuilt();
        QStringList missing;
        for (const QString &id : work)
            if (!have.contains(id))
                missing << id;
        for (qsizetype i = 0; i < missing.size(); i += batchSize) {
            std::vector<QCoro::Task<>> batch;
            for (qsizetype j = i; j < std::min(i + batchSize, missing.size()); ++j)
                batch.push_back(one(e, missing.at(j), cache));
            for (auto &t : batch)
                co_await t;
            if (!e.isOpen())
                co_return;
        }
    }

private:
    static QCoro::Task<> one(FeaturedEnrichment e, QString id, Cache *cache)
    {
        const std::optional<Detail> d = co_await cache->fetch(id, e.fetchOne);
        if (d && e.isOpen())
            e.take(id, *d);
    }
};
