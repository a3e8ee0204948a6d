/*
 * Turns the title page's navigation requests into calls on the shared AppNavigator, packing typed
 * values into QVariants under string keys. Only openPlayer waits for what it opened; the other
 * methods return as soon as the navigator has been called.
 */
#include "features/detail/detail_navigator.h"

#include "core/widgets/app_navigator.h"

namespace
{

// Wraps each item separately, keeping order and duplicates, since the page arguments carry a
// QVariantList.
QVariantList cards(const QList<MediaItem> &items)
{
    QVariantList out;
    for (const MediaItem &m : items)
        out << QVariant::fromValue(m);
    return out;
}

} // namespace

AppDetailNavigator::AppDetailNavigator(QQuickItem *page)
    : m_page(page)
{
}

QCoro::Task<> AppDetailNavigator::openPlayer(PlayerStream stream, std::optional<QString> postId)
{
    QVariantMap args { { QStringLiteral("stream"), QVariant::fromValue(stream) } };
    // Without an id the key is left out altogether rather than sent as an empty string.
    if (postId)
        args.insert(QStringLiteral("postId"), *postId);
    QPointer<NavigationRequest> request = AppNavigator::instance()->push(AppNavigator::playerKey, args, true);
    // A null request ends the task at once, so the caller carries on as if the player had closed.
    if (request)
        co_await request->wait();
}

void AppDetailNavigator::openTitle(QString postId, std::optional<MediaItem> card, bool replace)
{
    // A missing card travels as an invalid QVariant, which stays distinct from a default-built
    // MediaItem.
    AppNavigator::instance()->openTitle(postId, card ? QVariant::fromValue(*card) : QVariant(), replace);
}

void AppDetailNavigator::openArchive(QString title, SearchFilters filters)
{
    // The title's archives offer their way back to it.
    AppNavigator::instance()->openArchive(title, QVariant::fromValue(filters), true);
}

void AppDetailNavigator::openArtist(QString termId, QString name)
{
    AppNavigator::instance()->openPage(
        QStringLiteral("artist"), { { QStringLiteral("termId"), termId }, { QStringLiteral("name"), name } });
}

void AppDetailNavigator::openActorGrid(QString name)
{
    // The paged grid of the actor's titles, headed by the name.
    const SearchFilters filters { .advorderby = QStringLiteral("new"), .advcast = name };
    AppNavigator::instance()->openPage(QStringLiteral("queryGrid"),
        { { QStringLiteral("title"), name }, { QStringLiteral("filters"), QVariant::fromValue(filters) } });
}

void AppDetailNavigator::openListItems(QString title, QList<MediaItem> items, bool onRoot)
{
    const QVariantMap args { { QStringLiteral("title"), title }, { QStringLiteral("items"), cards(items) } };
    // Both branches open the same page with the same arguments; onRoot only picks the navigator
    // call.
    if (onRoot)
        AppNavigator::instance()->push(QStringLiteral("listItems"), args, true);
    else
        AppNavigator::instance()->openPage(QStringLiteral("listItems"), args);
}
