/*
 * Grabs the Space key with a chosen set of modifiers on the root window and emits pressed() once
 * per physical press, ignoring auto-repeat. grab() finds every keycode that yields Space and grabs
 * each one under every lock combination from lockVariants(). It records the keycodes and masks it
 * grabbed so that ungrab() releases exactly those. When the keyboard mapping changes, handleEvent
 * refreshes the symbol table and grabs a registered key again. Key events reach handleKey through
 * the connection's event handler.
 */
#include "XcbHotKey.h"

#include "XcbConnection.h"

#include "LayerLog.h"

#include <QKeySequence>
#include <cstdlib>
#include <xcb/xcb_keysyms.h>

namespace {

constexpr xcb_keysym_t spaceKeysym = 0x0020;
constexpr xcb_keysym_t numLockKeysym = 0xff7f;
constexpr xcb_keysym_t altLeftKeysym = 0xffe9;

}

XcbHotKey::XcbHotKey(XcbConnection &connection, QObject *parent)
    : HotKeyPort(parent), m_connection(connection)
{
    // With no valid connection m_symbols stays null and no handler is installed, so grab() and
    // registerKey() return false.
    if (!m_connection.isValid()) {
        return;
    }
    m_symbols = xcb_key_symbols_alloc(m_connection.connection());
    m_connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { handleEvent(event); });
}

XcbHotKey::~XcbHotKey()
{
    unregisterKey();
    if (m_symbols) {
        xcb_key_symbols_free(m_symbols);
    }
}

bool XcbHotKey::registerKey(Qt::KeyboardModifiers modifiers)
{
    // The old grab is released first, so m_keycodes and m_grabbedMasks hold only the set made
    // next.
    unregisterKey();
    m_modifiers = modifiers;
    m_registered = grab();
    return m_registered;
}

void XcbHotKey::unregisterKey()
{
    ungrab();
    m_registered = false;
}

bool XcbHotKey::grab()
{
    if (!m_symbols) {
        return false;
    }
    auto *connection = m_connection.connection();
    // Several keycodes can yield Space. The returned list ends at XCB_NO_SYMBOL and is the
    // caller's to free.
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, spaceKeysym);
    for (xcb_keycode_t *code = codes; code && *code != XCB_NO_SYMBOL; ++code) {
        m_keycodes.append(*code);
    }
    std::free(codes);
    // Every lock variant is ORed onto this base. For example, Ctrl with Num Lock on Mod2 gives
    // Control, Control|Lock, Control|Mod2 and Control|Mod2|Lock for each keycode.
    const quint16 base = maskFor(m_modifiers);
    QList<xcb_void_cookie_t> cookies;
    for (xcb_keycode_t code : std::as_const(m_keycodes)) {
        for (quint16 lock : lockVariants()) {
            m_grabbedMasks.append(base | lock);
            // Checked requests let a refused grab be found afterwards. All of them are sent before
            // the first check waits on a reply.
            cookies.append(xcb_grab_key_checked(connection, 1, m_connection.root(), base | lock, code,
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    // An empty cookie list means no keycode yields Space, and that counts as a failure.
    bool granted = !cookies.isEmpty();
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            granted = false;
            std::free(error);
        }
    }
    if (!granted) {
        const QString chord = QKeySequence(QKeyCombination(m_modifiers, Qt::Key_Space)).toString();
        qCWarning(layerLog, "The hot key %s cannot be used: %s", qPrintable(chord),
            cookies.isEmpty() ? "the keyboard has no Space key" : "another program holds it");
        // The grabs that did succeed are released too, so a failed registration holds nothing.
        ungrab();
    }
    return granted;
}

void XcbHotKey::ungrab()
{
    if (!m_connection.isValid()) {
        return;
    }
    for (xcb_keycode_t code : std::as_const(m_keycodes)) {
        for (quint16 mask : std::as_const(m_grabbedMasks)) {
            xcb_ungrab_key(m_connection.connection(), code, m_connection.root(), mask);
        }
    }
    m_keycodes.clear();
    m_grabbedMasks.clear();
    // A release lost while ungrabbed must not make the next press look like a repeat.
    m_held = false;
    m_connection.flush();
}

QList<quint16> XcbHotKey::lockVariants() const
{
    // Num Lock adds two more variants only when it sits on a modifier bit of its own, giving 4
    // masks instead of 2.
    const quint16 numLock = modifierMaskOf(numLockKeysym);
    QList<quint16> variants {0, XCB_MOD_MASK_LOCK};
    if (numLock && numLock != XCB_MOD_MASK_LOCK) {
        variants << numLock << quint16(numLock | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

quint16 XcbHotKey::modifierMaskOf(xcb_keysym_t keysym) const
{
    auto *connection = m_connection.connection();
    // The mapping is fetched from the server on every call. Rows are scanned in order, matching
    // each keycode's first keysym, and the first row that holds the keysym gives the bit. For
    // example, a match in row 4 returns 1 << 4, which is Mod2. A failed request or no match
    // returns 0.
    auto *reply = xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!reply) {
        return 0;
    }
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    quint16 mask = 0;
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code && xcb_key_symbols_get_keysym(m_symbols, code, 0) == keysym) {
                mask = quint16(1u << modifier);
                break;
            }
        }
    }
    std::free(reply);
    return mask;
}

quint16 XcbHotKey::maskFor(Qt::KeyboardModifiers modifiers) const
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers & Qt::AltModifier) {
        const quint16 alt = modifierMaskOf(altLeftKeysym);
        // If no modifier row holds left Alt, Mod1 is used.
        mask |= alt ? alt : quint16(XCB_MOD_MASK_1);
    }
    return mask;
}

void XcbHotKey::handleEvent(const xcb_generic_event_t *event)
{
    // The top bit only marks events sent by another client, so it is masked off before matching.
    switch (event->response_type & 0x7f) {
    case XCB_MAPPING_NOTIFY: {
        auto *mapping = const_cast<xcb_mapping_notify_event_t *>(
            reinterpret_cast<const xcb_mapping_notify_event_t *>(event));
        // Pointer remaps leave keycodes unchanged, so nothing needs to be grabbed again.
        if (mapping->request == XCB_MAPPING_POINTER) {
            return;
        }
        xcb_refresh_keyboard_mapping(m_symbols, mapping);
        if (m_registered) {
            ungrab();
            // The keycodes for Space may have moved, so the grab is redone with the stored
            // modifiers.
            m_registered = grab();
        }
        return;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        handleKey(reinterpret_cast<const xcb_key_press_event_t *>(event));
        return;
    }
}

void XcbHotKey::handleKey(const xcb_key_press_event_t *event)
{
    // Only events for a grabbed keycode on this root window are handled, and only while
    // registered.
    if (!m_registered || event->root != m_connection.root() || !m_keycodes.contains(event->detail)) {
        return;
    }
    if ((event->response_type & 0x7f) == XCB_KEY_RELEASE) {
        m_held = false;
        m_lastRelease = event->time;
        return;
    }
    // Auto-repeat shows as presses without a release, or as a release and a
    // press that share one timestamp.
    const bool repeat = m_held || event->time == m_lastRelease;
    m_held = true;
    // For example, a press at time 100 emits. A release at 150 followed by a press at 150 is taken
    // as a repeat and emits nothing.
    if (!repeat) {
        Q_EMIT pressed();
    }
}
