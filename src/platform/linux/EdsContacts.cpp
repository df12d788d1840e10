#include "platform/linux/EdsContacts.h"
#include "platform/linux/LoggedGError.h"

#include "LayerLog.h"

#include <QList>
#include <libebook/libebook.h>

// The callbacks of GLib's asynchronous calls may come after this adapter is
// gone; each holds the state weakly and only lets go of what it got then.
// Nothing is cancelled: a registry creation cancelled half-way keeps the
// next one in this process from ever finishing.
struct EdsContacts::State {
    ESourceRegistry *registry = nullptr;
    QList<EBookClient *> books;

    ~State()
    {
        for (EBookClient *book : books)
            g_object_unref(book);
        if (registry)
            g_object_unref(registry);
    }
};

namespace {

using WeakState = std::weak_ptr<EdsContacts::State>;

void bookConnected(GObject *, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<WeakState> weak(static_cast<WeakState *>(data));
    EClient *client = e_book_client_connect_finish(result, LoggedGError("Opening an address book"));
    const std::shared_ptr<EdsContacts::State> state = weak->lock();
    if (!state) {
        if (client)
            g_object_unref(client);
        return;
    }
    if (!client)
        return;
    state->books << E_BOOK_CLIENT(client);
}

void registryReady(GObject *, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<WeakState> weak(static_cast<WeakState *>(data));
    ESourceRegistry *registry = e_source_registry_new_finish(
        result, LoggedGError("Reaching Evolution Data Server's address books"));
    const std::shared_ptr<EdsContacts::State> state = weak->lock();
    if (!state || !registry) {
        if (registry)
            g_object_unref(registry);
        return;
    }
    state->registry = registry;
    GList *sources = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_ADDRESS_BOOK);
    for (GList *item = sources; item; item = item->next) {
        e_book_client_connect(
            E_SOURCE(item->data), guint32(-1), nullptr, bookConnected, new WeakState(state));
    }
    g_list_free_full(sources, g_object_unref);
}

QString fullNameOf(GSList *contacts)
{
    const auto *name
        = static_cast<const char *>(e_contact_get_const(E_CONTACT(contacts->data), E_CONTACT_FULL_NAME));
    return name ? QString::fromUtf8(name) : QString();
}

QByteArray queryText(EContactField field, EBookQueryTest test, const QString &value)
{
    EBookQuery *query = e_book_query_field_test(field, test, value.toUtf8().constData());
    char *text = e_book_query_to_string(query);
    QByteArray bytes(text);
    g_free(text);
    e_book_query_unref(query);
    return bytes;
}

}

EdsContacts::EdsContacts() : m_state(std::make_shared<State>())
{
    e_source_registry_new(nullptr, registryReady, new WeakState(m_state));
}

EdsContacts::~EdsContacts() = default;

ContactsAccess EdsContacts::access() const
{
    return m_state->books.isEmpty() ? ContactsAccess::Unavailable : ContactsAccess::Authorized;
}

void EdsContacts::requestAccess(std::function<void()> done)
{
    done();
}

ContactLookup EdsContacts::byEmail(const QString &address)
{
    return lookUp(queryText(E_CONTACT_EMAIL, E_BOOK_QUERY_IS, address));
}

// Compared as the same national number, so "+1 650-555-0100" and
// "(650) 555-0100" in the book both match "+16505550100".
ContactLookup EdsContacts::byPhone(const QString &number)
{
    return lookUp(queryText(E_CONTACT_TEL, E_BOOK_QUERY_EQUALS_NATIONAL_PHONE_NUMBER, number));
}

// The first book with a match answers. A number the phone-number parser
// cannot read is no match; any other failure is an error, not "no contact".
ContactLookup EdsContacts::lookUp(const QByteArray &query)
{
    bool failed = false;
    for (EBookClient *book : std::as_const(m_state->books)) {
        GSList *contacts = nullptr;
        GError *error = nullptr;
        if (!e_book_client_get_contacts_sync(book, query.constData(), &contacts, nullptr, &error)) {
            if (!g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_INVALID_QUERY)) {
                qCWarning(layerLog, "Looking up a contact failed: %s", error->message);
                failed = true;
            }
            g_clear_error(&error);
            continue;
        }
        if (contacts) {
            const QString name = fullNameOf(contacts);
            g_slist_free_full(contacts, g_object_unref);
            return {ContactLookup::Kind::Found, name};
        }
    }
    return {failed ? ContactLookup::Kind::Error : ContactLookup::Kind::NotFound, {}};
}

// The module's entry, for DeferredContacts.
extern "C" Q_DECL_EXPORT ContactsPort *vantoCreateEdsContacts()
{
    return new EdsContacts;
}
