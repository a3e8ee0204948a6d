/*
 * Runs a purchase from the plan list to the finished order. load() fetches the plans, selectPlan()
 * fetches the gateways and opens a PurchaseConfirmState, and that dialog's finished signal either
 * starts an order or releases the screen. A started order fills the payment panel and is polled by
 * a single-shot timer until a terminal status arrives or leavePayment() drops it. m_orderSerial
 * ties each status answer to the order it was asked for. Every coroutine checks a QPointer after
 * its await, because the object may be destroyed in the meantime.
 */
#include "features/purchase/tv_purchase_screen_state.h"

#include "core/config/app_texts.h"
#include "core/platform/platform.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/notice_host.h"

#include <QPointer>
#include <QVariantMap>

#include <cmath>

// ---- the confirm dialog ----

PurchaseConfirmState::PurchaseConfirmState(std::shared_ptr<PurchaseScreenData> data, SubscriptionPlan plan,
    QList<PaymentGateway> gateways, QObject *parent)
    : QObject(parent)
    , m_data(std::move(data))
    , m_plan(std::move(plan))
    , m_gateways(std::move(gateways))
{
    // The first gateway marked default is preselected, otherwise the first in the list. For A, B
    // (default), C the choice is B; without gateways the id stays empty and accept() passes it on
    // that way.
    for (const PaymentGateway &g : m_gateways) {
        if (g.isDefault) {
            m_gatewayId = g.id;
            break;
        }
    }
    if (m_gatewayId.isEmpty() && !m_gateways.isEmpty())
        m_gatewayId = m_gateways.first().id;
}

QString PurchaseConfirmState::title() const
{
    return Texts::purchaseConfirmPrefix + m_plan.title;
}

QStringList PurchaseConfirmState::gatewayTitles() const
{
    QStringList out;
    // Titles are listed only when there is something to choose. With exactly one gateway the list
    // is empty and singleGatewayText() names it instead.
    if (m_gateways.size() >= 2)
        for (const PaymentGateway &g : m_gateways)
            out << g.title;
    return out;
}

int PurchaseConfirmState::gatewayIndex() const
{
    for (int i = 0; i < m_gateways.size(); ++i)
        if (m_gateways[i].id == m_gatewayId)
            return i;
    return -1;
}

void PurchaseConfirmState::setGatewayIndex(int index)
{
    if (index < 0 || index >= m_gateways.size()) // a choice of nothing keeps the gateway
        return;
    m_gatewayId = m_gateways[index].id;
    Q_EMIT changed();
}

QString PurchaseConfirmState::singleGatewayText() const
{
    return m_gateways.size() == 1 ? Texts::purchaseGatewayPrefix + m_gateways.first().title : QString();
}

void PurchaseConfirmState::setDiscount(const QString &text)
{
    // Writing the same text back must not count as an edit, or it would discard a validation
    // already received.
    if (m_discount == text)
        return;
    m_discount = text;
    // An edit drops the earlier validation, so with text in the field canContinue() is false again
    // until a code is validated. Emptying the field also allows continuing.
    m_validatedCode.clear();
    m_validationMessage.clear();
    Q_EMIT changed();
}

void PurchaseConfirmState::checkCode()
{
    if (canCheck())
        runCheck();
}

QCoro::Task<> PurchaseConfirmState::runCheck()
{
    m_checking = true;
    Q_EMIT changed();
    QPointer<PurchaseConfirmState> self(this);
    // The coroutine keeps its own reference to the source, so the source outlives the request even
    // if the dialog does not.
    const std::shared_ptr<PurchaseScreenData> data = m_data;
    std::optional<DiscountValidation> answer;
    try {
        answer = co_await data->validateDiscount(m_discount.trimmed(), m_plan.id);
    } catch (...) {
        // A failed request ends like a refusal: no validated code, and checking is cleared so that
        // the user can try again.
        answer.reset();
    }
    // canContinue() blocks accept() during a check, but cancel() is still possible; the answer
    // then no longer matters.
    if (!self || m_done)
        co_return;
    m_checking = false;
    // The code handed to the order later is the one from the site's answer, not the typed text.
    m_validatedCode = answer ? answer->code : QString();
    m_validationMessage = !answer
        ? Texts::purchaseCodeRefused
        : (answer->message.isEmpty() ? Texts::purchaseCodeAccepted : answer->message);
    Q_EMIT changed();
}

