#include "app/AppDelegate.h"
#include "app/InstanceLock.h"
#include "app/LiveAppServices.h"
#include "app/MenuBarExtra.h"
#include "core/AppIdentity.h"
#include "features/live/NowPlayingService.h"
#include "platform/linux/ArtworkLoader.h"
#include "platform/linux/BootTimeClock.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "platform/linux/MprisMediaPlayers.h"
#include "platform/linux/TerminationSignals.h"
#include "shared/AppSettings.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppIdentity::name);
    QApplication::setDesktopFileName(AppIdentity::id);
    QApplication::setQuitOnLastWindowClosed(false);

    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &app, &QCoreApplication::quit);

    InstanceLock instanceLock;
    if (!instanceLock.acquire()) {
        std::fputs("Vanto is already running.\n", stderr);
        return 0;
    }

    BootTimeClock clock;
    JsonDefaultsStore defaults(JsonDefaultsStore::standardPath());
    // X11 cannot tell a camera notch; the screen adapter will answer this.
    AppSettings settings(defaults, false);
    ArtworkLoader artworkLoader;
    MprisMediaPlayers mediaPlayers(QDBusConnection::sessionBus(), artworkLoader);
    NowPlayingService nowPlaying(mediaPlayers, clock);
    LiveAppServices services(nowPlaying);
    AppDelegate delegate(settings, defaults, services);
    delegate.installAsDelegate(app);
    MenuBarExtra menuBarExtra(settings, services);

    return QApplication::exec();
}
