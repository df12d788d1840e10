/*
 * Starts a python3-dbusmock process for one service on the session or system bus and waits up to
 * 10 s for its name to appear; the destructor terminates the process. call sends a method call to
 * that service and waits for the reply. mock sends it to the org.freedesktop.DBus.Mock control
 * interface, and calledMethods reads the mock's GetCalls record.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QProcess>
#include <QTest>

// A python3-dbusmock service on one of the test run's private buses, ended
// with the object.
class DBusMock {
public:
    enum Bus { Session, System };

    DBusMock(Bus bus, const QString &service, const QStringList &arguments)
        : m_bus(bus == System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus()),
          m_service(service)
    {
        QStringList command {"-m", "dbusmock"};
        if (bus == System) {
            command << "--system";
        }
        m_process.start("/usr/bin/python3", command + arguments);
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.interface()->isServiceRegistered(service), 10000);
    }
    ~DBusMock()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
        const QVariantList &arguments = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_service, path, interface, method);
        message.setArguments(arguments);
        return m_bus.call(message);
    }

    QDBusMessage mock(const QString &path, const QString &method, const QVariantList &arguments = {}) const
    {
        return call(path, "org.freedesktop.DBus.Mock", method, arguments);
    }

    // Names of the mocked methods called so far on path.
    QStringList calledMethods(const QString &path) const
    {
        QStringList names;
        // GetCalls answers with an array of (timestamp, method name, arguments) structures.
        const QDBusArgument calls = mock(path, "GetCalls").arguments().value(0).value<QDBusArgument>();
        calls.beginArray();
        while (!calls.atEnd()) {
            quint64 time = 0;
            QString name;
            QVariantList arguments;
            calls.beginStructure();
            // Each structure is read in full, even though only the name is kept, so the cursor
            // moves on to the next entry.
            calls >> time >> name >> arguments;
            calls.endStructure();
            names << name;
        }
        calls.endArray();
        return names;
    }

private:
    QDBusConnection m_bus;
    QString m_service;
    QProcess m_process;
};
