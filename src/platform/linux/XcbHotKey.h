#pragma once

#include "platform/HotKeyPort.h"

#include <QList>
#include <xcb/xcb.h>

class XcbConnection;
struct _XCBKeySymbols;

// The space bar grabbed on the root window. The grab is made once for each
// combination of Caps Lock and Num Lock, since X matches modifiers exactly, and
// made again whenever the keyboard mapping changes.
class XcbHotKey final : public HotKeyPort {
    Q_OBJECT
public:
    explicit XcbHotKey(XcbConnection &connection, QObject *parent = nullptr);
    ~XcbHotKey() override;

    bool registerKey(Qt::KeyboardModifiers modifiers) override;
    void unregisterKey() override;

private:
    bool grab();
    void ungrab();
    QList<quint16> lockVariants() const;
    quint16 modifierMaskOf(xcb_keysym_t keysym) const;
    quint16 maskFor(Qt::KeyboardModifiers modifiers) const;
    void handleEvent(const xcb_generic_event_t *event);
    void handleKey(const xcb_key_press_event_t *event);

    XcbConnection &m_connection;
    _XCBKeySymbols *m_symbols = nullptr;
    Qt::KeyboardModifiers m_modifiers;
    bool m_registered = false;
    QList<xcb_keycode_t> m_keycodes;
    QList<quint16> m_grabbedMasks;
    bool m_held = false;
    xcb_timestamp_t m_lastRelease = 0;
};
