/*
 * Finds assets by key, first among the compiled-in resources and then in a folder beside the
 * executable, and registers the fonts a JSON manifest lists. load() is the common path:
 * loadString() adds a text cache on top, and restoreFontsIfNeeded() reads both manifest and fonts
 * through it. One mutex guards the cached folder and the cached texts, and it is not held while
 * load() runs. Failures travel as exceptions whose type decides whether the folder is tried and,
 * for fonts, how much is given up.
 */
#include "core/widgets/windows_asset_bundle.h"

#include "core/platform/platform.h"
#include "core/utils/json.h"
#include "core/utils/type_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QMutexLocker>

AssetNotFound::AssetNotFound(const QString &key)
    : std::runtime_error("Unable to load asset: " + key.toStdString())
    , m_key(key)
{
}

QByteArray ResourceAssetSource::read(const QString &key) const
{
    QFile file(m_prefix + key);
    // A missing key and an unreadable one must stay different errors: load() goes on to the
    // installed folder only for the first.
    if (!file.exists())
        throw AssetNotFound(key);
    if (!file.open(QIODevice::ReadOnly))
        throw AssetReadError("cannot read asset " + key.toStdString());
    return file.readAll();
}

void QtFontRegistrar::registerFamily(const QString &family, const QList<QByteArray> &fonts)
{
    QStringList faces;
    for (const QByteArray &data : fonts) {
        // A negative id means Qt found no usable font in the data. Throwing here skips the
        // substitution below, though faces added earlier in the loop stay in the font database.
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id < 0)
            throw FontLoadError("font data not usable for " + family.toStdString());
        faces += QFontDatabase::applicationFontFamilies(id);
    }
    faces.removeDuplicates();
    // A face that already bears the requested name needs no substitution, and a name should not
    // stand in for itself.
    faces.removeAll(family);
    // The family name the views ask for is served by the faces actually loaded.
    if (!faces.isEmpty())
        QFont::insertSubstitutions(family, faces);
}

const QString &WindowsAssetBundle::fontManifestKey()
{
    static const QString key = QStringLiteral("assets/FontManifest.json");
    return key;
}

const QString &WindowsAssetBundle::installedFolder()
{
    static const QString folder = QStringLiteral("data/app_assets/");
    return folder;
}

// The executable pointer is not owned and must outlive the bundle; when it is null there is no
// installed folder and only the toolkit's assets are found.
WindowsAssetBundle::WindowsAssetBundle(
    std::shared_ptr<const AssetSource> toolkit, const ExecutablePath *executable)
    : m_toolkit(std::move(toolkit))
    , m_executable(executable)
{
}

WindowsAssetBundle &WindowsAssetBundle::instance()
{
    static WindowsAssetBundle bundle(std::make_shared<ResourceAssetSource>(), &Platform::executablePath());
    return bundle;
}

bool WindowsAssetBundle::isUnsafeKey(const QString &key)
{
    // Empty segments are kept by the split, so "/a" and "a//b" are refused as well as "a/../b" and
    // "C:/a"; "assets/icons/x.svg" passes.
    const QStringList segments = key.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")
            || segment.contains(QLatin1Char('\\')) || segment.contains(QLatin1Char(':')))
            return true;
    }
    return false;
}

std::optional<QUrl> WindowsAssetBundle::computeAssetRoot() const
{
    if (!m_executable)
        return std::nullopt;
    const QString path = m_executable->executablePath();
    // Empty is a failed call; the full buffer length means the path was cut.
    if (path.isEmpty() || path.size() >= kMaxExecutablePath)
        return std::nullopt;
    const QString folder = QFileInfo(path).absolutePath();
    // The closing slash matters because resolving a relative URL replaces whatever follows the
    // last slash. For C:/App/player.exe the base is C:/App/ and the result
    // C:/App/data/app_assets/; without the slash, App would be lost.
    const QUrl base
        = QUrl::fromLocalFile(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    return base.resolved(QUrl(installedFolder()));
}

std::optional<QUrl> WindowsAssetBundle::installedAssetRoot()
{
    QMutexLocker lock(&m_mutex);
    // A separate flag is needed because nullopt is also a result: a failed lookup is remembered
    // and not repeated.
    if (!m_rootComputed) {
        m_root = computeAssetRoot();
        m_rootComputed = true;
    }
    return m_root;
}

QByteArray WindowsAssetBundle::load(const QString &key)
{
    try {
        return m_toolkit->read(key);
    } catch (const AssetNotFound &) {
        // The bare throw statements in this handler pass on the toolkit's own AssetNotFound, so a
        // caller sees the same error whichever step of the fallback gave up.
        if (isUnsafeKey(key))
            throw;
        const std::optional<QUrl> root = installedAssetRoot();
        if (!root)
            throw;
        // Segments were checked above, so the joined path stays inside the folder.
        const QString path = QDir(root->toLocalFile()).filePath(key);
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            throw;
        return file.readAll();
    }
}

QString WindowsAssetBundle::loadString(const QString &key)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_strings.constFind(key);
        if (found != m_strings.constEnd())
            return *found;
    }
    // The lock is released before this call, since load() may take the same non-recursive mutex in
    // installedAssetRoot() and would deadlock. A failed load throws before the insert, so only
    // texts that were read are cached.
    const QString text = QString::fromUtf8(load(key));
    QMutexLocker lock(&m_mutex);
    m_strings.insert(key, text);
    return text;
}

