#pragma once

#include "core/platform/clock.h"
#include "features/purchase/purchase_screen_data.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// The confirm dialog of one plan: the gateway choice and the discount code, which the site must
// accept before the purchase goes on.
class PurchaseConfirmState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by TvPurchaseScreenState")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList gatewayTitles READ gatewayTitles CONSTANT)
    Q_PROPERTY(int gatewayIndex READ gatewayIndex WRITE setGatewayIndex NOTIFY changed)
    Q_PROPERTY(QString singleGatewayText READ singleGatewayText CONSTANT)
    Q_PROPERTY(QString discount READ discount WRITE setDiscount NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString validatedCode READ validatedCode NOTIFY changed)
    Q_PROPERTY(QString validationMessage READ validationMessage NOTIFY changed)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)

public:
    PurchaseConfirmState(std::shared_ptr<PurchaseScreenData> data, SubscriptionPlan plan,
        QList<PaymentGateway> gateways, QObject *parent = nullptr);

    QString title() const;
    QStringList gatewayTitles() const;
    int gatewayIndex() const;
    void setGatewayIndex(int index);
    QString singleGatewayText() const;
    QString discount() const { return m_discount; }
    void setDiscount(const QString &text);
    bool checking() const { return m_checking; }
    QString validatedCode() const { return m_validatedCode; }
    QString validationMessage() const { return m_validationMessage; }
    bool canCheck() const { return !m_checking && !m_discount.trimmed().isEmpty(); }
    bool canContinue() const
    {
        return !m_checking && (m_discount.trimmed().isEmpty() || !m_validatedCode.isEmpty());
    }

    Q_INVOKABLE void checkCode();
    QCoro::Task<> runCheck();
    // "ادامه پرداخت" and "انصراف".
    Q_INVOKABLE void accept();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    // Accepted with the validated code (or empty) and the gateway id (or empty); or cancelled.
    void finished(bool accepted, const QString &discountCode, const QString &gateway);

private:
    std::shared_ptr<PurchaseScreenData> m_data;
    SubscriptionPlan m_plan;
    QList<PaymentGateway> m_gateways;
    QString m_gatewayId;
    QString m_discount;
    bool m_checking = false;
    QString m_validatedCode;
    QString m_validationMessage;
    bool m_done = false;
};

// The purchase screen: plans, the confirm dialog, the started order's payment panel with its
// link, and the order's status checks.
class TvPurchaseScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool plansLoaded READ plansLoaded NOTIFY changed)
    Q_PROPERTY(QVariantList plans READ planCards NOTIFY changed)
    Q_PROPERTY(QString plansError READ plansError NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool purchased READ purchased NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(bool hasStatusMessage READ hasStatusMessage NOTIFY changed)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY changed)
    Q_PROPERTY(QString paymentLink READ paymentLink NOTIFY changed)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY changed)
    Q_PROPERTY(QString panelMessage READ panelMessage NOTIFY changed)
    Q_PROPERTY(QString openLabel READ openLabel NOTIFY changed)
    Q_PROPERTY(PurchaseConfirmState *confirm READ confirm NOTIFY confirmChanged)

public:
    static constexpr int kStatusCheckMs = 5000;

    explicit TvPurchaseScreenState(QObject *parent = nullptr);

    void setData(std::shared_ptr<PurchaseScreenData> data) { m_data = std::move(data); }
    void setStatusCheckMs(int ms) { m_statusTimer.setInterval(ms); }

    // The link to show and open for an order, or none: a payment page only over https with a
    // host and no user information; else a messenger link over https, bale or ble, the same way.
    static std::optional<QUrl> paymentUri(const SubscriptionStartResult &order);
    // Columns of the plans grid: the fewest that keep each card at most 300 px wide.
    Q_INVOKABLE static int columnsFor(double width);

    bool plansLoaded() const { return m_plans.has_value(); }
    QVariantList planCards() const;
    // Why the plans could not be read; empty while loading or after an answer.
    QString plansError() const { return m_plansError; }
    bool busy() const { return m_busy; }
    bool purchased() const { return m_purchased; }
    QString statusMessage() const { return m_statusMessage.value_or(QString()); }
    bool hasStatusMessage() const { return m_statusMessage.has_value(); }
    bool hasOrder() const { return m_order.has_value(); }
    const std::optional<SubscriptionStartResult> &order() const { return m_order; }
    QString paymentLink() const { return m_paymentUri ? m_paymentUri->toString() : QString(); }
    QString panelTitle() const;
    QString panelMessage() const;
    QString openLabel() const;
    PurchaseConfirmState *confirm() const { return m_confirm; }
    bool statusCheckArmed() const { return m_statusTimer.isActive(); }

    void classBegin() override { }
    void componentComplete() override { load(); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void selectPlan(int index);
    Q_INVOKABLE void leavePayment();
    Q_INVOKABLE void openPayment();

    QCoro::Task<> runLoad();
    QCoro::Task<> runSelect(int index);

Q_SIGNALS:
    void changed();
    void confirmChanged();
    // An order of this screen ended active.
    void purchaseCompleted();

private:
    std::shared_ptr<PurchaseScreenData> sharedData();
    void scheduleStatusCheck();
    QCoro::Task<> checkStatus(quint64 orderSerial);
    QCoro::Task<> startOrder(SubscriptionPlan plan, QString discountCode, QString gateway);

    std::shared_ptr<PurchaseScreenData> m_data;
    bool m_loading = false;
    std::optional<QList<SubscriptionPlan>> m_plans;
    QString m_plansError;
    std::optional<SubscriptionStartResult> m_order;
    quint64 m_orderSerial = 0; // identifies the order object the panel shows
    std::optional<QUrl> m_paymentUri;
    std::optional<QString> m_statusMessage;
    bool m_busy = false;
    bool m_purchased = false;
    ClockTimer m_statusTimer;
    QPointer<PurchaseConfirmState> m_confirm;
};
