/*
 * Checks runInBackground<T>(context, work, done). The work runs off the main thread, and done
 * receives its result on the context's thread. The result is dropped when the context is deleted
 * before the work finishes.
 */
#include "core/BackgroundTask.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

class BackgroundTaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workRunsAwayAndTheResultComesBackOnTheContextThread()
    {
        QObject context;
        QThread *workedOn = nullptr;
        QThread *doneOn = nullptr;
        std::optional<int> result;
        runInBackground<int>(
            &context,
            [&workedOn] {
                workedOn = QThread::currentThread();
                return 42;
            },
            [&](int value) {
                doneOn = QThread::currentThread();
                result = value;
            });
        QTRY_COMPARE(result, std::optional<int>(42));
        QVERIFY(workedOn != qApp->thread());
        QCOMPARE(doneOn, qApp->thread());
    }

    void aResultForAContextThatIsGoneIsDropped()
    {
        QSemaphore release;
        bool delivered = false;
        auto *context = new QObject;
        runInBackground<int>(
            context,
            [&release] {
                // The semaphore holds the work until after the context is deleted, so the result
                // can only come back once the context is gone.
                release.acquire();
                return 1;
            },
            [&delivered](int) { delivered = true; });
        delete context;
        release.release();
        // waitForDone lets the work finish and processEvents flushes any queued delivery, so the
        // check on delivered is not a race.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }
};

QTEST_GUILESS_MAIN(BackgroundTaskTest)
#include "BackgroundTaskTest.moc"