// Rethrows the stored exception to let the handlers sort it by type. The first match wins, so the
// named types must stand before std::exception. The pointer must not be null, as
// std::rethrow_exception requires.
QString WindowsAssetBundle::failureTypeName(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AssetNotFound &) {
        return QStringLiteral("AssetNotFound");
    } catch (const AssetReadError &) {
        return QStringLiteral("AssetReadError");
    } catch (const FontLoadError &) {
        return QStringLiteral("FontLoadError");
    } catch (const FontManifestError &) {
        return QStringLiteral("FontManifestError");
    } catch (const json::TypeError &) {
        return QStringLiteral("TypeError");
    } catch (const std::exception &e) {
        return QString::fromStdString(exceptionTypeName(e));
    } catch (...) {
        return QStringLiteral("UnknownError");
    }
}

namespace
{

// The fonts value is kept as raw JSON and checked only in familyFonts(), so a bad font list costs
// one family and not the whole manifest.
struct FamilyEntry {
    QString family;
    Json fonts;
};

// The manifest as a list of families; throws FontManifestError or json::TypeError.
QList<FamilyEntry> readManifest(const QString &text)
{
    const std::optional<Json> parsed = json::parse(text.toUtf8());
    if (!parsed)
        throw FontManifestError("font manifest is not JSON");
    if (!parsed->is_array())
        throw FontManifestError("font manifest is not a list");
    QList<FamilyEntry> entries;
    for (const Json &entry : *parsed) {
        // One entry without a string family name rejects the whole manifest, before any family is
        // registered.
        if (!entry.is_object() || !entry.contains("family") || !entry["family"].is_string())
            throw json::TypeError("family", "string",
                entry.is_object() && entry.contains("family") ? std::string(entry["family"].type_name())
                                                              : std::string("null"));
        // A missing font list becomes a JSON null, which familyFonts() reports as a type error.
        entries.append({ json::toQString(entry["family"].get<std::string>()),
            entry.contains("fonts") ? entry["fonts"] : Json() });
    }
    return entries;
}

QList<QByteArray> familyFonts(
    const FamilyEntry &entry, const std::function<QByteArray(const QString &)> &load)
{
    if (!entry.fonts.is_array())
        throw json::TypeError("fonts", "list", entry.fonts.type_name());
    // The files are all read before the registrar is called, so a missing one fails the family
    // before any of its faces is added.
    QList<QByteArray> fonts;
    for (const Json &font : entry.fonts) {
        if (!font.is_object() || !font.contains("asset") || !font["asset"].is_string())
            throw json::TypeError("asset", "string", font.is_object() ? "null" : font.type_name());
        fonts.append(load(json::toQString(font["asset"].get<std::string>())));
    }
    return fonts;
}

} // namespace

void WindowsAssetBundle::restoreFontsIfNeeded(
    FontRegistrar &registrar, const std::function<void(const QString &)> &startupLine)
{
    try {
        // Asks the toolkit directly: load() would fall back to the installed folder and hide that
        // the compiled-in manifest is missing.
        m_toolkit->read(fontManifestKey());
        return; // the compiled-in fonts are registered from there
    } catch (const AssetNotFound &) {
    }
    try {
        const QList<FamilyEntry> entries = readManifest(loadString(fontManifestKey()));
        QStringList loaded;
        for (const FamilyEntry &entry : entries) {
            // Each family has its own handler, so a failure is reported with the family's name and
            // the loop goes on to the next.
            try {
                registrar.registerFamily(
                    entry.family, familyFonts(entry, [this](const QString &key) { return load(key); }));
                loaded.append(entry.family);
            } catch (...) {
                startupLine(QStringLiteral("font ") + entry.family + QStringLiteral(" failed: ")
                    + failureTypeName(std::current_exception()));
            }
        }
        startupLine(QStringLiteral("bundled fonts loaded: ") + loaded.join(QStringLiteral(", ")));
    } catch (...) {
        startupLine(QStringLiteral("font manifest failed: ") + failureTypeName(std::current_exception()));
    }
}

// Reads manifest and fonts from the given source alone, with no installed folder. False means the
// manifest could not be read or was malformed, and then nothing was registered; true does not
// promise that every family loaded.
bool registerBundledFonts(const AssetSource &toolkit, FontRegistrar &registrar)
{
    QByteArray manifest;
    try {
        manifest = toolkit.read(WindowsAssetBundle::fontManifestKey());
    } catch (const std::exception &) {
        return false;
    }
    try {
        for (const FamilyEntry &entry : readManifest(QString::fromUtf8(manifest))) {
            try {
                registrar.registerFamily(entry.family,
                    familyFonts(entry, [&toolkit](const QString &key) { return toolkit.read(key); }));
            } catch (const std::exception &) {
                // A broken family leaves the others usable, as with the toolkit's own loader.
            }
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}
