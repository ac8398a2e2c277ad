// The six vendor pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every page of the
// window is registered, and every statement runs on the engine.

#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "records/tests/BindingChecks.h"
#include "vendors/VendorLists.h"
#include "vendors/VendorPages.h"
#include "vendors/frmVendor.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_vendorbinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
};

void tst_vendorbinding::initTestCase()
{
    RegisterVendorPages();
}

void tst_vendorbinding::pagesBindTheColumnsOfTheirStatement_data()
{
    checks::AddPageRows(VendorWindowDescription());
}

void tst_vendorbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    checks::CheckPageBinding(VendorWindowDescription(), frameType);
}

void tst_vendorbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    checks::CheckPageStatements(VendorWindowDescription(), QStringLiteral("1"));
    if (QTest::currentTestFailed())
        return;
    for (const bool all : {false, true})
        QVERIFY(BuildRecordSet(VendorListStatement(all), true, false, false));
}

QTEST_MAIN(tst_vendorbinding)
#include "tst_vendorbinding.moc"
