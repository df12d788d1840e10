/*
 * Starts the program: answers command-line requests and checks the X display before Qt exists,
 * forces the xcb platform, keeps a single instance, then builds the platform adapters, the
 * features that register with the IslandRegistry, the notch manager, the update controller, the
 * settings window and the tray entry, all as locals of main. Each object is declared after
 * everything it takes by reference, so the reverse order of destruction takes dependents down
 * first; only the display-closed handler skips that and ends the process at once.
 */
#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/InstanceLock.h"
#include "app/IslandPanels.h"
#ifdef VANTO_LOOPBACK_WEATHER
#include "app/LoopbackWeather.h"
#endif
#include "app/LiveAppServices.h"
#include "app/MenuBarExtra.h"
#include "app/QuickSetup.h"
#include "core/AppIdentity.h"
#include "features/calendar/CalendarFeature.h"
#include "features/clipboard/ClipboardFeature.h"
#include "features/home/HomeFeature.h"
#include "features/live/DeviceStatusFeature.h"
#include "features/live/NowPlayingFeature.h"
#include "features/live/TimerFeature.h"
#include "features/messages/MessagesFeature.h"
#include "features/notes/NotesFeature.h"
#include "features/shelf/ShelfFeature.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchManager.h"
#include "platform/NoHaptics.h"
#include "platform/NoMessageSender.h"
#include "platform/linux/ArtworkLoader.h"
#include "platform/linux/BootTimeClock.h"
#include "platform/linux/DeferredArchiver.h"
#include "platform/linux/DeferredAudioOutput.h"
#include "platform/linux/DeferredContacts.h"
#include "platform/linux/DeferredSound.h"
#include "platform/linux/DesktopTrayHost.h"
#include "platform/linux/DesktopWorkspace.h"
#include "platform/linux/DetachedProcessLauncher.h"
#include "platform/linux/EdsCalendarStore.h"
#include "platform/linux/EdsClients.h"
#include "platform/linux/EdsReminderStore.h"
#include "platform/linux/FreedesktopThumbnails.h"
#include "platform/linux/GioDesktopApplications.h"
#include "platform/linux/InotifyFolderWatch.h"
#include "platform/linux/InotifyScreenshotSource.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "platform/linux/LogindSessionLock.h"
#include "platform/linux/MprisMediaPlayers.h"
#include "platform/linux/NetworkHttpClient.h"
#include "platform/linux/NoReplaceConversionFiles.h"
#include "platform/linux/PortalReduceMotion.h"
#include "platform/linux/QtContextMenu.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/TerminationSignals.h"
#include "platform/linux/UPowerPowerSource.h"
#include "platform/linux/XcbClipboard.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbDisplayCheck.h"
#include "platform/linux/XcbDragPasteboard.h"
#include "platform/linux/XcbHotKey.h"
#include "platform/linux/XcbPanelWindows.h"
#include "platform/linux/XcbPointerMonitor.h"
#include "platform/linux/XcbWindowActivation.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "platform/linux/XdgFileShare.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowController.h"
#include "settings/UpdateController.h"
#include "settings/UpdateOutcomeWindow.h"
#include "shared/AppSettings.h"
#include "shared/SettingsWindowAction.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // CommandLine::answer returns an exit code when it has handled the arguments itself on stdout;
    // the program then ends before any display or Qt setup.
    if (const auto exitCode = CommandLine::answer(arguments, stdout))
        return *exitCode;
    EdsClients::leaveMailProvidersUnloaded();
    // Checked before QApplication, so a missing or unusable display gives a printed reason and
    // exit code 1; it is held in an optional so it can be released once Qt is up.
    auto displayCheck = std::make_optional<XcbDisplayCheck>();
    if (const QString problem = displayCheck->problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    // xcb whatever the session prefers or QT_QPA_PLATFORM names. An argument,
    // unlike the variable, does not pass on to the programs Vanto starts; the
    // last -platform counts.
    static char platformOption[] = "-platform";
    static char xcb[] = "xcb";
    // argv is copied and "-platform xcb" appended, so the count grows by two and the trailing null
    // keeps argv[argc] null; both words are static arrays because QApplication needs its non-const
    // argv to stay valid for its whole life.
    std::vector<char *> qtArguments(argv, argv + argc);
    qtArguments.insert(qtArguments.end(), {platformOption, xcb, nullptr});
    int qtArgumentCount = argc + 2;

    // Runs before QApplication, as QuickSetup's settings must be made before any window exists.
    QuickSetup::apply();
    QApplication app(qtArgumentCount, qtArguments.data());
    displayCheck.reset();
    QApplication::setApplicationName(AppIdentity::name);
    QApplication::setApplicationVersion(VANTO_VERSION);
    QApplication::setDesktopFileName(AppIdentity::id);
    // The program lives in its tray icon and panels, so closing the last window, such as the
    // settings window, must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    TerminationSignals terminationSignals;
    // Termination signals end the event loop normally, so main returns and its locals are
    // destroyed in order.
    QObject::connect(&terminationSignals, &TerminationSignals::received, &app, &QCoreApplication::quit);

    InstanceLock instanceLock;
    // A second copy prints a notice and leaves with 0: another instance running is not an error.
    if (!instanceLock.acquire()) {
        std::fputs("Vanto is already running.\n", stderr);
        return 0;
    }

    BootTimeClock clock;
    QtScreens screens;
    JsonDefaultsStore defaults(JsonDefaultsStore::standardPath(), clock);
    AppSettings settings(defaults, screens.reportsNotches());

    // One X connection serves the pointer, hot key, drag, panel, clipboard and window activation
    // adapters, so it is declared before all of them and outlives them.
    XcbConnection x11;
    XcbPointerMonitor pointer(x11);
    XcbHotKey hotKey(x11);
    XcbDragPasteboard dragPasteboard(x11);
    XcbPanelWindows panelWindows(x11);
    LogindSessionLock sessionLock;
    PortalReduceMotion reduceMotion(PortalReduceMotion::standardKdeGlobalsPath());
    NoHaptics haptics;

    IslandRegistry registry;
    registry.setOpenSettingsWindow(openSettingsWindow);

    // Each feature registers itself with the registry; its adapters come first.
    ArtworkLoader artworkLoader;
    MprisMediaPlayers mediaPlayers(QDBusConnection::sessionBus(), artworkLoader);
    NowPlayingFeature nowPlaying(registry, mediaPlayers, clock, reduceMotion);
    XcbClipboard clipboard(x11, clock);
    ClipboardFeature clipboardHistory(registry, clipboard, settings, clock);
    InotifyFolderWatch messagesFolder;
    // Each module path is the executable's folder plus a file name fixed at build time.
    DeferredContacts contacts(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VANTO_CONTACTS_MODULE));
    NoMessageSender messageSender;
    MessagesFeature messages(registry, settings, clock, {messagesFolder, contacts, messageSender});

    NotchAlertCenter alerts(clock);
    DeferredSound sound(QCoreApplication::applicationDirPath() + QStringLiteral("/" VANTO_SOUND_MODULE));
    TimerFeature timer(registry, clock, settings, alerts, sound);
    UPowerPowerSource powerSource;
    DeferredAudioOutput audioOutput(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VANTO_AUDIO_OUTPUT_MODULE));
    DeviceStatusFeature deviceStatus(registry, settings, alerts, {powerSource, audioOutput, sessionLock});
    NetworkHttpClient http;
