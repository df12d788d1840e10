/*
 * Runs real drags from the Shelf tab to a separate drop-target program on an X display, with the
 * pointer driven by a command-line input tool. The Shelf tab comes from a ShelfFeature wired to
 * fakes, apart from the zip writer and conversion files, and is shown in a frameless window. Each
 * test starts the target program, adds files to the shelf, finds a drag item and calls
 * dragToTarget, which returns the target's printed report. The expected report is dropped
 * copy-only, followed by each URL and a bar.
 */
#include "fakes/FakeClock.h"
#include "fakes/FakeContextMenu.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeFileShare.h"
#include "fakes/FakeScreenshotSource.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeThumbnails.h"
#include "fakes/QuickItems.h"
#include "features/shelf/FileDragSource.h"
#include "features/shelf/ShelfFeature.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"
#include "shared/AppSettings.h"

#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// In global screen coordinates, above the window that initTestCase places at y 400.
const QPoint dropPoint {700, 200};

// Runs the program named by VANTO_XTEST_INPUT with the given commands; success is exit code 0.
bool xtest(const QStringList &commands)
{
    return QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), commands) == 0;
}

// The move command for an absolute pointer position.
QStringList at(QPoint point)
{
    return {"move", QString::number(point.x()), QString::number(point.y())};
}

}

// A real drag on the test display, from the Shelf tab to another program that
// takes files as a folder would. The drag runs its own event loop on this
// thread, so the pointer is driven from another one.
class ShelfDragOutTest : public QObject {
    Q_OBJECT

    FakeClock m_clock;
    FakeDefaultsStore m_defaults;
    AppSettings m_settings {m_defaults, false};
    NotchAlertCenter m_alerts {m_clock};
    FakeThumbnails m_thumbnails;
    FakeScreenshotSource m_screenshots;
    FakeFileShare m_workspace;
    FakeContextMenu m_menu;
    LibarchiveZip m_archiver;
    NoReplaceConversionFiles m_conversionFiles;
    FakeSound m_sound;
    IslandRegistry m_registry;
    // Declared after everything it takes, since members are constructed in declaration order.
    ShelfFeature m_feature {m_registry, m_settings, m_alerts,
        {m_defaults, m_thumbnails, m_screenshots, m_workspace, m_menu, m_archiver, m_conversionFiles,
            m_sound}};
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    QProcess m_target;
    QTemporaryDir m_dir;

