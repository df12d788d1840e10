#include "app/QuickSetup.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThreadPool>

namespace QuickSetup {

// The software scene graph starts faster and takes a third of the memory of
// OpenGL on a software rasteriser; a user's QT_QUICK_BACKEND still wins.
void apply()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow::setDefaultAlphaBuffer(true);
    // The raster painter hands every fill taller than about a hundred rows to
    // the global pool, one task per 64 rows, and waits for them: on the
    // island's fills the wake-ups cost more CPU than the threads save, most at
    // scale 2. One helper keeps it to one hand-over per fill. Nothing of ours
    // runs on the global pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}
