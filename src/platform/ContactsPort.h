#pragma once

#include <QString>
#include <functional>

// Whether the address book may be read. Desktops without a consent prompt
// answer Authorized while their address book answers, Unavailable otherwise.
enum class ContactsAccess { NotDetermined, Denied, Authorized, Unavailable };

// One look-up's answer; an error says nothing about whether a contact exists.
struct ContactLookup {
    enum class Kind { Found, NotFound, Error };
    Kind kind = Kind::NotFound;
    QString fullName;
};

// The user's address book, searched by e-mail address or phone number.
class ContactsPort {
public:
    virtual ~ContactsPort() = default;

    virtual ContactsAccess access() const = 0;
    // Asks the user when access was never decided; `done` runs on the main
    // thread once the question is answered (or at once when none is asked).
    virtual void requestAccess(std::function<void()> done) = 0;
    // The first matching contact's full name.
    virtual ContactLookup byEmail(const QString &address) = 0;
    virtual ContactLookup byPhone(const QString &number) = 0;
};
