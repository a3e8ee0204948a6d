#pragma once

// The protected key-value store of the user's account (the session lives here). Every operation
// is asynchronous and may fail with ProtectedStoreError, which callers can tell apart from
// request failures and type errors.

#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

class ProtectedStoreError : public std::runtime_error
{
public:
    explicit ProtectedStoreError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

class ProtectedStore
{
public:
    virtual ~ProtectedStore() = default;
    // An absent key gives nullopt.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Replaces any value.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // An absent key is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The system keychain (the Secret Service on Linux, the credential store on Windows). Values stay
// in the keychain only: the library's plaintext fallback is never enabled.
class KeychainProtectedStore : public ProtectedStore
{
public:
    explicit KeychainProtectedStore(QString service = QStringLiteral("quorvanta"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

// An in-memory store for tests; several users may share one instance. failing makes every
// operation raise ProtectedStoreError (a store that is locked or gone); failAfter(n) lets n more
// operations through before that.
class MemoryProtectedStore : public ProtectedStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    void setFailing(bool failing) { m_failAfter = failing ? 0 : -1; }
    void failAfter(int operations) { m_failAfter = operations; }
    QHash<QString, QString> values() const { return m_values; }
    void setValue(const QString &key, const QString &value) { m_values.insert(key, value); }
    int operations() const { return m_operations; }

private:
    void check();
    QHash<QString, QString> m_values;
    int m_failAfter = -1;
    int m_operations = 0;
};
