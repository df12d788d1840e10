/*
 * Passes a LoggedGError as the GError out-parameter of real GLib file calls and uses LogCapture to
 * check which calls leave a warning. A failing read must log exactly one warning under the
 * platform layer's category, naming the context and the path. A successful read and a cancelled
 * one must log none.
 */
#include <gio/gio.h>

#include "LogCapture.h"
#include "platform/linux/LoggedGError.h"

#include <QTest>

// Real GLib calls that fail, and one that does not.
class LoggedGErrorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureIsLoggedUnderTheLayersCategory()
    {
        // The capture is installed before the call so that any warning the failing read causes
        // lands in its list instead of going on to the earlier handler.
        LogCapture log;
        gchar *contents = nullptr;
        QVERIFY(!g_file_get_contents(
            "/nonexistent/vanto", &contents, nullptr, LoggedGError("Reading the missing file")));

        QCOMPARE(log.warnings.size(), 1);
        QCOMPARE(log.warnings.first().category, "vanto.platform.linux");
        QVERIFY2(log.warnings.first().message.startsWith("Reading the missing file failed: ")
                && log.warnings.first().message.contains("/nonexistent/vanto"),
            qPrintable(log.warnings.first().message));
    }

    void successAndCancellationLogNothing()
    {
        LogCapture log;
        gchar *contents = nullptr;
        // /proc/self/stat exists for every running process, so this read succeeds, and the
        // returned buffer is the caller's to free with g_free.
        QVERIFY(g_file_get_contents("/proc/self/stat", &contents, nullptr, LoggedGError("Reading stat")));
        g_free(contents);

        GCancellable *cancellable = g_cancellable_new();
        // Cancelling before the call makes g_file_read fail with a cancellation error, which is
        // expected to stay out of the log.
        g_cancellable_cancel(cancellable);
        GFile *file = g_file_new_for_path("/proc/self/stat");
        QVERIFY(!g_file_read(file, cancellable, LoggedGError("Reading stat, cancelled")));
        g_object_unref(file);
        g_object_unref(cancellable);

        QCOMPARE(log.warnings.size(), 0);
    }
};

VANTO_TEST_GUILESS_MAIN(LoggedGErrorTest)
#include "LoggedGErrorTest.moc"
