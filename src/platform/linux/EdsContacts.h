#pragma once

#include "platform/ContactsPort.h"

#include <QObject>
#include <memory>

// The address books of Evolution Data Server (GNOME Contacts, Evolution).
// Connects to every enabled book in the background; until one answers, and
// when none does, access is unavailable. There is no consent prompt.
class EdsContacts final : public QObject, public ContactsPort {
    Q_OBJECT
public:
    explicit EdsContacts(QObject *parent = nullptr);
    ~EdsContacts() override;

    ContactsAccess access() const override;
    void requestAccess(std::function<void()> done) override;
    ContactLookup byEmail(const QString &address) override;
    ContactLookup byPhone(const QString &number) override;

    // What GLib's callbacks reach, weakly; defined with the adapter.
    struct State;

Q_SIGNALS:
    // Another address book answered.
    void bookConnected();

private:
    ContactLookup lookUp(const QByteArray &query);

    std::shared_ptr<State> m_state;
};
