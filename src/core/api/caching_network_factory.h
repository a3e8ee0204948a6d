#pragma once

// The QML engine's network access managers: each one gets the cache object a subclass makes for
// it, so the engine's image loads go through that cache.

#include <QQmlNetworkAccessManagerFactory>

class QAbstractNetworkCache;
class QNetworkAccessManager;

class CachingNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // Called by the engine from any of its threads.
    QNetworkAccessManager *create(QObject *parent) final;

protected:
    // The cache of `manager`, just made (the manager takes it), or null for none; from any
    // engine thread.
    virtual QAbstractNetworkCache *cacheForNewManager(QNetworkAccessManager *manager) = 0;
};
