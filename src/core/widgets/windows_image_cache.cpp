#include "core/widgets/windows_image_cache.h"

#include "core/platform/clock.h"
#include "core/platform/platform.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <utility>

#include <algorithm>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

// Runs write ms from now on the process clock, on the application's thread (the cache is used
// from the image loaders' threads too).
void runOnAppThreadLater(qint64 ms, std::function<void()> write)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return; // the write at the end takes the changes
    QMetaObject::invokeMethod(
        app,
        [ms, write = std::move(write)] {
            Platform::clock().callAfter(ms, QCoreApplication::instance(), write);
        },
        Qt::QueuedConnection);
}

qint64 wallNowMs()
{
    return Platform::clock().wallClockMs();
}

constexpr int kIndexVersion = 1;

QString fileNameFor(const QString &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool isFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{40}$"));
    return pattern.match(name).hasMatch();
}

QByteArray serialise(const QNetworkCacheMetaData &meta)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << meta;
    return bytes;
}

QNetworkCacheMetaData deserialise(const QByteArray &bytes)
{
    QNetworkCacheMetaData meta;
    QDataStream in(bytes);
    in >> meta;
    return in.status() == QDataStream::Ok ? meta : QNetworkCacheMetaData();
}

std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Not a link, a folder or anything else that could lead elsewhere, and (where the system says)
// owned by this user with no second name.
bool isOwnRegularFile(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == ::geteuid() && info.st_nlink == 1;
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && !info.isJunction();
#endif
}

bool isCacheName(const QString &name)
{
    // A part file is what a write that never ended left behind (see writeAll).
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9a-f]{40}\\.(bin|meta)|index\\.json)(\\.part)?$"));
    return pattern.match(name).hasMatch();
}

// Every entry of the folder; links are listed, never followed.
QFileInfoList entriesOf(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Written beside the name and renamed over it, so that a reader never sees half a file. Not
// synced to disk: it is a cache in the temporary folder, and whatever a crash leaves half
// written is refused when read (sizes, the index's checks). The part file is made new, never
// opened through whatever stands under its name; a rename replaces a link itself, not its target.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    std::error_code error;
    if (written)
        std::filesystem::rename(
            QFile::encodeName(part).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (!written || error) {
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

WindowsImageCache::WindowsImageCache(const QString &temporaryFolder, Options options)
    : m_options(std::move(options))
    , m_folder(QDir::cleanPath(temporaryFolder) + QLatin1Char('/') + QLatin1String(kCacheKey))
{
    bool madePrivate = false;
    m_usable = prepareFolder(&madePrivate);
    if (!m_usable)
        return;
    // A folder others could write to, or one holding anything but our own files, may hold
    // links and files planted to be written through: nothing in it is kept.
    if (madePrivate || holdsForeignEntries())
        emptyEverything();
    loadIndex();
    m_life->cache = this;
}

WindowsImageCache::~WindowsImageCache()
{
    {
        QMutexLocker life(&m_life->mutex); // a scheduled write finds nothing from here on
        m_life->cache = nullptr;
    }
    QMutexLocker lock(&m_mutex);
    if (m_usable && (m_touchesUnsaved || m_entriesUnsaved))
        saveIndex();
}

void WindowsImageCache::indexChanged()
{
    m_entriesUnsaved = true;
    if (m_writeScheduled)
        return;
    const qint64 interval = m_options.indexWriteIntervalMs;
    const qint64 wait = m_lastWriteMs < 0
        ? 0
        : std::clamp(m_lastWriteMs + interval - Platform::clock().nowMs(), qint64(0), interval);
    if (wait == 0) {
        saveIndex();
        return;
    }
    m_writeScheduled = true;
    runOnAppThreadLater(wait, [life = std::weak_ptr<Life>(m_life)] {
        const std::shared_ptr<Life> alive = life.lock();
        if (!alive)
            return;
        QMutexLocker lock(&alive->mutex);
        if (alive->cache)
            alive->cache->writeDueIndex();
    });
}

void WindowsImageCache::writeDueIndex()
{
    QMutexLocker lock(&m_mutex);
    m_writeScheduled = false;
    if (m_entriesUnsaved)
        saveIndex();
}

std::shared_ptr<WindowsImageCache> WindowsImageCache::instance()
{
    static const std::shared_ptr<WindowsImageCache> cache
        = std::make_shared<WindowsImageCache>(Platform::knownFolders().temporary());
    return cache;
}

bool WindowsImageCache::holdsForeignEntries() const
{
    const QFileInfoList entries = entriesOf(m_folder);
    return std::any_of(entries.cbegin(), entries.cend(), [](const QFileInfo &entry) {
        return !isCacheName(entry.fileName()) || !isOwnRegularFile(entry.filePath());
    });
}

void WindowsImageCache::emptyEverything()
{
    for (const QFileInfo &entry : entriesOf(m_folder)) {
        if (entry.isDir() && !entry.isSymLink() && !entry.isJunction())
            QDir(entry.filePath()).removeRecursively(); // removes links inside, never follows them
        else
            QFile::remove(entry.filePath()); // a link itself, not its target
    }
    m_entries.clear();
}

bool WindowsImageCache::prepareFolder(bool *madePrivate)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(m_folder);
    // Made private in one step; an existing one is checked, never followed through a link.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        m_refusal = QStringLiteral("cannot create the folder");
        return false;
    }
    struct stat info {
    };
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        m_refusal = QStringLiteral("not a folder");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        m_refusal = QStringLiteral("owned by another user");
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        if (::chmod(path.constData(), 0700) != 0) {
            m_refusal = QStringLiteral("cannot make the folder private");
            return false;
        }
        *madePrivate = true;
    }
    return true;
#else
    // The Windows temporary folder lies in the user's own profile.
    Q_UNUSED(madePrivate)
    if (!QDir().mkpath(m_folder)) {
        m_refusal = QStringLiteral("cannot create the folder");
        return false;
    }
    return QFileInfo(m_folder).isDir() && !QFileInfo(m_folder).isSymLink();
#endif
}

