#pragma once

#include "platform/DragPasteboardPort.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <xcb/xcb.h>

class XcbConnection;

// Follows the owner of XdndSelection: every new owner is a new drag. Owners
// that change in a burst count as one drag, the last, and only it is probed.
// The drag's types are probed without waiting on the owner: its XdndTypeList,
// else its TARGETS, else a conversion to text/uri-list, whose entries must
// include a local file.
class XcbDragPasteboard final : public QObject, public DragPasteboardPort {
    Q_OBJECT
public:
    explicit XcbDragPasteboard(XcbConnection &connection, QObject *parent = nullptr);
    ~XcbDragPasteboard() override;

    quint64 changeCount() const override { return m_changeCount; }
    bool containsFileURL() const override;

Q_SIGNALS:
    // The current drag's types are known; containsFileURL() is final for it.
    void typesKnown();

private:
    enum class Probe { None, Targets, UriList };

    void handleEvent(const xcb_generic_event_t *event);
    void ownerChanged(xcb_window_t owner);
    void converted(const xcb_selection_notify_event_t *event);
    void request(Probe probe);
    void checkTypes(const QList<xcb_atom_t> &types);
    void finish(bool containsFileURL);
    QList<xcb_atom_t> readAtoms(xcb_window_t window, xcb_atom_t property, bool remove) const;
    QByteArray readBytes(xcb_atom_t property) const;
    static bool holdsLocalFile(const QByteArray &uriList);

    XcbConnection &m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_typeList = XCB_NONE;
    xcb_atom_t m_targets = XCB_NONE;
    xcb_atom_t m_uriList = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    Probe m_probe = Probe::None;
    bool m_listsUriList = false;
    quint64 m_changeCount = 0;
    bool m_containsFileURL = false;
    bool m_refusedUnlisted = false;
    xcb_window_t m_owner = XCB_NONE;
};
