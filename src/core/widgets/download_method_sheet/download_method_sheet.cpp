/*
 * Asks in a dialog how a set of links is to be downloaded, then carries the choice out. show()
 * opens the dialog only when there is a usable link and a window, and ties a state object to the
 * request it gets back. The request's result is the name of a method, which chooseBy() turns into
 * one of the run coroutines. These swallow their exceptions, so the caller learns only whether the
 * dialog opened.
 */
#include "core/widgets/download_method_sheet/download_method_sheet.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/services/download_manager_service.h"
#include "core/services/external_download_service.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/notice_host.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

namespace
{
const QString kSheetKey = QStringLiteral("dialog-downloadMethod");

// A value from QML can arrive as a JavaScript object inside a QJSValue, which has to be unwrapped
// before it reads as a map. A value that is no map gives an empty one.
QVariantMap asMap(const QVariant &value)
{
    if (value.canConvert<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    return value.toMap();
}
} // namespace

DownloadJobItem DownloadJobItem::fromVariant(const QVariant &value)
{
    // A missing key reads as an empty string or 0, so a partial map still makes an item.
    const QVariantMap m = asMap(value);
    DownloadJobItem item;
    item.url = m.value(QStringLiteral("url")).toString();
    item.title = m.value(QStringLiteral("title")).toString();
    item.quality = m.value(QStringLiteral("quality")).toString();
    item.sizeLabel = m.value(QStringLiteral("sizeLabel")).toString();
    item.mediaId = m.value(QStringLiteral("mediaId")).toString();
    item.season = m.value(QStringLiteral("season")).toInt();
    item.episode = m.value(QStringLiteral("episode")).toInt();
    return item;
}

DownloadMethodSheetState::DownloadMethodSheetState(
    QList<DownloadJobItem> items, QString quality, QObject *parent)
    : QObject(parent)
    , m_items(std::move(items))
    , m_quality(std::move(quality))
{
}

// Keeps the items' order and any duplicates, and leaves out what normalizeUrl rejects: three items
// with one bad URL give two links.
QStringList DownloadMethodSheetState::usableLinks(const QList<DownloadJobItem> &items)
{
    QStringList links;
    for (const DownloadJobItem &item : items) {
        if (const std::optional<QString> link = ExternalDownloadService::normalizeUrl(item.url))
            links << *link;
    }
    return links;
}

void DownloadMethodSheetState::chooseBy(const QString &method)
{
    // A dialog dismissed without a choice gives an empty name, which matches no branch, so nothing
    // runs.
    if (method == u"builtIn")
        chooseBuiltIn();
    else if (method == u"idm")
        chooseIdm();
    else if (method == u"browser")
        chooseBrowser();
    else if (method == u"copy")
        chooseCopy();
}

// The list is taken by value because the coroutine can outlive the call; a reference could dangle
// after the first co_await.
QCoro::Task<> DownloadMethodSheetState::runBuiltIn(QList<DownloadJobItem> items)
{
    try {
        int added = 0;
        for (const DownloadJobItem &item : std::as_const(items)) {
            // Normalised again from the items, since the queue needs each title and quality beside
            // its link.
            const std::optional<QString> link = ExternalDownloadService::normalizeUrl(item.url);
            if (!link)
                continue;
            DiagnosticsLog::log(
                DownloadMethodSheet::logTag, QStringLiteral("enqueue ") + DiagnosticsLog::safeUrl(*link));
            // Awaited one at a time, so the items are queued in list order; an exception here ends
            // the loop and skips the notice.
            co_await DownloadManagerService::instance().enqueue(
                item.title, item.quality, item.sizeLabel, *link, item.mediaId, item.episode);
            ++added;
        }
        NoticeHost::instance()->show(
            added >= 2 ? QString::number(added) + Texts::queuedManySuffix : Texts::queuedOne);
    } catch (...) {
        // The manager reports its own failures on its tasks.
    }
}

QCoro::Task<> DownloadMethodSheetState::runIdm(QStringList links)
{
    try {
        ExternalDownloadService &external = ExternalDownloadService::instance();
        const bool sent = co_await external.openInIdm(links);
        // The browser is the fallback only: leaving here keeps links that were already sent from
        // being opened a second time.
        if (sent) {
            NoticeHost::instance()->show(links.size() == 1
                    ? Texts::idmSentOne
                    : Texts::idmSentPrefix + QString::number(links.size()) + Texts::idmSentSuffix);
            co_return;
        }
        // Said only once the browser took them: else the links went nowhere.
        const bool opened = co_await external.openInBrowser(links);
        NoticeHost::instance()->show(opened ? Texts::idmMissing : Texts::dashboardLinkFailed);
    } catch (...) {
    }
}

QCoro::Task<> DownloadMethodSheetState::runBrowser(QStringList links)
{
    try {
        const bool opened = co_await ExternalDownloadService::instance().openInBrowser(links);
        // Success shows no notice here, unlike the other methods.
        if (!opened)
            NoticeHost::instance()->show(Texts::dashboardLinkFailed);
    } catch (...) {
    }
}

QCoro::Task<> DownloadMethodSheetState::runCopy(QStringList links)
{
    try {
        co_await ExternalDownloadService::instance().copyLinks(links);
        // Reached only when the copy has completed without an exception.
        NoticeHost::instance()->show(Texts::sheetCopied);
    } catch (...) {
    }
}

DownloadMethodSheet *DownloadMethodSheet::instance()
{
    // The application owns the sheet and deletes it at exit; the QPointer then reads null instead
    // of dangling.
    static QPointer<DownloadMethodSheet> sheet;
    if (!sheet)
        sheet = new DownloadMethodSheet(QCoreApplication::instance());
    return sheet;
}

bool DownloadMethodSheet::showDownloadMethodSheet(
    QQuickItem *view, const QVariantList &items, const QString &quality)
{
    QList<DownloadJobItem> jobs;
    for (const QVariant &v : items)
        jobs << DownloadJobItem::fromVariant(v);
    return show(view, jobs, quality);
}

bool DownloadMethodSheet::show(QQuickItem *view, const QList<DownloadJobItem> &items, const QString &quality)
{
    const QStringList usable = DownloadMethodSheetState::usableLinks(items);
    DiagnosticsLog::log(logTag,
        QStringLiteral("method sheet items=") + QString::number(items.size()) + QStringLiteral(" usableUrls=")
            + QString::number(usable.size()));
    // Checked before the dialog opens, so it is not shown when no link could be acted on.
    if (usable.isEmpty() || !view || !view->window())
        return false;
    NavigationRequest *request
        = AppNavigator::instance()->openDialog(kSheetKey, { { QStringLiteral("quality"), quality } });
    if (!request)
        return false;
    // The request is the parent and the state is the connection's context, so the state goes with
    // the request and the handler cannot run on a deleted state.
    auto *state = new DownloadMethodSheetState(items, quality, request);
    // The sheet has closed when its result arrives; the choice runs after that.
    connect(request, &NavigationRequest::finished, state, [this, state](const QVariant &method) {
        // Listeners hear of the closing before the chosen method starts.
        Q_EMIT sheetClosed();
        state->chooseBy(method.toString());
    });
    // True means that the dialog opened, not that a method was chosen.
    return true;
}
