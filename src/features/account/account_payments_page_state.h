/*
 * Declares the state behind the payments page. QML creates it and calls componentComplete() once
 * its properties are set, which starts the first read; load() can be invoked again to retry.
 * Loading and error come from m_page, the rows from this object, and changed() announces them
 * together.
 */
#pragma once

#include "features/account/account_data_page.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The account's payments page: one row a payment, read when the page opens.
class AccountPaymentsPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit AccountPaymentsPageState(QObject *parent = nullptr);

    void setData(std::shared_ptr<AccountPagesData> data) { m_page.setData(std::move(data)); }
    bool loading() const { return m_page.loading(); }
    QString error() const { return m_page.error(); }
    QVariantList rows() const { return m_rows; }

    static QString paymentSubtitle(const PaymentTransaction &payment);

    // Can be awaited to know when the read has ended, unlike load().
    QCoro::Task<> loadTask();
    Q_INVOKABLE void load();

    void classBegin() override { }
    void componentComplete() override { load(); }

Q_SIGNALS:
    void changed();

private:
    AccountDataPage m_page { this };
    QVariantList m_rows;
};
