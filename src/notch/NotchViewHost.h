#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class AppSettings;
class CompactActivityModel;
class IslandContext;
class IslandDropTarget;
class IslandRegistry;
class NotchHeaderModel;
class NotchViewModel;
class NotchViewState;
class QQmlEngine;
class QQuickItem;

// Builds the views of one island. Owns what only the views need (the view
// state, the header, the drop target, whose files go to the registry); the
// caller puts the created item into the island's panel.
class NotchViewHost : public QObject {
    Q_OBJECT

public:
    NotchViewHost(NotchViewModel &island, AppSettings &settings, CompactActivityModel &compact,
        IslandContext &context, IslandRegistry &registry, QObject *parent = nullptr);
    // The items made here bind to what the host owns: they go first.
    ~NotchViewHost() override;

    IslandDropTarget &dropTarget() const { return *m_dropTarget; }
    NotchViewState &state() const { return *m_state; }

    // The island's root item, filling `parent` and owned by it; null, with the
    // errors logged, when the views cannot be loaded. The registry is attached
    // to `engine` for the feature views.
    QQuickItem *create(QQmlEngine &engine, QQuickItem *parent);

private:
    NotchViewModel &m_island;
    AppSettings &m_settings;
    CompactActivityModel &m_compact;
    IslandContext &m_context;
    IslandRegistry &m_registry;
    NotchViewState *m_state;
    NotchHeaderModel *m_header;
    IslandDropTarget *m_dropTarget;
    QList<QPointer<QQuickItem>> m_items;
};
