#pragma once

#include "core/models/media_item.h"
#include "core/models/player_stream.h"
#include "core/models/search_filters.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// Where the title page goes: the player, other title pages, archives, artists and lists.
class DetailNavigator
{
public:
    virtual ~DetailNavigator() = default;
    // Completes once the player page has closed.
    virtual QCoro::Task<> openPlayer(PlayerStream stream, std::optional<QString> postId) = 0;
    // Over the current page, or in its place.
    virtual void openTitle(QString postId, std::optional<MediaItem> card, bool replaceCurrent) = 0;
    virtual void openArchive(QString title, SearchFilters filters) = 0;
    virtual void openArtist(QString termId, QString name) = 0;
    virtual void openActorGrid(QString name) = 0;
    virtual void openListItems(QString title, QList<MediaItem> items, bool onRoot) = 0;
};

// The app's navigation, from the page's own item.
class AppDetailNavigator final : public DetailNavigator
{
public:
    explicit AppDetailNavigator(QQuickItem *page);

    QCoro::Task<> openPlayer(PlayerStream stream, std::optional<QString> postId) override;
    void openTitle(QString postId, std::optional<MediaItem> card, bool replaceCurrent) override;
    void openArchive(QString title, SearchFilters filters) override;
    void openArtist(QString termId, QString name) override;
    void openActorGrid(QString name) override;
    void openListItems(QString title, QList<MediaItem> items, bool onRoot) override;

private:
    QPointer<QQuickItem> m_page;
};
