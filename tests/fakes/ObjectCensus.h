#pragma once

#include <QObject>
#include <QQuickItem>
#include <QSet>

// Counts the objects a view made or destroyed since the census was taken:
// every object under the root then, by pointer, each watched for its end.
class ObjectCensus {
public:
    explicit ObjectCensus(QObject *root) : m_root(root), m_objects(collect(root))
    {
        for (QObject *object : std::as_const(m_objects))
            QObject::connect(object, &QObject::destroyed, &m_watch, [this] { ++m_destroyed; });
    }

    int destroyed() const { return m_destroyed; }

    // How many objects one view part is made of, itself included.
    static int objectsUnder(QObject *root) { return int(collect(root).size()); }

    int made() const
    {
        int made = 0;
        for (QObject *object : collect(m_root))
            made += m_objects.contains(object) ? 0 : 1;
        return made;
    }

private:
    static QSet<QObject *> collect(QObject *root)
    {
        QSet<QObject *> found;
        add(root, found);
        return found;
    }

    static void add(QObject *object, QSet<QObject *> &found)
    {
        if (!object || found.contains(object))
            return;
        found.insert(object);
        for (QObject *child : object->children())
            add(child, found);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                add(child, found);
        }
    }

    QObject *m_root;
    QSet<QObject *> m_objects;
    QObject m_watch;
    int m_destroyed = 0;
};