QString WindowsImageCache::pathOf(const QString &file, const char *suffix) const
{
    return m_folder + QLatin1Char('/') + file + QLatin1String(suffix);
}

void WindowsImageCache::emptyFolder()
{
    QDir dir(m_folder);
    const QStringList files = dir.entryList(
        { QStringLiteral("*.bin"), QStringLiteral("*.meta"), QStringLiteral("*.part") }, QDir::Files);
    for (const QString &name : files)
        dir.remove(name);
    m_entries.clear();
}

void WindowsImageCache::loadIndex()
{
    QMutexLocker lock(&m_mutex);
    const std::optional<QByteArray> bytes = readAll(indexPath());
    if (!bytes)
        return emptyFolder(); // no index: the files are unknown leftovers
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parseError);
    bool valid = parseError.error == QJsonParseError::NoError && doc.isObject()
        && doc.object().value(QStringLiteral("version")).toInt() == kIndexVersion
        && doc.object().value(QStringLiteral("entries")).isArray();
    QHash<QString, Entry> entries;
    if (valid) {
        const qint64 staleBefore
            = wallNowMs() - std::chrono::milliseconds(std::chrono::days(m_options.staleDays)).count();
        for (const QJsonValue &value : doc.object().value(QStringLiteral("entries")).toArray()) {
            const QJsonObject o = value.toObject();
            const QString key = o.value(QStringLiteral("key")).toString();
            Entry e;
            e.file = o.value(QStringLiteral("file")).toString();
            e.size = o.value(QStringLiteral("size")).toInteger(-1);
            e.storedMs = o.value(QStringLiteral("stored")).toInteger(-1);
            e.touchedMs = o.value(QStringLiteral("touched")).toInteger(-1);
            // A file name that is not ours could point anywhere: the whole index is suspect.
            if (!value.isObject() || key.isEmpty() || e.file != fileNameFor(key) || !isFileName(e.file)
                || e.size < 0 || e.storedMs < 0 || e.touchedMs < 0) {
                valid = false;
                break;
            }
            if (e.touchedMs < staleBefore || !QFileInfo::exists(pathOf(e.file, ".bin"))) {
                QFile::remove(pathOf(e.file, ".bin"));
                QFile::remove(pathOf(e.file, ".meta"));
                continue;
            }
            entries.insert(key, e);
        }
    }
    if (!valid) {
        emptyFolder();
        saveIndex();
        m_lastWriteMs = -1; // the repair opens no interval: the first change is written at once
        return;
    }
    m_entries = entries;
}

