#pragma once

#include "features/home/AppShortcut.h"

#include <QAbstractListModel>
#include <QSet>

// The picker's list: the installed applications and whether each is ticked.
// A tick changes its one row, so the list keeps its place and a tick made
// without a click (a screen reader's press) still shows in the box.
class AppPickerRows final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1, NameRole, IconRole, IsChosenRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setApplications(QList<AppShortcut> applications);
    // Ticks or unticks a listed application; false when it is not listed.
    bool toggle(const QString &path);
    // In the order of the list, as the user sees it.
    QStringList chosenPaths() const;

private:
    QList<AppShortcut> m_applications;
    QSet<QString> m_chosen;
};
