#pragma once

#include <QObject>

// One feature of the island (now playing, messages, the shelf, ...): owns its
// service and view models, registers its views with the IslandRegistry and
// takes part in the start-up and quit steps it has a share in. The steps are
// the application's, run in the application's fixed order; a feature ignores
// the steps that are not its own.
class Feature : public QObject {
    Q_OBJECT
public:
    // The steps of start-up that belong to features, in the order they run.
    // Clipboard, Messages and Screenshots apply their feature's setting, and
    // the feature follows every change of it from then on.
    enum class StartUpStep {
        UpdateController,
        NowPlaying,
        Battery,
        Clipboard,
        Messages,
        Calendar,
        Screenshots,
        AudioOutput,
        ScreenUnlock,
    };
    Q_ENUM(StartUpStep)

    // The steps of quit that belong to features, in the order they run. None
    // may fail; each is a no-op for a service that never started. QuickNote
    // writes a note still waiting for its save.
    enum class QuitStep { NowPlaying, Battery, Clipboard, Messages, AudioOutput, ScreenUnlock, QuickNote };
    Q_ENUM(QuitStep)

    using QObject::QObject;

    virtual void startUp(StartUpStep step) { Q_UNUSED(step) }
    virtual void quit(QuitStep step) { Q_UNUSED(step) }

protected:
    // How a feature follows its setting: after the setter has returned, and
    // once however often its step runs.
    static constexpr auto followsSetting = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
};
