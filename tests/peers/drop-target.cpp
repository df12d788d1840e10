// A second application that takes dropped files, like a file manager's folder:
// it accepts a copy, and prints "dropped <copy-only|other> <uri>|<uri>|...". Prints "ready" once its window
// at (600,100) 200x200 is on screen.
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QRasterWindow>
#include <cstdio>

namespace {

// A frameless 200x200 window that accepts dropped URLs as a copy.
class DropTarget : public QRasterWindow {
protected:
    void exposeEvent(QExposeEvent *event) override
    {
        QRasterWindow::exposeEvent(event);
        // "ready" is printed once, at the first exposure.
        if (isExposed() && !m_announced) {
            m_announced = true;
            std::puts("ready");
            std::fflush(stdout);
        }
    }

    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            // Only drags with URLs that allow copying are accepted, and always as a copy, even
            // when the source proposes a move; other drags stay unaccepted, so the source sees no
            // target.
            if (drag->mimeData()->hasUrls() && drag->possibleActions().testFlag(Qt::CopyAction)) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            QByteArray list;
            for (const QUrl &url : drop->mimeData()->urls())
                list += url.toEncoded() + '|';
            // "copy-only" only when copy is the one action offered; a source offering copy, move
            // and link prints "other".
            const bool onlyCopy = drop->possibleActions() == Qt::CopyAction;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            std::printf("dropped %s %s\n", onlyCopy ? "copy-only" : "other", list.constData());
            std::fflush(stdout);
            return true;
        }
        default:
            return QRasterWindow::event(event);
        }
    }

private:
    bool m_announced = false;
};

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    DropTarget window;
    window.setFlag(Qt::FramelessWindowHint);
    window.setGeometry(600, 100, 200, 200);
    window.show();
    return QGuiApplication::exec();
}
