/*
 * Holds the search text and, on submit, resolves it with the current engine setting before handing
 * the URL to the workspace opener.
 */
#include "features/home/SearchViewModel.h"

#include "features/home/WebSearch.h"
#include "platform/WorkspacePort.h"
#include "shared/AppSettings.h"

SearchViewModel::SearchViewModel(AppSettings &settings, WorkspacePort &opener, QObject *parent)
    : QObject(parent), m_settings(settings), m_opener(opener)
{
}

void SearchViewModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

bool SearchViewModel::submit()
{
    const auto url = WebSearch::resolvedUrl(m_query, m_settings.searchEngine());
    // When nothing resolves or the opener refuses, the call returns false and the query stays as
    // typed.
    if (!url || !m_opener.openUrl(*url))
        return false;
    setQuery(QString());
    return true;
}
