#include "settings/AccessiblePicture.h"

#include "settings/AccessiblePictureInterface.h"

#include <QAccessible>

namespace {

// Asked for every class of every object assistive technology reaches, most
// derived first, so a picture is answered here before Qt Quick's own item.
QAccessibleInterface *pictureInterface(const QString &, QObject *object)
{
    if (auto *picture = qobject_cast<AccessiblePicture *>(object))
        return new AccessiblePictureInterface(picture);
    return nullptr;
}

}

AccessiblePicture::AccessiblePicture(QQuickItem *parent) : QQuickItem(parent)
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(pictureInterface);
        return true;
    }();
}
