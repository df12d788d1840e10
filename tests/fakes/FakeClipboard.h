/*
 * An in-memory clipboard whose reads are deferred. readTypes and readData each store one pending
 * closure, replacing any earlier one, and respond() runs it against the offer as it is at that
 * moment. write() and copy() both replace the offer and bump the change count. Only copy() emits
 * changed(), so the app's own writes are not announced. Tests inspect `reads` and `writes`
 * afterwards.
 */
#pragma once

#include "platform/ClipboardPort.h"

#include <QMap>
#include <QPointer>
#include <vector>

// A clipboard in memory. Reads wait until respond(), like an owner answering
// later; an owner that never answers is one whose reads are never responded to.
class FakeClipboard final : public ClipboardPort {
    Q_OBJECT
public:
    using Offer = QMap<QString, QByteArray>;

    quint64 changeCount() const override { return m_changeCount; }

    void readTypes(QObject *context, std::function<void(QStringList)> done) override
    {
        // Only the latest read is kept: a second read before respond() overwrites this closure, so
        // the first callback never runs.
        m_pending = [this, context = QPointer(context), done = std::move(done)] {
            if (context)
                done(m_offer.keys());
        };
    }

    void readData(const QString &type, qint64 maxBytes, QObject *context,
        std::function<void(std::optional<QByteArray>)> done) override
    {
        reads << type;
        // The offer is looked up when respond() runs, not here, so a copy() in between changes the
        // answer.
        m_pending = [this, type, maxBytes, context = QPointer(context), done = std::move(done)] {
            if (!context)
                return;
            const auto found = m_offer.constFind(type);
            // An entry larger than maxBytes answers nullopt, just as a missing type does; e.g.
            // with maxBytes 4, a 5-byte entry gives nullopt.
            if (found == m_offer.cend() || found->size() > maxBytes)
                done(std::nullopt);
            else
                done(*found);
        };
    }

    void cancelRead() override { m_pending = nullptr; }

    void write(const ClipboardContent &content) override
    {
        ++m_changeCount;
        writes.push_back(content);
        m_offer = offerFor(content);
    }

    // Another application copies.
    void copy(Offer offer)
    {
        m_offer = std::move(offer);
        ++m_changeCount;
        Q_EMIT changed();
    }

    // The owner answers every read, including those its answers lead to.
    void respond()
    {
        // exchange empties the slot before the closure runs, so a callback that starts another
        // read leaves a new closure, and the loop answers that one too.
        while (m_pending)
            std::exchange(m_pending, nullptr)();
    }

    bool isReading() const { return bool(m_pending); }
    const Offer &offer() const { return m_offer; }

    QStringList reads;
    std::vector<ClipboardContent> writes;

private:
    static Offer offerFor(const ClipboardContent &content)
    {
        if (const auto *text = std::get_if<QString>(&content))
            return {{"UTF8_STRING", text->toUtf8()}};
        if (const auto *image = std::get_if<ClipboardImage>(&content))
            return {{image->type, image->bytes}};
        // Neither text nor image is taken to mean a URL list, with each encoded URL followed by
        // CRLF.
        QByteArray list;
        for (const QUrl &url : std::get<QList<QUrl>>(content))
            list += url.toEncoded() + "\r\n";
        return {{"text/uri-list", list}};
    }

    quint64 m_changeCount = 0;
    Offer m_offer;
    std::function<void()> m_pending;
};
