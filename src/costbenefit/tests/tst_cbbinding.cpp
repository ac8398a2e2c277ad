// The three analysis pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every page of the
// window is registered, and every statement runs on the engine.

#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "records/PageRegistry.h"
#include "costbenefit/CBLists.h"
#include "costbenefit/CBPages.h"
#include "costbenefit/frmCBAnalysis.h"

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
    QTest::addColumn<int>("frameType");
    const WindowDescription window = AnalysisWindowDescription();
    for (const FrameTypeSpec& f : window.frameTypes)
        if (f.frameType > 0)
            QTest::newRow(qPrintable(f.classId)) << f.frameType;
}

void tst_cbbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    const WindowDescription window = AnalysisWindowDescription();
    const FrameTypeSpec* frame = window.frameType(frameType);
    QVERIFY(frame);
    const PageDescription* page = PageDescriptionOf(frame->classId);
    QVERIFY2(page, qPrintable(frame->classId + " is not registered"));
    QCOMPARE(page->frameNumber, frame->pageNumber);
    const PageSpec* spec = window.findPage(frame->pageNumber);
    QVERIFY(spec);
    QCOMPARE(page->pageCode, spec->code);
    QCOMPARE(spec->frameType, frameType);

    const QStringList bound = BindingColumns(*page);
    QCOMPARE(bound + spec->windowColumns, spec->columns);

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
}

void tst_cbbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    const WindowDescription window = AnalysisWindowDescription();
    for (const PageSpec& spec : window.pages) {
        RecordSetPtr rs = BuildRecordSet(window.selectText(spec) + QStringLiteral(" where ") +
                                             spec.keyField + QStringLiteral(" = 1"),
                                         false, false, false);
        QVERIFY2(rs, qPrintable(spec.code));
        QCOMPARE(rs->fieldCount(), spec.columns.size());
        if (spec.category.present())
            QVERIFY2(BuildRecordSet(spec.category.select + QStringLiteral("1"), true, false, false),
                     qPrintable(spec.category.select));
    }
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
