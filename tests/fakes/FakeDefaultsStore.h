/*
 * Defaults held in a QJsonObject. Each set or remove emits changed() and appends to `writes`, with
 * a removal marked by a leading '-', so tests can check the exact order of writes.
 */
#pragma once

#include "platform/DefaultsStorePort.h"

#include <QJsonObject>
#include <QStringList>

// In-memory defaults that remember every write, in order.
class FakeDefaultsStore final : public DefaultsStorePort {
    Q_OBJECT
public:
    explicit FakeDefaultsStore(QJsonObject values = {}) : m_values(std::move(values)) { }

    std::optional<QJsonValue> value(const QString &key) const override
    {
        // A missing key gives nullopt, which differs from a key that is stored with a null JSON
        // value.
        if (!m_values.contains(key))
            return std::nullopt;
        return m_values.value(key);
    }
    void set(const QString &key, const QJsonValue &value) override
    {
        m_values.insert(key, value);
        writes << key;
        Q_EMIT changed();
    }
    void remove(const QString &key) override
    {
        m_values.remove(key);
        // e.g. removing "volume" records "-volume".
        writes << "-" + key;
        Q_EMIT changed();
    }
    // Only counts the call; the values already live in memory.
    void flush() override { ++flushes; }

    QJsonObject values() const { return m_values; }

    QStringList writes;
    int flushes = 0;

private:
    QJsonObject m_values;
};
