#pragma once

#include "platform/AudioOutputPort.h"

#include <QString>
#include <cstdint>

class QFileSystemWatcher;
class QTimer;
struct pa_context;
struct pa_glib_mainloop;
struct pa_server_info;
struct pa_sink_info;

// The default sink of the PulseAudio server (or PipeWire's pulse server),
// followed on Qt's own GLib main loop, so every callback runs on the main
// thread. A server that is absent, quits or restarts is joined again when its
// socket appears: the folder is watched, nothing polls.
class PulseAudioOutput final : public AudioOutputPort {
    Q_OBJECT
public:
    explicit PulseAudioOutput(QObject *parent = nullptr);
    ~PulseAudioOutput() override;

    bool watch() override;
    void unwatch() override;
    std::optional<AudioOutputDevice> defaultOutput() const override { return m_output; }

private:
    static void stateChanged(pa_context *context, void *self);
    static void serverInfoRead(pa_context *context, const pa_server_info *info, void *self);
    static void sinkRead(pa_context *context, const pa_sink_info *info, int eol, void *self);

    void connectToServer();
    void contextReady();
    void eventArrived(pa_context *context, int event, uint32_t index);
    void serverLost();
    void dropContext();
    void waitForServer();
    void socketFolderChanged();
    bool hasNewSocket() const;
    void readServerInfo();
    void readDefaultSink(const QString &name);
    void sinkInfoRead(const pa_sink_info &info);
    void publish(std::optional<AudioOutputDevice> output);

    pa_glib_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    QFileSystemWatcher *m_socketWatcher = nullptr;
    QTimer *m_retry = nullptr;
    bool m_watching = false;
    // The server's starting state has been announced with connected().
    bool m_announced = false;
    // The socket files of the last attempt and of the last failed one.
    QString m_attemptedSocket;
    QString m_failedSocket;
    QString m_defaultSink;
    uint32_t m_defaultIndex = UINT32_MAX;
    std::optional<AudioOutputDevice> m_output;
};
