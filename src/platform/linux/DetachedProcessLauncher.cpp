/*
 * Starts programs detached with stdin on the null device, or in a terminal by writing the command
 * to a file under the runtime folder and running x-terminal-emulator with the helper and that
 * file.
 */
#include "platform/linux/DetachedProcessLauncher.h"

#include "LayerLog.h"

#include "core/AppIdentity.h"
#include "core/PrivateFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// An absolute path that no shell, and no terminal splitting words again,
// reads as anything but itself.
bool isPlainPath(const QString &path)
{
    // A leading slash, then only these characters: "/usr/lib/a-b/helper" passes, "/tmp/a b" fails
    // on the space.
    static const QRegularExpression plain(QStringLiteral("^/[A-Za-z0-9_./+:@,-]*$"));
    return plain.match(path).hasMatch();
}

QByteArray commandFile(const QStringList &arguments, const QString &workingDirectory)
{
    // The working directory first, then each argument, each ended by NUL: {"vim", "a.txt"} in
    // "/home" gives "/home\0vim\0a.txt\0".
    QByteArray bytes = QFile::encodeName(workingDirectory) + '\0';
    for (const QString &argument : arguments)
        bytes += QFile::encodeName(argument) + '\0';
    return bytes;
}

}

DetachedProcessLauncher::DetachedProcessLauncher(QString terminalHelper)
    : m_terminalHelper(std::move(terminalHelper))
{
}

bool DetachedProcessLauncher::startDetached(
    const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

bool DetachedProcessLauncher::startInTerminal(const QStringList &arguments, const QString &workingDirectory)
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + AppIdentity::id;
    const bool holdsNul = std::any_of(arguments.cbegin(), arguments.cend(),
        [](const QString &argument) { return argument.contains(QChar(0)); });
    // NUL separates the entries in the file, so an argument or folder holding one would split
    // wrongly and is refused.
    if (arguments.isEmpty() || holdsNul || workingDirectory.contains(QChar(0))
        || !isPlainPath(m_terminalHelper) || !PrivateFiles::makeFolder(folder)) {
        qCWarning(layerLog, "Cannot start %s in a terminal", qPrintable(arguments.value(0)));
        return false;
    }
    QTemporaryFile command(folder + QStringLiteral("/terminal-XXXXXX"));
    // Kept after this returns, for the helper it is handed to.
    command.setAutoRemove(false);
    const QByteArray bytes = commandFile(arguments, workingDirectory);
    // The file's name goes to the terminal as an argument, so it must pass the same check as the
    // helper.
    const bool written = command.open() && isPlainPath(command.fileName())
        && command.write(bytes) == bytes.size() && command.flush();
    command.close();
    if (written
        && startDetached(QStringLiteral("x-terminal-emulator"),
            {QStringLiteral("-e"), m_terminalHelper, command.fileName()}, workingDirectory))
        return true;
    // Any failure removes the file; on success it stays.
    command.remove();
    return false;
}
