/*
 * Feeds thousands of randomly mutated inputs to the home tab's parsers and checks only what must
 * hold for any input. A decoded forecast or city must carry finite numbers, an Exec line must
 * yield nothing or a non-empty program, and typed text must resolve to nothing or an http(s)
 * address. Each test builds its own Mutator from a fixed seed and picks its seed input by round
 * index. The same sequence of inputs therefore comes out on every run, so a failing round can be
 * reproduced.
 */
#include "WeatherFixture.h"
#include "core/DesktopEntry.h"
#include "core/DesktopExec.h"
#include "features/home/WeatherDecoder.h"
#include "features/home/WebSearch.h"

#include <QTest>
#include <cmath>
#include <random>

namespace {

// Bounded mutation: byte flips, cuts, repeats and splices of interesting
// tokens into seeds, from a fixed seed so a failure can be replayed.
class Mutator {
public:
    explicit Mutator(quint32 seed) : m_random(seed) { }

    // Applies one to four random edits in turn to its own copy of the input. Each edit picks its
    // position from the input's current size, so an earlier cut narrows where later edits can
    // land.
    QByteArray mutate(QByteArray input)
    {
        // Tokens are spliced in whole. They mix JSON punctuation, numbers too large for a double
        // or an int, desktop-entry field codes and shell-like characters, so each parser meets
        // text close to its own syntax.
        static const QByteArray tokens[] = {"\"", "\\", "%", "%%", "%f", "%i", "%c", "%k", "%z", "null",
            "1e400", "-", "[", "]", "{", "}", ",", ":", "\n", "\t", " ", "=", "[Desktop Entry]", "\xff", "\0",
            "$(", "`", "9999999999999999999", "0.5", "[]"};
        const int steps = 1 + pick(4);
        for (int step = 0; step < steps; ++step) {
            // An empty input has no valid index, so the position is 0 and only the inserting edits
            // can change it.
            const qsizetype at = input.isEmpty() ? 0 : pick(int(input.size()));
            switch (pick(5)) {
            case 0:
                // Overwriting needs an existing byte at that position, so on empty input the edit
                // is skipped.
                if (!input.isEmpty())
                    input[at] = char(pick(256));
                break;
            case 1:
                input.truncate(at);
                break;
            case 2:
                input.remove(at, 1 + pick(8));
                break;
            case 3:
                input.insert(at, tokens[pick(std::size(tokens))]);
                break;
            default:
                // Repeats a slice of the input itself. The start ranges over 0..size, so it can
                // sit at the very end and give an empty slice; the length is 0..15 bytes, clipped
                // by mid. For "abc" with start 3, nothing is inserted.
                input.insert(at, input.mid(pick(int(input.size()) + 1), pick(16)));
                break;
            }
        }
        return input;
    }

private:
    // Returns a value in [0, below) as the generator's output modulo below. A bound of zero or
    // less gives 0, so an empty input never causes a division by zero.
    int pick(int below) { return below <= 0 ? 0 : int(m_random() % quint32(below)); }
    std::mt19937 m_random;
};

// Inputs per test. Rounds alternate over a test's seeds, so with two seeds each seed is mutated
// 2000 times.
constexpr int rounds = 4000;

}

class HomeInputMutationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void forecastAnswersNeverGiveOddValues()
    {
        Mutator mutator(1);
        const QByteArray seeds[] = {WeatherFixture::forecast(), WeatherFixture::forecast(-12.5, 95, 0)};
        for (int i = 0; i < rounds; ++i) {
            // The current time is a null QDateTime. Only a snapshot the decoder does return must
            // have finite temperature, high and low, so rejecting an input counts as passing.
            const auto snapshot = WeatherDecoder::forecast(mutator.mutate(seeds[i % 2]), QDateTime());
            if (snapshot) {
                QVERIFY(std::isfinite(snapshot->temperature));
                QVERIFY(std::isfinite(snapshot->high) && std::isfinite(snapshot->low));
            }
        }
    }

    void cityAnswersNeverGiveOddValues()
    {
        Mutator mutator(2);
        // The second result has no country, so mutations mix a complete entry with a partial one.
        const QByteArray seed
            = R"({"results":[{"name":"Berlin","country":"Germany","latitude":52.5,"longitude":13.4},
            {"name":"B","latitude":1,"longitude":2}]})";
        for (int i = 0; i < rounds; ++i) {
            const auto match = WeatherDecoder::city(mutator.mutate(seed));
            if (match)
                QVERIFY(std::isfinite(match->latitude) && std::isfinite(match->longitude));
        }
    }

    void execLinesGiveAProgramOrNothing()
    {
        Mutator mutator(3);
        const QByteArray seeds[] = {"\"/opt/My App/run\" --x \"a \\\"b\\\" \\\\c\" %U %i %c %k 100%%",
            "[Desktop Entry]\nType=Application\nName=A\nExec=app %f\nIcon=x\n"};
        for (int i = 0; i < rounds; ++i) {
            const QByteArray text = mutator.mutate(seeds[i % 2]);
            DesktopEntry entry;
            // Odd rounds go through the desktop-entry parser and skip any text it rejects. Even
            // rounds put the mutated command line straight into exec, bypassing the parser, with a
            // name set.
            if (i % 2) {
                const auto parsed = DesktopEntry::parse(text, QLocale::c());
                if (!parsed)
                    continue;
                entry = *parsed;
            } else {
                entry.exec = QString::fromUtf8(text);
                entry.name = "N";
            }
            const auto argv = DesktopExec::arguments(entry, "/a.desktop");
            // Returning no argument list is allowed; a returned list must start with a non-empty
            // program.
            if (argv)
                QVERIFY(!argv->isEmpty() && !argv->first().isEmpty());
        }
    }

    void typedTextOpensOnlyWebAddresses()
    {
        Mutator mutator(4);
        // The seeds include a non-web scheme and text containing a space, so mutations come near
        // inputs that must not open as anything but http or https.
        const QByteArray seeds[] = {"https://example.com/a?b=c#d", "ftp://x.example/y", "3.14 example.com"};
        for (int i = 0; i < rounds; ++i) {
            const auto url = WebSearch::resolvedUrl(
                QString::fromUtf8(mutator.mutate(seeds[i % 3])), SearchEngine::duckDuckGo);
            if (url)
                QVERIFY(url->scheme() == "https" || url->scheme() == "http");
        }
    }
};

VANTO_TEST_GUILESS_MAIN(HomeInputMutationTest)
#include "HomeInputMutationTest.moc"
