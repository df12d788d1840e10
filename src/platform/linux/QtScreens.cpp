/*
 * Lists Qt's screens with the primary first, converting their frames through the primary screen's
 * coordinates and numbering them by RandR output id. The constructor reads the output ids and
 * connects every screen's geometry signals. Screen additions, removals, primary changes and
 * geometry changes all pass through scheduleChanged, which merges them into one queued re-read of
 * the ids followed by one changed().
 */
#include "QtScreens.h"

#include "QtCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <xcb/randr.h>

QtScreens::QtScreens(QObject *parent) : ScreenPort(parent)
{
    // Read before the first screens() call, so numbers are ready from the start.
    readOutputIds();
    for (QScreen *screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        // The constructor only connected the screens present at that time, so a screen added later
        // needs its own geometry connections.
        watch(screen);
        scheduleChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &QtScreens::scheduleChanged);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &QtScreens::scheduleChanged);
}

QList<ScreenInfo> QtScreens::screens() const
{
    QList<QScreen *> ordered = QGuiApplication::screens();
    // If the primary is not in the list, the order stays as Qt gives it.
    if (QScreen *primary = QGuiApplication::primaryScreen(); ordered.removeOne(primary)) {
        ordered.prepend(primary);
    }
    // Taken once, so every screen in this list is converted against the same primary.
    const ScreenCoordinates coordinates = primaryScreenCoordinates();
    QList<ScreenInfo> result;
    for (const QScreen *screen : std::as_const(ordered)) {
        ScreenInfo info;
        info.number = numberOf(screen);
        info.name = screen->name();
        info.frame = coordinates.toSpec(QRectF(screen->geometry()));
        info.visibleFrame = coordinates.toSpec(QRectF(screen->availableGeometry()));
        info.scale = screen->devicePixelRatio();
        result.append(info);
    }
    return result;
}

void QtScreens::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::scheduleChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::scheduleChanged);
}

void QtScreens::scheduleChanged()
{
    // Further signals in the same turn are dropped. The flag is cleared inside the queued call, so
    // the next batch schedules again.
    if (m_changeScheduled) {
        return;
    }
    m_changeScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_changeScheduled = false;
            // Output ids are refreshed before changed(), so listeners that call screens() get
            // numbers for the new outputs.
            readOutputIds();
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}

void QtScreens::readOutputIds()
{
    m_outputIds.clear();
    // Without an X11 connection or the RandR extension the map stays empty, and every screen falls
    // back to its name hash.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    const auto *randr = c ? xcb_get_extension_data(c, &xcb_randr_id) : nullptr;
    if (!randr || !randr->present) {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto *resources = xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr);
    if (!resources) {
        return;
    }
    const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources);
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
    // All requests are sent before any reply is awaited, so the replies come back together instead
    // of one round trip per output.
    QList<xcb_randr_get_output_info_cookie_t> cookies;
    for (int i = 0; i < count; ++i) {
        cookies.append(xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp));
    }
    for (int i = 0; i < count; ++i) {
        auto *info = xcb_randr_get_output_info_reply(c, cookies.at(i), nullptr);
        if (info) {
            const auto *name = reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info));
            m_outputIds.insert(
                QString::fromUtf8(name, xcb_randr_get_output_info_name_length(info)), outputs[i]);
        }
        // A null reply is passed to free too, which does nothing for null.
        std::free(info);
    }
    std::free(resources);
}

quint32 QtScreens::numberOf(const QScreen *screen) const
{
    if (const auto id = m_outputIds.constFind(screen->name()); id != m_outputIds.constEnd()) {
        return *id;
    }
    // FNV-1a, so a screen keeps its number across runs and Qt versions.
    quint32 hash = 2166136261u;
    for (const char byte : screen->name().toUtf8()) {
        hash = (hash ^ quint8(byte)) * 16777619u;
    }
    return hash;
}
