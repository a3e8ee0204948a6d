#pragma once

#include "core/api/caching_network_factory.h"

#include <QAbstractNetworkCache>
#include <QHash>
#include <QMutex>
#include <QNetworkCacheMetaData>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The disk cache of network images: files in "<temp>/quorvantaImageCache" with a JSON index
// "index.json" beside them. One store per process, shared by every network access manager the
// QML engine makes (image loading runs on its own threads), so it locks.
//
// A temporary folder may be shared between users: the folder is made private to the user and
// refused when someone else owns it (the cache is then off); a folder that had to be made private
// or holds anything but our own regular files is emptied first, and nothing is written through a
// link. The index is read defensively, and anything unreadable in it empties the cache.
class WindowsImageCache
{
public:
    static constexpr const char *kCacheKey = "quorvantaImageCache";
    static constexpr int kMaxEntries = 200;
    static constexpr qint64 kStaleDays = 30;

    static constexpr qint64 kIndexWriteIntervalMs = 3000;

    struct Options {
        int maxEntries = kMaxEntries;
        qint64 staleDays = kStaleDays;
        // The index is written at most once per interval (on the process clock): a change after
        // a quiet interval at once, the changes within one together at its end, and what is left
        // at the end.
        qint64 indexWriteIntervalMs = kIndexWriteIntervalMs;
    };

    explicit WindowsImageCache(const QString &temporaryFolder, Options options);
    explicit WindowsImageCache(const QString &temporaryFolder)
        : WindowsImageCache(temporaryFolder, Options())
    {
    }
    // Writes the touches of the hits since the last write.
    ~WindowsImageCache();
    WindowsImageCache(const WindowsImageCache &) = delete;
    WindowsImageCache &operator=(const WindowsImageCache &) = delete;

    // The application's cache in the system temporary folder.
    static std::shared_ptr<WindowsImageCache> instance();

    bool usable() const { return m_usable; }
    QString folder() const { return m_folder; }
    QString indexPath() const { return m_folder + QStringLiteral("/index.json"); }
    // Why the folder was refused, empty when usable.
    QString refusal() const { return m_refusal; }

    QNetworkCacheMetaData metaData(const QUrl &url);
    std::optional<QByteArray> data(const QUrl &url);
    void insert(const QNetworkCacheMetaData &meta, const QByteArray &body);
    void updateMetaData(const QNetworkCacheMetaData &meta);
    bool remove(const QUrl &url);
    qint64 size() const;
    int count() const;
    void clear();

private:
    struct Entry {
        QString file;
        qint64 size = 0;
        qint64 storedMs = 0;
        qint64 touchedMs = 0;
    };

    bool prepareFolder(bool *madePrivate);
    bool holdsForeignEntries() const;
    void emptyEverything();
    void loadIndex();
    void saveIndex();
    // After a change of the entries: writes the index now or at the interval's end.
    void indexChanged();
    void writeDueIndex();
    void emptyFolder();
    void dropEntry(const QString &key);
    void evict();
    QString pathOf(const QString &file, const char *suffix) const;

    Options m_options;
    QString m_folder;
    bool m_usable = false;
    QString m_refusal;
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    // A hit only moves an entry's touch time, which the index takes with its next write (or at
    // the end): rewriting it on every hit held every image loader on the lock for a disk sync.
    bool m_touchesUnsaved = false;
    bool m_entriesUnsaved = false;
    bool m_writeScheduled = false;
    qint64 m_lastWriteMs = -1;
    // What a scheduled write finds: this store, or nothing once it is gone.
    struct Life {
        QMutex mutex;
        WindowsImageCache *cache = nullptr;
    };
    std::shared_ptr<Life> m_life = std::make_shared<Life>();
};

// One network manager's view of the shared store (a manager owns its cache object).
class ImageCacheAdapter final : public QAbstractNetworkCache
{
    Q_OBJECT

public:
    explicit ImageCacheAdapter(std::shared_ptr<WindowsImageCache> store, QObject *parent = nullptr);

    QNetworkCacheMetaData metaData(const QUrl &url) override;
    void updateMetaData(const QNetworkCacheMetaData &metaData) override;
    QIODevice *data(const QUrl &url) override;
    bool remove(const QUrl &url) override;
    qint64 cacheSize() const override;
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void insert(QIODevice *device) override;
    // Lets go of the buffers of `manager`'s replies that ended without inserting them.
    void followRepliesOf(QNetworkAccessManager *manager);

public Q_SLOTS:
    void clear() override;

private:
    // Deletes the buffers prepared for `url` and not inserted; whether there were any.
    bool dropPending(const QUrl &url);

    std::shared_ptr<WindowsImageCache> m_store;
    QHash<QIODevice *, QNetworkCacheMetaData> m_pending;
};

// Makes every network access manager of the QML engine use the image cache. Made with a way to
// open the cache, it opens it (folder checks, index read) at the first manager, which the engine
// asks for from an image loader thread once the first network image is wanted.
class ImageCacheNetworkFactory final : public CachingNetworkFactory
{
public:
    explicit ImageCacheNetworkFactory(std::shared_ptr<WindowsImageCache> store)
        : m_store(std::move(store))
    {
    }
    explicit ImageCacheNetworkFactory(std::function<std::shared_ptr<WindowsImageCache>()> open)
        : m_open(std::move(open))
    {
    }

protected:
    QAbstractNetworkCache *cacheForNewManager(QNetworkAccessManager *manager) override;

private:
    QMutex m_mutex;
    std::function<std::shared_ptr<WindowsImageCache>()> m_open;
    std::shared_ptr<WindowsImageCache> m_store;
};
