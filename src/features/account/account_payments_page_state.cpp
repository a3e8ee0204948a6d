/*
 * Turns the account's payments into rows of title and subtitle. loadTask() reads them through
 * m_page, builds the rows aside, stores them and only then reports them shown.
 */
#include "features/account/account_payments_page_state.h"

#include "core/config/app_texts.h"

AccountPaymentsPageState::AccountPaymentsPageState(QObject *parent)
    : QObject(parent)
{
    connect(&m_page, &AccountDataPage::changed, this, &AccountPaymentsPageState::changed);
}

void AccountPaymentsPageState::load()
{
    loadTask();
}

QCoro::Task<> AccountPaymentsPageState::loadTask()
{
    const std::optional<QList<PaymentTransaction>> payments
        = co_await m_page.read(&AccountPagesData::transactions);
    // Nothing came, or this object is gone; the rows already held stay as they are.
    if (!payments)
        co_return;
    QVariantList rows;
    for (const PaymentTransaction &p : *payments)
        rows << AccountDataPage::row(p.orderLabel, paymentSubtitle(p));
    m_rows = std::move(rows);
    m_page.shown();
}

QString AccountPaymentsPageState::paymentSubtitle(const PaymentTransaction &payment)
{
    return QString::number(payment.amount) + Texts::paymentAmountSuffix + Texts::rowBullet + payment.date
        + Texts::rowBullet + payment.statusLabel;
}
