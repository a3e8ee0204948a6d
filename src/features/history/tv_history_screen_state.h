#pragma once

#include "core/models/media_item.h"
#include "core/models/watch_history_item.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class HistoryData;

// Columns and card size of the wide history grid for a page width.
struct HistoryGridGeometry {
    int columns = 1;
    double cardWidth = 0;
    double cardHeight = 0;
    static HistoryGridGeometry forPage(double pageWidth);
};

// The watch history tab: the list, resuming an entry through the playback gate and the player
// (one at a time), and removing entries.
class TvHistoryScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QString error READ error NOTIFY itemsChanged)
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)

public:
    static constexpr double kWideWindow = 900;

    explicit TvHistoryScreenState(QObject *parent = nullptr);
    ~TvHistoryScreenState() override;

    void setData(std::shared_ptr<HistoryData> data) { m_data = std::move(data); }

    bool loaded() const { return m_items.has_value(); }
    // Rows for the views: the entry's fields, the progress clamped to 0..1 and its labels.
    QVariantList items() const;
    const std::optional<QList<WatchHistoryItem>> &entries() const { return m_items; }
    // Why the last read failed; empty while loading or after an answer.
    QString error() const { return m_error; }
    bool opening() const { return m_opening; }

    static QString episodeLabel(const WatchHistoryItem &item); // the narrow row's line
    static QString wideEpisodeLabel(const WatchHistoryItem &item);
    static QString percentText(double progress); // empty at 0 %
    static QString removeQuestion(const WatchHistoryItem &item);

    Q_INVOKABLE static bool isWide(double windowWidth) { return windowWidth >= kWideWindow; }
    Q_INVOKABLE static QVariantMap wideGeometry(double pageWidth);

    Q_INVOKABLE void load();
    Q_INVOKABLE void resume(int row);
    // The wide card dialog's "continue": the title page over the shell for the entry the dialog
    // named. Like a removal it is looked up again (the list may have been read anew meanwhile),
    // and an entry that has gone opens nothing.
    Q_INVOKABLE void openEntry(const QString &postId, int season, int episode);
    // After the confirmation: "one" removes the entry the dialog named, "all" every entry of its
    // title. The entry is looked up again: the list may have been read anew meanwhile, and an
    // entry that has gone is not removed.
    Q_INVOKABLE void remove(const QString &postId, int season, int episode, const QString &choice);
    // The page closes: answers that arrive later change nothing.
    Q_INVOKABLE void close() { m_closed = true; }

Q_SIGNALS:
    void itemsChanged();
    void openingChanged();

private:
    QCoro::Task<> runLoad(int token);
    QCoro::Task<> runResume(WatchHistoryItem item);
    QCoro::Task<> runRemove(WatchHistoryItem item, bool all);
    std::shared_ptr<HistoryData> data();
    // The listed entry with these fields, or nullptr when the list has none.
    const WatchHistoryItem *listed(const QString &postId, int season, int episode) const;
    void setOpening(bool on);

    std::shared_ptr<HistoryData> m_data;
    std::optional<QList<WatchHistoryItem>> m_items;
    QString m_error;
    bool m_opening = false;
    bool m_closed = false;
    int m_loadToken = 0;
};

// The watchlist tab: the marked titles, reloaded after a title page opened from it closes.
class TvWatchlistScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QString error READ error NOTIFY itemsChanged)

public:
    explicit TvWatchlistScreenState(QObject *parent = nullptr);
    ~TvWatchlistScreenState() override;

    void setData(std::shared_ptr<HistoryData> data) { m_data = std::move(data); }

    bool loaded() const { return m_items.has_value(); }
    QVariantList items() const;
    const std::optional<QList<MediaItem>> &entries() const { return m_items; }
    QString error() const { return m_error; }

    // Columns that fit the grid with cells at most 190 px wide.
    Q_INVOKABLE static int columnsFor(double pageWidth);

    Q_INVOKABLE void load();
    // A card's title page; the list is read again once it has closed.
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void close() { m_closed = true; }

Q_SIGNALS:
    void itemsChanged();

private:
    QCoro::Task<> runLoad(int token);
    QCoro::Task<> runOpen(QString postId);
    std::shared_ptr<HistoryData> data();

    std::shared_ptr<HistoryData> m_data;
    std::optional<QList<MediaItem>> m_items;
    QString m_error;
    bool m_closed = false;
    int m_loadToken = 0;
};
