/*
 * Fuzzes ArchivedBody::text with mutated archived bodies from the builder and with short fragments
 * around the string marker. Each iteration takes the next seed in turn and applies one to four
 * random mutations. It then copies the result into a heap block of exactly its size and wraps it
 * without a copy through fromRawData. Any text recovered must be non-empty and shorter in UTF-8
 * than the input. At least one of the 40000 inputs must yield text.
 */
#include "ArchivedBodyBuilder.h"
#include "features/messages/ArchivedBody.h"

#include <QTest>
#include <random>
#include <vector>

// Random mutations of real-looking bodies, a fixed number of them from a fixed
// seed. Each body sits in a heap block of exactly its size, so under the
// address sanitizer any read past its end fails the run.
class ArchivedBodyFuzzTest : public QObject {
    Q_OBJECT

    static constexpr int iterations = 40000;

    static std::vector<QByteArray> seeds()
    {
        using namespace ArchivedBodyBuilder;
        // The bodies exercise the one-byte, two-byte and four-byte length forms and multibyte
        // UTF-8, and the raw fragments are cut short around the marker.
        return {body("Hello"), body(QByteArray(300, 'x')), body(QByteArray(40000, 'y')), body("Café ☕"),
            raw("NSString+\x81\x2c\x01"), raw("NSString+\x82"), raw("NSString\x01\x94\x84\x01+\x7f")};
    }

    static void mutate(std::vector<char> &bytes, std::mt19937 &random)
    {
        // Five kinds of mutation: overwrite a byte, truncate, insert one of five chosen bytes,
        // delete a byte, or insert the "NSString+" marker.
        std::uniform_int_distribution<int> kind(0, 4);
        // The range includes size itself, so callers pass size - 1 when they need an existing
        // index and size when the end position is allowed.
        const auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size)(random); };
        switch (kind(random)) {
        case 0:
            if (!bytes.empty())
                bytes[at(bytes.size() - 1)] = char(random());
            break;
        case 1:
            bytes.resize(at(bytes.size()));
            break;
        case 2:
            bytes.insert(bytes.begin() + long(at(bytes.size())),
                char(std::array {0x2b, 0x81, 0x82, 0x80, 0xff}[at(4)]));
            break;
        case 3:
            if (!bytes.empty())
                bytes.erase(bytes.begin() + long(at(bytes.size() - 1)));
            break;
        default:
            bytes.insert(
                bytes.begin() + long(at(bytes.size())), {'N', 'S', 'S', 't', 'r', 'i', 'n', 'g', '+'});
        }
    }

private Q_SLOTS:
    void survivesMutatedBodies()
    {
        // The fixed seed makes every run try the same sequence of inputs.
        std::mt19937 random(20261216);
        const std::vector<QByteArray> bases = seeds();
        int recovered = 0;
        for (int i = 0; i < iterations; ++i) {
            const QByteArray &base = bases[size_t(i) % bases.size()];
            std::vector<char> bytes(base.begin(), base.end());
            for (int round = 0, rounds = 1 + int(random() % 4); round < rounds; ++round)
                mutate(bytes, random);
            // At least one byte is allocated, so an input mutated down to nothing still has a real
            // block.
            std::unique_ptr<char[]> exact(new char[std::max<size_t>(bytes.size(), 1)]);
            std::copy(bytes.begin(), bytes.end(), exact.get());
            const auto text
                = ArchivedBody::text(QByteArray::fromRawData(exact.get(), qsizetype(bytes.size())));
            if (text) {
                QVERIFY(!text->isEmpty());
                // Recovered text is always shorter than the bytes it came from, because the input
                // also carries the archive's framing.
                QVERIFY(text->toUtf8().size() < qsizetype(bytes.size()));
                ++recovered;
            }
        }
        QVERIFY(recovered > 0);
    }
};

VANTO_TEST_GUILESS_MAIN(ArchivedBodyFuzzTest)
#include "ArchivedBodyFuzzTest.moc"