void WindowsImageCache::saveIndex()
{
    QJsonArray list;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        list.append(QJsonObject { { QStringLiteral("key"), it.key() }, { QStringLiteral("file"), it->file },
            { QStringLiteral("size"), it->size }, { QStringLiteral("stored"), it->storedMs },
            { QStringLiteral("touched"), it->touchedMs } });
    }
    const QJsonObject root { { QStringLiteral("version"), kIndexVersion },
        { QStringLiteral("entries"), list } };
    m_lastWriteMs = Platform::clock().nowMs();
    if (writeAll(indexPath(), QJsonDocument(root).toJson(QJsonDocument::Compact))) {
        m_touchesUnsaved = false;
        m_entriesUnsaved = false;
    }
}

QNetworkCacheMetaData WindowsImageCache::metaData(const QUrl &url)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(url.toString());
    if (!m_usable || found == m_entries.constEnd())
        return {};
    const std::optional<QByteArray> bytes = readAll(pathOf(found->file, ".meta"));
    QNetworkCacheMetaData meta = bytes ? deserialise(*bytes) : QNetworkCacheMetaData();
    if (!meta.isValid() || meta.url() != url) {
        dropEntry(url.toString());
        indexChanged();
        return {};
    }
    return meta;
}

std::optional<QByteArray> WindowsImageCache::data(const QUrl &url)
{
    QMutexLocker lock(&m_mutex);
    const QString key = url.toString();
    auto found = m_entries.find(key);
    if (!m_usable || found == m_entries.end())
        return std::nullopt;
    std::optional<QByteArray> bytes = readAll(pathOf(found->file, ".bin"));
    if (!bytes || bytes->size() != found->size) {
        dropEntry(key);
        indexChanged();
        return std::nullopt;
    }
    found->touchedMs = wallNowMs();
    m_touchesUnsaved = true;
    return bytes;
}

void WindowsImageCache::insert(const QNetworkCacheMetaData &meta, const QByteArray &body)
{
    if (!m_usable || !meta.isValid() || !meta.saveToDisk())
        return;
    QMutexLocker lock(&m_mutex);
    const QString key = meta.url().toString();
    const QString file = fileNameFor(key);
    if (!writeAll(pathOf(file, ".bin"), body) || !writeAll(pathOf(file, ".meta"), serialise(meta))) {
        const bool known = m_entries.contains(key);
        dropEntry(key);
        if (known)
            indexChanged();
        return;
    }
    const qint64 now = wallNowMs();
    m_entries.insert(key, Entry { file, body.size(), now, now });
    evict();
    indexChanged();
}

void WindowsImageCache::updateMetaData(const QNetworkCacheMetaData &meta)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(meta.url().toString());
    if (!m_usable || found == m_entries.constEnd())
        return;
    writeAll(pathOf(found->file, ".meta"), serialise(meta));
}

bool WindowsImageCache::remove(const QUrl &url)
{
    QMutexLocker lock(&m_mutex);
    const QString key = url.toString();
    if (!m_entries.contains(key))
        return false;
    dropEntry(key);
    indexChanged();
    return true;
}

void WindowsImageCache::dropEntry(const QString &key)
{
    const QString file = fileNameFor(key);
    QFile::remove(pathOf(file, ".bin"));
    QFile::remove(pathOf(file, ".meta"));
    m_entries.remove(key);
}

