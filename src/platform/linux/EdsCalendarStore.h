#pragma once

#include "platform/CalendarStorePort.h"
#include "platform/linux/EdsClients.h"

// The enabled calendars of Evolution Data Server: every occurrence of a
// repeating event in the window, with its own start and end, moved or
// cancelled occurrences as they were changed. Ordered by calendar, then event
// UID, then start.
class EdsCalendarStore final : public CalendarStorePort {
    Q_OBJECT
public:
    explicit EdsCalendarStore(QObject *parent = nullptr);

    bool isAvailable() const override { return m_clients.isAvailable(); }
    void reconnect() override { m_clients.connectToStore(); }
    void fetchEvents(const QDateTime &from, const QDateTime &to, QObject *context,
        std::function<void(std::optional<StoreEvents>)> done) override;

private:
    EdsClients m_clients;
};
