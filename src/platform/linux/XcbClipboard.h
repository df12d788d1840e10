#pragma once

#include "core/Clock.h"
#include "platform/ClipboardPort.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <xcb/xcb.h>

class XcbConnection;

// The CLIPBOARD selection (never PRIMARY) on our own X connection. Owner
// changes come from XFixes; data is converted into a window of ours and read
// as it arrives, incremental transfers included, so a slow owner never holds
// up the main thread: each step must come within the read timeout.
class XcbClipboard final : public ClipboardPort {
    Q_OBJECT
public:
    static constexpr double readTimeout = 3;

    XcbClipboard(XcbConnection &connection, Clock &clock, QObject *parent = nullptr);
    ~XcbClipboard() override;

    quint64 changeCount() const override { return m_changeCount; }
    void readTypes(QObject *context, std::function<void(QStringList)> done) override;
    void readData(const QString &type, qint64 maxBytes, QObject *context,
        std::function<void(std::optional<QByteArray>)> done) override;
    void cancelRead() override;
    void write(const ClipboardContent &content) override;

private:
    using Handler = std::function<void(std::optional<QByteArray>)>;

    struct Transfer {
        xcb_atom_t target = XCB_NONE;
        xcb_atom_t property = XCB_NONE;
        qint64 maxBytes = 0;
        bool incremental = false;
        QByteArray data;
        QPointer<QObject> context;
        Handler done;
    };

    void handleEvent(const xcb_generic_event_t *event);
    void ownerChanged(xcb_window_t owner, xcb_timestamp_t time);
    void converted(const xcb_selection_notify_event_t *event);
    void chunkArrived();
    void start(xcb_atom_t target, qint64 maxBytes, QObject *context, Handler done);
    void finish(std::optional<QByteArray> data);
    void answerLater(QObject *context, Handler done);
    void armTimeout();
    QStringList atomNames(const QByteArray &atoms);

    XcbConnection &m_connection;
    Clock &m_clock;
    quint8 m_xfixesEvent = 0;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_targets = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_atom_t m_properties[4] = {};
    unsigned m_nextProperty = 0;
    xcb_window_t m_owner = XCB_NONE;
    xcb_timestamp_t m_ownerTime = XCB_CURRENT_TIME;
    quint64 m_changeCount = 0;
    std::optional<Transfer> m_transfer;
    Clock::TaskId m_timeout = 0;
    QHash<xcb_atom_t, QString> m_names;
};
