#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Rows of a grid that grows page by page: the loaded items, then a number of placeholder cells.
// Appending and changing the placeholders inserts and removes rows, so a view keeps its scroll
// position while pages arrive.
class PagedItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a grid screen's state")
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
public:
    enum Role { ItemRole = Qt::UserRole + 1, PlaceholderRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int itemCount() const { return static_cast<int>(m_items.size()); }
    const QVariantList &items() const { return m_items; }
    int placeholders() const { return m_placeholders; }

    void append(const QVariantList &more);
    void setPlaceholders(int count);
    // Replaces every row at once (no placeholders remain).
    void reset(const QVariantList &items);
    // Changes one item in place, so its delegate (and its focus) stays.
    void replace(int row, const QVariant &item);

Q_SIGNALS:
    void itemCountChanged();

private:
    QVariantList m_items;
    int m_placeholders = 0;
};
