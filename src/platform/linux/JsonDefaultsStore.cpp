#include "platform/linux/JsonDefaultsStore.h"

#include "LayerLog.h"

#include "core/AppIdentity.h"

#include <QStandardPaths>

#include <algorithm>

namespace {
using Contents = JsonDefaultsStoreFile::Contents;

constexpr double writeDelay = 0.25;
constexpr double firstRetryDelay = 1;
constexpr double longestRetryDelay = 60;
}

JsonDefaultsStore::JsonDefaultsStore(QString filePath, Clock &clock, QObject *parent)
    : DefaultsStorePort(parent), m_file(std::move(filePath)), m_clock(clock), m_save(clock, this)
{
    load();
}

JsonDefaultsStore::~JsonDefaultsStore()
{
    flush();
    if (!m_unsaved.isEmpty())
        qCWarning(
            layerLog, "Settings changes are lost: they could not be saved to %s", qPrintable(m_file.path()));
}

QString JsonDefaultsStore::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + AppIdentity::id
        + "/defaults.json";
}

void JsonDefaultsStore::load()
{
    const Contents disk = m_file.read();
    switch (disk.kind) {
    case Contents::Read:
        m_values = disk.values;
        m_known = disk.bytes;
        break;
    case Contents::Damaged:
        setAside(disk);
        break;
    case Contents::Unreadable:
        qCWarning(layerLog,
            "Settings file %s cannot be read (%s): running on defaults and leaving it as it is",
            qPrintable(m_file.path()), qPrintable(disk.problem));
        break;
    case Contents::Missing:
        break;
    }
}

// Keeps a damaged file under a new name so nothing the user had is lost.
bool JsonDefaultsStore::setAside(const Contents &disk)
{
    QString problem;
    const auto aside = m_file.setAside(m_clock.now(), problem);
    if (aside)
        qCWarning(layerLog, "Settings file %s is damaged (%s): kept as %s", qPrintable(m_file.path()),
            qPrintable(disk.problem), qPrintable(*aside));
    else
        qCWarning(layerLog,
            "Settings file %s is damaged (%s) and cannot be kept aside (%s): leaving it as it is",
            qPrintable(m_file.path()), qPrintable(disk.problem), qPrintable(problem));
    return aside.has_value();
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
    change(key, value);
}

void JsonDefaultsStore::remove(const QString &key)
{
    change(key, std::nullopt);
}

// A value equal to the one held (or removing what is not there) writes
// nothing: the file is rewritten only for a change.
void JsonDefaultsStore::change(const QString &key, const std::optional<QJsonValue> &value)
{
    if (this->value(key) != value) {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
        m_unsaved.insert(key, value);
        if (!m_save.isPending())
            m_save.start(writeDelay, [this] { save(); });
    }
    Q_EMIT changed();
}

void JsonDefaultsStore::flush()
{
    m_save.cancel();
    if (!m_unsaved.isEmpty())
        save();
}

// What a save builds on: the file as it is now when it changed since it was
// last read or written (edited by hand), else the values in memory. Nothing
// when the file is there but cannot be read or kept aside.
std::optional<QJsonObject> JsonDefaultsStore::base(const Contents &disk, QString &problem)
{
    switch (disk.kind) {
    case Contents::Read:
        return m_known == disk.bytes ? m_values : disk.values;
    case Contents::Missing:
        return m_values;
    case Contents::Damaged:
        if (setAside(disk))
            return m_values;
        problem = QStringLiteral("the file is damaged");
        return std::nullopt;
    case Contents::Unreadable:
        problem = QStringLiteral("the file cannot be read: %1").arg(disk.problem);
        return std::nullopt;
    }
    return std::nullopt;
}

bool JsonDefaultsStore::save()
{
    QString problem;
    const Contents disk = m_file.read();
    std::optional<QJsonObject> values = base(disk, problem);
    if (!values) {
        saveFailed(problem);
        return false;
    }
    QSet<QString> changed;
    for (auto change = m_unsaved.cbegin(); change != m_unsaved.cend(); ++change) {
        if (change.value())
            values->insert(change.key(), *change.value());
        else
            values->remove(change.key());
        changed.insert(change.key());
    }
    // What was not changed here stays as the file has it, to the byte.
    const std::optional<QByteArray> written = m_file.write(*values, disk.members, changed, problem);
    if (!written) {
        saveFailed(problem);
        return false;
    }
    if (m_retryDelay > 0)
        qCInfo(layerLog, "Settings saved to %s after an earlier failure", qPrintable(m_file.path()));
    m_values = *values;
    m_known = written;
    m_unsaved.clear();
    m_retryDelay = 0;
    return true;
}

// The old file stays as it was; the changes stay in memory and are tried again,
// less often the longer it fails. Logged once per run of failures.
void JsonDefaultsStore::saveFailed(const QString &problem)
{
    if (m_retryDelay == 0)
        qCWarning(layerLog, "Settings cannot be saved to %s (%s): keeping the changes and trying again",
            qPrintable(m_file.path()), qPrintable(problem));
    m_retryDelay = m_retryDelay == 0 ? firstRetryDelay : std::min(m_retryDelay * 2, longestRetryDelay);
    m_save.start(m_retryDelay, [this] { save(); });
}
