/*
 * Stores preferences either through QSettings or in a hash in memory, behind one interface of
 * typed reads and writes. The QSettings variant checks the stored variant's type on each read and
 * syncs after each write, so that a write's result reflects the backing store. Its default
 * constructor first moves over values left under the earlier organization name, which relies on
 * the application's names being set beforehand. The in-memory variant keeps one typed entry per
 * key and can be told to refuse writes.
 */
#include "core/platform/preferences_store.h"

#include "core/config/app_config.h"
#include "core/config/app_texts.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QSettings>
#include <QVariant>

#include <cmath>

// A default QSettings picks its location from these names when it is constructed, so setting them
// later would not move a store that already exists.
void SettingsPreferencesStore::nameApplication()
{
    QCoreApplication::setOrganizationName(AppConfig::organizationName());
    QCoreApplication::setOrganizationDomain(AppConfig::organizationDomain());
    QCoreApplication::setApplicationName(Texts::appTitle);
}

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(std::make_unique<QSettings>())
{
    adoptEarlierValues();
}

// Copies, commits, then clears, in that order, so that a failure part-way leaves the earlier
// values in place for the next start.
void SettingsPreferencesStore::adoptEarlierValues()
{
    // Runs without an organization name kept their values under Qt's stand-in name. They move
    // here once, where they are absent, and leave the old place only once they are kept here.
    const QString application = QCoreApplication::applicationName();
    // With no organization name, this store would itself resolve to the earlier place, and the
    // clear below would erase the live values.
    if (QCoreApplication::organizationName().isEmpty() || application.isEmpty())
        return;
    QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, earlierOrganization, application);
    const QStringList keys = earlier.allKeys();
    if (keys.isEmpty())
        return;
    for (const QString &key : keys) {
        // A value already kept here wins over the earlier one. This also makes a repeated run
        // harmless after a commit that failed.
        if (!m_settings->contains(key))
            m_settings->setValue(key, earlier.value(key));
    }
    if (!commit())
        return;
    earlier.clear();
    earlier.sync();
}

// Opens just the given file; nothing is taken over from the earlier place.
SettingsPreferencesStore::SettingsPreferencesStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the
// complete type to delete it.
SettingsPreferencesStore::~SettingsPreferencesStore() = default;

std::optional<QString> SettingsPreferencesStore::string(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    // A missing key gives an invalid variant, whose type also differs from QString, so absence and
    // a wrong kind end the same way.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> SettingsPreferencesStore::stringList(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    switch (v.typeId()) {
    case QMetaType::QStringList:
        return v.toStringList();
    case QMetaType::QVariantList: {
        QStringList out;
        for (const QVariant &e : v.toList()) {
            // One element that is not a string rejects the whole list, rather than returning a
            // shortened one.
            if (e.typeId() != QMetaType::QString)
                return std::nullopt;
            out.append(e.toString());
        }
        return out;
    }
    case QMetaType::QString:
        // An INI file keeps a one-element list as a plain value.
        return QStringList { v.toString() };
    default:
        return std::nullopt;
    }
}

std::optional<double> SettingsPreferencesStore::number(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toDouble();
    case QMetaType::QString: {
        // INI files give numbers back as text.
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        // Text such as "1.5" gives 1.5. "abc" fails to parse, while "inf" and "nan" parse but are
        // turned away by the finite check.
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool SettingsPreferencesStore::commit()
{
    // setValue and remove change only QSettings' cached state at first; sync forces the write, so
    // that status can report a failure of it.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SettingsPreferencesStore::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    return commit();
}

bool SettingsPreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    m_settings->setValue(key, value);
    return commit();
}

bool SettingsPreferencesStore::setNumber(const QString &key, double value)
{
    m_settings->setValue(key, value);
    return commit();
}

bool SettingsPreferencesStore::remove(const QString &key)
{
    m_settings->remove(key);
    return commit();
}

std::optional<QString> InMemoryPreferencesStore::string(const QString &key) const
{
    // A missing key and an entry of another kind both give nullopt, because an entry has just the
    // field of its own kind filled. Text is not converted: "5" stored as a string is no number
    // here, though the QSettings store would read it as 5.
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? std::nullopt : it->text;
}

std::optional<QStringList> InMemoryPreferencesStore::stringList(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? std::nullopt : it->list;
}

std::optional<double> InMemoryPreferencesStore::number(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? std::nullopt : it->number;
}

bool InMemoryPreferencesStore::setString(const QString &key, const QString &value)
{
    // Checked before the map is touched, so a refused write leaves the previous value readable.
    if (failWrites)
        return false;
    // Replaces the entry whole, so a key holds one kind at a time: after setNumber then setString
    // on a key, number gives nullopt.
    m_values[key] = Entry { .text = value, .list = std::nullopt, .number = std::nullopt };
    return true;
}

bool InMemoryPreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    if (failWrites)
        return false;
    m_values[key] = Entry { .text = std::nullopt, .list = value, .number = std::nullopt };
    return true;
}

bool InMemoryPreferencesStore::setNumber(const QString &key, double value)
{
    if (failWrites)
        return false;
    m_values[key] = Entry { .text = std::nullopt, .list = std::nullopt, .number = value };
    return true;
}

bool InMemoryPreferencesStore::remove(const QString &key)
{
    if (failWrites)
        return false;
    // Removing an absent key still counts as success.
    m_values.remove(key);
    return true;
}

bool InMemoryPreferencesStore::contains(const QString &key) const
{
    return m_values.contains(key);
}
