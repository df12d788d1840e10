/*
 * Tests DeferredContacts, which loads an address book module from the path given at construction
 * and answers access queries and lookups through it.
 */
#include "platform/linux/DeferredContacts.h"

#include <QTest>

class DeferredContactsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The module connects to the address books once first asked, then answers.
    void loadsTheAddressBookWhenFirstAsked()
    {
        DeferredContacts contacts(QStringLiteral(VANTO_CONTACTS_MODULE_PATH));
        // The first answer is Unavailable; Authorized only appears once loading finishes, allowed
        // up to twenty seconds.
        QCOMPARE(contacts.access(), ContactsAccess::Unavailable);
        QTRY_COMPARE_WITH_TIMEOUT(contacts.access(), ContactsAccess::Authorized, 20000);
        // Neither contact is in the address book, so both lookups report NotFound rather than
        // Error.
        QCOMPARE(contacts.byEmail("nobody@example.org").kind, ContactLookup::Kind::NotFound);
        QCOMPARE(contacts.byPhone("+16505550199").kind, ContactLookup::Kind::NotFound);
    }

    void withoutTheModuleTheAddressBookIsUnavailable()
    {
        DeferredContacts contacts(QStringLiteral("/nonexistent/vanto-eds-contacts.so"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Address book unavailable:"));
        QCOMPARE(contacts.access(), ContactsAccess::Unavailable);
        QCOMPARE(contacts.byEmail("ada@example.org").kind, ContactLookup::Kind::Error);
        QCOMPARE(contacts.byPhone("+16505550100").kind, ContactLookup::Kind::Error);
        bool done = false;
        // done is checked with no waiting, so the callback has to run before requestAccess
        // returns.
        contacts.requestAccess([&done] { done = true; });
        QVERIFY(done);
    }
};

VANTO_TEST_GUILESS_MAIN(DeferredContactsTest)
#include "DeferredContactsTest.moc"
