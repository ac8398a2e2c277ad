// The two client pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every page of the
// window is registered, and every statement runs on the engine.

#include "TestEnvironment.h"
#include "clients/ClientLists.h"
#include "clients/ClientPages.h"
#include "clients/frmClient.h"
#include "core/database/Database.h"
#include "records/tests/BindingChecks.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_clientbinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
};

void tst_clientbinding::initTestCase()
{
    RegisterClientPages();
}

void tst_clientbinding::pagesBindTheColumnsOfTheirStatement_data()
{
    checks::AddPageRows(ClientWindowDescription());
}

void tst_clientbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    checks::CheckPageBinding(ClientWindowDescription(), frameType,
                             checks::TextLengths::FitTheirColumn);
}

void tst_clientbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    checks::CheckPageStatements(ClientWindowDescription(), QStringLiteral("1"));
    if (QTest::currentTestFailed())
        return;
    for (const bool all : {false, true})
        QVERIFY(BuildRecordSet(ClientListStatement(all), true, false, false));
}

QTEST_MAIN(tst_clientbinding)
#include "tst_clientbinding.moc"
