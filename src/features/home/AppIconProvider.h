#pragma once

#include <QQuickImageProvider>

// "image://appicon/<percent-encoded Icon value>": an icon of the icon theme by
// name, or an image file when the entry gives an absolute path; a generic
// application icon when neither is found.
class AppIconProvider : public QQuickImageProvider {
public:
    static constexpr auto id = "appicon";

    AppIconProvider();

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;
};
