#include "platform/linux/JsonDefaultsStore.h"

#include "core/AppIdentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr int writeDelayMs = 250;
}

JsonDefaultsStore::JsonDefaultsStore(QString filePath, QObject *parent)
    : DefaultsStorePort(parent), m_path(std::move(filePath))
{
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(writeDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, &JsonDefaultsStore::flush);
    load();
}

JsonDefaultsStore::~JsonDefaultsStore()
{
    flush();
}

QString JsonDefaultsStore::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + AppIdentity::id
        + "/defaults.json";
}

void JsonDefaultsStore::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error {};
        const auto document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            m_values = document.object();
            return;
        }
    }
    m_writable = setAside();
}

// Keeps an unreadable or damaged file under a new name so nothing the user had is lost.
bool JsonDefaultsStore::setAside()
{
    const QString aside = m_path + ".damaged-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
    return QFile::rename(m_path, aside);
}

std::optional<QJsonValue> JsonDefaultsStore::value(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

void JsonDefaultsStore::set(const QString &key, const QJsonValue &value)
{
    m_values.insert(key, value);
    scheduleWrite();
}

void JsonDefaultsStore::remove(const QString &key)
{
    m_values.remove(key);
    scheduleWrite();
}

void JsonDefaultsStore::scheduleWrite()
{
    m_dirty = true;
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
    Q_EMIT changed();
}

void JsonDefaultsStore::flush()
{
    m_writeTimer.stop();
    if (!m_dirty || !m_writable)
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(m_values).toJson());
    if (file.commit())
        m_dirty = false;
}
