// The seven contractor pages bind their inputs to the columns of the
// window's statements by position: the two agree column for column, name
// columns the database has, and the statements and category lists run on
// the engine under test. And what the pages answer of their own.

#include "TestEnvironment.h"
#include "contracts/contractors/ContractorPages.h"
#include "contracts/contractors/frmContractContractors.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_contractorpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
    void chosenKeysAndCaptions();
    void contactsOfferTheirAddress();

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_contractorpages::initTestCase()
{
    RegisterContractorPages();
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
}

void tst_contractorpages::cleanupTestCase()
{
    db_.reset();
    folder_.reset();
}

void tst_contractorpages::pagesBindTheColumnsOfTheirStatement_data()
{
    QTest::addColumn<int>("frameType");
    const WindowDescription window = ContractorsWindowDescription();
    for (const FrameTypeSpec& f : window.frameTypes)
        if (f.frameType >= 1)
            QTest::newRow(qPrintable(f.classId)) << f.frameType;
}

void tst_contractorpages::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    const WindowDescription window = ContractorsWindowDescription();
    const FrameTypeSpec* frame = window.frameType(frameType);
    QVERIFY(frame);
    const PageDescription* page = PageDescriptionOf(frame->classId);
    QVERIFY2(page, qPrintable(frame->classId + QStringLiteral(" is not registered")));
    QCOMPARE(page->frameNumber, frame->pageNumber);
    const PageSpec* spec = window.findPage(frame->pageNumber);
    QVERIFY(spec);
    QCOMPARE(page->pageCode, spec->code);

    // The page's columns first, in binding order, then the window's own.
    const QStringList bound = BindingColumns(*page);
    QCOMPARE(bound.size() + spec->windowColumns.size(), spec->columns.size());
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
    for (const InputSpec& input : page->inputs) {
        const schema::Column* column = schema::findColumn(*table, input.column);
        if (input.kind != InputKind::Text || !column || column->length == 0)
            continue;
        QVERIFY2(input.maxLength > 0 && input.maxLength <= column->length,
                 qPrintable(spec->table + "." + input.column));
    }
}

void tst_contractorpages::statementsRunOnTheEngine()
{
    const WindowDescription window = ContractorsWindowDescription();
    for (const PageSpec& spec : window.pages) {
        RecordSetPtr rs = BuildRecordSet(window.selectText(spec) + QStringLiteral(" where ") +
                                             spec.keyField + QStringLiteral(" = 1"),
                                         false, false, false);
        QVERIFY2(rs, qPrintable(spec.code));
        QCOMPARE(rs->fieldCount(), spec.columns.size());
        QVERIFY(spec.category.present());
        QString list = spec.category.select + QStringLiteral("'x'");
        if (!spec.category.keyCondition.isEmpty())
            list += QStringLiteral(" and ") + spec.category.keyCondition + QStringLiteral(" = 1");
        QVERIFY2(BuildRecordSet(list, true, false, false), qPrintable(list));
    }
}

void tst_contractorpages::chosenKeysAndCaptions()
{
    QVERIFY(ExecuteSQL("delete from vendors"));
    QVERIFY(ExecuteSQL("insert into vendors (vendor_number, vendor_name) values (15, 'O''Neil')"));
    RecordPage subcontractors(ctlCoC2Description());
    QCOMPARE(subcontractors.KeyText(), QStringLiteral("-1"));
    QCOMPARE(subcontractors.TreeText(), QStringLiteral("No Vendor Name"));
    subcontractors.setKeyText(QStringLiteral("15"));
    QCOMPARE(subcontractors.KeyText(), QStringLiteral("15"));
    QCOMPARE(subcontractors.TreeText(), QStringLiteral("O'Neil"));
    subcontractors.setKeyText(QString());
    QCOMPARE(subcontractors.KeyText(), QStringLiteral("-1"));

    RecordPage deliverables(ctlCoC3Description());
    QCOMPARE(deliverables.TreeText(), QStringLiteral("No Date Due"));
    RecordPage evaluations(ctlCoC4Description());
    QCOMPARE(evaluations.TreeText(), QStringLiteral("No Evaluation Type"));
    RecordPage protests(ctlCoC5Description());
    QCOMPARE(protests.TreeText(), QStringLiteral("No Date Initiated"));
    RecordPage billing(ctlCoC7Description());
    QCOMPARE(billing.TreeText(), QString());
}

void tst_contractorpages::contactsOfferTheirAddress()
{
    RecordPage contacts(ctlCoC1Description());
    QPushButton* mail = nullptr;
    for (QPushButton* b : contacts.findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("E-mail Address"))
            mail = b;
    QVERIFY(mail);
    QCOMPARE(mail->accessibleName().remove(QLatin1Char('&')), QStringLiteral("E-mail Address"));
}

QTEST_MAIN(tst_contractorpages)
#include "tst_contractorpages.moc"
