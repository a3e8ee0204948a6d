#pragma once

#include "core/api/cancel_token.h"
#include "core/models/media_item.h"
#include "core/platform/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class SearchData;

// The header's live search: a debounced, cancellable search of the typed query with a small
// cache of the answers this dialog has received.
class DesktopSearchDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(int generation READ generation NOTIFY changed)

public:
    // What the area under the field shows, in the order the conditions are tested.
    enum Body { Loading, Failed, Results, NoResults, Hint };
    Q_ENUM(Body)

    static constexpr int kCacheSize = 12;
    static constexpr int kMinLength = 2;

    explicit DesktopSearchDialogState(QObject *parent = nullptr);
    ~DesktopSearchDialogState() override;

    // Tests pass their own data and compressed waits; the view's state finds the repository.
    void setData(std::shared_ptr<SearchData> data) { m_data = std::move(data); }
    void setWaits(int debounceMs, int timeoutMs)
    {
        m_debounce.setInterval(debounceMs);
        m_timeoutMs = timeoutMs;
    }

    Body body() const;
    QVariantList results() const;
    QList<MediaItem> resultItems() const { return m_results; }
    QString query() const { return m_query.value_or(QString()); }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    int generation() const { return m_generation; }
    bool searching() const { return m_cancelToken.has_value(); }

    // Every change of the field; submit for Enter and the retry button.
    Q_INVOKABLE void edited(const QString &text, bool submit = false);
    // The dialog closes: no wait or request outlives it.
    Q_INVOKABLE void close();
    // Columns of the results grid for the width of the results area.
    Q_INVOKABLE static int columnsFor(qreal width);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> search(QString q, int g);
    std::shared_ptr<SearchData> data();

    std::shared_ptr<SearchData> m_data;
    QList<QPair<QString, QList<MediaItem>>> m_cache; // insertion order
    ClockTimer m_debounce;
    std::optional<CancelToken> m_cancelToken;
    QList<MediaItem> m_results;
    bool m_loading = false;
    bool m_failed = false;
    bool m_closed = false;
    std::optional<QString> m_query;
    int m_generation = 0;
    int m_timeoutMs = 10000;
    QString m_pending; // the query the debounce timer will search
    int m_pendingGeneration = 0;
};
