/*
 * Serves one list made of the loaded items followed by placeholder rows that exist only as a
 * number. Rows below itemCount() are items and the rest up to rowCount() are placeholders, so both
 * counts must move in step with the signals a view receives. Filling a placeholder is announced as
 * a data change, growing or shrinking as an insert or a remove, and reset() as a new model.
 */
#include "core/widgets/paged_item_model.h"

int PagedItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : itemCount() + m_placeholders;
}

QVariant PagedItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const bool placeholder = index.row() >= itemCount();
    switch (role) {
    case ItemRole:
        return placeholder ? QVariant() : m_items.at(index.row());
    case PlaceholderRole:
        return placeholder;
    default:
        return {};
    }
}

QHash<int, QByteArray> PagedItemModel::roleNames() const
{
    return { { ItemRole, "item" }, { PlaceholderRole, "placeholder" } };
}

void PagedItemModel::append(const QVariantList &more)
{
    if (more.isEmpty())
        return;
    // New items take the places of the first placeholders (those rows only change), the rest
    // are inserted; the row count changes only inside the insert.
    const int first = itemCount();
    // With 10 items and 4 placeholders, appending 6 reuses 4: rows 10 to 13 change while the count
    // stays 14, then rows 14 and 15 are inserted.
    const int reused = std::min<int>(m_placeholders, more.size());
    if (reused > 0) {
        m_items.append(more.mid(0, reused));
        m_placeholders -= reused;
        Q_EMIT dataChanged(index(first), index(first + reused - 1));
    }
    if (reused < more.size()) {
        // Items are left over only when the placeholders are used up, so this is the end of the
        // list.
        const int at = rowCount() - m_placeholders;
        beginInsertRows({}, at, at + more.size() - reused - 1);
        m_items.append(more.mid(reused));
        endInsertRows();
    }
    Q_EMIT itemCountChanged();
}

void PagedItemModel::setPlaceholders(int count)
{
    count = std::max(0, count);
    if (count == m_placeholders)
        return;
    const int base = itemCount();
    if (count > m_placeholders) {
        // Going from 2 to 5 placeholders behind 10 items inserts rows 12 to 14; the way back
        // removes the same rows.
        beginInsertRows({}, base + m_placeholders, base + count - 1);
        m_placeholders = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, base + count, base + m_placeholders - 1);
        m_placeholders = count;
        endRemoveRows();
    }
}

void PagedItemModel::reset(const QVariantList &items)
{
    beginResetModel();
    m_items = items;
    m_placeholders = 0;
    endResetModel();
    Q_EMIT itemCountChanged();
}

void PagedItemModel::replace(int row, const QVariant &item)
{
    if (row < 0 || row >= itemCount())
        return;
    m_items[row] = item;
    Q_EMIT dataChanged(index(row), index(row));
}
