#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

// The user's preferences on this computer (local watch history, subtitle appearance, download
// folder). Reads give nullopt for a missing key or a value of another kind; writes report
// whether the value reached the store.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<QString> string(const QString &key) const = 0;
    virtual std::optional<QStringList> stringList(const QString &key) const = 0;
    virtual std::optional<double> number(const QString &key) const = 0;

    virtual bool setString(const QString &key, const QString &value) = 0;
    virtual bool setStringList(const QString &key, const QStringList &value) = 0;
    virtual bool setNumber(const QString &key, double value) = 0;
    virtual bool remove(const QString &key) = 0;
};

// QSettings in its native place for the application (the registry on Windows), or an INI file
// at a given path.
class SettingsPreferencesStore final : public PreferencesStore
{
public:
    // Where runs before the application had an organization name kept their preferences.
    static inline const QString earlierOrganization = QStringLiteral("Unknown Organization");
    // The organization, domain and application names that place the preferences; called at
    // start-up before any store is made.
    static void nameApplication();

    // The application's own place; takes over the values kept in the earlier place.
    SettingsPreferencesStore();
    explicit SettingsPreferencesStore(const QString &iniPath);
    ~SettingsPreferencesStore() override;

    std::optional<QString> string(const QString &key) const override;
    std::optional<QStringList> stringList(const QString &key) const override;
    std::optional<double> number(const QString &key) const override;

    bool setString(const QString &key, const QString &value) override;
    bool setStringList(const QString &key, const QStringList &value) override;
    bool setNumber(const QString &key, double value) override;
    bool remove(const QString &key) override;

private:
    bool commit();
    void adoptEarlierValues();
    std::unique_ptr<QSettings> m_settings;
};

// Kept in memory only; for tests. failWrites makes every write fail, as a full or locked store.
class InMemoryPreferencesStore final : public PreferencesStore
{
public:
    std::optional<QString> string(const QString &key) const override;
    std::optional<QStringList> stringList(const QString &key) const override;
    std::optional<double> number(const QString &key) const override;

    bool setString(const QString &key, const QString &value) override;
    bool setStringList(const QString &key, const QStringList &value) override;
    bool setNumber(const QString &key, double value) override;
    bool remove(const QString &key) override;

    bool contains(const QString &key) const;
    bool failWrites = false;

private:
    struct Entry {
        std::optional<QString> text;
        std::optional<QStringList> list;
        std::optional<double> number;
    };
    QHash<QString, Entry> m_values;
};
