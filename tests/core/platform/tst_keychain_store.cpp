/*
 * Saves, reads and clears a login session through the system keychain, using two AuthStorage
 * objects with separate stores. What one object writes the other has to see, so a value remembered
 * in just one of them would fail the test.
 */
#include "await_task.h"
#include "core/api/auth_storage.h"

#include <QTest>

class TestKeychainStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionRoundTripThroughTheSecretService()
    {
        // Two objects over the same keychain, as the repository and the update service have.
        AuthStorage a(std::make_shared<KeychainProtectedStore>());
        AuthStorage b(std::make_shared<KeychainProtectedStore>());
        // Removes what an interrupted run may have left in the keychain, which outlives the
        // process.
        awaitTask(b.clear());
        QVERIFY(!awaitTask(a.isLoggedIn()));
        QVERIFY(!awaitTask(a.basicAuthHeader()));

        // A name outside Latin-1 shows that the header encodes name and password as UTF-8 before
        // Base64.
        const QString name = QString::fromUtf8("کاربر");
        awaitTask(a.saveSession("app pass 1234", "nonce", 77, name));
        QVERIFY(awaitTask(b.isLoggedIn()));
        QCOMPARE(awaitTask(b.username()), std::optional<QString>(name));
        QCOMPARE(awaitTask(b.userId()), std::optional<qint64>(77));
        QCOMPARE(*awaitTask(b.basicAuthHeader()),
            "Basic " + QString::fromLatin1((name + ":app pass 1234").toUtf8().toBase64()));

        awaitTask(b.clear());
        QVERIFY(!awaitTask(a.username()));
        awaitTask(a.clear()); // deleting absent keys is no error
    }

    void absentKeyIsNotAnError()
    {
        KeychainProtectedStore store;
        // A missing key reads as an empty optional, not as an empty string.
        QCOMPARE(awaitTask(store.read("never_written_key")), std::optional<QString>());
    }
};

QTEST_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"
