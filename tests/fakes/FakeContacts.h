/*
 * An in-memory address book. Access checks and access requests are counted, and a request switches
 * the access state to a preset value and calls back at once. Each email or phone look-up is
 * recorded under a prefixed key and then answered from `names`.
 */
#pragma once

#include "platform/ContactsPort.h"

#include <QHash>
#include <QStringList>

// An address book in memory that records every look-up.
class FakeContacts final : public ContactsPort {
public:
    ContactsAccess access() const override
    {
        // The counter is mutable, so this const query can still be counted.
        ++accessQueries;
        return accessState;
    }
    void requestAccess(std::function<void()> done) override
    {
        ++accessRequests;
        accessState = accessAfterRequest;
        // The callback runs synchronously, before requestAccess returns.
        done();
    }
    ContactLookup byEmail(const QString &address) override
    {
        return lookUp(QStringLiteral("email:") + address);
    }
    ContactLookup byPhone(const QString &number) override
    {
        return lookUp(QStringLiteral("phone:") + number);
    }

    ContactsAccess accessState = ContactsAccess::Authorized;
    ContactsAccess accessAfterRequest = ContactsAccess::Authorized;
    bool failing = false;
    // "email:ada@example.org" or "phone:+16505550100" to a full name.
    QHash<QString, QString> names;
    QStringList lookups;
    int accessRequests = 0;
    mutable int accessQueries = 0;

private:
    ContactLookup lookUp(const QString &key)
    {
        lookups << key;
        // With `failing` set, look-ups are still recorded but always return Error, whether or not
        // the name exists.
        if (failing)
            return {ContactLookup::Kind::Error, {}};
        const auto found = names.constFind(key);
        if (found == names.cend())
            return {ContactLookup::Kind::NotFound, {}};
        return {ContactLookup::Kind::Found, *found};
    }
};
