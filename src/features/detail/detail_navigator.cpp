#include "features/detail/detail_navigator.h"

#include "core/repositories/repository_provider.h"
#include "core/widgets/navigation_helper.h"
#include "features/grids/tv_query_grid_screen_state.h"
#include "features/player/tv_player_screen.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
QJSValue pageUrl(const char *path)
{
    return QJSValue(QStringLiteral("qrc:/qt/qml/QuorVanta/") + QLatin1String(path));
}

QVariantList cards(const QList<MediaItem> &items)
{
    QVariantList out;
    for (const MediaItem &m : items)
        out << QVariant::fromValue(m);
    return out;
}
} // namespace

AppDetailNavigator::AppDetailNavigator(QQuickItem *page) : m_page(page) {}

QCoro::Task<> AppDetailNavigator::openPlayer(PlayerStream stream, std::optional<QString> postId)
{
    if (!m_page)
        co_return;
    auto *state = TvPlayerScreenState::forApp(m_page, stream, postId);
    QPointer<NavigationRequest> request = NavigationHelper::instance()->push(
        m_page, pageUrl("features/player/TvPlayerScreen.qml"), {{QStringLiteral("state"), QVariant::fromValue(state)}},
        true);
    if (!request) {
        delete state;
        co_return;
    }
    state->setParent(request->page());
    co_await request->wait();
}

void AppDetailNavigator::openTitle(QString postId, std::optional<MediaItem> card, bool replaceCurrent)
{
    if (!m_page)
        return;
    QVariantMap properties{{QStringLiteral("postId"), postId}};
    if (card)
        properties.insert(QStringLiteral("item"), QVariant::fromValue(*card));
    const QJSValue page = pageUrl("features/detail/TvDetailScreen.qml");
    QQuickItem *stack = NavigationHelper::instance()->stackFor(m_page, false);
    QJSEngine *engine = stack ? qjsEngine(stack) : nullptr;
    if (replaceCurrent && engine) {
        QJSValue js = engine->toScriptValue(static_cast<QObject *>(stack));
        js.property(QStringLiteral("replace")).callWithInstance(js, {page, engine->toScriptValue(properties)});
        return;
    }
    NavigationHelper::instance()->push(m_page, page, properties, false);
}

void AppDetailNavigator::openGrid(QString title, SearchFilters filters)
{
    if (!m_page)
        return;
    QPointer<ZelvanaRepository> repository = &RepositoryProvider::of(m_page.data());
    auto *state = new TvQueryGridScreenState(title, [repository, filters](int page) -> QCoro::Task<QVariantList> {
        if (!repository)
            co_return QVariantList();
        const QList<MediaItem> found = co_await repository->browseCatalog(filters, page);
        co_return cards(found);
    });
    NavigationRequest *request = NavigationHelper::instance()->push(
        m_page, pageUrl("features/grids/TvQueryGridScreen.qml"), {{QStringLiteral("gridState"), QVariant::fromValue(state)}});
    if (request)
        state->setParent(request->page());
    else
        delete state;
}

void AppDetailNavigator::openArchive(QString title, SearchFilters filters)
{
    openGrid(title, filters);
}

void AppDetailNavigator::openArtist(QString, QString name)
{
    openActorGrid(name);
}

void AppDetailNavigator::openActorGrid(QString name)
{
    openGrid(name, SearchFilters{.advcast = name});
}

void AppDetailNavigator::openListItems(QString title, QList<MediaItem> items, bool onRoot)
{
    if (!m_page)
        return;
    NavigationHelper::instance()->push(m_page, pageUrl("features/grids/TvListItemsScreen.qml"),
                                       {{QStringLiteral("title"), title}, {QStringLiteral("items"), cards(items)}}, onRoot);
}
