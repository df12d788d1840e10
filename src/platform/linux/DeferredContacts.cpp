/*
 * Forwards each address-book call to the adapter made by vantoCreateEdsContacts, resolved on first
 * use; without it, calls get Unavailable, an Error lookup or an immediate done.
 */
#include "platform/linux/DeferredContacts.h"

#include "LayerLog.h"

#include <QDebug>

DeferredContacts::DeferredContacts(const QString &modulePath) : m_module(modulePath) { }

ContactsAccess DeferredContacts::access() const
{
    ContactsPort *contacts = port();
    return contacts ? contacts->access() : ContactsAccess::Unavailable;
}

void DeferredContacts::requestAccess(std::function<void()> done)
{
    // done still runs with no adapter, so a caller waiting on it is never left hanging.
    if (ContactsPort *contacts = port())
        contacts->requestAccess(std::move(done));
    else
        done();
}

ContactLookup DeferredContacts::byEmail(const QString &address)
{
    ContactsPort *contacts = port();
    return contacts ? contacts->byEmail(address) : ContactLookup {ContactLookup::Kind::Error, {}};
}

ContactLookup DeferredContacts::byPhone(const QString &number)
{
    ContactsPort *contacts = port();
    return contacts ? contacts->byPhone(number) : ContactLookup {ContactLookup::Kind::Error, {}};
}

ContactsPort *DeferredContacts::port() const
{
    if (m_loaded)
        return m_port.get();
    // Set before resolving, so a missing module is tried and warned about only once.
    m_loaded = true;
    using Create = ContactsPort *(*)();
    const auto create = reinterpret_cast<Create>(m_module.resolve("vantoCreateEdsContacts"));
    if (!create) {
        qCWarning(layerLog).noquote() << "Address book unavailable:" << m_module.errorString();
        return nullptr;
    }
    m_port.reset(create());
    return m_port.get();
}
