/*
 * Checks that ReminderRowsModel applies each new list as the rows that changed, with insertions,
 * removals, moves and data changes, rather than a reset. Each row of the data table starts from a,
 * b, c, d, swaps in a new list and counts the signals of each kind. It then compares the final ids
 * and titles with the list given. QAbstractItemModelTester checks the model's consistency as the
 * signals arrive. A second test covers the shown flag: lists given while hidden are held back and
 * applied row by row when the list is shown again.
 */
#include "features/notes/ReminderRowsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Row = ReminderRowsModel::Row;
using Rows = QList<Row>;
// Row must be a metatype so that lists of rows can serve as a test data column.
Q_DECLARE_METATYPE(Row)

namespace {

Rows rows(const QStringList &ids)
{
    // Only id and title differ between rows; due, the flag and the colour are the same for each.
    Rows list;
    for (const QString &id : ids)
        list.append({id, "title " + id, {}, false, Qt::red});
    return list;
}

QStringList ids(const ReminderRowsModel &model)
{
    QStringList list;
    for (int i = 0; i < model.rowCount(); ++i)
        list << model.index(i).data(ReminderRowsModel::IdRole).toString();
    return list;
}

}

// A new list reaches the view as the rows that changed, never as a reset: a
// reset sends the list back to its top.
class ReminderRowsModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changesArriveRowByRow_data()
    {
        QTest::addColumn<Rows>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("changed");
        // With b gone from a, b, c, d, one removal and nothing else.
        QTest::newRow("one ticked off") << rows({"a", "c", "d"}) << 0 << 1 << 0 << 0;
        QTest::newRow("one added") << rows({"a", "b", "c", "d", "e"}) << 1 << 0 << 0 << 0;
        // An insertion at the front counts as one insertion, not a shift of every row.
        QTest::newRow("one added first") << rows({"z", "a", "b", "c", "d"}) << 1 << 0 << 0 << 0;
        Rows renamed = rows({"a", "b", "c", "d"});
        renamed[2].title = "renamed";
        QTest::newRow("one renamed") << renamed << 0 << 0 << 0 << 1;
        // d going from last to second is one move, not a removal plus an insertion.
        QTest::newRow("one moved up") << rows({"a", "d", "b", "c"}) << 0 << 0 << 1 << 0;
        QTest::newRow("same list") << rows({"a", "b", "c", "d"}) << 0 << 0 << 0 << 0;
        // Emptying the list gives four removal signals, one for each row, not a single range.
        QTest::newRow("all gone") << Rows() << 0 << 4 << 0 << 0;
    }

    void changesArriveRowByRow()
    {
        QFETCH(Rows, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        QFETCH(int, changed);
        ReminderRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update(rows({"a", "b", "c", "d"}));
        // The spies start after the first update, so only the change to the new list is counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        model.update(after);

        QCOMPARE(resets.size(), 0);
        QCOMPARE(insertions.size(), inserted);
        QCOMPARE(removals.size(), removed);
        QCOMPARE(moves.size(), moved);
        QCOMPARE(changes.size(), changed);
        QStringList expected;
        for (const Row &row : after)
            expected << row.id;
        QCOMPARE(ids(model), expected);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(model.index(i).data(ReminderRowsModel::TitleRole).toString(), after[i].title);
    }

    // Hidden, the list keeps what it shows and takes the last list given
    // when it shows again, still row by row.
    void aHiddenListTakesTheLastListWhenShown()
    {
        ReminderRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update(rows({"a", "b"}));
        model.setShown(false);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);

        // While hidden, both lists are held and the shown rows stay a, b.
        model.update(rows({"a", "b", "c"}));
        model.update(rows({"b", "c", "d"}));
        QCOMPARE(ids(model), (QStringList {"a", "b"}));
        QCOMPARE(insertions.size() + removals.size(), 0);

        model.setShown(true);
        QCOMPARE(ids(model), (QStringList {"b", "c", "d"}));
        QCOMPARE(resets.size(), 0);
        // Going from a, b to b, c, d removes a once and inserts c and d as two insertions.
        QCOMPARE(removals.size(), 1);
        QCOMPARE(insertions.size(), 2);
    }
};

VANTO_TEST_MAIN(ReminderRowsModelTest)
#include "ReminderRowsModelTest.moc"
