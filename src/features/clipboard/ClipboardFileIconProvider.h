#pragma once

#include <QQuickImageProvider>

// The workspace icon of a file by its name ("image://clipboardfileicon/<name>"):
// the icon theme's icon of its type, found without touching the file.
class ClipboardFileIconProvider final : public QQuickImageProvider {
public:
    ClipboardFileIconProvider();

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;
};
