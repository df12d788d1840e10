/*
 * Passes the store's textChanged on as this editor's own, so the card's text binding follows each
 * edit.
 */
#include "features/notes/QuickNoteViewModel.h"

QuickNoteViewModel::QuickNoteViewModel(QuickNoteStore &store, QObject *parent)
    : QObject(parent), m_store(store)
{
    connect(&store, &QuickNoteStore::textChanged, this, &QuickNoteViewModel::textChanged);
}
