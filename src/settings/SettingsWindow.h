#pragma once

#include <QQuickWindow>
#include <memory>

class AppSettings;
class Clock;
class GlobalHotKey;
class IslandPreviewModel;
class IslandRegistry;
class LoginItemPort;
class QQmlEngine;
class QQuickItem;
class ReduceMotionPort;
class SettingsViewModel;
class UpdateController;

// The settings window: a fixed-width window holding the settings form, with
// the engine, view model and preview made for it and dropped with it.
class SettingsWindow : public QQuickWindow {
    Q_OBJECT
public:
    struct Services {
        AppSettings &settings;
        IslandRegistry &registry;
        LoginItemPort &loginItem;
        const GlobalHotKey &hotKey;
        Clock &clock;
        ReduceMotionPort &reduceMotion;
        UpdateController &updates;
    };

    static constexpr int formWidth = 500;
    static constexpr int minimumHeight = 560;
    static constexpr int idealHeight = 720;

    explicit SettingsWindow(Services services);
    ~SettingsWindow() override;

    SettingsViewModel &viewModel() const { return *m_viewModel; }
    QQuickItem *form() const { return m_form.get(); }

    // The ideal height where the screen has room for it, else as much as fits,
    // never below the minimum: the form scrolls.
    static int heightFor(int availableHeight);

private:
    void refreshOnActivation(Qt::ApplicationState state);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<SettingsViewModel> m_viewModel;
    std::unique_ptr<IslandPreviewModel> m_preview;
    std::unique_ptr<QQuickItem> m_form;
};
