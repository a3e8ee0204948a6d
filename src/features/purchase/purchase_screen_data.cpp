/*
 * Backs the purchase screen's data interface with the repository: each call is a coroutine that
 * forwards its arguments to one repository method and hands back the awaited result, so an empty
 * optional or an exception travels on to the caller.
 */
#include "features/purchase/purchase_screen_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositoryPurchaseScreenData final : public PurchaseScreenData
{
public:
    explicit RepositoryPurchaseScreenData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<QList<SubscriptionPlan>> plans() override
    {
        co_return co_await repository().subscriptionPlans();
    }
    QCoro::Task<QList<PaymentGateway>> gateways() override
    {
        co_return co_await repository().subscriptionGateways();
    }
    // Strings are taken by value so they live in the coroutine frame across the suspension, where
    // a reference could dangle; they are moved on because nothing reads them afterwards.
    QCoro::Task<std::optional<DiscountValidation>> validateDiscount(QString code, QString plan) override
    {
        co_return co_await repository().validateDiscount(std::move(code), std::move(plan));
    }
    QCoro::Task<std::optional<SubscriptionStartResult>> start(
        QString plan, QString discountCode, QString gateway) override
    {
        co_return co_await repository().startSubscription(
            std::move(plan), std::move(discountCode), std::move(gateway));
    }
    QCoro::Task<std::optional<SubscriptionStatusResult>> status(QString orderCode) override
    {
        co_return co_await repository().subscriptionStatus(std::move(orderCode));
    }

private:
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<PurchaseScreenData> PurchaseScreenData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryPurchaseScreenData>(repository);
}

// The lookup happens once, here: the returned object is built on the repository found and does not
// store inViewTree itself.
std::shared_ptr<PurchaseScreenData> PurchaseScreenData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
