#pragma once

#include "fakes/ObjectCensus.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

// Which delegates of a list a change made and which it dropped, told apart by
// identity, with the objects they are made of, to hold against an
// ObjectCensus taken over the same change.
class DelegateTurnover {
public:
    explicit DelegateTurnover(const QList<QQuickItem *> &delegates)
    {
        for (QQuickItem *delegate : delegates) {
            m_before << delegate;
            m_sizes << ObjectCensus::objectsUnder(delegate);
        }
    }

    // The delegates as they were, null once destroyed.
    const QList<QPointer<QQuickItem>> &before() const { return m_before; }

    struct Count {
        int made = 0;
        int dropped = 0;
        int madeObjects = 0;
        int droppedObjects = 0;
    };

    Count since(const QList<QQuickItem *> &delegates) const
    {
        Count count;
        for (QQuickItem *delegate : delegates) {
            if (!m_before.contains(delegate)) {
                ++count.made;
                count.madeObjects += ObjectCensus::objectsUnder(delegate);
            }
        }
        for (qsizetype i = 0; i < m_before.size(); ++i) {
            if (!m_before.at(i) || !delegates.contains(m_before.at(i).data())) {
                ++count.dropped;
                count.droppedObjects += m_sizes.at(i);
            }
        }
        return count;
    }

private:
    QList<QPointer<QQuickItem>> m_before;
    QList<int> m_sizes;
};
