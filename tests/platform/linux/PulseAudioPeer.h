/*
 * Runs a private pulseaudio process for one test and points PULSE_SERVER at its socket, so the
 * code under test and every pactl child reach only this server. The constructor prepares an
 * owner-only runtime folder and sets the variable before any start. start() launches the server in
 * a trimmed environment and blocks until pactl answers. stop() ends it and can be followed by
 * start() again. The destructor stops the server and clears PULSE_SERVER.
 */
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A PulseAudio server of the test's own with one null sink, "speakers", on a
// socket in a temporary folder; PULSE_SERVER points there while it lives.
// It can be stopped and started again to play a server that restarts.
class PulseAudioPeer {
public:
    explicit PulseAudioPeer(bool startNow = true)
    {
        QDir(m_dir.path()).mkdir("runtime");
        // The runtime folder is made owner-only, as a runtime folder is expected to be.
        QFile::setPermissions(
            m_dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PULSE_SERVER", "unix:" + socket().toUtf8());
        if (startNow)
            start();
    }
    ~PulseAudioPeer()
    {
        stop();
        qunsetenv("PULSE_SERVER");
    }

    QString socket() const { return m_dir.filePath("pulse.sock"); }

    void start()
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
        env.insert("HOME", m_dir.path());
        // The server gets no session bus address or display to connect to.
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.remove("DISPLAY");
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setStandardOutputFile(m_dir.filePath("pulseaudio.log"));
        // -n skips the default script, so only the native socket with anonymous auth and the
        // speakers null sink exist; an idle time of -1 keeps the server running.
        m_server.start("pulseaudio",
            {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--disallow-exit",
                "--disable-shm=yes", "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
                "-L", "module-null-sink sink_name=speakers sink_properties=device.description=Speakers"});
        // Blocks for up to 10 s until the server answers, and fails the test otherwise.
        QTRY_VERIFY_WITH_TIMEOUT(pactl({"info"}), 10000);
    }

    void stop()
    {
        // Terminate, then wait up to 5 s; calling this when the server is not running is harmless.
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    bool pactl(const QStringList &arguments) const
    {
        QProcess process;
        process.start("pactl", arguments);
        // True only for a normal exit with code 0 within 5 s.
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QString pactlOutput(const QStringList &arguments) const
    {
        QProcess process;
        process.start("pactl", arguments);
        // Returns whatever output was read, even after a timeout or failure.
        process.waitForFinished(5000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A null sink that calls itself a Bluetooth headset.
    bool addBluetoothHeadset(const QString &description = "AirPods Pro") const
    {
        // The quotes keep a description with spaces as one property value.
        return pactl({"load-module", "module-null-sink",
            QString("sink_name=bt_headset sink_properties='device.description=\"%1\" device.bus=bluetooth'")
                .arg(description)});
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
};
