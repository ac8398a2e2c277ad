// The project page binds its inputs to the columns of the window's statement
// by position: the two agree column for column, the page is registered, and
// the statements run on the engine.

#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "projects/ProjectPage.h"
#include "projects/frmProjects.h"
#include "records/tests/BindingChecks.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_projectbinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
};

void tst_projectbinding::initTestCase()
{
    RegisterProjectPage();
}

void tst_projectbinding::pagesBindTheColumnsOfTheirStatement_data()
{
    checks::AddPageRows(ProjectWindowDescription());
}

void tst_projectbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    checks::CheckPageBinding(ProjectWindowDescription(), frameType,
                             checks::TextLengths::FitTheirColumn);
}

void tst_projectbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    checks::CheckPageStatements(ProjectWindowDescription(), QStringLiteral("'1'"));
    if (QTest::currentTestFailed())
        return;
    // Every user, and a level-1 user whose id holds a quote.
    for (const int level : {5, 1}) {
        SecurityLevel = level;
        CurrentUserID = QStringLiteral("O'Hara");
        for (const bool all : {false, true})
            QVERIFY(BuildRecordSet(ProjectListStatement(all), true, false, false));
    }
    SecurityLevel = 0;
}

QTEST_MAIN(tst_projectbinding)
#include "tst_projectbinding.moc"
