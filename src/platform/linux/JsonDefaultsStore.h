#pragma once

#include "platform/DefaultsStorePort.h"

#include <QJsonObject>
#include <QTimer>

// The defaults as one JSON object file. JSON keeps the kinds of values (number,
// boolean, text, list) that the settings' load rules tell apart. Writes are
// coalesced and replace the file atomically; a damaged file is kept aside, never
// overwritten.
class JsonDefaultsStore final : public DefaultsStorePort {
    Q_OBJECT
public:
    explicit JsonDefaultsStore(QString filePath, QObject *parent = nullptr);
    ~JsonDefaultsStore() override;

    std::optional<QJsonValue> value(const QString &key) const override;
    void set(const QString &key, const QJsonValue &value) override;
    void remove(const QString &key) override;
    void flush() override;

    static QString standardPath();

private:
    void load();
    bool setAside();
    void scheduleWrite();

    QString m_path;
    QJsonObject m_values;
    QTimer m_writeTimer;
    bool m_dirty = false;
    bool m_writable = true;
};
