#pragma once

#include "platform/FileSharePort.h"

// The desktop's default applications through the freedesktop ways: xdg-open
// (through Qt), the file manager's ShowItems over the session bus, xdg-email
// for a new mail, and the clipboard's file-manager copy. Programs are started
// with argument lists, never through a shell.
class XdgFileShare final : public FileSharePort {
public:
    bool openFile(const QUrl &file) override;
    bool copyFiles(const QList<QUrl> &files) override;
    bool showInFileManager(const QList<QUrl> &files) override;
    bool emailFiles(const QList<QUrl> &files) override;
    bool canShowInFileManager() const override;
    bool canEmail() const override;
};
