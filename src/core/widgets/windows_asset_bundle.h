#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class ExecutablePath;

// The error of a bundle that has no asset under a key.
class AssetNotFound : public std::runtime_error
{
public:
    explicit AssetNotFound(const QString &key);
    const QString &key() const { return m_key; }

private:
    QString m_key;
};

// The error of an asset that exists but cannot be read.
class AssetReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The application's compiled-in assets: key "assets/icons/x.svg" is qrc ":/assets/icons/x.svg".
class AssetSource
{
public:
    virtual ~AssetSource() = default;
    // Throws AssetNotFound when the key is not there, AssetReadError when it cannot be read.
    virtual QByteArray read(const QString &key) const = 0;
};

class ResourceAssetSource final : public AssetSource
{
public:
    explicit ResourceAssetSource(QString prefix = QStringLiteral(":/"))
        : m_prefix(std::move(prefix))
    {
    }
    QByteArray read(const QString &key) const override;

private:
    QString m_prefix;
};

// Registers one font family from the bytes of its files. Throws on a font it cannot use.
class FontRegistrar
{
public:
    virtual ~FontRegistrar() = default;
    virtual void registerFamily(const QString &family, const QList<QByteArray> &fonts) = 0;
};

// Adds the faces to Qt's font database and maps the family name onto the faces' own family.
class QtFontRegistrar final : public FontRegistrar
{
public:
    void registerFamily(const QString &family, const QList<QByteArray> &fonts) override;
};

class FontLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class FontManifestError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Every asset request asks the compiled-in resources first and, for a key they lack, reads the
// file from the installed asset folder beside the executable.
class WindowsAssetBundle
{
public:
    static constexpr int kMaxExecutablePath = 32768;
    static const QString &fontManifestKey();
    // Relative path of the installed asset folder inside the executable's folder.
    static const QString &installedFolder();

    WindowsAssetBundle(std::shared_ptr<const AssetSource> toolkit, const ExecutablePath *executable);

    // The one bundle of the application (resources, the platform's executable path).
    static WindowsAssetBundle &instance();

    // Throws the toolkit's AssetNotFound when neither place has the key.
    QByteArray load(const QString &key);
    // Text loads are cached by key; raw loads are not.
    QString loadString(const QString &key);

    // Registers the fonts of the manifest through this bundle when the compiled-in manifest is
    // missing. Reports only through `startupLine`; never throws over a font.
    void restoreFontsIfNeeded(
        FontRegistrar &registrar, const std::function<void(const QString &)> &startupLine);

    // The installed asset folder as a directory URL, or nullopt; computed once.
    std::optional<QUrl> installedAssetRoot();

    // True when a key could leave the asset folder or name another drive.
    static bool isUnsafeKey(const QString &key);
    static QString failureTypeName(std::exception_ptr error);

private:
    std::optional<QUrl> computeAssetRoot() const;

    std::shared_ptr<const AssetSource> m_toolkit;
    const ExecutablePath *m_executable;
    QMutex m_mutex;
    bool m_rootComputed = false;
    std::optional<QUrl> m_root;
    QHash<QString, QString> m_strings;
};

// The toolkit's own registration of the compiled-in manifest's fonts (Qt does not read a
// manifest by itself). Returns false when there is none.
bool registerBundledFonts(const AssetSource &toolkit, FontRegistrar &registrar);
