// A second application that starts a drag when pressed: with file URLs
// ("file PATH...") or with a link or plain text ("link URL", "text TEXT").
// Prints "ready" once its window at (100,100) 200x200 is on screen.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QRasterWindow>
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

    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        drag->setMimeData(mimeData());
        drag->exec(Qt::CopyAction);
        QGuiApplication::quit();
    }

private:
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
