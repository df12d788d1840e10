/*
 * Looks names up through the contacts port only while access is authorized, by email when the
 * handle holds '@' and by phone otherwise, and keeps each answer per handle until access is
 * requested again.
 */
#include "features/messages/ContactNameResolver.h"

#include "platform/ContactsPort.h"

ContactNameResolver::ContactNameResolver(ContactsPort &contacts) : m_contacts(contacts) { }

void ContactNameResolver::prepare() const
{
    // The answer is ignored; only making the call matters.
    m_contacts.access();
}

bool ContactNameResolver::needsAccessRequest() const
{
    return m_contacts.access() == ContactsAccess::NotDetermined;
}

void ContactNameResolver::requestAccessIfNeeded(std::function<void()> done)
{
    if (!needsAccessRequest()) {
        if (done)
            done();
        return;
    }
    m_contacts.requestAccess([this, done = std::move(done)] {
        // Cleared once the request is answered, so no handle keeps a result from before the
        // decision.
        m_cache.clear();
        if (done)
            done();
    });
}

std::optional<QString> ContactNameResolver::displayName(const QString &handle)
{
    // A row without a handle would match arbitrary contacts as a phone number.
    if (handle.isEmpty())
        return std::nullopt;
    const auto cached = m_cache.constFind(handle);
    if (cached != m_cache.cend())
        return cached->isEmpty() ? std::nullopt : std::optional(*cached);
    if (m_contacts.access() != ContactsAccess::Authorized)
        return std::nullopt;
    const ContactLookup found
        = handle.contains(u'@') ? m_contacts.byEmail(handle) : m_contacts.byPhone(handle);
    if (found.kind == ContactLookup::Kind::Error)
        return std::nullopt;
    const QString name = found.kind == ContactLookup::Kind::Found ? found.fullName : QString();
    // A handle with no match is stored as an empty name and then returns nothing without asking
    // the address book again.
    m_cache.insert(handle, name);
    return name.isEmpty() ? std::nullopt : std::optional(name);
}
