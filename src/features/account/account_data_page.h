#pragma once

#include "features/account/account_pages_data.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// What the account's data pages share: their data, the one read a page makes when it opens (and
// again on retry) with its loading flag and error, and the notices of the site's answers. Each
// page's state holds one and forwards its changed().
class AccountDataPage : public QObject
{
    Q_OBJECT

public:
    // page: the state in the view tree whose repository serves the data.
    explicit AccountDataPage(QObject *page);

    // Tests hand in their data; otherwise the repository above the view serves it.
    void setData(std::shared_ptr<AccountPagesData> data) { m_data = std::move(data); }
    std::shared_ptr<AccountPagesData> data();

    bool loading() const { return m_loading; }
    QString error() const { return m_error; }

    // The page's read: loading on, the error cleared, then the answer when this read is still
    // the newest; none when a newer read started, this piece went, or the read failed (then the
    // error shows). The page applies the answer and calls shown().
    template <typename T, typename... Params, typename... Args>
    QCoro::Task<std::optional<T>> read(QCoro::Task<T> (AccountPagesData::*call)(Params...), Args... args)
    {
        QPointer<AccountDataPage> self(this);
        const int generation = begin();
        std::optional<T> answer;
        try {
            std::shared_ptr<AccountPagesData> source = data();
            answer = co_await ((*source).*call)(std::move(args)...);
        } catch (...) {
            if (self && generation == m_generation)
                failed();
            co_return std::nullopt;
        }
        if (!self || generation != m_generation)
            co_return std::nullopt;
        co_return answer;
    }
    // The answer of the newest read is applied: loading off.
    void shown();

    // Awaits a request the site may refuse with a message of its own; a refusal or a failure is
    // notified. True when the site took it and this piece is still there.
    QCoro::Task<bool> acceptedBySite(QCoro::Task<std::optional<QString>> request, QString failure);

    static void notify(const QString &text);
    // A row of the payments and requests pages.
    static QVariantMap row(const QString &title, const QString &subtitle);

Q_SIGNALS:
    void changed();

private:
    int begin();
    void failed();

    QPointer<QObject> m_page;
    std::shared_ptr<AccountPagesData> m_data;
    bool m_loading = true;
    QString m_error;
    int m_generation = 0;
};
