#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class WorkspacePort;

// The search bar's text and what Return does with it: a typed address opens,
// anything else goes to the engine chosen in the settings at that moment.
class SearchViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)

public:
    SearchViewModel(AppSettings &settings, WorkspacePort &opener, QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);

    // True when a page went to the browser; then the text is cleared. When
    // nothing could be opened the text stays, and so does the island.
    Q_INVOKABLE bool submit();

Q_SIGNALS:
    void queryChanged();

private:
    AppSettings &m_settings;
    WorkspacePort &m_opener;
    QString m_query;
};
