/*
 * Scans the arguments after the program name for a help or version flag and answers the first one
 * found.
 */
#include "app/CommandLine.h"

#include "core/AppIdentity.h"

namespace {

const char help[] = "Usage: vanto [Qt options]\n"
                    "A live island at the top centre of the screen, with a menu in the system tray.\n"
                    "\n"
                    "  -h, --help     Show this help and exit.\n"
                    "  -v, --version  Show the version and exit.\n";

}

namespace CommandLine {

std::optional<int> answer(const QStringList &arguments, std::FILE *out)
{
    // mid(1) skips the program name; the first match wins, so "-v -h" prints only the version.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::fputs(help, out);
            return 0;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            std::fprintf(out, "%s %s\n", AppIdentity::name, VANTO_VERSION);
            return 0;
        }
    }
    // Also returned when no arguments follow the program name.
    return std::nullopt;
}

}
