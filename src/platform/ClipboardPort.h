#pragma once

#include "platform/ClipboardContent.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The desktop's clipboard (never the mouse selection). Every read is answered
// later on the main thread, so an owner that is slow or never answers blocks
// nothing; a newer read supersedes an unanswered one, whose handler is then
// never called. Handlers are dropped when their context is gone.
class ClipboardPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Grows by one with every change of the clipboard's owner. Our own write
    // counts at once, inside write(); `changed` is emitted only for others.
    virtual quint64 changeCount() const = 0;

    // The types the current owner offers; empty when there is none or it does
    // not answer in time.
    virtual void readTypes(QObject *context, std::function<void(QStringList)> done) = 0;
    // The owner's data under `type`; nothing when it refuses, does not answer
    // in time or offers more than `maxBytes`.
    virtual void readData(const QString &type, qint64 maxBytes, QObject *context,
        std::function<void(std::optional<QByteArray>)> done)
        = 0;
    // Drops the pending read, if any.
    virtual void cancelRead() = 0;

    // Puts content on the clipboard, owned by us until another application copies.
    virtual void write(const ClipboardContent &content) = 0;

Q_SIGNALS:
    void changed();
};
