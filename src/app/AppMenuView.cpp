/*
 * Builds the tray menu from top to bottom: settings, the optional update check, two picker
 * submenus, a separator and quit. Triggering a picker row writes that row's value into the
 * settings. The settings' change signal then runs checkRow, so the checked row follows the stored
 * value whatever changed it.
 */
#include "app/AppMenuView.h"

#include "shared/AppSettings.h"

#include <QActionGroup>

namespace {
// One exclusive, checkable row per value, tagged with the value.
template <class E>
QActionGroup *addPicker(
    QMenu *submenu, const QList<E> &values, QString (*label)(E), std::function<void(E)> pick)
{
    // Parented to the submenu, which frees it; a QActionGroup is exclusive by default, so clicking
    // one row unchecks the others.
    auto *group = new QActionGroup(submenu);
    for (E value : values) {
        QAction *row = submenu->addAction(label(value));
        row->setCheckable(true);
        // checkRow reads this value back to decide each row's check.
        row->setData(QVariant::fromValue(value));
        group->addAction(row);
        // Each row captures its own value; the submenu as context ends the connection with it.
        QObject::connect(row, &QAction::triggered, submenu, [pick, value] { pick(value); });
    }
    return group;
}

template <class E> void checkRow(QActionGroup *group, E value)
{
    // Sets every row's check from its stored value, so E must match the type addPicker stored.
    for (QAction *row : group->actions())
        row->setChecked(row->data().value<E>() == value);
}
}

AppMenuView::AppMenuView(AppSettings &settings, bool offersUpdateCheck, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    QAction *settingsItem = m_menu.addAction(tr("Settings…"), this, &AppMenuView::settingsRequested);
    // Shown as a hint: a tray menu has no window of its own to take the key.
    settingsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    if (offersUpdateCheck)
        m_menu.addAction(tr("Check for Updates…"), this, &AppMenuView::updateCheckRequested);
    addThemePicker();
    addDisplayPicker();
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit Vanto"), this, &AppMenuView::quitRequested);
}

void AppMenuView::addThemePicker()
{
    m_themes = addPicker<NotchTheme>(m_menu.addMenu(tr("Theme")), allCases<NotchTheme>(),
        NotchThemes::displayName, [this](NotchTheme theme) { m_settings.setTheme(theme); });
    connect(&m_settings, &AppSettings::themeChanged, this, &AppMenuView::showTheme);
    showTheme();
}

void AppMenuView::addDisplayPicker()
{
    m_displayModes = addPicker<NotchDisplayMode>(m_menu.addMenu(tr("Display")), allCases<NotchDisplayMode>(),
        labelOf<NotchDisplayMode>, [this](NotchDisplayMode mode) { m_settings.setDisplayMode(mode); });
    connect(&m_settings, &AppSettings::displayModeChanged, this, &AppMenuView::showDisplayMode);
    showDisplayMode();
}

void AppMenuView::showTheme()
{
    checkRow(m_themes, m_settings.theme());
}

void AppMenuView::showDisplayMode()
{
    checkRow(m_displayModes, m_settings.displayMode());
}
