#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class NotchViewModel;

// What a feature view may ask of the island that shows it: to close it, to
// stay open while a menu or a drag of its own is up, and whether the search
// bar should take the keyboard focus. Holds the island's
// view model weakly; without one (the settings preview) it asks nothing.
class IslandContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its island")
    Q_PROPERTY(bool pendingSearchFocus READ pendingSearchFocus NOTIFY pendingSearchFocusChanged)

public:
    explicit IslandContext(NotchViewModel *viewModel = nullptr, QObject *parent = nullptr);

    Q_INVOKABLE void dismissIsland() const;
    // Each begin is matched by one end.
    Q_INVOKABLE void beginModalInteraction() { Q_EMIT modalInteractionStarted(); }
    Q_INVOKABLE void endModalInteraction() { Q_EMIT modalInteractionFinished(); }
    bool pendingSearchFocus() const;
    // Called by the search bar as it takes the focus; clears the request.
    Q_INVOKABLE void takeSearchFocus();

Q_SIGNALS:
    void pendingSearchFocusChanged();
    void modalInteractionStarted();
    void modalInteractionFinished();

private:
    QPointer<NotchViewModel> m_viewModel;
};
