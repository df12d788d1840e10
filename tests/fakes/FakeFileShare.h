/*
 * Every request succeeds and is appended to `calls` as a pair of action name and file list. Two
 * flags set whether showing in a file manager and emailing are offered.
 */
#pragma once

#include "platform/FileSharePort.h"

#include <QStringList>

// Records what it was asked to do, as "open", "copy", "show" or "email" with the files.
class FakeFileShare final : public FileSharePort {
public:
    // A single file is recorded as a one-element list, so every entry in `calls` has the same
    // shape.
    bool openFile(const QUrl &file) override { return record(QStringLiteral("open"), {file}); }
    bool copyFiles(const QList<QUrl> &files) override { return record(QStringLiteral("copy"), files); }
    bool showInFileManager(const QList<QUrl> &files) override
    {
        return record(QStringLiteral("show"), files);
    }
    bool emailFiles(const QList<QUrl> &files) override { return record(QStringLiteral("email"), files); }
    // These flags only answer the capability queries. showInFileManager and emailFiles are still
    // recorded and still succeed when the flags are false.
    bool canShowInFileManager() const override { return hasFileManager; }
    bool canEmail() const override { return hasMailer; }

    bool hasFileManager = true;
    bool hasMailer = true;
    QList<std::pair<QString, QList<QUrl>>> calls;

private:
    bool record(const QString &what, const QList<QUrl> &files)
    {
        calls << std::make_pair(what, files);
        return true;
    }
};
