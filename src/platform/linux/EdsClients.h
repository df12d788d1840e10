#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QTimer;
struct _ECalClient;
struct _ECalClientView;
struct _ESource;
struct _ESourceRegistry;
struct _GCancellable;

// The enabled calendars or task lists of Evolution Data Server on the
// session bus, each with a connected client and a live view. Everything is
// asynchronous on Qt's GLib main loop. The store counts as available once
// the source registry answered; it is joined again when it reappears or after
// it (or a calendar backend) died.
class EdsClients : public QObject {
    Q_OBJECT
public:
    enum class Kind { Events, Tasks };

    struct Client {
        QString sourceUid;
        _ECalClient *client = nullptr;
        std::optional<QColor> color;
    };

    // Every source the registry makes registers a settings type per mail
    // provider, which loads all of Camel's provider modules (IMAP, POP3, SMTP
    // and the others); calendars and task lists need none. Call first thing
    // in main, while the process has one thread.
    static void leaveMailProvidersUnloaded();

    explicit EdsClients(Kind kind, QObject *parent = nullptr);
    ~EdsClients() override;

    bool isAvailable() const { return m_state == State::Connected; }
    // Starts joining the store unless joined or joining already.
    void connectToStore();
    // In a stable order: by source.
    const QList<Client> &clients() const { return m_clients; }
    const Client *client(const QString &sourceUid) const;
    // The default task list's source, when there is one.
    QString defaultSourceUid() const;
    // Cancelled when the clients are dropped; every call on them passes it.
    _GCancellable *cancellable() const { return m_cancellable; }

Q_SIGNALS:
    void availabilityChanged();
    void changed();

private:
    enum class State { Unavailable, Connecting, Connected };

    friend struct EdsClientsCallbacks;

    void openClients();
    void reopenClients();
    void addClient(_ESource *source, _ECalClient *client);
    void clientSettled();
    void setState(State state);
    void lost();
    void drop();
    void dropClients();

    Kind m_kind;
    State m_state = State::Unavailable;
    _GCancellable *m_cancellable = nullptr;
    _ESourceRegistry *m_registry = nullptr;
    QList<Client> m_clients;
    QList<_ECalClientView *> m_views;
    int m_connecting = 0;
    unsigned m_nameWatch = 0;
    QTimer *m_coalesce = nullptr;
    bool m_retriedAfterLoss = false;
};
