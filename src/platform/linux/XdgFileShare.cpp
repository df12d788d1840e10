/*
 * Implements file actions with freedesktop tools. openFile hands local URLs to QDesktopServices.
 * copyFiles puts the URLs on the clipboard, plus GNOME's copied-files format. showInFileManager
 * sends a ShowItems call over the session bus without waiting for a reply. emailFiles starts
 * xdg-email detached, with one --attach per local path. The can-checks look for the bus service
 * and for the xdg-email program.
 */
#include "platform/linux/XdgFileShare.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

QStringList localPaths(const QList<QUrl> &files)
{
    QStringList paths;
    for (const QUrl &file : files) {
        if (file.isLocalFile())
            paths << file.toLocalFile();
    }
    return paths;
}

}

bool XdgFileShare::openFile(const QUrl &file)
{
    // Non-local URLs are refused without trying.
    return file.isLocalFile() && QDesktopServices::openUrl(file);
}

bool XdgFileShare::copyFiles(const QList<QUrl> &files)
{
    // An empty list returns false and leaves the clipboard untouched.
    if (files.isEmpty())
        return false;
    // The clipboard takes ownership of the mime data once it is set.
    auto *data = new QMimeData;
    data->setUrls(files);
    // GNOME's and Xfce's file managers paste only what this names.
    QByteArray copied = "copy";
    for (const QUrl &file : files)
        copied += '\n' + file.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

bool XdgFileShare::showInFileManager(const QList<QUrl> &files)
{
    QStringList uris;
    for (const QUrl &file : files)
        uris << QString::fromLatin1(file.toEncoded());
    QDBusMessage call
        = QDBusMessage::createMethodCall(fileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes the URI list and a startup id, passed here as empty.
    call << uris << QString();
    // An empty list sends nothing; true only means the call was queued on the bus, not that a file
    // manager showed anything.
    return !uris.isEmpty() && QDBusConnection::sessionBus().send(call);
}

bool XdgFileShare::emailFiles(const QList<QUrl> &files)
{
    const QStringList paths = localPaths(files);
    if (paths.isEmpty())
        return false;
    QStringList arguments;
    for (const QString &path : paths)
        arguments << QStringLiteral("--attach") << path;
    // Non-local URLs are left out; false when none remain or the process fails to start.
    return QProcess::startDetached(QStringLiteral("xdg-email"), arguments);
}

// A file manager running now, or one the bus starts on the first call.
bool XdgFileShare::canShowInFileManager() const
{
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    // Both queries are blocking calls to the bus daemon.
    return bus
        && (bus->isServiceRegistered(fileManagerService).value()
            || bus->activatableServiceNames().value().contains(fileManagerService));
}

bool XdgFileShare::canEmail() const
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
}
