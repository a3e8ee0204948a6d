#include "features/purchase/purchase_screen_data.h"

#include "core/repositories/zelvana_repository.h"

QCoro::Task<QList<SubscriptionPlan>> RepositoryPurchaseScreenData::plans()
{
    return m_repository.subscriptionPlans();
}

QCoro::Task<QList<PaymentGateway>> RepositoryPurchaseScreenData::gateways()
{
    return m_repository.subscriptionGateways();
}

QCoro::Task<std::optional<DiscountValidation>> RepositoryPurchaseScreenData::validateDiscount(
    QString code, QString plan)
{
    return m_repository.validateDiscount(std::move(code), std::move(plan));
}

QCoro::Task<std::optional<SubscriptionStartResult>> RepositoryPurchaseScreenData::start(
    QString plan, QString discountCode, QString gateway)
{
    return m_repository.startSubscription(std::move(plan), std::move(discountCode), std::move(gateway));
}

QCoro::Task<std::optional<SubscriptionStatusResult>> RepositoryPurchaseScreenData::status(QString orderCode)
{
    return m_repository.subscriptionStatus(std::move(orderCode));
}
