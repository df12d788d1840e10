#pragma once

#include "platform/ReminderStorePort.h"
#include "platform/linux/EdsClients.h"

// The enabled task lists of Evolution Data Server as reminders: open tasks
// by list, then creation time, then UID; completing sets the task's status,
// completion time and percentage; new tasks go to the default task list.
class EdsReminderStore final : public ReminderStorePort {
    Q_OBJECT
public:
    explicit EdsReminderStore(QObject *parent = nullptr);

    bool isAvailable() const override { return m_clients.isAvailable(); }
    void reconnect() override { m_clients.connectToStore(); }
    void fetchIncomplete(
        QObject *context, std::function<void(std::optional<std::vector<StoreReminder>>)> done) override;
    void complete(const QString &id, QObject *context, SaveDone done) override;
    void add(const QString &title, QObject *context, SaveDone done) override;

private:
    EdsClients m_clients;
};
