#pragma once

#include <libecal/libecal.h>

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QString>
#include <csignal>

// The test's own way into the private EDS: a client on one built-in source,
// used to seed and to check what the adapter did. Synchronous: this is test
// code, not the app.
class EdsFixture {
public:
    EdsFixture(const char *sourceUid, ECalClientSourceType type)
    {
        m_registry = e_source_registry_new_sync(nullptr, nullptr);
        ESource *source = m_registry ? e_source_registry_ref_source(m_registry, sourceUid) : nullptr;
        if (source) {
            m_client = E_CAL_CLIENT(e_cal_client_connect_sync(source, type, guint32(-1), nullptr, nullptr));
            g_object_unref(source);
        }
    }
    ~EdsFixture()
    {
        g_clear_object(&m_client);
        g_clear_object(&m_registry);
    }
    EdsFixture(const EdsFixture &) = delete;
    EdsFixture &operator=(const EdsFixture &) = delete;

    bool isReady() const { return m_client != nullptr; }

    // One VEVENT or VTODO, as iCalendar text; false when EDS refused it.
    bool create(const QByteArray &ics)
    {
        ICalComponent *component = i_cal_component_new_from_string(ics.constData());
        if (!component)
            return false;
        const bool ok = e_cal_client_create_object_sync(
            m_client, component, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, nullptr);
        g_object_unref(component);
        return ok;
    }

    // Changes one occurrence of a repeating event (the text has a RECURRENCE-ID).
    bool modifyOccurrence(const QByteArray &ics)
    {
        ICalComponent *component = i_cal_component_new_from_string(ics.constData());
        if (!component)
            return false;
        const bool ok = e_cal_client_modify_object_sync(
            m_client, component, E_CAL_OBJ_MOD_THIS, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr);
        g_object_unref(component);
        return ok;
    }

    bool remove(const char *uid)
    {
        return e_cal_client_remove_object_sync(
            m_client, uid, nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr);
    }

    // The stored STATUS of one object; NONE when it is not found.
    ICalPropertyStatus status(const char *uid)
    {
        ICalComponent *component = nullptr;
        if (!e_cal_client_get_object_sync(m_client, uid, nullptr, &component, nullptr, nullptr))
            return I_CAL_STATUS_NONE;
        const ICalPropertyStatus value = i_cal_component_get_status(component);
        g_object_unref(component);
        return value;
    }

    // The stored value of one property of one object, as iCalendar text;
    // empty when either is missing.
    QByteArray value(const char *uid, ICalPropertyKind kind)
    {
        ICalComponent *component = nullptr;
        if (!e_cal_client_get_object_sync(m_client, uid, nullptr, &component, nullptr, nullptr))
            return {};
        QByteArray text;
        if (ICalProperty *property = i_cal_component_get_first_property(component, kind)) {
            gchar *value = i_cal_property_get_value_as_string(property);
            text = value;
            g_free(value);
            g_object_unref(property);
        }
        g_object_unref(component);
        return text;
    }

    // Ends the EDS process that owns `busName` on the private bus.
    static bool stopService(const QString &busName)
    {
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        const QDBusReply<uint> pid = bus->servicePid(busName);
        return pid.isValid() && ::kill(pid_t(pid.value()), SIGTERM) == 0;
    }

private:
    ESourceRegistry *m_registry = nullptr;
    ECalClient *m_client = nullptr;
};
