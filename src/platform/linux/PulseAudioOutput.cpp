#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/volume.h>

#include "platform/linux/PulseAudioOutput.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <sys/stat.h>

namespace {

// Where the server listens when it is a local socket; empty for anything else.
QString socketPath()
{
    const QString server
        = qEnvironmentVariable("PULSE_SERVER").section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (server.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/pulse/native");
    }
    if (server.startsWith(QLatin1String("unix:")))
        return server.mid(5);
    return server.startsWith(QLatin1Char('/')) ? server : QString();
}

QString nearestExistingFolder(const QString &path)
{
    QDir folder = QFileInfo(path).absoluteDir();
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    return folder.absolutePath();
}

// Tells one socket file from the next one at the same path: a server that
// starts again makes a new file even where the old one was left behind.
QString socketIdentity(const QString &path)
{
    struct stat info { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QStringLiteral("%1:%2.%3").arg(info.st_ino).arg(info.st_ctim.tv_sec).arg(info.st_ctim.tv_nsec);
}

bool isBluetooth(const pa_sink_info &info)
{
    const char *bus = pa_proplist_gets(info.proplist, "device.bus");
    const char *api = pa_proplist_gets(info.proplist, "device.api");
    const bool portIsBluetooth = info.active_port && info.active_port->type == PA_DEVICE_PORT_TYPE_BLUETOOTH;
    return (bus && qstrcmp(bus, "bluetooth") == 0) || (api && qstrncmp(api, "bluez", 5) == 0)
        || portIsBluetooth;
}

// Without a server the retry waits this long; only used for servers that are not a local socket.
constexpr int remoteRetryMs = 30000;

}

PulseAudioOutput::PulseAudioOutput(QObject *parent) : AudioOutputPort(parent) { }

PulseAudioOutput::~PulseAudioOutput()
{
    unwatch();
}

bool PulseAudioOutput::watch()
{
    if (m_watching)
        return true;
    // libpulse runs on the GLib main loop, which is Qt's only with its GLib dispatcher.
    auto *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !dispatcher->inherits("QEventDispatcherGlib"))
        return false;
    m_loop = pa_glib_mainloop_new(nullptr);
    if (!m_loop)
        return false;
    m_watching = true;
    connectToServer();
    return true;
}

void PulseAudioOutput::unwatch()
{
    if (!m_watching)
        return;
    m_watching = false;
    dropContext();
    delete m_socketWatcher;
    m_socketWatcher = nullptr;
    delete m_retry;
    m_retry = nullptr;
    pa_glib_mainloop_free(m_loop);
    m_loop = nullptr;
}

