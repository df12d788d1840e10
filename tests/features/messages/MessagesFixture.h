/*
 * Gathers what the messages service tests need: a fixture chat.db, the fakes the service depends
 * on, and a MessagesService built over them, with handles and chats added in a fixed order. The
 * constructor fills the fake address book and records every announced message in announced. The
 * helpers drive folder events through the fake clock and read back recent IDs and thread texts.
 */
#pragma once

#include "ChatDbFixture.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeContacts.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeMessageSender.h"
#include "features/messages/MessagesService.h"
#include "shared/AppSettings.h"

#include <QTemporaryDir>

// A messages service over a fixture database in a fresh home folder, with an
// address book that knows Ada by e-mail and Bob by phone.
struct MessagesFixture {
    QTemporaryDir home;
    QString path = home.filePath("Library/Messages/chat.db");
    // Held by pointer so tests can close the database, delete it or swap in a new one while the
    // service keeps the same path.
    std::unique_ptr<ChatDbFixture> db = std::make_unique<ChatDbFixture>(path);
    qint64 ada = db->addHandle("ada@example.org");
    qint64 bob = db->addHandle("+16505550100", "SMS");
    // Carol is not in the address book, so tests expect her number as her name.
    qint64 carol = db->addHandle("+447700900123");
    qint64 group = db->addChat("iMessage;+;chat1", "Climbing");
    qint64 adaChat = db->addChat("iMessage;-;ada@example.org");

    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    FakeFolderWatch folderWatch;
    FakeContacts contacts;
    FakeMessageSender sender;
    // Members are initialized in declaration order, so the service must stay below the settings,
    // clock and fakes it is given.
    MessagesService service {path, settings, clock, {folderWatch, contacts, sender}};
    QList<IncomingMessage> announced;

    MessagesFixture()
    {
        contacts.names.insert("email:ada@example.org", "Ada Lovelace");
        contacts.names.insert("phone:+16505550100", "Bob Stone");
        service.onNewMessage = [this](const IncomingMessage &message) { announced << message; };
    }

    // A burst of folder events as the Messages application makes them.
    void folderChanged()
    {
        folderWatch.change();
        // Moving the clock by the service's folder latency lets the delayed check run, so one call
        // acts as one handled burst.
        clock.advance(MessagesService::folderLatency);
    }

    QList<qint64> recentIDs() const
    {
        QList<qint64> ids;
        for (const IncomingMessage &message : service.recentMessages())
            ids << message.id;
        return ids;
    }

    QStringList threadTexts(const QString &key) const
    {
        QStringList texts;
        for (const ThreadMessage &message : service.threads().value(key))
            texts << message.text;
        return texts;
    }
};
