#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Shortens a name in its middle so that it fits a number of lines broken
// anywhere, keeping its end (the extension) whole. Qt's own middle elision
// works on one line only, and cuts a longer text at its end without a mark.
class MiddleElision : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString elided(const QString &text, const QFont &font, qreal width, int lines);
    // How many lines the text takes, broken anywhere, counting no further than limit + 1.
    static int lineCount(const QString &text, const QFont &font, qreal width, int limit);
};
