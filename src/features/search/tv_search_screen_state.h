#pragma once

#include "core/models/media_item.h"
#include "core/platform/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SearchData;
class PagedItemModel;

// The search tab: an on-screen keyboard in a Persian and an English layout, the typed query and
// a delayed search of it.
class TvSearchScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool persianLayout READ persianLayout NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY layoutChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(PagedItemModel *results READ resultsModel CONSTANT)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)

public:
    static constexpr int kMinLength = 2;

    explicit TvSearchScreenState(QObject *parent = nullptr);
    ~TvSearchScreenState() override;

    void setData(std::shared_ptr<SearchData> data) { m_data = std::move(data); }
    void setDebounceMs(int ms) { m_debounce.setInterval(ms); }

    bool persianLayout() const { return m_persian; }
    // The four key rows of the active layout, each a list of one-character key texts.
    QVariantList rows() const;
    static QList<QStringList> layoutRows(bool persian);
    QString query() const { return m_query; }
    bool searching() const { return m_searching; }
    PagedItemModel *resultsModel() const { return m_results; }
    int resultCount() const;
    QList<MediaItem> resultItems() const;

    Q_INVOKABLE void appendKey(const QString &text);
    // Removes the last grapheme of a non-empty query.
    Q_INVOKABLE void backspace();
    Q_INVOKABLE void toggleLayout();
    // The page closes: the pending search goes with it.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void layoutChanged();
    void queryChanged();
    void searchingChanged();
    void resultsChanged();

private:
    void runSearch();
    QCoro::Task<> search(QString trimmed, int token);
    void setSearching(bool on);
    void setResults(const QList<MediaItem> &items);
    std::shared_ptr<SearchData> data();

    std::shared_ptr<SearchData> m_data;
    bool m_persian = true;
    QString m_query;
    bool m_searching = false;
    bool m_closed = false;
    PagedItemModel *m_results;
    ClockTimer m_debounce;
    // The latest search; an answer under an older token never reaches the screen.
    int m_latest = 0;
};
