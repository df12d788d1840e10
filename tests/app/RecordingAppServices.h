/*
 * Records the program's start-up and quit steps as readable strings, so a test can compare the
 * order they ran in. Each overridden AppServices call appends one entry to the public steps list.
 * Start-up steps for Clipboard, Messages and Screenshots also record whether the matching setting
 * was on at the moment the step ran. quitSteps gives the quit sequence as this recorder writes it.
 */
#pragma once

#include "app/AppServices.h"
#include "shared/AppSettings.h"

#include <QMetaEnum>
#include <QStringList>

// Remembers every step in the order it ran; the steps that apply a setting
// note the value they saw.
class RecordingAppServices final : public AppServices {
public:
    explicit RecordingAppServices(const AppSettings &settings) : m_settings(settings) { }

    void setAccessoryActivationPolicy() override { steps << "setAccessoryActivationPolicy"; }
    // The setting is read through the reference when the step runs, so a setting changed between
    // construction and start-up shows its new value.
    void startUp(Feature::StartUpStep step) override
    {
        const QString name = nameOf(step);
        switch (step) {
        case Feature::StartUpStep::Clipboard:
            steps << seen(name, m_settings.keepsClipboardHistory());
            break;
        case Feature::StartUpStep::Messages:
            steps << seen(name, m_settings.showsMessages());
            break;
        case Feature::StartUpStep::Screenshots:
            steps << seen(name, m_settings.addsScreenshotsToShelf());
            break;
        default:
            steps << name;
        }
    }
    void startNotchManager() override { steps << "startNotchManager"; }

    void stopNotchManager() override { steps << "stopNotchManager"; }
    void quit(Feature::QuitStep step) override { steps << "quit " + nameOf(step); }

    void checkForUpdates() override { steps << "checkForUpdates"; }

    // One stopNotchManager entry followed by the quit entries in the form quit() writes them.
    static QStringList quitSteps()
    {
        return {"stopNotchManager", "quit NowPlaying", "quit Battery", "quit Clipboard", "quit Messages",
            "quit AudioOutput", "quit ScreenUnlock", "quit QuickNote"};
    }

    QStringList steps;

private:
    template <class Step> static QString nameOf(Step step)
    {
        // Step must be registered with Qt's meta-object system; a value with no key gives a null
        // string.
        return QString::fromLatin1(QMetaEnum::fromType<Step>().valueToKey(int(step)));
    }

    static QString seen(const QString &step, bool value)
    {
        // For example, the Messages step with messages shown gives "Messages(on)".
        return QString("%1(%2)").arg(step, value ? "on" : "off");
    }

    // Held by reference, so the settings object must outlive this recorder.
    const AppSettings &m_settings;
};
