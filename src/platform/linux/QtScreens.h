#pragma once

#include "platform/ScreenPort.h"

#include <QHash>

class QScreen;

// Qt's screen list in the island's coordinates. Numbers are RandR output ids,
// or a stable hash of the screen's name where RandR has no output by that name.
// A hot-plug raises several Qt signals; they become one changed() per
// event-loop turn.
class QtScreens final : public ScreenPort {
    Q_OBJECT
public:
    explicit QtScreens(QObject *parent = nullptr);

    QList<ScreenInfo> screens() const override;
    bool reportsNotches() const override { return false; }

private:
    void watch(QScreen *screen);
    void scheduleChanged();
    void readOutputIds();
    quint32 numberOf(const QScreen *screen) const;

    QHash<QString, quint32> m_outputIds;
    bool m_changeScheduled = false;
};