void PulseAudioOutput::connectToServer()
{
    if (!m_watching || m_context)
        return;
    m_announced = false;
    m_attemptedSocket = socketIdentity(socketPath());
    m_context = pa_context_new(pa_glib_mainloop_get_api(m_loop), "Vanto");
    if (!m_context) {
        waitForServer();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseAudioOutput::stateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        serverLost();
}

void PulseAudioOutput::stateChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseAudioOutput *>(self);
    if (context != output->m_context)
        return;
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->contextReady();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // The context may not be freed inside its own callback.
        QMetaObject::invokeMethod(output, &PulseAudioOutput::serverLost, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

void PulseAudioOutput::contextReady()
{
    if (m_socketWatcher && !m_socketWatcher->directories().isEmpty())
        m_socketWatcher->removePaths(m_socketWatcher->directories());
    pa_context_set_subscribe_callback(
        m_context,
        [](pa_context *context, pa_subscription_event_type_t event, uint32_t index, void *self) {
            static_cast<PulseAudioOutput *>(self)->eventArrived(context, int(event), index);
        },
        this);
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
    if (pa_operation *operation = pa_context_subscribe(m_context, mask, nullptr, nullptr))
        pa_operation_unref(operation);
    readServerInfo();
}

// Events may arrive out of order with the replies: every one re-reads state.
void PulseAudioOutput::eventArrived(pa_context *context, int event, uint32_t index)
{
    if (context != m_context)
        return;
    const int facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
        readServerInfo();
    else if (facility == PA_SUBSCRIPTION_EVENT_SINK && index == m_defaultIndex)
        type == PA_SUBSCRIPTION_EVENT_REMOVE ? readServerInfo() : readDefaultSink(m_defaultSink);
}

void PulseAudioOutput::readServerInfo()
{
    if (pa_operation *operation
        = pa_context_get_server_info(m_context, &PulseAudioOutput::serverInfoRead, this))
        pa_operation_unref(operation);
}

void PulseAudioOutput::serverInfoRead(pa_context *context, const pa_server_info *info, void *self)
{
    auto *output = static_cast<PulseAudioOutput *>(self);
    if (context != output->m_context || !info)
        return;
    const QString name = QString::fromUtf8(info->default_sink_name);
    if (name.isEmpty()) {
        output->m_defaultSink.clear();
        output->m_defaultIndex = UINT32_MAX;
        output->publish(std::nullopt);
        return;
    }
    output->readDefaultSink(name);
}

void PulseAudioOutput::readDefaultSink(const QString &name)
{
    m_defaultSink = name;
    const QByteArray utf8 = name.toUtf8();
    if (pa_operation *operation
        = pa_context_get_sink_info_by_name(m_context, utf8.constData(), &PulseAudioOutput::sinkRead, this))
        pa_operation_unref(operation);
}

void PulseAudioOutput::sinkRead(pa_context *context, const pa_sink_info *info, int eol, void *self)
{
    auto *output = static_cast<PulseAudioOutput *>(self);
    if (context != output->m_context || eol != 0 || !info)
        return;
    output->sinkInfoRead(*info);
}

// A reply for a sink that is no longer the default is dropped.
void PulseAudioOutput::sinkInfoRead(const pa_sink_info &info)
{
    const QString name = QString::fromUtf8(info.name);
    if (name != m_defaultSink)
        return;
    m_defaultIndex = info.index;
    AudioOutputDevice device;
    device.id = name;
    device.name = QString::fromUtf8(info.description);
    device.isBluetooth = isBluetooth(info);
    if (pa_cvolume_valid(&info.volume))
        device.volume = double(pa_cvolume_avg(&info.volume)) / PA_VOLUME_NORM;
    device.isMuted = info.mute != 0;
    publish(device);
}

void PulseAudioOutput::publish(std::optional<AudioOutputDevice> output)
{
    const bool changedOutput = m_output != output;
    m_output = std::move(output);
    if (!m_announced) {
        m_announced = true;
        Q_EMIT connected();
    } else if (changedOutput) {
        Q_EMIT changed();
    }
}

void PulseAudioOutput::serverLost()
{
    dropContext();
    m_failedSocket = m_attemptedSocket;
    m_defaultSink.clear();
    m_defaultIndex = UINT32_MAX;
    if (m_output) {
        m_output.reset();
        Q_EMIT changed();
    }
    waitForServer();
}

void PulseAudioOutput::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseAudioOutput::waitForServer()
{
    if (!m_watching)
        return;
    const QString socket = socketPath();
    if (socket.isEmpty()) {
        if (!m_retry) {
            m_retry = new QTimer(this);
            m_retry->setSingleShot(true);
            connect(m_retry, &QTimer::timeout, this, &PulseAudioOutput::connectToServer);
        }
        m_retry->start(remoteRetryMs);
        return;
    }
    if (!m_socketWatcher) {
        m_socketWatcher = new QFileSystemWatcher(this);
        connect(m_socketWatcher, &QFileSystemWatcher::directoryChanged, this,
            &PulseAudioOutput::socketFolderChanged);
    }
    const QString folder = nearestExistingFolder(socket);
    if (!m_socketWatcher->directories().isEmpty())
        m_socketWatcher->removePaths(m_socketWatcher->directories());
    m_socketWatcher->addPath(folder);
    // A server that came up before the watch began is joined now.
    if (hasNewSocket())
        QMetaObject::invokeMethod(this, &PulseAudioOutput::connectToServer, Qt::QueuedConnection);
}

// Only a socket other than the one that failed is worth a try, so a socket
// left behind by a dead server never makes a loop of attempts.
bool PulseAudioOutput::hasNewSocket() const
{
    const QString identity = socketIdentity(socketPath());
    return !identity.isEmpty() && identity != m_failedSocket;
}

void PulseAudioOutput::socketFolderChanged()
{
    if (m_context)
        return;
    if (hasNewSocket())
        connectToServer();
    else
        waitForServer();
}

extern "C" Q_DECL_EXPORT AudioOutputPort *vantoCreatePulseAudioOutput()
{
    return new PulseAudioOutput;
}

// The meta-object here, not among the layer's others: its vtable would pull
// this file, and libpulse, into the program, which loads it as a module.
#include "moc_PulseAudioOutput.cpp"
