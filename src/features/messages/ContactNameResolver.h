#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class ContactsPort;

// Full names for Messages handles, remembered per handle. An empty entry
// records a handle that has no contact; a failed look-up is not remembered, so
// an address book that was still starting is asked again next time.
class ContactNameResolver {
public:
    explicit ContactNameResolver(ContactsPort &contacts);

    // Reaches the address book before the first name is needed: one that
    // answers only once it has connected then knows the first sender.
    void prepare() const;
    bool needsAccessRequest() const;
    // Asks when access was never decided, then forgets every remembered name.
    void requestAccessIfNeeded(std::function<void()> done = {});
    std::optional<QString> displayName(const QString &handle);

private:
    ContactsPort &m_contacts;
    QHash<QString, QString> m_cache;
};
