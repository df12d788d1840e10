#include <camel/camel.h>
#include <libecal/libecal.h>

#include "platform/linux/EdsClients.h"
#include "platform/linux/EdsTime.h"
#include "platform/linux/LoggedGError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

constexpr char registryName[] = "org.gnome.evolution.dataserver.Sources5";

const char *extensionOf(EdsClients::Kind kind)
{
    return kind == EdsClients::Kind::Events ? E_SOURCE_EXTENSION_CALENDAR : E_SOURCE_EXTENSION_TASK_LIST;
}

std::optional<QColor> colorOf(ESource *source, EdsClients::Kind kind)
{
    auto *selectable = static_cast<ESourceSelectable *>(e_source_get_extension(source, extensionOf(kind)));
    gchar *text = e_source_selectable_dup_color(selectable);
    const QColor color(QString::fromUtf8(text));
    g_free(text);
    return color.isValid() ? std::optional(color) : std::nullopt;
}

// One pending call: answered after its cancellable was cancelled, it is
// stale, and `self` may be gone.
struct Call {
    Call(EdsClients *self, GCancellable *cancellable, ESource *source = nullptr)
        : self(self), cancellable(G_CANCELLABLE(g_object_ref(cancellable))),
          source(source ? E_SOURCE(g_object_ref(source)) : nullptr)
    {
    }
    ~Call()
    {
        g_object_unref(cancellable);
        g_clear_object(&source);
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    bool isStale() const { return g_cancellable_is_cancelled(cancellable); }

    EdsClients *self;
    GCancellable *cancellable;
    ESource *source;
};

}

// GLib's callbacks, typed as GLib wants them. A stale call never touches
// `self`: it may be gone.
struct EdsClientsCallbacks {
    static void registryReady(GObject *, GAsyncResult *result, gpointer data)
    {
        const std::unique_ptr<Call> call(static_cast<Call *>(data));
        ESourceRegistry *registry
            = e_source_registry_new_finish(result, LoggedGError("Reaching Evolution Data Server"));
        if (call->isStale()) {
            g_clear_object(&registry);
            return;
        }
        EdsClients *self = call->self;
        // A registry object is made even when nothing owns its bus name; a
        // running registry always lists its built-in sources.
        GList *sources = registry ? e_source_registry_list_sources(registry, nullptr) : nullptr;
        const bool answered = sources != nullptr;
        g_list_free_full(sources, g_object_unref);
        if (!answered) {
            g_clear_object(&registry);
            self->setState(EdsClients::State::Unavailable);
            return;
        }
        self->m_registry = registry;
        for (const char *signal : {"source-added", "source-removed", "source-enabled", "source-disabled"})
            g_signal_connect(registry, signal, G_CALLBACK(sourcesChanged), self);
        self->openClients();
    }

    static void sourcesChanged(ESourceRegistry *, ESource *, gpointer self)
    {
        static_cast<EdsClients *>(self)->reopenClients();
    }

    static void clientReady(GObject *, GAsyncResult *result, gpointer data)
    {
        const std::unique_ptr<Call> call(static_cast<Call *>(data));
        EClient *client = e_cal_client_connect_finish(result, LoggedGError("Opening a calendar"));
        if (call->isStale()) {
            g_clear_object(&client);
            return;
        }
        if (client)
            call->self->addClient(call->source, E_CAL_CLIENT(client));
        call->self->clientSettled();
    }

    static void viewReady(GObject *client, GAsyncResult *result, gpointer data)
    {
        const std::unique_ptr<Call> call(static_cast<Call *>(data));
        ECalClientView *view = nullptr;
        e_cal_client_get_view_finish(
            E_CAL_CLIENT(client), result, &view, LoggedGError("Watching a calendar for changes"));
        if (call->isStale() || !view) {
            g_clear_object(&view);
            return;
        }
        EdsClients *self = call->self;
        for (const char *signal : {"objects-added", "objects-modified", "objects-removed"})
            g_signal_connect(view, signal, G_CALLBACK(objectsChanged), self);
        e_cal_client_view_start(view, LoggedGError("Watching a calendar for changes"));
        self->m_views << view;
    }

    static void objectsChanged(ECalClientView *, gpointer, gpointer self)
    {
        static_cast<EdsClients *>(self)->m_coalesce->start();
    }

    static void backendDied(EClient *, gpointer self) { static_cast<EdsClients *>(self)->lost(); }

    static void nameAppeared(GDBusConnection *, const gchar *, const gchar *, gpointer self)
    {
        auto *clients = static_cast<EdsClients *>(self);
        if (clients->m_state == EdsClients::State::Unavailable)
            clients->connectToStore();
    }

    static void nameVanished(GDBusConnection *, const gchar *, gpointer self)
    {
        auto *clients = static_cast<EdsClients *>(self);
        if (clients->m_state == EdsClients::State::Connected)
            clients->lost();
    }
};

// Camel reads its provider folder once, so it reads an empty one here.
// Changing the environment while another thread may read it can crash that
// thread, so this runs before any thread starts; the variable is gone again
// at once, as programs the app starts must see their own providers.
void EdsClients::leaveMailProvidersUnloaded()
{
    const QTemporaryDir empty;
    const bool chosen = qEnvironmentVariableIsSet("EDS_CAMEL_PROVIDER_DIR");
    if (!chosen && empty.isValid())
        qputenv("EDS_CAMEL_PROVIDER_DIR", QFile::encodeName(empty.path()));
    camel_provider_init();
    if (!chosen)
        qunsetenv("EDS_CAMEL_PROVIDER_DIR");
}

