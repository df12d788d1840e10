/*
 * Forwards a feature view's requests to the island's view model when there is one. Because it is
 * held through QPointer, every call does nothing once the view model is gone or if none was given.
 */
#include "notch/IslandContext.h"

#include "notch/NotchViewModel.h"

IslandContext::IslandContext(NotchViewModel *viewModel, QObject *parent)
    : QObject(parent), m_viewModel(viewModel)
{
    // Without a view model nothing is connected, so no change is relayed and pendingSearchFocus
    // stays false.
    if (viewModel) {
        connect(viewModel, &NotchViewModel::pendingSearchFocusChanged, this,
            &IslandContext::pendingSearchFocusChanged);
    }
}

void IslandContext::dismissIsland() const
{
    if (m_viewModel)
        m_viewModel->requestDismiss();
}

bool IslandContext::pendingSearchFocus() const
{
    return m_viewModel && m_viewModel->pendingSearchFocus();
}

void IslandContext::takeSearchFocus()
{
    if (m_viewModel)
        m_viewModel->setPendingSearchFocus(false);
}
