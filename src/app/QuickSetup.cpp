#include "app/QuickSetup.h"

#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace QuickSetup {

// The software scene graph starts faster and takes a third of the memory of
// OpenGL on a software rasteriser; a user's QT_QUICK_BACKEND still wins.
void apply()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow::setDefaultAlphaBuffer(true);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

}
