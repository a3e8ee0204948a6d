/*
 * Carries the data of a purchase as plain values and decides from an order's state whether it is
 * settled. The logic sits in SubscriptionStatusResult, whose predicates read uiStatus and
 * isSuccess; isTerminal() combines them.
 */
#pragma once

#include "core/utils/json_fwd.h"

#include <QString>
#include <QStringList>

#include <optional>

// The models of the subscription purchase: plans, gateways, a checked discount code, where to
// pay for a new order, and the order's state.

struct SubscriptionPlan {
    QString id;
    QString title;
    QString price;
    QString currency;
    std::optional<QString> badge;
    QStringList features;
    qint64 days = 0;
    QString originalPrice;
    QString finalPrice;

    bool operator==(const SubscriptionPlan &) const = default;
};

struct PaymentGateway {
    QString id;
    QString title;
    bool isDefault = false;

    static PaymentGateway fromJson(const Json &json);
    bool operator==(const PaymentGateway &) const = default;
};

struct DiscountValidation {
    QString code;
    QString message;

    bool operator==(const DiscountValidation &) const = default;
};

struct SubscriptionStartResult {
    QString paymentUrl;
    QString deeplink;
    QString orderCode;
    QString type = QStringLiteral("redirect"); // "redirect", "deeplink", or a type the site names
    bool requiresBaleLink = false;
    QString message;

    bool operator==(const SubscriptionStartResult &) const = default;
};

struct SubscriptionStatusResult {
    QString uiStatus = QStringLiteral("pending");
    QString message;
    bool isSuccess = false;

    // isSuccess is enough by itself: uiStatus "pending" with isSuccess true is active and so
    // terminal.
    bool isActive() const { return uiStatus == QLatin1String("active") || isSuccess; }
    // With uiStatus "failed" and isSuccess true, both isActive() and isFailed() hold, so the order
    // in which a caller tests them matters.
    bool isFailed() const { return uiStatus == QLatin1String("failed"); }
    bool isCancelled() const
    {
        // Both spellings count as cancelled; the comparison is case-sensitive.
        return uiStatus == QLatin1String("cancelled") || uiStatus == QLatin1String("canceled");
    }
    bool isTerminal() const { return isActive() || isFailed() || isCancelled(); }

    static SubscriptionStatusResult fromJson(const Json &json);
    bool operator==(const SubscriptionStatusResult &) const = default;
};
