// The proposal pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every text box
// fits its column, and every statement of the window runs on the engine.

#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "proposals/pages/ProposalPages.h"
#include "proposals/window/ProposalLists.h"
#include "proposals/window/frmProposal.h"
#include "records/PageRegistry.h"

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
    QTest::addColumn<int>("frameType");
    const WindowDescription window = ProposalWindowDescription();
    // The described pages of the window.
    for (const QString& id : DescribedPages())
        for (const FrameTypeSpec& f : window.frameTypes)
            if (f.classId == id)
                QTest::newRow(qPrintable(id)) << f.frameType;
}

void tst_proposalbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    const WindowDescription window = ProposalWindowDescription();
    const FrameTypeSpec* frame = window.frameType(frameType);
    QVERIFY(frame);
    const PageDescription* page = PageDescriptionOf(frame->classId);
    QVERIFY(page);
    QCOMPARE(page->frameNumber, frame->pageNumber);
    const PageSpec* spec = window.findPage(frame->pageNumber);
    QVERIFY(spec);
    QCOMPARE(page->pageCode, spec->code);
    QCOMPARE(BindingColumns(*page) + spec->windowColumns, spec->columns);

    QMap<int, QList<int>> indexes;
    for (const InputSpec& input : page->inputs)
        indexes[int(input.kind)] << input.index;
    for (QList<int> list : indexes) {
        std::sort(list.begin(), list.end());
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(list[i], i);
    }
    const schema::Table* table = schema::findTable(spec->table);
    QVERIFY2(table, qPrintable(spec->table));
    for (const QString& column : spec->columns)
        QVERIFY2(schema::findColumn(*table, column), qPrintable(spec->table + "." + column));
    for (const InputSpec& input : page->inputs) {
        const schema::Column* column = schema::findColumn(*table, input.column);
        if (input.kind != InputKind::Text || !column || column->length == 0)
            continue;
        QVERIFY2(input.maxLength > 0 && input.maxLength <= column->length,
                 qPrintable(spec->table + "." + input.column));
    }
}

void tst_proposalbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    const WindowDescription window = ProposalWindowDescription();
    for (const PageSpec& spec : window.pages) {
        const QString where = spec.kind == PageKind::Child
                                  ? QStringLiteral(" where ") + spec.keyField +
                                        QStringLiteral(" = 1")
                                  : QStringLiteral(" where proposal_number = 'x'");
        RecordSetPtr rs = BuildRecordSet(window.selectText(spec) + where, false, false, false);
        QVERIFY2(rs, qPrintable(spec.code));
        QCOMPARE(rs->fieldCount(), spec.columns.size());
        if (spec.category.present())
            QVERIFY2(BuildRecordSet(spec.category.select + QStringLiteral("'x' and ") +
                                        spec.category.keyCondition + QStringLiteral(" = 1"),
                                    true, false, false),
                     qPrintable(spec.category.select));
    }
    for (const bool all : {false, true})
        QVERIFY(BuildRecordSet(ProposalListStatement(all), true, false, false));
}

QTEST_MAIN(tst_proposalbinding)
#include "tst_proposalbinding.moc"
