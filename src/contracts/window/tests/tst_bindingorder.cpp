// Every page binds its inputs to the columns of its window's statement by
// position: the two must agree, column for column, and both must name columns
// the database has.

#include "TestEnvironment.h"
#include "contracts/pages/ContractPages.h"
#include "contracts/window/frmContracts.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "records/PageRegistry.h"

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
    QTest::addColumn<QString>("classId");
    QTest::addColumn<int>("frameType");
    const WindowDescription window = ContractWindowDescription();
    // Every frame type but the category list shows a described page.
    for (const FrameTypeSpec& f : window.frameTypes)
        if (f.frameType >= 1)
            QTest::newRow(
                qPrintable(QStringLiteral("%1 (frame type %2)").arg(f.classId).arg(f.frameType)))
                << f.classId << f.frameType;
}

void tst_bindingorder::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(QString, classId);
    QFETCH(int, frameType);
    const WindowDescription window = ContractWindowDescription();
    const FrameTypeSpec* frame = window.frameType(frameType);
    const PageDescription* page = PageDescriptionOf(classId);
    QVERIFY(frame);
    QVERIFY2(page, qPrintable(classId + QStringLiteral(" is not registered")));
    QCOMPARE(page->frameNumber, frame->pageNumber);
    const PageSpec* spec = window.findPage(frame->pageNumber);
    QVERIFY(spec);
    QCOMPARE(page->pageCode, spec->code);

    // The page's columns first, in binding order, then the window's own.
    const QStringList bound = BindingColumns(*page);
    const int own = int(spec->windowColumns.size());
    QCOMPARE(bound.size() + own, spec->columns.size());
    QCOMPARE(bound, spec->columns.mid(0, bound.size()));
    QCOMPARE(spec->columns.mid(bound.size()), spec->windowColumns);

    // Each input kind keeps its indexes from 0 without gaps.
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

    // What a text box lets the user type fits its column.
    for (const InputSpec& input : page->inputs) {
        const schema::Column* column = schema::findColumn(*table, input.column);
        if (input.kind != InputKind::Text || !column || column->length == 0)
            continue;
        QVERIFY2(input.maxLength > 0 && input.maxLength <= column->length,
                 qPrintable(spec->table + "." + input.column));
    }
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
    const WindowDescription window = ContractWindowDescription();
    for (const PageSpec& spec : window.pages) {
        const QString where =
            spec.kind == PageKind::Child
                ? QStringLiteral(" where ") + spec.keyField + QStringLiteral(" = 1")
                : QStringLiteral(" where contract_number = 'x'");
        RecordSetPtr rs = BuildRecordSet(window.selectText(spec) + where, false, false, false);
        QVERIFY2(rs, qPrintable(spec.code));
        QCOMPARE(rs->fieldCount(), spec.columns.size());
        if (spec.category.present()) {
            RecordSetPtr list =
                BuildRecordSet(spec.category.select + QStringLiteral("'x' and ") +
                                   spec.category.keyCondition + QStringLiteral(" = 1"),
                               true, false, false);
            QVERIFY2(list, qPrintable(spec.category.select));
            QCOMPARE(list->fieldCount() >= 3, true);
        }
    }
}

QTEST_MAIN(tst_bindingorder)
#include "tst_bindingorder.moc"
