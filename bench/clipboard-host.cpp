// The clipboard history alone, as the app runs it: the X11 adapter and the
// service, no views. Prints "items N bytes B" whenever the history changes.
#include "fakes/FakeDefaultsStore.h"
#include "features/clipboard/ClipboardService.h"
#include "platform/linux/BootTimeClock.h"
#include "platform/linux/XcbClipboard.h"
#include "platform/linux/XcbConnection.h"
#include "shared/AppSettings.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    BootTimeClock clock;
    XcbConnection connection;
    XcbClipboard clipboard(connection, clock);
    FakeDefaultsStore defaults;
    AppSettings settings(defaults, false);
    ClipboardService service(clipboard, settings, clock);
    QObject::connect(&service, &ClipboardService::itemsChanged, [&service] {
        std::printf(
            "items %lld bytes %lld\n", qlonglong(service.items().size()), qlonglong(service.bytesHeld()));
        std::fflush(stdout);
    });
    service.updateMonitoring();
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