void PurchaseConfirmState::accept()
{
    if (m_done || !canContinue())
        return;
    // Set before the signal so that finished is emitted at most once. The receiver only schedules
    // this object for deletion, so another accept() or cancel() could still arrive.
    m_done = true;
    Q_EMIT finished(true, m_validatedCode, m_gatewayId);
}

void PurchaseConfirmState::cancel()
{
    if (m_done)
        return;
    m_done = true;
    Q_EMIT finished(false, {}, {});
}

// ---- the screen ----

TvPurchaseScreenState::TvPurchaseScreenState(QObject *parent)
    : QObject(parent)
{
    m_statusTimer.setSingleShot(true);
    m_statusTimer.setInterval(kStatusCheckMs);
    connect(&m_statusTimer, &ClockTimer::timeout, this, [this] { checkStatus(m_orderSerial); });
}

std::shared_ptr<PurchaseScreenData> TvPurchaseScreenState::sharedData()
{
    // Looked up on first use and then kept. A source given through setData() beforehand prevents
    // the lookup.
    if (!m_data)
        m_data = PurchaseScreenData::forView(this);
    return m_data;
}

std::optional<QUrl> TvPurchaseScreenState::paymentUri(const SubscriptionStartResult &order)
{
    const auto acceptable
        = [](const QString &text, std::initializer_list<const char *> schemes) -> std::optional<QUrl> {
        // Strict parsing rejects malformed text instead of repairing it. QUrl stores the scheme in
        // lower case, so the plain comparison below also matches a scheme typed in capitals.
        const QUrl url(text.trimmed(), QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
            return std::nullopt;
        for (const char *scheme : schemes)
            if (url.scheme() == QLatin1String(scheme))
                return url;
        return std::nullopt;
    };
    // With requiresBaleLink set, the payment page is skipped even if it would be acceptable.
    // Otherwise the deeplink is used only when the page is refused, for example a plain http page
    // beside a ble deeplink.
    if (!order.requiresBaleLink)
        if (auto page = acceptable(order.paymentUrl, { "https" }))
            return page;
    return acceptable(order.deeplink, { "https", "bale", "ble" });
}

int TvPurchaseScreenState::columnsFor(double width)
{
    // A width of 1000 leaves 944 inside; (944 + 12) / 312 is about 3.06, so 4 columns of 227 px.
    // Three columns would need cards of about 307 px, over the limit.
    const double inner = width - 2 * 28;
    if (inner <= 300)
        return 1;
    // n cards of w px with 12 px gaps: n * w + (n - 1) * 12 = inner, w <= 300.
    return int(std::ceil((inner + 12) / (300 + 12)));
}

QVariantList TvPurchaseScreenState::planCards() const
{
    QVariantList out;
    if (!m_plans)
        return out;
    for (const SubscriptionPlan &p : *m_plans) {
        QVariantMap card;
        card[QStringLiteral("title")] = p.title;
        card[QStringLiteral("badge")] = p.badge.value_or(QString());
        card[QStringLiteral("price")] = p.finalPrice.isEmpty() ? p.price : p.finalPrice;
        card[QStringLiteral("currency")] = p.currency.isEmpty() ? Texts::planCurrencyDefault : p.currency;
        // The original price is filled only when it differs from the final one: original 200 and
        // final 150 give both, while equal values leave this entry empty.
        card[QStringLiteral("originalPrice")]
            = !p.originalPrice.isEmpty() && p.originalPrice != p.finalPrice ? p.originalPrice : QString();
        card[QStringLiteral("duration")] = QString::number(p.days) + Texts::purchaseDaysSuffix;
        card[QStringLiteral("features")] = QStringList(p.features.mid(0, 3)).join(Texts::purchaseFeatureJoin);
        out << card;
    }
    return out;
}

QString TvPurchaseScreenState::panelTitle() const
{
    return m_order && m_order->requiresBaleLink ? Texts::purchaseBaleTitle : Texts::purchasePayTitle;
}

QString TvPurchaseScreenState::panelMessage() const
{
    if (!m_order)
        return {};
    // The site's own message wins over the built-in hints. The manual hint appears for an order
    // without a usable link, which startOrder() accepts only if the order is manual and has a
    // code.
    if (!m_order->message.isEmpty())
        return m_order->message;
    if (m_order->requiresBaleLink)
        return Texts::purchaseBaleHint;
    if (!m_paymentUri)
        return Texts::purchaseManualHint;
    return Texts::purchasePayHint;
}

QString TvPurchaseScreenState::openLabel() const
{
    return m_order && m_order->requiresBaleLink ? Texts::purchaseOpenBale : Texts::purchaseOpenLink;
}

void TvPurchaseScreenState::load()
{
    // An empty plan list still counts as loaded and is not fetched again. After a failure m_plans
    // stays unset, so calling load() again acts as the retry.
    if (m_loading || m_plans)
        return;
    runLoad();
}

QCoro::Task<> TvPurchaseScreenState::runLoad()
{
    m_loading = true;
    if (!m_plansError.isEmpty()) {
        m_plansError.clear(); // a retry shows the spinner again
        Q_EMIT changed();
    }
    QPointer<TvPurchaseScreenState> self(this);
    const std::shared_ptr<PurchaseScreenData> data = sharedData();
    std::optional<QList<SubscriptionPlan>> plans;
    std::exception_ptr failure;
    try {
        plans = co_await data->plans();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    m_plans = std::move(plans);
    if (failure)
        m_plansError = ZelvanaRepository::_readFailureText(failure, Texts::accountLoadFailed);
    Q_EMIT changed();
}

void TvPurchaseScreenState::selectPlan(int index)
{
    if (m_busy)
        return;
    runSelect(index);
}

QCoro::Task<> TvPurchaseScreenState::runSelect(int index)
{
    if (m_busy || !m_plans || index < 0 || index >= m_plans->size())
        co_return;
    // A copy, because the plan is needed after the await and again in the finished handler.
    const SubscriptionPlan plan = m_plans->at(index);
    // Stays set while the dialog is open and until startOrder() ends, so no second plan can be
    // selected in between. Cancelling the dialog clears it.
    m_busy = true;
    m_purchased = false;
    m_statusMessage.reset();
    Q_EMIT changed();
    QPointer<TvPurchaseScreenState> self(this);
    const std::shared_ptr<PurchaseScreenData> data = sharedData();
    QList<PaymentGateway> gateways;
    try {
        gateways = co_await data->gateways();
    } catch (...) {
        // Failing to read the gateways does not stop the purchase; the dialog opens without a
        // choice and passes an empty gateway id.
        gateways.clear();
    }
    if (!self)
        co_return;
    delete m_confirm;
    m_confirm = new PurchaseConfirmState(data, plan, gateways, this);
    connect(m_confirm, &PurchaseConfirmState::finished, this,
        [this, plan](bool accepted, const QString &discountCode, const QString &gateway) {
            if (m_confirm) {
                // The dialog is still emitting its signal here, so it must not be deleted
                // directly. Clearing the pointer and signalling lets the views let go of it before
                // the deferred deletion.
                m_confirm->deleteLater();
                m_confirm = nullptr;
                Q_EMIT confirmChanged();
            }
            if (accepted) {
                startOrder(plan, discountCode, gateway);
            } else {
                m_busy = false;
                Q_EMIT changed();
            }
        });
    Q_EMIT confirmChanged();
}

QCoro::Task<> TvPurchaseScreenState::startOrder(SubscriptionPlan plan, QString discountCode, QString gateway)
{
    QPointer<TvPurchaseScreenState> self(this);
    const std::shared_ptr<PurchaseScreenData> data = sharedData();
    try {
        const std::optional<SubscriptionStartResult> answer
            = co_await data->start(plan.id, discountCode, gateway);
        if (!self)
            co_return;
        const std::optional<QUrl> link = answer ? paymentUri(*answer) : std::nullopt;
        // An order without a usable link is kept only if it is manual and has a code by which its
        // status can be asked. Other answers without a link end with a message and no panel.
        const bool manual = answer && answer->type == QLatin1String("manual") && !answer->orderCode.isEmpty();
        if (!answer || (!link && !manual)) {
            m_statusMessage = answer && !answer->message.isEmpty() ? answer->message : Texts::purchaseNoLink;
        } else {
            m_order = answer;
            ++m_orderSerial;
            m_paymentUri = link;
            scheduleStatusCheck();
        }
    } catch (...) {
        if (!self)
            co_return;
        // A thrown error does not tell whether the site created the order, so this case has its
        // own text instead of the no-link one.
        m_statusMessage = Texts::purchaseUnknownState;
    }
    m_busy = false;
    Q_EMIT changed();
}

// One check at a time: the next is armed only once the previous one has answered.
void TvPurchaseScreenState::scheduleStatusCheck()
{
    // Orders with requiresBaleLink or without a code are not polled; their panel stays until
    // leavePayment() or until another order replaces it.
    if (!m_order || m_order->orderCode.isEmpty() || m_order->requiresBaleLink)
        return;
    m_statusTimer.start();
}

QCoro::Task<> TvPurchaseScreenState::checkStatus(quint64 orderSerial)
{
    if (!m_order || orderSerial != m_orderSerial)
        co_return;
    QPointer<TvPurchaseScreenState> self(this);
    const std::shared_ptr<PurchaseScreenData> data = sharedData();
    const QString code = m_order->orderCode;
    std::optional<SubscriptionStatusResult> answer;
    try {
        answer = co_await data->status(code);
    } catch (...) {
        answer.reset();
    }
    // The order may have been left or replaced during the await. A late answer must not close the
    // order now shown.
    if (!self || !m_order || orderSerial != m_orderSerial)
        co_return;
    // A failed request counts as not finished yet, so polling goes on at the usual interval.
    if (!answer || !answer->isTerminal()) {
        scheduleStatusCheck();
        co_return;
    }
    m_order.reset();
    m_paymentUri.reset();
    m_purchased = answer->isActive();
    if (!answer->message.trimmed().isEmpty())
        m_statusMessage = answer->message;
    else if (m_purchased)
        m_statusMessage = Texts::purchaseActive;
    else if (answer->isCancelled())
        m_statusMessage = Texts::purchaseCancelled;
    else
        m_statusMessage = Texts::purchaseNotConfirmed;
    // The order is gone and the message is set before either signal, so listeners of
    // purchaseCompleted see the final state.
    Q_EMIT changed();
    if (m_purchased)
        Q_EMIT purchaseCompleted();
}

void TvPurchaseScreenState::leavePayment()
{
    m_statusTimer.stop();
    m_order.reset();
    // Stopping the timer prevents the next check, and the new serial voids one already under way.
    // Only the panel is dropped; the site is told nothing.
    ++m_orderSerial;
    m_paymentUri.reset();
    Q_EMIT changed();
}

void TvPurchaseScreenState::openPayment()
{
    if (!m_paymentUri)
        return;
    bool opened = false;
    try {
        UrlOpener &opener = Platform::urlOpener();
        // Messenger schemes take a separate opener call. A runtime_error here ends in the same
        // notice as a call that returns false.
        opened = m_paymentUri->scheme() == QLatin1String("https") ? opener.openUrl(*m_paymentUri)
                                                                  : opener.openMessengerLink(*m_paymentUri);
    } catch (const std::runtime_error &) {
        opened = false;
    }
    if (!opened)
        NoticeHost::instance()->show(Texts::purchaseOpenFailed);
}
