/*
 * Makes a network access manager parented to the caller's object and installs the subclass's
 * cache, if it supplies one.
 */
#include "core/api/caching_network_factory.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>

QNetworkAccessManager *CachingNetworkFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    if (QAbstractNetworkCache *cache = cacheForNewManager(manager))
        manager->setCache(cache);
    return manager;
}
