/*
 * Keeps the loading flag, the error text and the notices that the account's data pages share. A
 * read starts with begin(), whose number tells it later whether it is still the newest. If it
 * fails it ends in failed(); if it succeeds, loading stays on until the page has stored the answer
 * and calls shown().
 */
#include "features/account/account_data_page.h"

#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"

AccountDataPage::AccountDataPage(QObject *page)
    : m_page(page)
{
}

std::shared_ptr<AccountPagesData> AccountDataPage::data()
{
    // Looked up on first use, unless setData() has already supplied a source.
    if (!m_data)
        m_data = AccountPagesData::forView(m_page);
    return m_data;
}

int AccountDataPage::begin()
{
    // Quick toggles of the archived view overlap reads: only the newest answer counts.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    return generation;
}

void AccountDataPage::failed()
{
    m_loading = false;
    m_error = Texts::accountLoadFailed;
    Q_EMIT changed();
}

void AccountDataPage::shown()
{
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<bool> AccountDataPage::acceptedBySite(
    QCoro::Task<std::optional<QString>> request, QString failure)
{
    // This object can go while the request runs; either outcome then ends in false without a
    // notice.
    QPointer<AccountDataPage> self(this);
    std::optional<QString> refusal;
    try {
        refusal = co_await std::move(request);
    } catch (...) {
        if (self)
            notify(failure);
        co_return false;
    }
    if (!self)
        co_return false;
    if (refusal) {
        notify(*refusal);
        co_return false;
    }
    co_return true;
}

void AccountDataPage::notify(const QString &text)
{
    NoticeHost::instance()->show(text);
}

QVariantMap AccountDataPage::row(const QString &title, const QString &subtitle)
{
    return { { QStringLiteral("title"), title }, { QStringLiteral("subtitle"), subtitle } };
}
