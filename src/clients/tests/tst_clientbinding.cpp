// The two client pages bind their inputs to the columns of the window's
// statements by position: the two agree column for column, every page of the
// window is registered, and every statement runs on the engine.

#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "records/PageRegistry.h"
#include "clients/ClientLists.h"
#include "clients/ClientPages.h"
#include "clients/frmClient.h"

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
    QTest::addColumn<int>("frameType");
    const WindowDescription window = ClientWindowDescription();
    for (const FrameTypeSpec& f : window.frameTypes)
        if (f.frameType > 0)
            QTest::newRow(qPrintable(f.classId)) << f.frameType;
}

void tst_clientbinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    const WindowDescription window = ClientWindowDescription();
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
    // What a text box lets the user type fits its column.
    for (const InputSpec& input : page->inputs) {
        const schema::Column* column = schema::findColumn(*table, input.column);
        if (input.kind != InputKind::Text || !column || column->length == 0)
            continue;
        QVERIFY2(input.maxLength > 0 && input.maxLength <= column->length,
                 qPrintable(spec->table + "." + input.column));
    }
}

void tst_clientbinding::statementsRunOnTheEngine()
{
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    const WindowDescription window = ClientWindowDescription();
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
    for (const bool all : {false, true})
        QVERIFY(BuildRecordSet(ClientListStatement(all), true, false, false));
}

QTEST_MAIN(tst_clientbinding)
#include "tst_clientbinding.moc"
