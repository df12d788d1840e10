#pragma once

#include "features/notes/QuickNoteStore.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The quick-note card's editor, reading and writing the store's note.
class QuickNoteViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by NotesFeature")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit QuickNoteViewModel(QuickNoteStore &store, QObject *parent = nullptr);

    QString text() const { return m_store.text(); }
    void setText(const QString &text) { m_store.setText(text); }

    // The card went away: what was typed goes to disk now.
    Q_INVOKABLE void flush() { m_store.flushPendingSave(); }

Q_SIGNALS:
    void textChanged();

private:
    QuickNoteStore &m_store;
};
