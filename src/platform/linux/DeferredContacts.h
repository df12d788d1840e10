#pragma once

#include "platform/ContactsPort.h"

#include <QLibrary>
#include <memory>

// The address book adapter, loaded from its module when first asked. Its
// libraries (EDS's contacts, libphonenumber, protobuf) take start-up time and
// some 3 MiB, and a session without a message store never looks a name up.
// Without the module the address book is unavailable.
class DeferredContacts final : public ContactsPort {
public:
    explicit DeferredContacts(const QString &modulePath);

    ContactsAccess access() const override;
    void requestAccess(std::function<void()> done) override;
    ContactLookup byEmail(const QString &address) override;
    ContactLookup byPhone(const QString &number) override;

private:
    ContactsPort *port() const;

    mutable QLibrary m_module;
    mutable std::unique_ptr<ContactsPort> m_port;
    mutable bool m_loaded = false;
};
