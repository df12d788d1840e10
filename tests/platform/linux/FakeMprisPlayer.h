/*
 * Runs the fake_mpris_player.py peer as a child process, optionally on another bus through
 * DBUS_SESSION_BUS_ADDRESS, and talks to it over stdin and stdout. Changes go in as single-line
 * compact JSON. Everything the peer prints is added to one buffer, which waitReady searches for
 * "ready" and calls filters for "call " lines. quit asks the peer to exit, kills it after 5 s, and
 * also runs from the destructor.
 */
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// A fake MPRIS player process on the test run's session bus, or on the bus at busAddress.
class FakeMprisPlayer {
public:
    explicit FakeMprisPlayer(
        const QString &id, const QString &desktopEntry = "fake-player", const QString &busAddress = {})
        : m_id(id)
    {
        if (!busAddress.isEmpty()) {
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
            m_process.setProcessEnvironment(env);
        }
        m_process.start("/usr/bin/python3",
            {qEnvironmentVariable("VANTO_TEST_PEERS") + "/fake_mpris_player.py", id, desktopEntry});
    }

    ~FakeMprisPlayer() { quit(); }

    bool waitReady()
    {
        QDeadlineTimer deadline(10000);
        // Waits in 100 ms steps for up to 10 s; the result is checked once more after the loop, so
        // a "ready" that arrives at the deadline still counts.
        while (!readOutput().contains("ready") && !deadline.hasExpired())
            m_process.waitForReadyRead(100);
        return readOutput().contains("ready");
    }

    void publish(const QJsonObject &change)
    {
        m_process.write(QJsonDocument(change).toJson(QJsonDocument::Compact) + '\n');
    }

    QStringList calls()
    {
        QStringList result;
        // The whole buffer is scanned every time, so calls returns every call since the start, not
        // just new ones.
        for (const QString &line : readOutput())
            if (line.startsWith("call "))
                result << line.mid(5);
        return result;
    }

    void quit()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    const QString &id() const { return m_id; }

private:
    QStringList readOutput()
    {
        // processEvents first, so that output which has just arrived reaches QProcess before it is
        // read.
        QCoreApplication::processEvents();
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output.split('\n', Qt::SkipEmptyParts);
    }

    QString m_id;
    QProcess m_process;
    QString m_output;
};
