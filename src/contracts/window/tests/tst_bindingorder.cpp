// Every page binds its inputs to the columns of its window's statement by
// position: the two must agree, column for column, and both must name columns
// the database has.

#include "TestEnvironment.h"
#include "contracts/pages/ContractPages.h"
#include "contracts/window/frmContracts.h"
#include "core/database/Database.h"
#include "records/PageRegistry.h"
#include "records/tests/BindingChecks.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_bindingorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void everyDescribedPageBelongsToAFrameType();
    void statementsRunOnTheEngine();
};

void tst_bindingorder::initTestCase()
{
    RegisterContractPages();
}

void tst_bindingorder::pagesBindTheColumnsOfTheirStatement_data()
{
    // Every frame type but the category list shows a described page; the
    // contract's page is shown by two.
    checks::AddPageRows(ContractWindowDescription(), checks::RowNames::WithFrameType);
}

void tst_bindingorder::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    checks::CheckPageBinding(ContractWindowDescription(), frameType,
                             checks::TextLengths::FitTheirColumn);
}

void tst_bindingorder::everyDescribedPageBelongsToAFrameType()
{
    const WindowDescription window = ContractWindowDescription();
    for (const QString& id : DescribedPages()) {
        bool used = false;
        for (const FrameTypeSpec& f : window.frameTypes)
            used = used || f.classId == id;
        QVERIFY2(used, qPrintable(id));
    }
}

void tst_bindingorder::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    // A category list gives at least a key, a tree text and a list text.
    checks::CheckPageStatements(ContractWindowDescription(),
                                {.parent = QStringLiteral("'x'"),
                                 .rows = checks::RowsBy::KeyForChildren,
                                 .listed = QStringLiteral("1"),
                                 .listColumns = 3});
}

QTEST_MAIN(tst_bindingorder)
#include "tst_bindingorder.moc"