    // Presses on the item, moves past the drag distance, waits for the drag
    // to start, then carries it to the drop target and lets go.
    QByteArray dragToTarget(QQuickItem *item)
    {
        // Laid out and on screen where the pointer will press.
        QSignalSpy drawn(&m_window, &QQuickWindow::frameSwapped);
        m_window.update();
        // Each failure returns a description in place of the report, so the caller's QCOMPARE
        // shows what went wrong.
        if (!drawn.wait(5000))
            return "never drawn";
        std::mutex mutex;
        std::condition_variable startedChanged;
        bool started = false;
        std::atomic<bool> driven = false;
        auto *source = findItem(item, "dragSource");
        // dragStarted arrives on this thread; the flag is set under the mutex so the pointer
        // thread can wait on it.
        const auto connection
            = connect(qobject_cast<FileDragSource *>(source), &FileDragSource::dragStarted, this, [&] {
                  const std::lock_guard lock(mutex);
                  started = true;
                  startedChanged.notify_all();
              });
        const QPoint pressAt = m_window.mapToGlobal(
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        std::thread pointer([&] {
            // Press at the item's centre, then take two 8 by 8 steps, 16 pixels each way, to pass
            // the drag distance.
            xtest(at(pressAt) + QStringList {"down", "1", "move-by", "8", "8", "move-by", "8", "8"});
            {
                std::unique_lock lock(mutex);
                // Waits at most five seconds. If the drag never starts the pointer still moves on,
                // so the test ends instead of hanging.
                startedChanged.wait_for(lock, std::chrono::seconds(5), [&] { return started; });
            }
            xtest(at(dropPoint));
            // Ten small moves out and back leave the pointer on dropPoint while still sending
            // motion over the target.
            for (int i = 0; i < 10; ++i)
                xtest({"move-by", "1", "0", "move-by", "-1", "0"});
            xtest({"up", "1"});
            driven = true;
        });
        // Waiting here keeps this thread's events flowing while the pointer thread works; 20
        // seconds bounds the whole drag.
        const bool done = QTest::qWaitFor([&] { return driven.load(); }, 20000);
        pointer.join();
        disconnect(connection);
        QByteArray output;
        // The report is complete once a newline arrives from the target.
        const bool dropped = QTest::qWaitFor(
            [&] { return (output += m_target.readAllStandardOutput()).contains('\n'); }, 5000);
        return done && dropped ? output.trimmed() : QByteArray("no drop: ") + output;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipped unless running on xcb with a display, since the drag and the pointer need a real
        // X server.
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the test display (tests/peers/peers.sh)");
        m_registry.attach(m_engine);
        QQmlComponent component(&m_engine, m_registry.tabView(NotchTab::Shelf));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_window.setFlag(Qt::FramelessWindowHint);
        m_window.setColor(Qt::black);
        // The window covers screen x 100 to 556 and y 400 to 490.
        m_window.setGeometry(100, 400, 456, 90);
        m_root->setParentItem(m_window.contentItem());
        m_root->setSize(QSizeF(456, 90));
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void init()
    {
        // A fresh target for each test; it prints ready once it can take drops.
        m_target.start(qEnvironmentVariable("VANTO_DROP_TARGET"), {});
        QByteArray output;
        QVERIFY(QTest::qWaitFor(
            [&] { return (output += m_target.readAllStandardOutput()).contains("ready"); }, 10000));
    }

    void cleanup()
    {
        // Releases the button in case a failed test left it pressed, then stops the target and
        // empties the shelf for the next test.
        xtest({"up", "1"});
        m_target.kill();
        m_target.waitForFinished();
        m_feature.service().clear();
    }

    void tileDragsItsOwnFileAsACopy()
    {
        const QString file = m_dir.filePath("first file.txt");
        // Opening for writing creates an empty file.
        QFile(file).open(QIODevice::WriteOnly);
        m_feature.service().add({QUrl::fromLocalFile(file)});
        QQuickItem *tile = nullptr;
        QTRY_VERIFY((tile = findVisibleItem(m_root.get(), "dragSource")) != nullptr);

        const QByteArray dropped = dragToTarget(tile->parentItem());

        // The space in the name is percent-encoded in the URL. Afterwards the file still exists,
        // the shelf keeps its item and the workspace received no calls.
        QCOMPARE(dropped, "dropped copy-only " + QUrl::fromLocalFile(file).toEncoded() + "|");
        QVERIFY(QFile::exists(file));
        QCOMPARE(m_feature.service().items().size(), 1);
        QVERIFY(m_workspace.calls.isEmpty());
    }

    void dragAllCarriesEveryFile()
    {
        // The files are never created; Drag all still carries both URLs in shelf order.
        const QList<QUrl> files {
            QUrl::fromLocalFile(m_dir.filePath("a.png")), QUrl::fromLocalFile(m_dir.filePath("b.txt"))};
        m_feature.service().add(files);
        QQuickItem *dragAll = nullptr;
        QTRY_VERIFY((dragAll = findVisibleItem(m_root.get(), "dragAll")) != nullptr);

        const QByteArray dropped = dragToTarget(dragAll);

        QCOMPARE(
            dropped, "dropped copy-only " + files.at(0).toEncoded() + "|" + files.at(1).toEncoded() + "|");
    }
};

VANTO_TEST_MAIN(ShelfDragOutTest)
#include "ShelfDragOutTest.moc"
