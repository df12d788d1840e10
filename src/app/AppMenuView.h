#pragma once

#include <QMenu>
#include <QObject>

class AppSettings;
class QActionGroup;

// The menu of the tray icon. Its two pickers are submenus of exclusive rows
// bound both ways to the settings; the buttons report through signals. "Check
// for Updates…" is there only when the build names an update feed.
class AppMenuView : public QObject {
    Q_OBJECT
public:
    AppMenuView(AppSettings &settings, bool offersUpdateCheck, QObject *parent = nullptr);

    QMenu *menu() { return &m_menu; }

Q_SIGNALS:
    void settingsRequested();
    void updateCheckRequested();
    void quitRequested();

private:
    void addThemePicker();
    void addDisplayPicker();
    void showTheme();
    void showDisplayMode();

    AppSettings &m_settings;
    QMenu m_menu;
    QActionGroup *m_themes = nullptr;
    QActionGroup *m_displayModes = nullptr;
};
