#pragma once

#include "core/DelayedAction.h"
#include "platform/DefaultsStorePort.h"
#include "platform/linux/JsonDefaultsStoreFile.h"

#include <QHash>
#include <QJsonObject>

class Clock;

// The defaults as one JSON object file. JSON keeps the kinds of values (number,
// boolean, text, list) that the settings' load rules tell apart. Writes are
// coalesced and replace the file atomically, merged into whatever the file
// holds by then, so edits made by hand while the app runs are kept. A damaged
// file is kept aside; a file that cannot be read is never written over. Changes
// that could not be saved stay in memory and are tried again.
class JsonDefaultsStore final : public DefaultsStorePort {
    Q_OBJECT
public:
    JsonDefaultsStore(QString filePath, Clock &clock, QObject *parent = nullptr);
    ~JsonDefaultsStore() override;

    std::optional<QJsonValue> value(const QString &key) const override;
    void set(const QString &key, const QJsonValue &value) override;
    void remove(const QString &key) override;
    void flush() override;

    static QString standardPath();

private:
    void load();
    bool setAside(const JsonDefaultsStoreFile::Contents &disk);
    void change(const QString &key, const std::optional<QJsonValue> &value);
    std::optional<QJsonObject> base(const JsonDefaultsStoreFile::Contents &disk, QString &problem);
    bool save();
    void saveFailed(const QString &problem);

    JsonDefaultsStoreFile m_file;
    Clock &m_clock;
    QJsonObject m_values;
    // Keys changed since the last save; nothing means removed.
    QHash<QString, std::optional<QJsonValue>> m_unsaved;
    // The file as it was last read or written, to tell edits made meanwhile.
    std::optional<QByteArray> m_known;
    DelayedAction m_save;
    double m_retryDelay = 0;
};
