#pragma once

#include "fakes/FakeClipboard.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "features/clipboard/ClipboardService.h"
#include "shared/AppSettings.h"

#include <QBuffer>
#include <QImage>

// A history service over an in-memory clipboard, monitoring from the start.
struct ClipboardFixture {
    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    FakeClipboard clipboard;
    ClipboardService service {clipboard, settings, clock};

    ClipboardFixture() { service.updateMonitoring(); }

    // The service looks at the change and the owner answers what it asks.
    void settle()
    {
        clock.advance(ClipboardService::checkInterval);
        clipboard.respond();
    }

    void copy(FakeClipboard::Offer offer)
    {
        clipboard.copy(std::move(offer));
        settle();
    }

    void copyText(const QString &text) { copy({{"UTF8_STRING", text.toUtf8()}, {"TARGETS", {}}}); }

    QStringList history() const
    {
        QStringList described;
        for (const ClipboardItem &item : service.items())
            described << describe(item.content);
        return described;
    }

    static QString describe(const ClipboardContent &content)
    {
        if (const auto *text = std::get_if<QString>(&content))
            return "text:" + *text;
        if (const auto *image = std::get_if<ClipboardImage>(&content))
            return "image:" + image->type;
        QStringList names;
        for (const QUrl &url : std::get<QList<QUrl>>(content))
            names << url.fileName();
        return "files:" + names.join(',');
    }

    // A real PNG, padded to `size` bytes so it weighs what a large image does.
    static QByteArray png(QColor color = Qt::red, qint64 size = 0)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (size > bytes.size())
            bytes.append(QByteArray(size - bytes.size(), '\0'));
        return bytes;
    }
};
