/*
 * Checks that preferences written by one store object are found by the next one, on disk and in
 * memory. The tests use either the application's own settings place, moved into a temporary folder
 * for the whole run, or an ini file of their own. A store is usually closed by the end of a block
 * before a second one reads, which stands for a restart. Reads return optionals, so a missing
 * value differs from an empty one.
 */
#include "core/platform/preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestPreferencesStore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        // The application's own place, under a folder of this run.
        QVERIFY(m_config.isValid());
        // The paths have to be set before the first QSettings object is made; those that exist
        // already keep their old place.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        // Gives the application the names by which a QSettings() without arguments finds the same
        // place as the store.
        SettingsPreferencesStore::nameApplication();
    }
    // Runs after each test and each data row. Both places are cleared, since a value left in the
    // earlier one would show through in the next test.
    void cleanup()
    {
        QSettings().clear();
        QSettings(QSettings::NativeFormat, QSettings::UserScope,
            SettingsPreferencesStore::earlierOrganization, QCoreApplication::applicationName())
            .clear();
    }

    // Every preference of the application is written with success and read back by the next run.
    void applicationPreferencesSurviveARestart_data()
    {
        QTest::addColumn<QString>("key");
        // The type held in the variant selects the setter and the getter: 12.5 goes through
        // setNumber, a list through setStringList, anything else through setString.
        QTest::addColumn<QVariant>("value");
        QTest::newRow("subtitle appearance") << "windows_player_subtitle_appearance"
                                             << QVariant(QStringLiteral(R"({"preset":"cinema","size":28})"));
        QTest::newRow("subtitle lift") << "windows_player_subtitle_lift" << QVariant(12.5);
        QTest::newRow("watch history")
            << "desktop_watch_history_7"
            << QVariant(QStringList { R"({"post_id":"1"})", R"({"post_id":"2"})" });
        QTest::newRow("download folder")
            << "norvelo_download_directory" << QVariant(QStringLiteral("/home/u/Films"));
    }
    void applicationPreferencesSurviveARestart()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        {
            // The block ends this store before the next one is built, so the value cannot come
            // from the first object.
            SettingsPreferencesStore store;
            bool written = false;
            if (value.typeId() == QMetaType::Double)
                written = store.setNumber(key, value.toDouble());
            else if (value.typeId() == QMetaType::QStringList)
                written = store.setStringList(key, value.toStringList());
            else
                written = store.setString(key, value.toString());
            QVERIFY(written);
        }
        SettingsPreferencesStore next;
        if (value.typeId() == QMetaType::Double)
            QCOMPARE(next.number(key), std::optional<double>(value.toDouble()));
        else if (value.typeId() == QMetaType::QStringList)
            QCOMPARE(next.stringList(key), std::optional<QStringList>(value.toStringList()));
        else
            QCOMPARE(next.string(key), std::optional<QString>(value.toString()));
    }

    // Values that runs without an organization name kept are read on, are not brought back once
    // removed, and never cover a value kept in the application's own place.
    void earlierValuesAreKept()
    {
        {
            // Written with plain QSettings under the earlier organization name, because the store
            // itself writes to the new place.
            QSettings earlier(QSettings::NativeFormat, QSettings::UserScope,
                SettingsPreferencesStore::earlierOrganization, QCoreApplication::applicationName());
            earlier.setValue("norvelo_download_directory", "/home/u/Old");
            earlier.setValue("windows_player_subtitle_lift", 30.0);
            earlier.setValue("desktop_watch_history_7", QStringList { "a", "b" });
            // Writes to disk now, so that status() reports on the write itself.
            earlier.sync();
            QCOMPARE(earlier.status(), QSettings::NoError);
        }
        // The lift now has two values, 30 in the earlier place and 10 in the application's own;
        // the store has to return 10.
        QSettings().setValue("windows_player_subtitle_lift", 10.0);
        {
            SettingsPreferencesStore store;
            QCOMPARE(store.string("norvelo_download_directory"), std::optional<QString>("/home/u/Old"));
            QCOMPARE(store.number("windows_player_subtitle_lift"), std::optional<double>(10.0));
            QCOMPARE(store.stringList("desktop_watch_history_7"), std::optional<QStringList>({ "a", "b" }));
            // Removing the key from the application's own place alone would not do: the earlier
            // list would be found again at the next read.
            QVERIFY(store.remove("desktop_watch_history_7"));
        }
        SettingsPreferencesStore next;
        // A new store still finds the list gone, while the folder, which nobody removed, is still
        // read from the earlier place.
        QCOMPARE(next.stringList("desktop_watch_history_7"), std::nullopt);
        QCOMPARE(next.string("norvelo_download_directory"), std::optional<QString>("/home/u/Old"));
    }

    void listsSurviveReopening_data()
    {
        QTest::addColumn<QStringList>("list");
        // An empty list has to come back as a list without entries, not as a missing value.
        QTest::newRow("empty") << QStringList {};
        QTest::newRow("one") << QStringList { R"({"post_id":"1"})" };
        // Commas separate list entries in an ini file, quotes enclose them and a leading @ marks
        // special values, so each needs escaping to survive.
        QTest::newRow("several, commas and quotes")
            << QStringList { R"({"a":"x, y"})", "\"quoted\"", "@at", "فارسی" };
    }
    void listsSurviveReopening()
    {
        QFETCH(QStringList, list);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        {
            SettingsPreferencesStore store(path);
            QVERIFY(store.setStringList("desktop_watch_history_7", list));
        }
        SettingsPreferencesStore reopened(path);
        QCOMPARE(reopened.stringList("desktop_watch_history_7"), std::optional<QStringList>(list));
    }

    void kindsAreKeptApart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        {
            SettingsPreferencesStore store(path);
            QVERIFY(store.setNumber("lift", 12.5));
            QVERIFY(store.setString("folder", "C:/Users/x/NorveloDownloads"));
            QVERIFY(store.setString("word", "abc"));
        }
        SettingsPreferencesStore store(path);
        QCOMPARE(store.number("lift"), std::optional<double>(12.5));
        QCOMPARE(store.string("folder"), std::optional<QString>("C:/Users/x/NorveloDownloads"));
        // The key exists, but "abc" is no number, so the result is the same as for a missing key
        // and not 0.
        QCOMPARE(store.number("word"), std::nullopt);
        QCOMPARE(store.number("missing"), std::nullopt);
        QVERIFY(store.remove("folder"));
        QCOMPARE(store.string("folder"), std::nullopt);
    }

    void unwritableFileReportsFailure()
    {
        QTemporaryDir dir;
        // A folder where the file should be: the write cannot reach the disk.
        QVERIFY(QDir(dir.path()).mkdir("prefs.ini"));
        // Opening the store on such a path raises no error here; the failure shows in the result
        // of the write.
        SettingsPreferencesStore store(dir.filePath("prefs.ini"));
        QVERIFY(!store.setString("k", "v"));
    }

    void inMemory()
    {
        InMemoryPreferencesStore store;
        QVERIFY(store.setStringList("k", { "a" }));
        // The memory store keeps kinds apart as well: a list is not handed out as a string.
        QCOMPARE(store.string("k"), std::nullopt);
        QCOMPARE(store.stringList("k"), std::optional<QStringList>(QStringList { "a" }));
        // Makes writes fail on demand. A refused write leaves the old value, so the list is still
        // "a" and not "b".
        store.failWrites = true;
        QVERIFY(!store.setStringList("k", { "b" }));
        QCOMPARE(store.stringList("k"), std::optional<QStringList>(QStringList { "a" }));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"
