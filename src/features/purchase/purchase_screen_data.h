/*
 * Lets the purchase states ask for plans, gateways, discount checks and orders asynchronously
 * without depending on the repository type. A source is built from a repository with over(), or
 * from an object's place in the view tree with forView().
 */
#pragma once

#include "core/models/subscription_plan.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QObject;
class ZelvanaRepository;

// What the purchase screen asks the site.
class PurchaseScreenData
{
public:
    virtual ~PurchaseScreenData() = default;
    virtual QCoro::Task<QList<SubscriptionPlan>> plans() = 0;
    virtual QCoro::Task<QList<PaymentGateway>> gateways() = 0;
    // The confirm dialog treats an empty answer like a thrown error: the code counts as refused.
    virtual QCoro::Task<std::optional<DiscountValidation>> validateDiscount(QString code, QString plan) = 0;
    virtual QCoro::Task<std::optional<SubscriptionStartResult>> start(
        QString plan, QString discountCode, QString gateway)
        = 0;
    virtual QCoro::Task<std::optional<SubscriptionStatusResult>> status(QString orderCode) = 0;

    static std::shared_ptr<PurchaseScreenData> over(ZelvanaRepository &repository);
    // The repository above inViewTree.
    static std::shared_ptr<PurchaseScreenData> forView(const QObject *inViewTree);
};
