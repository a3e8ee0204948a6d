/*
 * Checks how a session is kept in the protected store under four string keys and read back as a
 * login state, a Basic header and a user id. The tests reach the store from both ends: they put
 * raw values in and ask AuthStorage, or save through AuthStorage and compare the raw values. Each
 * test makes its own store, so nothing carries over. Failures are switched on in the store itself,
 * to see what reaches the caller.
 */
#include "await_task.h"
#include "core/api/auth_storage.h"

#include <QTest>

using Values = QHash<QString, QString>;
// Needed for the test data column. The alias matters as well: the comma in QHash<QString, QString>
// would split the macro's argument.
Q_DECLARE_METATYPE(Values)

class TestAuthStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<Values>("stored");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("header"); // empty: absent
        QTest::addColumn<qint64>("userId"); // -1: absent

        QTest::newRow("nothing stored") << Values {} << false << QString() << qint64(-1);
        // The name must be encoded as UTF-8 before Base64: three letters of two bytes each plus
        // ":ab cd" make 12 bytes, hence 16 characters.
        QTest::newRow("persian name is utf-8")
            << Values { { "zelvana_username", QString::fromUtf8("علی") }, { "zelvana_app_password", "ab cd" },
                   { "zelvana_user_id", "42" } }
            << true << QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("علی:ab cd").toBase64())
            << qint64(42);
        // The header needs only that both values are present, while being logged in needs a
        // password that is not empty. Here "ali:" alone is encoded.
        QTest::newRow("empty password still builds the header")
            << Values { { "zelvana_username", "ali" }, { "zelvana_app_password", "" } } << false
            << QStringLiteral("Basic YWxpOg==") << qint64(-1);
        QTest::newRow("only a name") << Values { { "zelvana_username", "ali" } } << false << QString()
                                     << qint64(-1);
        QTest::newRow("id zero counts")
            << Values { { "zelvana_user_id", "0" } } << false << QString() << qint64(0);
        // The whole text must be a number: "12a" gives no id rather than 12.
        QTest::newRow("id not decimal")
            << Values { { "zelvana_user_id", "12a" } } << false << QString() << qint64(-1);
        QTest::newRow("id empty") << Values { { "zelvana_user_id", "" } } << false << QString() << qint64(-1);
    }
    void reads()
    {
        QFETCH(Values, stored);
        QFETCH(bool, loggedIn);
        QFETCH(QString, header);
        QFETCH(qint64, userId);
        auto store = std::make_shared<MemoryProtectedStore>();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store->setValue(it.key(), it.value());
        AuthStorage auth(store);
        QCOMPARE(awaitTask(auth.isLoggedIn()), loggedIn);
        QCOMPARE(awaitTask(auth.basicAuthHeader()).value_or(QString()), header);
        // value_or() above makes an absent header and an empty one look alike, so presence is
        // checked separately.
        QCOMPARE(awaitTask(auth.basicAuthHeader()).has_value(), !header.isEmpty());
        QCOMPARE(awaitTask(auth.userId()).value_or(-1), userId);
    }

    void saveIsSeenByASecondObjectAndClearEmptiesAll()
    {
        auto store = std::make_shared<MemoryProtectedStore>();
        AuthStorage a(store), b(store);
        awaitTask(a.saveSession("pw", "nonce", 0, "ali"));
        QCOMPARE(store->values(),
            (Values { { "zelvana_username", "ali" }, { "zelvana_app_password", "pw" },
                { "zelvana_rest_nonce", "nonce" }, { "zelvana_user_id", "0" } }));
        // The second object sees the save, and after its clear() the first sees the session gone,
        // so neither may answer from a copy of its own.
        QVERIFY(awaitTask(b.isLoggedIn()));
        QCOMPARE(awaitTask(b.userId()), std::optional<qint64>(0));
        awaitTask(b.clear());
        QVERIFY(store->values().isEmpty());
        QVERIFY(!awaitTask(a.isLoggedIn()));
        awaitTask(a.clear()); // nothing stored: no error
    }

    void storeErrorsKeepTheirType()
    {
        auto store = std::make_shared<MemoryProtectedStore>();
        AuthStorage auth(store);
        store->setFailing(true);
        QVERIFY_THROWS_EXCEPTION(ProtectedStoreError, awaitTask(auth.basicAuthHeader()));
        // A failure in the middle of a save keeps what was written before it.
        store->failAfter(2);
        // Two writes succeed and the third throws. This fixes the order of saving: name and
        // password come first, and the nonce and id are never reached.
        QVERIFY_THROWS_EXCEPTION(ProtectedStoreError, awaitTask(auth.saveSession("pw", "n", 5, "ali")));
        store->setFailing(false);
        QCOMPARE(
            store->values(), (Values { { "zelvana_username", "ali" }, { "zelvana_app_password", "pw" } }));
    }
};

QTEST_MAIN(TestAuthStorage)
#include "tst_auth_storage.moc"