void WindowsImageCache::evict()
{
    while (m_entries.size() > m_options.maxEntries) {
        auto oldest = std::min_element(m_entries.constBegin(), m_entries.constEnd(),
            [](const Entry &a, const Entry &b) { return a.touchedMs < b.touchedMs; });
        dropEntry(oldest.key());
    }
}

qint64 WindowsImageCache::size() const
{
    QMutexLocker lock(&m_mutex);
    qint64 total = 0;
    for (const Entry &e : m_entries)
        total += e.size;
    return total;
}

int WindowsImageCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

void WindowsImageCache::clear()
{
    if (!m_usable)
        return;
    QMutexLocker lock(&m_mutex);
    emptyFolder();
    indexChanged();
}

ImageCacheAdapter::ImageCacheAdapter(std::shared_ptr<WindowsImageCache> store, QObject *parent)
    : QAbstractNetworkCache(parent)
    , m_store(std::move(store))
{
}

QNetworkCacheMetaData ImageCacheAdapter::metaData(const QUrl &url)
{
    return m_store->metaData(url);
}

void ImageCacheAdapter::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    m_store->updateMetaData(metaData);
}

QIODevice *ImageCacheAdapter::data(const QUrl &url)
{
    std::optional<QByteArray> bytes = m_store->data(url);
    if (!bytes)
        return nullptr;
    // The caller owns the device.
    auto *buffer = new QBuffer;
    buffer->setData(*bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

bool ImageCacheAdapter::remove(const QUrl &url)
{
    // A failed or cancelled reply whose length was unknown, or whose body was in, removes its
    // url: the buffer it was filling is ours to delete.
    const bool dropped = dropPending(url);
    return m_store->remove(url) || dropped;
}

void ImageCacheAdapter::followRepliesOf(QNetworkAccessManager *manager)
{
    // A reply cancelled with part of a body of known length neither inserts nor removes: the
    // buffer it was filling would stay until the manager goes (the image loaders keep theirs),
    // one per image given up. It is dropped once no running reply of its url is left.
    connect(manager, &QNetworkAccessManager::finished, this, [this, manager](QNetworkReply *ended) {
        const QUrl url = ended->url();
        const auto children = manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
        const bool stillLoading = std::any_of(children.cbegin(), children.cend(),
            [&](QNetworkReply *r) { return r != ended && !r->isFinished() && r->url() == url; });
        if (!stillLoading)
            dropPending(url);
    });
}

bool ImageCacheAdapter::dropPending(const QUrl &url)
{
    QList<QIODevice *> given;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        if (it.value().url() == url)
            given.append(it.key());
    for (QIODevice *device : std::as_const(given))
        delete device; // its destroyed() drops it from m_pending
    return !given.isEmpty();
}

qint64 ImageCacheAdapter::cacheSize() const
{
    return m_store->size();
}

QIODevice *ImageCacheAdapter::prepare(const QNetworkCacheMetaData &metaData)
{
    if (!m_store->usable() || !metaData.isValid() || !metaData.saveToDisk())
        return nullptr;
    auto *buffer = new QBuffer(this);
    buffer->open(QIODevice::ReadWrite);
    m_pending.insert(buffer, metaData);
    connect(buffer, &QObject::destroyed, this, [this, buffer] { m_pending.remove(buffer); });
    return buffer;
}

void ImageCacheAdapter::insert(QIODevice *device)
{
    const auto found = m_pending.constFind(device);
    if (found != m_pending.constEnd()) {
        auto *buffer = static_cast<QBuffer *>(device);
        m_store->insert(*found, buffer->data());
        m_pending.remove(device);
    }
    device->deleteLater();
}

void ImageCacheAdapter::clear()
{
    m_store->clear();
}

QAbstractNetworkCache *ImageCacheNetworkFactory::cacheForNewManager(QNetworkAccessManager *manager)
{
    std::shared_ptr<WindowsImageCache> store;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_store && m_open)
            m_store = std::exchange(m_open, nullptr)();
        store = m_store;
    }
    if (!store || !store->usable())
        return nullptr;
    auto *adapter = new ImageCacheAdapter(store);
    adapter->followRepliesOf(manager);
    return adapter;
}
