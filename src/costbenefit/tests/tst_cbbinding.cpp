// The three analysis pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every page of the
// window is registered, and every statement runs on the engine.

#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "costbenefit/CBLists.h"
#include "costbenefit/CBPages.h"
#include "costbenefit/frmCBAnalysis.h"
#include "records/tests/BindingChecks.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_cbbinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
};

void tst_cbbinding::initTestCase()
{
    RegisterCBPages();
}

void tst_cbbinding::pagesBindTheColumnsOfTheirStatement_data()
{
    checks::AddPageRows(AnalysisWindowDescription());
}

void tst_cbbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    checks::CheckPageBinding(AnalysisWindowDescription(), frameType);
}

void tst_cbbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    checks::CheckPageStatements(AnalysisWindowDescription(), QStringLiteral("1"));
    if (QTest::currentTestFailed())
        return;
    // Also at security level 1, with a user id that holds a quote.
    CurrentUserID = QStringLiteral("O'Hara");
    for (const int level : {5, 1}) {
        SecurityLevel = level;
        for (const bool all : {false, true})
            QVERIFY2(BuildRecordSet(AnalysisListStatement(all), true, false, false),
                     qPrintable(AnalysisListStatement(all)));
    }
    SecurityLevel = 0;
}

QTEST_MAIN(tst_cbbinding)
#include "tst_cbbinding.moc"
