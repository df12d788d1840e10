/*
 * Tests QtScreens on the test run's Xvfb, where Qt's xcb connection sees one 1920x1080 output.
 * Helpers publish or delete _NET_WORKAREA on the root window over Qt's own connection, as a
 * panel's window manager would. QtScreens should then shrink visibleFrame and emit one changed per
 * burst. cleanup() deletes the property and waits until Qt reports full geometry again, so no test
 * sees an earlier test's panel. visibleFrame is checked in bottom-left-origin coordinates.
 */
#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Xvfb's one 1920x1080 output, named "screen".
constexpr double width = 1920;
// These are doubles for Rect and become ints when used in QRect.
constexpr double height = 1080;

// The output's id as xrandr reports it.
quint32 randrOutputId(const QString &name)
{
    // Finds the line starting with the name and " connected", then takes the first Identifier
    // after it as hex; 0 when xrandr fails or nothing matches.
    QProcess xrandr;
    xrandr.start("xrandr", {"--verbose"});
    if (!xrandr.waitForFinished()) {
        return 0;
    }
    const QString report = QString::fromUtf8(xrandr.readAllStandardOutput());
    const QRegularExpression identifier(
        "^" + QRegularExpression::escape(name) + " connected.*?Identifier:\\s*0x([0-9a-f]+)",
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    return identifier.match(report).captured(1).toUInt(nullptr, 16);
}

xcb_connection_t *x11()
{
    // Qt's own connection, so these requests stay ordered with Qt's.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t workAreaAtom()
{
    static const char name[] = "_NET_WORKAREA";
    // sizeof counts the terminating null, hence the minus one; with only-if-exists false the atom
    // is created if absent.
    auto *reply = xcb_intern_atom_reply(x11(), xcb_intern_atom(x11(), false, sizeof name - 1, name), nullptr);
    // A failed request yields XCB_ATOM_NONE instead of a null dereference.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root;
}

// What a panel's window manager publishes; sent on Qt's own connection, so Qt
// reads the property only after every one of these is in place.
void publishWorkAreas(const QList<QRect> &areas)
{
    for (const QRect &area : areas) {
        const quint32 value[] {
            quint32(area.x()), quint32(area.y()), quint32(area.width()), quint32(area.height())};
        // Replace mode with four 32-bit cardinals: each area overwrites the last, so only the
        // final one stays.
        xcb_change_property(
            x11(), XCB_PROP_MODE_REPLACE, root(), workAreaAtom(), XCB_ATOM_CARDINAL, 32, 4, value);
    }
    xcb_flush(x11());
}

void removeWorkArea()
{
    xcb_delete_property(x11(), root(), workAreaAtom());
    xcb_flush(x11());
}

}

class QtScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test run's Xvfb");
    }

    void cleanup()
    {
        removeWorkArea();
        // Waits until Qt has seen the deletion, so the next test starts at full size.
        QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, width, height));
    }

    void oneScreenInTheIslandsCoordinates()
    {
        QtScreens screens;
        const QList<ScreenInfo> list = screens.screens();
        QCOMPARE(list.size(), 1);
        const ScreenInfo &screen = list.first();
        QCOMPARE(screen.name, "screen");
        QCOMPARE(screen.frame, (Rect {0, 0, width, height}));
        QCOMPARE(screen.visibleFrame, screen.frame);
        QCOMPARE(screen.scale, 1.0);
        // Nonzero rules out matching randrOutputId's failure value of 0.
        QVERIFY(screen.number != 0);
        QCOMPARE(screen.number, randrOutputId("screen"));
        QCOMPARE(screen.safeAreaTop, 0.0);
        QVERIFY(!screen.auxiliaryTopLeftArea && !screen.auxiliaryTopRightArea);
        QVERIFY(!screens.reportsNotches());
    }

    void aPanelShrinksTheVisibleFrameWithOneChange_data()
    {
        QTest::addColumn<QList<QRect>>("burst");
        QTest::addColumn<Rect>("visibleFrame");
        // Origin bottom-left: work area y 32, height 1048 gives y = 1080 - (32 + 1048) = 0.
        QTest::newRow("top panel") << QList<QRect> {{0, 32, 1920, 1048}} << Rect {0, 0, width, 1048};
        // Only the last area counts: y 0, height 1000 gives 1080 - 1000 = 80.
        QTest::newRow("bottom panel, moved twice")
            << QList<QRect> {{0, 32, 1920, 1048}, {0, 0, 1920, 1000}} << Rect {0, 80, width, 1000};
    }

    void aPanelShrinksTheVisibleFrameWithOneChange()
    {
        QFETCH(QList<QRect>, burst);
        QFETCH(Rect, visibleFrame);
        QtScreens screens;
        QSignalSpy changed(&screens, &ScreenPort::changed);
        publishWorkAreas(burst);
        // The whole burst must give one changed, not one per property write.
        QTRY_COMPARE(changed.count(), 1);
        const ScreenInfo screen = screens.screens().value(0);
        QCOMPARE(screen.visibleFrame, visibleFrame);
        QCOMPARE(screen.frame, (Rect {0, 0, width, height}));
        QCOMPARE(screen.number, randrOutputId("screen"));

        // The next change is the second: the burst gave no late extra one.
        removeWorkArea();
        // Qt may see the new work area before the coalesced change is announced.
        QTRY_COMPARE(changed.count(), 2);
        // With the property gone the visible frame is the full frame again.
        QCOMPARE(screens.screens().value(0).visibleFrame, (Rect {0, 0, width, height}));
    }
};

VANTO_TEST_MAIN(QtScreensTest)
#include "QtScreensTest.moc"