#ifdef VANTO_LOOPBACK_WEATHER
    // Test build only: without both variables the program refuses to start with exit code 2 rather
    // than using default endpoints.
    const auto loopbackWeather = LoopbackWeather::fromEnvironment(QProcessEnvironment::systemEnvironment());
    if (!loopbackWeather) {
        std::fputs(
            "This test build needs VANTO_WEATHER_BASE (https on loopback) and VANTO_WEATHER_CA.\n", stderr);
        return 2;
    }
    // The test certificate joins the HTTP client's trusted authorities so the loopback https
    // server is accepted.
    http.addCaCertificates(loopbackWeather->certificates);
    const WeatherEndpoints weatherEndpoints = loopbackWeather->endpoints;
#else
    // The installed build uses default-constructed endpoints.
    const WeatherEndpoints weatherEndpoints;
#endif
    DetachedProcessLauncher launcher(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VANTO_TERMINAL_EXEC));
    DesktopWorkspace workspace;
    GioDesktopApplications desktopApplications;
    HomeFeature home(registry, settings, clock,
        {http, workspace, launcher, reduceMotion, screens, pointer, panelWindows, desktopApplications},
        weatherEndpoints);
    EdsCalendarStore calendarStore;
    CalendarFeature calendar(registry, calendarStore, clock, workspace);
    EdsReminderStore reminderStore;
    NotesFeature notes(registry, reminderStore, clock, sound, QuickNoteStore::defaultFilePath());
    FreedesktopThumbnails thumbnails;
    InotifyScreenshotSource screenshots(InotifyScreenshotSource::standardPicturesFolder());
    XdgFileShare fileShare;
    QtContextMenu contextMenu;
    DeferredArchiver archiver(QCoreApplication::applicationDirPath() + QStringLiteral("/" VANTO_ZIP_MODULE));
    NoReplaceConversionFiles conversionFiles;
    ShelfFeature shelf(registry, settings, alerts,
        {defaults, thumbnails, screenshots, fileShare, contextMenu, archiver, conversionFiles, sound});

    // The sound server's client is not needed to show the closed island.
    IslandPanels panels(settings, alerts, registry, panelWindows, [&audioOutput] { audioOutput.load(); });
    // The lambdas capture panels and registry by reference; both are declared earlier and so are
    // destroyed after the manager.
    NotchManager notchManager(
        {clock, settings, reduceMotion, haptics, pointer, sessionLock,
            [&panels](NotchViewModel &island, const Rect &frame) { return panels.make(island, frame); }},
        {screens, dragPasteboard, hotKey},
        [&registry](IslandRegistry::MessageHook hook) { registry.installMessageHook(std::move(hook)); });

    // Feed address and current version come from build definitions; offersChecks later decides
    // whether the tray menu offers an update check.
    UpdateController updates({http, clock, defaults, workspace}, QUrl(QStringLiteral(VANTO_UPDATE_FEED)),
        QStringLiteral(VANTO_VERSION));
    LiveAppServices services(registry, notchManager, updates);
    AppDelegate delegate(defaults, services);
    delegate.installAsDelegate(app);
    // Qt ends the process on its own once the display is gone, and nothing
    // left on the display can be torn down any more: quit here and now.
    QObject::connect(&x11, &XcbConnection::displayClosed, &app, [&] {
        std::fputs("Vanto: the X display went away; quitting.\n", stderr);
        // std::_Exit runs no destructors or atexit handlers and need not flush streams, so the
        // delegate's termination call, the lock release and the flush of every C stream are done
        // by hand first.
        delegate.applicationWillTerminate();
        instanceLock.release();
        std::fflush(nullptr);
        std::_Exit(0);
    });
    XdgAutostartLoginItem loginItem(XdgAutostartLoginItem::standardUserFolder(),
        XdgAutostartLoginItem::standardSystemFolders(), QCoreApplication::applicationFilePath());
    XcbWindowActivation windowActivation(x11);
    UpdateOutcomeWindow updateOutcome(updates, windowActivation);
    // A factory rather than a window, so SettingsWindowController decides when to build it; every
    // captured local outlives the controller.
    SettingsWindowController settingsWindow(
        [&] {
            return new SettingsWindow(
                {settings, registry, loginItem, notchManager.hotKey(), clock, reduceMotion, updates});
        },
        windowActivation);
    // Gives the settings opener from SettingsWindowAction this controller to show.
    setSettingsWindowOpener([&settingsWindow] { settingsWindow.show(); });
    DesktopTrayHost trayHost(QDBusConnection::sessionBus(), x11);
    // Built last, once every service its menu reaches exists; the tray host lets it wait for a
    // tray that appears later.
    MenuBarExtra menuBarExtra(settings, services, trayHost, updates.offersChecks());

    // Every object above lives until exec returns, then all are destroyed in reverse order of
    // declaration.
    return QApplication::exec();
}
