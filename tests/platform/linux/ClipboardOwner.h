#pragma once

#include <QProcess>
#include <QTest>

// The clipboard-owner peer (tests/peers/clipboard-owner.cpp), another X
// client that copies, clears, misbehaves and reads back on command.
class ClipboardOwner {
public:
    ClipboardOwner()
    {
        m_process.start(qEnvironmentVariable("VANTO_CLIPBOARD_OWNER"));
        m_process.waitForStarted();
    }
    ~ClipboardOwner()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished();
    }

    // Sends a command and waits until the owner says it took effect.
    bool command(const QByteArray &line) { return send(line).startsWith("ok"); }

    // The current owner's data under `type`, as the peer received it
    // ("LENGTH PREFIX").
    QByteArray read(const QByteArray &type)
    {
        const QByteArray line = send("read " + type);
        return line.startsWith("data ") ? line.mid(5).trimmed() : QByteArray();
    }

    QProcess &process() { return m_process; }

private:
    QByteArray send(const QByteArray &line)
    {
        m_process.write(line + '\n');
        QByteArray answer;
        for (int i = 0; i < 200 && !m_process.canReadLine(); ++i)
            QTest::qWait(25);
        if (m_process.canReadLine())
            answer = m_process.readLine();
        return answer;
    }

    QProcess m_process;
};
