/*
 * Checks the catalogue that lists, for a module family, its database tables with their page codes,
 * order and window numbers. GetTableCount gives a family's highest index, and the caller sizes a
 * list of that count plus one before GetModuleTables fills it and sets the owner flag.
 */
#include "core/Catalogue.h"

#include <QTest>

using namespace qv;

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void counts_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("owner");
        const int counts[] = {1, 2, 9, 5, 8, 0, 6, 6, 4};
        for (int f = 0; f < 9; ++f)
            QTest::addRow("family %d", f) << f << counts[f] << (f != 0 && f != 3);
    }
    void counts()
    {
        QFETCH(int, family);
        QFETCH(int, count);
        QFETCH(bool, owner);
        QCOMPARE(int(GetTableCount(family)), count);
        // A count of 0 still means one table: family 5 gets a list of one entry.
        std::vector<TableInfo> list(count + 1);
        // Starting from the opposite value shows that the call itself sets the flag.
        bool flag = !owner;
        QVERIFY(GetModuleTables(family, list, flag));
        QCOMPARE(flag, owner);
        for (const TableInfo& t : list) {
            QCOMPARE(t.PageCode.size(), 2);
            QVERIFY(!t.TableName.isEmpty());
        }
    }

    void projectsAndBudgets()
    {
        std::vector<TableInfo> list(1);
        bool owner = false;
        QVERIFY(GetModuleTables(ModProjects, list, owner));
        QCOMPARE(list[0].TableName, QStringLiteral("projects"));
        QCOMPARE(list[0].Order, std::int16_t(13));
        QCOMPARE(list[0].WindowNumber, 11);
        std::vector<TableInfo> fin(GetTableCount(ModContractFinancials) + 1);
        QVERIFY(GetModuleTables(ModContractFinancials, fin, owner));
        QCOMPARE(fin[5].PageCode, QStringLiteral("BU"));
        QCOMPARE(fin[5].WindowNumber, 1);
    }

    void unknownFamilyAndShortList()
    {
        QCOMPARE(int(GetTableCount(9)), 0);
        std::vector<TableInfo> list(10);
        bool owner = true;
        QVERIFY(!GetModuleTables(9, list, owner));
        QVERIFY(owner);
        std::vector<TableInfo> shortList(5);
        owner = false;
        // A list too short makes the call fail, but the entries that fit are filled and the flag
        // is set.
        QVERIFY(!GetModuleTables(ModContracts, shortList, owner));
        QVERIFY(owner);
        QCOMPARE(shortList[4].TableName, QStringLiteral("contract_flags"));
    }

    // Page codes are two characters wide, so X becomes X and a blank, and XYZ loses its Z.
    void pageCodeIsPaddedOrCut()
    {
        QCOMPARE(MakeTableInfo("t", "c", "X", "k", 1, 0, "p", "").PageCode, QStringLiteral("X "));
        QCOMPARE(MakeTableInfo("t", "c", "XYZ", "k", 1, 0, "p", "").PageCode, QStringLiteral("XY"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
