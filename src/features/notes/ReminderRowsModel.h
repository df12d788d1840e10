#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of the reminders card. A new list arrives as rows inserted,
// removed, moved or changed, matched by id, so the list keeps its place when
// one row is ticked off or added.
class ReminderRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Row {
        QString id;
        QString title;
        QString dueText;
        bool isOverdue = false;
        QColor color;
        bool operator==(const Row &) const = default;
    };

    enum Role { IdRole = Qt::UserRole + 1, TitleRole, DueTextRole, IsOverdueRole, ColorRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<Row> &rows);

private:
    void removeGone(const QList<Row> &rows);
    qsizetype indexOf(const QString &id, qsizetype from) const;

    QList<Row> m_rows;
};