EdsClients::EdsClients(Kind kind, QObject *parent)
    : QObject(parent), m_kind(kind), m_coalesce(new QTimer(this))
{
    // The factory reports changes in bursts; one refresh serves a burst.
    m_coalesce->setSingleShot(true);
    m_coalesce->setInterval(50);
    connect(m_coalesce, &QTimer::timeout, this, &EdsClients::changed);
    m_nameWatch = g_bus_watch_name(G_BUS_TYPE_SESSION, registryName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        EdsClientsCallbacks::nameAppeared, EdsClientsCallbacks::nameVanished, this, nullptr);
    connectToStore();
}

EdsClients::~EdsClients()
{
    if (m_nameWatch)
        g_bus_unwatch_name(m_nameWatch);
    drop();
}

void EdsClients::connectToStore()
{
    if (m_state != State::Unavailable)
        return;
    drop();
    setState(State::Connecting);
    m_cancellable = g_cancellable_new();
    e_source_registry_new(m_cancellable, EdsClientsCallbacks::registryReady, new Call(this, m_cancellable));
}

const EdsClients::Client *EdsClients::client(const QString &sourceUid) const
{
    for (const Client &client : m_clients) {
        if (client.sourceUid == sourceUid)
            return &client;
    }
    return nullptr;
}

QString EdsClients::defaultSourceUid() const
{
    if (!m_registry)
        return {};
    ESource *source = m_kind == Kind::Tasks ? e_source_registry_ref_default_task_list(m_registry)
                                            : e_source_registry_ref_default_calendar(m_registry);
    if (!source)
        return {};
    const QString uid = QString::fromUtf8(e_source_get_uid(source));
    g_object_unref(source);
    return uid;
}

void EdsClients::openClients()
{
    GList *sources = e_source_registry_list_enabled(m_registry, extensionOf(m_kind));
    m_connecting = int(g_list_length(sources));
    const auto type
        = m_kind == Kind::Events ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS : E_CAL_CLIENT_SOURCE_TYPE_TASKS;
    // Any other wait than "none" (-1) makes a local source wait it out in full.
    for (GList *item = sources; item; item = item->next) {
        auto *source = E_SOURCE(item->data);
        e_cal_client_connect(source, type, guint32(-1), m_cancellable, EdsClientsCallbacks::clientReady,
            new Call(this, m_cancellable, source));
    }
    g_list_free_full(sources, g_object_unref);
    if (m_connecting == 0)
        setState(State::Connected);
}

void EdsClients::addClient(ESource *source, ECalClient *client)
{
    // All-day and floating times mean local days.
    e_cal_client_set_default_timezone(client, EdsTime::localZone());
    g_signal_connect(client, "backend-died", G_CALLBACK(EdsClientsCallbacks::backendDied), this);
    m_clients << Client {QString::fromUtf8(e_source_get_uid(source)), client, colorOf(source, m_kind)};
    e_cal_client_get_view(
        client, "#t", m_cancellable, EdsClientsCallbacks::viewReady, new Call(this, m_cancellable));
}

void EdsClients::clientSettled()
{
    if (--m_connecting > 0)
        return;
    std::sort(m_clients.begin(), m_clients.end(),
        [](const Client &a, const Client &b) { return a.sourceUid < b.sourceUid; });
    setState(State::Connected);
}

void EdsClients::setState(State state)
{
    const bool wasAvailable = isAvailable();
    m_state = state;
    if (state == State::Connected)
        m_retriedAfterLoss = false;
    if (wasAvailable != isAvailable())
        Q_EMIT availabilityChanged();
    else if (isAvailable())
        Q_EMIT changed();
}

// Calendars came, went or were switched on or off: the store stays
// available while its clients are made anew.
void EdsClients::reopenClients()
{
    dropClients();
    m_cancellable = g_cancellable_new();
    openClients();
}

// A backend or the registry went away, or the sources changed: start over.
// After a loss the store is asked once at once (activation restarts it);
// should that fail, only its reappearing or a refresh asks again.
void EdsClients::lost()
{
    drop();
    setState(State::Unavailable);
    if (m_retriedAfterLoss)
        return;
    m_retriedAfterLoss = true;
    QTimer::singleShot(0, this, &EdsClients::connectToStore);
}

void EdsClients::drop()
{
    dropClients();
    if (m_registry) {
        g_signal_handlers_disconnect_by_data(m_registry, this);
        g_clear_object(&m_registry);
    }
}

void EdsClients::dropClients()
{
    if (m_cancellable) {
        g_cancellable_cancel(m_cancellable);
        g_clear_object(&m_cancellable);
    }
    for (ECalClientView *view : std::as_const(m_views)) {
        g_signal_handlers_disconnect_by_data(view, this);
        e_cal_client_view_stop(view, nullptr);
        g_object_unref(view);
    }
    m_views.clear();
    for (const Client &client : std::as_const(m_clients)) {
        g_signal_handlers_disconnect_by_data(client.client, this);
        g_object_unref(client.client);
    }
    m_clients.clear();
    m_connecting = 0;
}
