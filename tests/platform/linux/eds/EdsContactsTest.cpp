/*
 * Checks the EDS-backed contact lookup against a real address book: initTestCase writes two vCards
 * through libebook, then each slot builds its own EdsContacts and waits up to 20 seconds for
 * access to become Authorized. Lookups are expected to match email regardless of case and phone
 * numbers regardless of spacing or dashes. Anything else is expected to give NotFound with an
 * empty name.
 */
#include "platform/linux/EdsContacts.h"

#include <QTest>
#include <libebook/libebook.h>

namespace {

// Writes contacts straight into the built-in address book, as another
// application would.
bool addContacts(const QList<QByteArray> &vcards)
{
    // No error out-parameters are passed, so any failure here or below shows only as a null
    // pointer or a false result.
    ESourceRegistry *registry = e_source_registry_new_sync(nullptr, nullptr);
    if (!registry)
        return false;
    ESource *source = e_source_registry_ref_builtin_address_book(registry);
    EClient *client = e_book_client_connect_sync(source, guint32(-1), nullptr, nullptr);
    bool added = client != nullptr;
    for (const QByteArray &vcard : vcards) {
        EContact *contact = e_contact_new_from_vcard(vcard.constData());
        // Once added is false, && skips the call, yet every parsed contact is still unreferenced.
        added = added
            && e_book_client_add_contact_sync(
                E_BOOK_CLIENT(client), contact, E_BOOK_OPERATION_FLAG_NONE, nullptr, nullptr, nullptr);
        g_object_unref(contact);
    }
    if (client)
        g_object_unref(client);
    g_object_unref(source);
    g_object_unref(registry);
    return added;
}

}

class EdsContactsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(addContacts({"BEGIN:VCARD\nVERSION:3.0\nFN:Ada Lovelace\nN:Lovelace;Ada;;;\n"
                             "EMAIL:ada@example.org\nTEL:+1 650-555-0100\nEND:VCARD",
            "BEGIN:VCARD\nVERSION:3.0\nFN:Bob Stone\nN:Stone;Bob;;;\nTEL:+44 7700 900123\nEND:VCARD"}));
    }

    void findsContactsByEmailAndPhone()
    {
        EdsContacts contacts;
        // Connecting is asynchronous: straight after construction, access is still Unavailable.
        QCOMPARE(contacts.access(), ContactsAccess::Unavailable);
        QTRY_COMPARE_WITH_TIMEOUT(contacts.access(), ContactsAccess::Authorized, 20000);

        const auto expect = [](const ContactLookup &found, ContactLookup::Kind kind, const QString &name) {
            QCOMPARE(found.kind, kind);
            QCOMPARE(found.fullName, name);
        };
        expect(contacts.byEmail("ada@example.org"), ContactLookup::Kind::Found, "Ada Lovelace");
        expect(contacts.byEmail("ADA@EXAMPLE.ORG"), ContactLookup::Kind::Found, "Ada Lovelace");
        // The stored number is written "+1 650-555-0100", so this match needs spaces and dashes
        // ignored.
        expect(contacts.byPhone("+16505550100"), ContactLookup::Kind::Found, "Ada Lovelace");
        expect(contacts.byPhone("+447700900123"), ContactLookup::Kind::Found, "Bob Stone");
        expect(contacts.byEmail("nobody@example.org"), ContactLookup::Kind::NotFound, "");
        expect(contacts.byPhone("+16505550199"), ContactLookup::Kind::NotFound, "");
        expect(contacts.byPhone("not a number"), ContactLookup::Kind::NotFound, "");

        bool done = false;
        // Once authorized, the callback is expected to run before requestAccess returns, so done
        // is checked right away.
        contacts.requestAccess([&done] { done = true; });
        QVERIFY(done);
    }

    // Going away while the books are still connecting leaves nothing behind.
    void canGoWhileConnecting()
    {
        auto contacts = std::make_unique<EdsContacts>();
        // Destroys the first instance before it can connect; a fresh one must still reach
        // Authorized.
        contacts.reset();
        EdsContacts next;
        QTRY_COMPARE_WITH_TIMEOUT(next.access(), ContactsAccess::Authorized, 20000);
    }
};

VANTO_TEST_GUILESS_MAIN(EdsContactsTest)
#include "EdsContactsTest.moc"
