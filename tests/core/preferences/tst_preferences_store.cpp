#include "core/platform/preferences_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestPreferencesStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsSurviveReopening_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("one") << QStringList{R"({"post_id":"1"})"};
        QTest::newRow("several, commas and quotes")
            << QStringList{R"({"a":"x, y"})", "\"quoted\"", "@at", "فارسی"};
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
        SettingsPreferencesStore store(dir.filePath("prefs.ini"));
        QVERIFY(!store.setString("k", "v"));
    }

    void inMemory()
    {
        InMemoryPreferencesStore store;
        QVERIFY(store.setStringList("k", {"a"}));
        QCOMPARE(store.string("k"), std::nullopt);
        QCOMPARE(store.stringList("k"), std::optional<QStringList>(QStringList{"a"}));
        store.failWrites = true;
        QVERIFY(!store.setStringList("k", {"b"}));
        QCOMPARE(store.stringList("k"), std::optional<QStringList>(QStringList{"a"}));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"
