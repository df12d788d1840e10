#pragma once

#include "platform/ContactsPort.h"

#include <QByteArray>
#include <memory>

// The address books of Evolution Data Server (GNOME Contacts, Evolution).
// Connects to every enabled book in the background; until one answers, and
// when none does, access is unavailable. There is no consent prompt.
class EdsContacts final : public ContactsPort {
public:
    EdsContacts();
    ~EdsContacts() override;

    ContactsAccess access() const override;
    void requestAccess(std::function<void()> done) override;
    ContactLookup byEmail(const QString &address) override;
    ContactLookup byPhone(const QString &number) override;

    // What GLib's callbacks reach, weakly; defined with the adapter.
    struct State;

private:
    ContactLookup lookUp(const QByteArray &query);

    std::shared_ptr<State> m_state;
};
