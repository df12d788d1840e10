/*
 * Checks ScriptRunner's three result forms against a fake host that returns one preset outcome.
 * The forms are optional text, optional bytes and a success flag. Each form turns the same outcome
 * into its own result. Every callback must arrive on the main thread while the script itself runs
 * on another thread. The test waits until all three callbacks have been delivered.
 */
#include "shared/ScriptRunner.h"

#include <QTest>
#include <QThread>

namespace {
// Answers every script with one outcome and notes the thread it ran on.
class FakeScriptHost final : public ScriptHostPort {
public:
    explicit FakeScriptHost(ScriptOutcome outcome) : m_outcome(std::move(outcome)) { }

    ScriptOutcome run(const QString &) const override
    {
        // Records whether the script ran on the GUI thread; atomic because the run happens on
        // another thread and the test reads the flag afterwards.
        ranOnMainThread = QThread::currentThread() == qApp->thread();
        return m_outcome;
    }

    // Starts true so the final check fails if run is never called.
    mutable std::atomic<bool> ranOnMainThread {true};

private:
    ScriptOutcome m_outcome;
};

ScriptOutcome outcome(bool created, bool error, std::optional<QString> text, std::optional<QByteArray> data)
{
    return {created, error, std::move(text), std::move(data)};
}
}

// Needed so the QTest data column can hold a ScriptOutcome.
Q_DECLARE_METATYPE(ScriptOutcome)

class ScriptRunnerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachFormAppliesItsFailureRules_data()
    {
        QTest::addColumn<ScriptOutcome>("ran");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<QByteArray>>("data");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("text and bytes")
            << outcome(true, false, "playing", "playing") << std::optional<QString>("playing")
            << std::optional<QByteArray>("playing") << true;
        // The same empty result is delivered as empty text but as no data at all.
        QTest::newRow("empty result: text yes, data no")
            << outcome(true, false, "", QByteArray()) << std::optional<QString>("")
            << std::optional<QByteArray>() << true;
        // A missing text value still counts as success for the boolean form.
        QTest::newRow("no text value") << outcome(true, false, std::nullopt, std::nullopt)
                                       << std::optional<QString>() << std::optional<QByteArray>() << true;
        // The error flag discards the returned text and bytes and reports failure.
        QTest::newRow("error despite a result")
            << outcome(true, true, "partial", "partial") << std::optional<QString>()
            << std::optional<QByteArray>() << false;
        QTest::newRow("script cannot be created")
            << outcome(false, false, "x", "x") << std::optional<QString>() << std::optional<QByteArray>()
            << false;
    }

    void eachFormAppliesItsFailureRules()
    {
        QFETCH(ScriptOutcome, ran);
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<QByteArray>, data);
        QFETCH(bool, succeeded);
        auto host = std::make_shared<FakeScriptHost>(ran);
        ScriptRunner runner(host);
        QObject context;
        int delivered = 0;
        auto onMainThread = [&delivered] {
            // On failure, QCOMPARE returns from this lambda before the count is incremented, so
            // the wait below times out instead of passing.
            QCOMPARE(QThread::currentThread(), qApp->thread());
            ++delivered;
        };

        runner.runAppleScriptReturningString("get state", &context, [&](std::optional<QString> result) {
            QCOMPARE(result, text);
            onMainThread();
        });
        runner.runAppleScriptReturningData("get artwork", &context, [&](std::optional<QByteArray> result) {
            QCOMPARE(result, data);
            onMainThread();
        });
        runner.runAppleScriptSucceeded("playpause", &context, [&](bool result) {
            QCOMPARE(result, succeeded);
            onMainThread();
        });
        // QTRY_COMPARE keeps the event loop running until all three queued callbacks have arrived.
        QTRY_COMPARE(delivered, 3);
        QVERIFY(!host->ranOnMainThread);
    }
};

QTEST_GUILESS_MAIN(ScriptRunnerTest)
#include "ScriptRunnerTest.moc"
