/*
 * Holds what one title page knows, in two forms: typed models for C++ callers and QVariant views
 * of the same data for QML. Inputs arrive through properties before completion, loadTask() turns
 * them into a result, and the changed() signal covers everything that result affects. The loading
 * flag, the error text and the optional detail together decide what is visible. Sources given
 * through the setters must be in place before their getters are first used.
 */
#pragma once

#include "core/models/media_detail.h"
#include "core/tv/tv_home_dimens.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class DetailNavigator;
class DetailScreenData;
class PlaybackGate;

// State of one title page: loads the title and its seasons once, falls back to the card's
// reduced page, or shows an error with a retry. The two layouts read it and share its sources.
class TvDetailScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant item READ itemValue WRITE setItemValue NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY inputsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool limited READ limited NOTIFY changed)
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QVariantMap detail READ detailView NOTIFY changed)
    Q_PROPERTY(QVariantList seasons READ seasonsView NOTIFY changed)
    Q_PROPERTY(TvHomeDimens dims READ dims NOTIFY dimsChanged)

public:
    // Kept in a struct with a default of 30 seconds, so that a test can shorten the wait through
    // setTiming() before loading.
    struct Timing {
        std::chrono::milliseconds detailLimit { 30000 };
    };

    explicit TvDetailScreenState(QObject *parent = nullptr);
    ~TvDetailScreenState() override;

    QString postId() const { return m_postId; }
    void setPostId(const QString &postId);
    QVariant itemValue() const;
    void setItemValue(const QVariant &item);
    // The typed way in for C++ callers; unlike setItemValue() it emits no signal.
    void setItem(std::optional<MediaItem> item) { m_item = std::move(item); }
    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);

    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    bool limited() const { return m_limited; }
    // All three conditions matter on a retry: the detail of an earlier load stays stored, and the
    // loading flag or the error text is what hides it.
    bool showing() const { return !m_loading && m_error.isEmpty() && m_detail.has_value(); }
    // Returns a reference to the member, so its content changes with the next show() or
    // setInWatchlist().
    const std::optional<MediaDetail> &detail() const { return m_detail; }
    const QList<Season> &seasons() const { return m_seasons; }
    QVariantMap detailView() const { return m_detailView; }
    QVariantList seasonsView() const { return m_seasonsView; }
    TvHomeDimens dims() const { return m_dims; }

    // Sources; the app's are found on first use, tests set theirs before.
    void setData(std::shared_ptr<DetailScreenData> data) { m_data = std::move(data); }
    void setNavigator(std::shared_ptr<DetailNavigator> navigator) { m_navigator = std::move(navigator); }
    // The gate is not owned; whoever passes it must keep it alive as long as this state may use
    // it.
    void setGate(PlaybackGate *gate) { m_gate = gate; }
    void setTiming(Timing timing) { m_timing = timing; }
    std::shared_ptr<DetailScreenData> data();
    std::shared_ptr<DetailNavigator> navigator();
    PlaybackGate *gate();

    // The membership the site reported on a toggle: a layout made later starts from it.
    void setInWatchlist(bool member);

    Q_INVOKABLE void load();
    Q_INVOKABLE void setWindowMetrics(QSizeF size, double devicePixelRatio);
    // Separate from load() so that a caller can await the end of loading; load() starts it and
    // drops the result.
    QCoro::Task<> loadTask();

    void classBegin() override { }
    void componentComplete() override;

    // The conversions are static and depend only on their argument, so they can be used without a
    // page.
    static QVariantMap viewOf(const MediaDetail &detail);
    static QVariantList viewOf(const QList<Season> &seasons);
    static QVariantMap cardView(const MediaItem &item);

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void dimsChanged();

private:
    void show(std::optional<MediaDetail> detail, QList<Season> seasons);

    QString m_postId;
    std::optional<MediaItem> m_item;
    // Becomes null by itself when the QML item is destroyed.
    QPointer<QQuickItem> m_page;
    std::optional<MediaDetail> m_detail;
    QList<Season> m_seasons;
    // Copies derived from m_detail and m_seasons; code that changes a model must update its view
    // as well.
    QVariantMap m_detailView;
    QVariantList m_seasonsView;
    QString m_error;
    // True from the start, so the page counts as loading before the first load() runs.
    bool m_loading = true;
    bool m_limited = false;
    TvHomeDimens m_dims;
    Timing m_timing;
    std::shared_ptr<DetailScreenData> m_data;
    std::shared_ptr<DetailNavigator> m_navigator;
    PlaybackGate *m_gate = nullptr;
};
