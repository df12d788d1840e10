// A second application that starts a drag when pressed: with file URLs
// ("file PATH...") or with a link or plain text ("link URL", "text TEXT").
// Prints "ready" once its window at (100,100) 200x200 is on screen, the action
// a target accepts the drag with whenever it changes ("accepted copy"), and how
// the drag ended ("dropped copy", "dropped move", "dropped link", "dropped nothing").
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QRasterWindow>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QRasterWindow {
public:
    explicit DragSource(QStringList arguments) : m_arguments(std::move(arguments)) { }

protected:
    void exposeEvent(QExposeEvent *event) override
    {
        QRasterWindow::exposeEvent(event);
        if (isExposed() && !m_announced) {
            m_announced = true;
            std::puts("ready");
            std::fflush(stdout);
        }
    }

    // Like a file manager's drag within one disk: copy, move or link, with the
    // move proposed. A target that took the drop reads the data afterwards, so
    // the program stays until the target says it is done (or gives up).
    void mousePressEvent(QMouseEvent *) override
    {
        QPointer<QDrag> drag = new QDrag(this);
        drag->setMimeData(mimeData());
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            if (action != Qt::IgnoreAction) {
                std::printf("accepted %s\n", name(action));
                std::fflush(stdout);
            }
        });
        const Qt::DropAction done
            = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
        std::printf("dropped %s\n", name(done));
        std::fflush(stdout);
        if (done == Qt::IgnoreAction || !drag) {
            QGuiApplication::quit();
            return;
        }
        connect(drag, &QObject::destroyed, qApp, &QGuiApplication::quit);
        QTimer::singleShot(10000, qApp, &QGuiApplication::quit);
    }

private:
    static const char *name(Qt::DropAction action)
    {
        switch (action) {
        case Qt::CopyAction:
            return "copy";
        case Qt::MoveAction:
        case Qt::TargetMoveAction:
            return "move";
        case Qt::LinkAction:
            return "link";
        default:
            return "nothing";
        }
    }

    QMimeData *mimeData() const
    {
        auto *data = new QMimeData;
        const QString kind = m_arguments.value(0);
        if (kind == QLatin1String("file")) {
            QList<QUrl> urls;
            for (const QString &path : m_arguments.mid(1)) {
                urls << QUrl::fromLocalFile(path);
            }
            data->setUrls(urls);
            // Like a file manager's drag: more than three types, so Qt
            // announces them in XdndTypeList.
            data->setText(m_arguments.mid(1).join(QLatin1Char('\n')));
        } else if (kind == QLatin1String("link")) {
            data->setUrls({QUrl(m_arguments.value(1))});
        } else {
            data->setText(m_arguments.value(1));
        }
        return data;
    }

    QStringList m_arguments;
    bool m_announced = false;
};

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    DragSource window(app.arguments().mid(1));
    window.setFlag(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 200);
    window.show();
    return QGuiApplication::exec();
}
