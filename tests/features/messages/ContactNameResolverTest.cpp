/*
 * Tests that ContactNameResolver looks a handle up under an "email:" or "phone:" key, remembers
 * each answer so a repeat call does not ask again, and holds back lookups until contacts access is
 * settled. Each test sets up a FakeContacts with an access state, stored names and a failure flag,
 * hands it to a resolver, and checks both the returned name and the fake's record of lookups and
 * access requests. A remembered "no name" lasts only until access is asked for again.
 */
#include "features/messages/ContactNameResolver.h"
#include "fakes/FakeContacts.h"

#include <QTest>

class ContactNameResolverTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void looksUpByEmailOrPhone_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<std::optional<QString>>("name");
        // The e-mail row expects an "email:" key and the number rows a "phone:" key, each holding
        // the handle unchanged.
        QTest::newRow("e-mail") << "ada@example.org"
                                << "email:ada@example.org" << std::optional<QString>("Ada");
        QTest::newRow("international number") << "+16505550100"
                                              << "phone:+16505550100" << std::optional<QString>("Bob");
        QTest::newRow("no contact") << "+15550000"
                                    << "phone:+15550000" << std::optional<QString>();
        // An empty handle must give no name and make no lookup at all.
        QTest::newRow("no handle") << ""
                                   << "" << std::optional<QString>();
    }

    void looksUpByEmailOrPhone()
    {
        QFETCH(QString, handle);
        QFETCH(QString, lookup);
        QFETCH(std::optional<QString>, name);
        FakeContacts contacts;
        contacts.names = {{"email:ada@example.org", "Ada"}, {"phone:+16505550100", "Bob"}};
        ContactNameResolver resolver(contacts);
        QCOMPARE(resolver.displayName(handle), name);
        // The second call must give the same answer, found or not, without a second lookup.
        QCOMPARE(resolver.displayName(handle), name);
        // Exactly one lookup per non-empty handle across both calls, and none for the empty one.
        QCOMPARE(contacts.lookups, lookup.isEmpty() ? QStringList() : QStringList {lookup});
    }

    void remembersNoNameUntilAccessIsAsked()
    {
        FakeContacts contacts;
        contacts.accessState = ContactsAccess::NotDetermined;
        ContactNameResolver resolver(contacts);
        // While access is not determined nothing is looked up or remembered, and the resolver
        // reports that a request is due.
        QCOMPARE(resolver.displayName("+1555"), std::nullopt);
        QVERIFY(contacts.lookups.isEmpty());
        QVERIFY(resolver.needsAccessRequest());

        bool done = false;
        resolver.requestAccessIfNeeded([&done] { done = true; });
        QVERIFY(done);
        QCOMPARE(contacts.accessRequests, 1);
        // After the request one lookup happens and its empty answer is remembered, so the repeat
        // call makes no second lookup.
        QCOMPARE(resolver.displayName("+1555"), std::nullopt);
        QCOMPARE(resolver.displayName("+1555"), std::nullopt);
        QCOMPARE(contacts.lookups.size(), 1);

        contacts.accessState = ContactsAccess::NotDetermined;
        // Asking for access again drops the remembered empty answer, so a contact added afterwards
        // is found.
        resolver.requestAccessIfNeeded();
        contacts.names.insert("phone:+1555", "Late Contact");
        QCOMPARE(resolver.displayName("+1555"), "Late Contact");
        // This call makes no further request, so the count stays at two.
        resolver.requestAccessIfNeeded();
        QCOMPARE(contacts.accessRequests, 2);
    }

    void deniedOrFailingLookupsAreNotRemembered_data()
    {
        QTest::addColumn<ContactsAccess>("access");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<int>("lookups");
        QTest::newRow("denied") << ContactsAccess::Denied << false << 0;
        QTest::newRow("unavailable") << ContactsAccess::Unavailable << false << 0;
        // Denied or unavailable access skips the lookup; an address book error still makes one.
        QTest::newRow("address book error") << ContactsAccess::Authorized << true << 1;
    }

    void deniedOrFailingLookupsAreNotRemembered()
    {
        QFETCH(ContactsAccess, access);
        QFETCH(bool, failing);
        QFETCH(int, lookups);
        FakeContacts contacts;
        contacts.names.insert("email:ada@example.org", "Ada");
        contacts.accessState = access;
        contacts.failing = failing;
        ContactNameResolver resolver(contacts);
        QCOMPARE(resolver.displayName("ada@example.org"), std::nullopt);
        QCOMPARE(contacts.lookups.size(), lookups);

        // Once access is granted and lookups succeed the name comes back, so none of these
        // outcomes was remembered as "no name".
        contacts.accessState = ContactsAccess::Authorized;
        contacts.failing = false;
        QCOMPARE(resolver.displayName("ada@example.org"), "Ada");
    }
};

VANTO_TEST_GUILESS_MAIN(ContactNameResolverTest)
#include "ContactNameResolverTest.moc"
