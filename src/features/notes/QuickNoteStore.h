#pragma once

#include "core/DelayedAction.h"

#include <QObject>
#include <QString>

class Clock;

// The quick note, kept in one plain UTF-8 file. Each change restarts the
// wait; the file is written atomically once the typing stopped for
// `saveDelay`, or at once when flushed (the card closing, the app quitting).
// A file that exists but cannot be read as UTF-8, or is larger than any
// note typed here, is never replaced: it is moved aside before the first save.
class QuickNoteStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    QuickNoteStore(QString filePath, double saveDelay, Clock &clock, QObject *parent = nullptr);

    // A file larger than this is not read: it would stall the start-up and
    // the card's layout.
    static constexpr qint64 maximumFileBytes = 8 * 1024 * 1024;

    // "QuickNote.txt" in the application's folder of the user's data folder.
    static QString defaultFilePath();

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString filePath() const { return m_filePath; }
    bool isSavePending() const { return m_saveTask.isPending(); }

    void scheduleSave();
    // Writes the note now; false when it could not, and the note stays
    // unsaved until the next change or flush.
    bool save();
    // Saves at once when a change is not yet on disk.
    void flushPendingSave();

Q_SIGNALS:
    void textChanged();

private:
    void load();
    bool setAsideUnreadable();

    QString m_filePath;
    double m_saveDelay;
    QString m_text;
    DelayedAction m_saveTask;
    bool m_unsaved = false;
    bool m_fileIsUnreadable = false;
};
