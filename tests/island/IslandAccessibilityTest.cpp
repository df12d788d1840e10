#include "WholeIsland.h"
#include "features/clipboard/ClipboardService.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QList<NotchTab> tabs = {NotchTab::Home, NotchTab::Messages, NotchTab::Shelf, NotchTab::Clipboard,
    NotchTab::Notes, NotchTab::Timer};

QString nameOf(NotchTab tab)
{
    return QString::fromLatin1(QMetaEnum::fromType<NotchTab>().valueToKey(int(tab)));
}

bool isShown(QAccessibleInterface *iface)
{
    const QAccessible::State state = iface->state();
    return !state.invisible && !state.offscreen;
}

// Every interface below `root`, or only those that show, depth first.
QList<QAccessibleInterface *> below(QAccessibleInterface *root, bool onlyShown)
{
    QList<QAccessibleInterface *> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child || (onlyShown && !isShown(child)))
            continue;
        found << child << below(child, onlyShown);
    }
    return found;
}

bool isInteractive(QAccessibleInterface *iface)
{
    return iface->role() == QAccessible::Button || iface->role() == QAccessible::EditableText
        || iface->state().editable;
}

// Each tab with something in it, so that its buttons show.
void fill(WholeIsland &shown, NotchTab tab)
{
    switch (tab) {
    case NotchTab::Clipboard:
        shown.clipboard.copy({{"UTF8_STRING", "Hello"}, {"TARGETS", {}}});
        shown.clock.advance(ClipboardService::checkInterval);
        shown.clipboard.respond();
        break;
    case NotchTab::Shelf: {
        QList<QUrl> files;
        for (const QString name : {"a.txt", "b.txt"}) {
            QFile file(shown.home.filePath(name));
            file.open(QIODevice::WriteOnly);
            files << QUrl::fromLocalFile(file.fileName());
        }
        shown.registry.receiveDroppedFiles(files);
        break;
    }
    case NotchTab::Notes:
        shown.reminderStore.reminders = {{"list:a", "Buy milk", std::nullopt, QColor("#62a0ea")}};
        break;
    default:
        break;
    }
}

struct ShownTab : WholeIsland {
    explicit ShownTab(NotchTab tab)
    {
        fill(*this, tab);
        showOpen(tab);
        reminderStore.answerAll();
        settle();
    }

    QList<QAccessibleInterface *> shown() const
    {
        return below(QAccessible::queryAccessibleInterface(window.get()), true);
    }

    QList<QAccessibleInterface *> all() const
    {
        return below(QAccessible::queryAccessibleInterface(window.get()), false);
    }

    QList<QAccessibleInterface *> buttons() const
    {
        QList<QAccessibleInterface *> found;
        for (QAccessibleInterface *iface : shown()) {
            if (iface->role() == QAccessible::Button)
                found << iface;
        }
        return found;
    }

    // The texts a sighted user reads in the open island.
    QList<QQuickItem *> shownTexts() const
    {
        QList<QQuickItem *> found;
        collectTexts(view, found);
        return found;
    }

    static void collectTexts(QQuickItem *item, QList<QQuickItem *> &found)
    {
        if (!item->isVisible() || item->opacity() == 0)
            return;
        const bool isText = item->inherits("QQuickText") || item->inherits("GradientText");
        if (isText && !item->property("text").toString().isEmpty())
            found << item;
        for (QQuickItem *child : item->childItems())
            collectTexts(child, found);
    }

    // The `index`th shown button of that name.
    QAccessibleInterface *button(const QString &name, int index) const
    {
        for (QAccessibleInterface *iface : buttons()) {
            if (iface->text(QAccessible::Name) == name && index-- == 0)
                return iface;
        }
        return nullptr;
    }
};

}

class IslandAccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // As with a screen reader running from the start; the items a view names
    // itself reach the tree on any platform.
    void initTestCase() { QAccessible::setActive(true); }

    void tabs_data()
    {
        QTest::addColumn<NotchTab>("tab");
        for (NotchTab tab : tabs)
            QTest::newRow(qPrintable(nameOf(tab))) << tab;
    }

    // Whatever takes a press or typing is named, shown or not, and every
    // text on show reaches assistive technology, as a name of its own or
    // within one.
    void everyControlIsNamedAndEveryTextIsRead_data() { tabs_data(); }

    void everyControlIsNamedAndEveryTextIsRead()
    {
        QFETCH(NotchTab, tab);
        ShownTab shown(tab);
        QStringList read;
        for (QAccessibleInterface *iface : shown.shown())
            read << iface->text(QAccessible::Name) << iface->text(QAccessible::Description);
        // A control not on show stays in the tree, where a screen reader
        // that lists the window's controls meets it all the same.
        for (QAccessibleInterface *iface : shown.all()) {
            QVERIFY2(!isInteractive(iface) || !iface->text(QAccessible::Name).isEmpty(),
                qPrintable(iface->object()->objectName()));
        }
        for (QQuickItem *item : shown.shownTexts()) {
            const QString text = item->property("text").toString();
            QVERIFY2(
                std::any_of(read.begin(), read.end(), [&](const QString &r) { return r.contains(text); }),
                qPrintable(item->objectName() + ": " + text));
        }
    }

    // Every handler of a control hangs off its `clicked`; a press through the
    // action interface, as AT-SPI's "Press" arrives, must emit it just as a
    // click of the pointer does, and the interface lists that press once.
    void everyButtonDoesOnAPressWhatAClickDoes_data()
    {
        QTest::addColumn<NotchTab>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        for (NotchTab tab : tabs) {
            ShownTab shown(tab);
            QHash<QString, int> seen;
            for (QAccessibleInterface *iface : shown.buttons()) {
                const QString name = iface->text(QAccessible::Name);
                const int index = seen[name]++;
                QTest::addRow("%s: %s #%d", qPrintable(nameOf(tab)), qPrintable(name), index)
                    << tab << name << index;
            }
        }
    }

    void everyButtonDoesOnAPressWhatAClickDoes()
    {
        QFETCH(NotchTab, tab);
        QFETCH(QString, name);
        QFETCH(int, index);
        {
            ShownTab clicked(tab);
            QAccessibleInterface *button = clicked.button(name, index);
            QVERIFY(button);
            QSignalSpy clicks(button->object(), SIGNAL(clicked()));
            QVERIFY(clicks.isValid());
            auto *item = qobject_cast<QQuickItem *>(button->object());
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mouseClick(clicked.window.get(), Qt::LeftButton, {}, centre.toPoint());
            QCOMPARE(clicks.count(), 1);
        }
        ShownTab pressed(tab);
        QAccessibleInterface *button = pressed.button(name, index);
        QVERIFY(button);
        QAccessibleActionInterface *actions = button->actionInterface();
        QVERIFY(actions);
        // Listed twice, a screen reader offers the same press twice over.
        QCOMPARE(actions->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
        QSignalSpy presses(button->object(), SIGNAL(clicked()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(presses.count(), 1);
    }
};

VANTO_TEST_MAIN(IslandAccessibilityTest)
#include "IslandAccessibilityTest.moc"
