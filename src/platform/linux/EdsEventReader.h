#pragma once

#include "platform/StoreEvent.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

struct _ECalClient;
struct _ICalComponent;
struct _GSList;

// Turns one calendar's VEVENTs into the occurrences that overlap a window:
// repeating events expanded, occurrences that were changed on their own
// (a RECURRENCE-ID) taken from their own component instead.
class EdsEventReader {
public:
    EdsEventReader(
        _ECalClient *client, QString sourceUid, std::optional<QColor> color, QDateTime from, QDateTime to);

    // `components`: a list of ICalComponent, as the store returned it.
    std::vector<StoreEvent> read(_GSList *components) const;

private:
    void expand(_ICalComponent *component, const QHash<QString, QSet<qint64>> &changed,
        std::vector<StoreEvent> &events) const;

    _ECalClient *m_client;
    QString m_sourceUid;
    std::optional<QColor> m_color;
    QDateTime m_from;
    QDateTime m_to;
};
