#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <concepts>
#include <optional>

// A list model whose rows are matched by their `id`. A new list arrives as rows
// removed, inserted, moved or changed, never as a reset, so a list on screen
// keeps its place and its delegates. While its view is hidden a new list is
// only held and reaches the view when it shows again, so a view off screen
// makes and destroys nothing.
template <typename Row> class KeyedRowsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    bool isShown() const { return m_shown; }

    void setShown(bool shown)
    {
        m_shown = shown;
        if (m_shown && m_held)
            apply(*std::exchange(m_held, std::nullopt));
    }

    void update(QList<Row> rows)
    {
        if (m_shown)
            apply(rows);
        else
            m_held = std::move(rows);
    }

    const QList<Row> &rows() const { return m_rows; }

private:
    using Key = decltype(Row::id);

    void apply(const QList<Row> &rows)
    {
        removeGone(rows);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qsizetype at = indexOf(rows.at(i).id, i);
            if (at < 0) {
                beginInsertRows({}, int(i), int(i));
                m_rows.insert(i, rows.at(i));
                endInsertRows();
                continue;
            }
            if (at != i) {
                beginMoveRows({}, int(at), int(at), {}, int(i));
                m_rows.move(at, i);
                endMoveRows();
            }
            if (!sameRow(m_rows.at(i), rows.at(i))) {
                m_rows[i] = rows.at(i);
                Q_EMIT this->dataChanged(this->index(int(i)), this->index(int(i)));
            }
        }
    }

    void removeGone(const QList<Row> &rows)
    {
        QSet<Key> kept;
        for (const Row &row : rows)
            kept.insert(row.id);
        for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
            if (kept.contains(m_rows.at(i).id))
                continue;
            beginRemoveRows({}, int(i), int(i));
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }

    // Rows without a comparison never change under the same id.
    static bool sameRow(const Row &shown, const Row &next)
    {
        if constexpr (std::equality_comparable<Row>)
            return shown == next;
        else
            return true;
    }

    qsizetype indexOf(const Key &id, qsizetype from) const
    {
        for (qsizetype i = from; i < m_rows.size(); ++i) {
            if (m_rows.at(i).id == id)
                return i;
        }
        return -1;
    }

    QList<Row> m_rows;
    std::optional<QList<Row>> m_held;
    bool m_shown = true;
};
