/*
 * Keeps the quick note's text in memory and writes it to its file. load reads the file once at
 * construction. setText marks the text unsaved and schedules a delayed save. flushPendingSave
 * writes at once at quit. A file that exists but is not valid UTF-8 within maximumFileBytes leaves
 * the text empty and is renamed aside before the first save, so that save does not overwrite it.
 */
#include "features/notes/QuickNoteStore.h"

#include "LayerLog.h"

#include "core/AppIdentity.h"
#include "core/PrivateFiles.h"
#include "core/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

QuickNoteStore::QuickNoteStore(QString filePath, double saveDelay, Clock &clock, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_saveDelay(saveDelay), m_saveTask(clock, this)
{
    load();
}

QString QuickNoteStore::defaultFilePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data + u'/' + QLatin1String(AppIdentity::id) + QStringLiteral("/QuickNote.txt");
}

void QuickNoteStore::load()
{
    const QFileInfo info(m_filePath);
    // No file yet: the note starts empty and nothing is set aside. A dangling symlink goes on to
    // open, fails and is marked unreadable.
    if (!info.exists() && !info.isSymLink())
        return;
    // A pipe, device or folder in the note's place is not read: a pipe would
    // hold the app until something writes to it.
    const auto opened = RegularFile::open(m_filePath);
    if (!opened) {
        m_fileIsUnreadable = true;
        return;
    }
    QFile &file = *opened->file;
    // Reading one byte past the limit tells an oversized file apart from one exactly at the limit.
    const QByteArray bytes = file.read(maximumFileBytes + 1);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // Invalid UTF-8, a read error or an oversized file each leave m_text empty, and the file is
    // kept for setAsideUnreadable.
    if (decoder.hasError() || file.error() != QFileDevice::NoError || bytes.size() > maximumFileBytes) {
        m_fileIsUnreadable = true;
        return;
    }
    m_text = text;
}

void QuickNoteStore::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_unsaved = true;
    Q_EMIT textChanged();
    scheduleSave();
}

void QuickNoteStore::scheduleSave()
{
    // The save runs after m_saveDelay through the clock-driven task, not on each keystroke.
    m_saveTask.start(m_saveDelay, [this] { save(); });
}

bool QuickNoteStore::save()
{
    // The folder is made first, then an unreadable old file is moved aside; if either fails,
    // m_unsaved stays true.
    if (!PrivateFiles::makeFolder(QFileInfo(m_filePath).absolutePath()) || !setAsideUnreadable()) {
        qCWarning(layerLog, "Could not save the quick note to %s", qPrintable(m_filePath));
        return false;
    }
    QSaveFile file(m_filePath);
    const QByteArray bytes = m_text.toUtf8();
    // QSaveFile's commit misses a failed buffered flush: flush by hand first.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(PrivateFiles::fileMode)
        && file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (!written) {
        qCWarning(layerLog, "Could not save the quick note to %s: %s", qPrintable(m_filePath),
            qPrintable(file.errorString()));
        return false;
    }
    // Only a save that completes clears the flag, so a failed one is tried again by
    // flushPendingSave.
    m_unsaved = false;
    return true;
}

void QuickNoteStore::flushPendingSave()
{
    // The timed save is cancelled first so it cannot run a second time after the one done here.
    m_saveTask.cancel();
    if (m_unsaved)
        save();
}

// The file we could not read may be the user's only copy of something:
// keep it beside the note under a name of its own.
bool QuickNoteStore::setAsideUnreadable()
{
    if (!m_fileIsUnreadable)
        return true;
    // The stamp is in UTC; if the name is taken, "-2", "-3" and so on are appended until a free
    // one is found, counting dangling links as taken.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_filePath + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = m_filePath + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    // If the rename fails, save fails too and the old file is left untouched.
    if (!QDir().rename(m_filePath, aside))
        return false;
    // Cleared so later saves skip the rename.
    m_fileIsUnreadable = false;
    return true;
}
