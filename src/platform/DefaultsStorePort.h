#pragma once

#include <QJsonValue>
#include <QObject>
#include <optional>

// Typed key-value store behind the user's settings. A set value reads back at
// once; persisting may be deferred, and flush() saves what is pending now. A
// store that cannot save keeps the values and tries again later.
class DefaultsStorePort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<QJsonValue> value(const QString &key) const = 0;
    virtual void set(const QString &key, const QJsonValue &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void flush() = 0;

Q_SIGNALS:
    void changed();
};
