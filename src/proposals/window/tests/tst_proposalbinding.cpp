// The proposal pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every text box
// fits its column, and every statement of the window runs on the engine.

#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "proposals/pages/ProposalPages.h"
#include "proposals/window/ProposalLists.h"
#include "proposals/window/frmProposal.h"
#include "records/PageRegistry.h"
#include "records/tests/BindingChecks.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_proposalbinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theWindowsPagesAreDescribed();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
};

void tst_proposalbinding::initTestCase()
{
    RegisterProposalPages();
    // Every page below is checked as one row of the table.
    for (const char* id : {"Quorvane.ctlPR2", "Quorvane.ctlPR10", "Quorvane.ctlPR11"})
        QVERIFY2(PageDescriptionOf(QString::fromLatin1(id)), id);
}

void tst_proposalbinding::theWindowsPagesAreDescribed()
{
    const QStringList described = DescribedPages();
    for (const int screen : {1, 3, 4, 5, 6, 7, 8, 9})
        QVERIFY2(described.contains(QStringLiteral("Quorvane.ctlPR%1").arg(screen)),
                 qPrintable(QString::number(screen)));
}

void tst_proposalbinding::pagesBindTheColumnsOfTheirStatement_data()
{
    checks::AddPageRows(ProposalWindowDescription());
}

void tst_proposalbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    checks::CheckPageBinding(ProposalWindowDescription(), frameType,
                             checks::TextLengths::FitTheirColumn);
}

void tst_proposalbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    checks::CheckPageStatements(ProposalWindowDescription(),
                                {.parent = QStringLiteral("'x'"),
                                 .rows = checks::RowsBy::KeyForChildren,
                                 .listed = QStringLiteral("1")});
    if (QTest::currentTestFailed())
        return;
    for (const bool all : {false, true})
        QVERIFY(BuildRecordSet(ProposalListStatement(all), true, false, false));
}

QTEST_MAIN(tst_proposalbinding)
#include "tst_proposalbinding.moc"
