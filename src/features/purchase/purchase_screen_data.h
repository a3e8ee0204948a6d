#pragma once

#include "core/models/subscription_plan.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class ZelvanaRepository;

// What the purchase screen asks the site.
class PurchaseScreenData
{
public:
    virtual ~PurchaseScreenData() = default;
    virtual QCoro::Task<QList<SubscriptionPlan>> plans() = 0;
    virtual QCoro::Task<QList<PaymentGateway>> gateways() = 0;
    virtual QCoro::Task<std::optional<DiscountValidation>> validateDiscount(QString code, QString plan) = 0;
    virtual QCoro::Task<std::optional<SubscriptionStartResult>> start(
        QString plan, QString discountCode, QString gateway)
        = 0;
    virtual QCoro::Task<std::optional<SubscriptionStatusResult>> status(QString orderCode) = 0;
};

class RepositoryPurchaseScreenData : public PurchaseScreenData
{
public:
    explicit RepositoryPurchaseScreenData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<QList<SubscriptionPlan>> plans() override;
    QCoro::Task<QList<PaymentGateway>> gateways() override;
    QCoro::Task<std::optional<DiscountValidation>> validateDiscount(QString code, QString plan) override;
    QCoro::Task<std::optional<SubscriptionStartResult>> start(
        QString plan, QString discountCode, QString gateway) override;
    QCoro::Task<std::optional<SubscriptionStatusResult>> status(QString orderCode) override;

private:
    ZelvanaRepository &m_repository;
};
