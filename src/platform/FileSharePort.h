#pragma once

#include <QList>
#include <QUrl>

// What the desktop does with files for us: open them in their default
// application and the share menu's ways of handing them on. Each reports
// whether it could be asked; none blocks.
class FileSharePort {
public:
    virtual ~FileSharePort() = default;

    virtual bool openFile(const QUrl &file) = 0;
    // Puts the files on the clipboard as a file manager's copy.
    virtual bool copyFiles(const QList<QUrl> &files) = 0;
    virtual bool showInFileManager(const QList<QUrl> &files) = 0;
    // Starts a new e-mail with the files attached.
    virtual bool emailFiles(const QList<QUrl> &files) = 0;
    // Whether the desktop has what showing and e-mailing need right now.
    virtual bool canShowInFileManager() const = 0;
    virtual bool canEmail() const = 0;
};
