// A contract with very many actions: its category node and its list page
// read the actions as they are shown, and follow a save and a delete, on
// the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/inputs/MemoInput.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

constexpr int kActions = 20001;
const QString kMany = QStringLiteral("O'Brien-9");
const QString kCategory = QStringLiteral("AC_O'Brien-9");

} // namespace

class tst_contractlistedcategory : public QObject,
                                   protected qv::records::checks::WindowFixture<frmContracts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void showsTheFirstRowsWithFewNodes();
    void opensAnActionFarDownByKey();
    void aSaveAndADeleteShowInTheTree();
    void anEmptyCategoryShowsItsEmptyText();

private:
    KeyedNode* category() const { return window_->nodes()->Item(kCategory); }
    RowListModel* rows() const { return window_->page()->ListViewControl()->rows(); }
    MemoInput* action() const
    {
        return qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1));
    }
};

void tst_contractlistedcategory::initTestCase()
{
    setUpProgram(RegisterContractWindow, {.audit = false, .statusHost = false});
    // Numbers in order, the actions' texts after them; the first action
    // names its contact with a quote.
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_actions",
        "insert into contracts (contract_number, title) values (" + q(kMany) + ", 'Many')",
        "insert into contracts (contract_number, title) values ('C-E', 'None')",
        "insert into contract_actions (action_number, action, initiated_by, contract_number) "
        "with recursive n(i) as (select 2 union all select i + 1 from n where i < " +
            QString::number(kActions) + ") select i, 'Action ' || cast(i as varchar(10)), " +
            "'Person ' || cast(i as varchar(10)), " + q(kMany) + " from n",
        "insert into contract_actions (action_number, action, initiated_by, contract_number) "
        "values (1, 'Call O''Neil', 'O''Neil', " +
            q(kMany) + ")",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
}

void tst_contractlistedcategory::cleanupTestCase()
{
    tearDownProgram();
}

void tst_contractlistedcategory::init()
{
    boxes_ = std::make_unique<test::ScriptedMessages>();
    QVERIFY(open(kMany));
    click(kCategory);
    QCOMPARE(window_->currentFrameType(), 0);
}

void tst_contractlistedcategory::cleanup()
{
    closeWindow();
}

void tst_contractlistedcategory::showsTheFirstRowsWithFewNodes()
{
    KeyedNode* node = category();
    QVERIFY(node);
    KeyedTreeModel* model = window_->nodes()->nodeModel();
    QVERIFY(model->IsListed(node));
    QVERIFY(node->isExpanded());
    QTRY_COMPARE(node->childCount(), kActions);
    QCOMPARE(model->childText(node, 0), QStringLiteral("Call O'Neil"));
    QCOMPARE(model->childText(node, 1), QStringLiteral("Action 2"));
    QCOMPARE(model->childText(node, kActions - 1), QStringLiteral("Action 20001"));
    QCOMPARE(model->childImage(node, 0), 4); // the action page's picture
    QVERIFY(model->MadeListedNodes(node) < 100);
    QVERIFY(!model->Held(QStringLiteral("AC5")));
    // The list page: the same rows, keyed as the window's list keys them.
    QVERIFY(rows()->source());
    QTRY_COMPARE(rows()->size(), kActions);
    QCOMPARE(rows()->text(0, 0), QStringLiteral("O'Neil"));
    QCOMPARE(rows()->text(0, 1), QStringLiteral("Call O'Neil"));
    QCOMPARE(rows()->text(12345, 0), QStringLiteral("Person 12346"));
    QCOMPARE(rows()->text(12345, 1), QStringLiteral("Action 12346"));
    QCOMPARE(window_->page()->ListViewControl()->currentKey(), QString());
    QVERIFY(rows()->source()->heldRows() <= SqlRowSource::kPageRows * SqlRowSource::kMostPages);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractlistedcategory::opensAnActionFarDownByKey()
{
    // From the tree: the node far down is made when it is asked for.
    click(QStringLiteral("AC19876"));
    QCOMPARE(window_->currentFrameType(), 4);
    QCOMPARE(window_->page()->KeyText(), QStringLiteral("19876"));
    QCOMPARE(action()->text(), QStringLiteral("Action 19876"));
    QCOMPARE(KeyedTree::Key(window_->nodes()->Item(QStringLiteral("AC19876"))->parent()),
             kCategory);
    // From the list, by the action's number.
    click(kCategory);
    RowListView* view = window_->page()->ListViewControl();
    QVERIFY(!view->selectKey(QStringLiteral("17000")));
    QVERIFY(view->selectKey(QStringLiteral("AC17000")));
    QCOMPARE(view->currentRow(), 16999);
    // Chosen, it opens the action the window knows by its code and number.
    QCOMPARE(checks::ChosenKey(*window_, 16999), QStringLiteral("AC17000"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractlistedcategory::aSaveAndADeleteShowInTheTree()
{
    KeyedNode* node = category();
    KeyedTreeModel* model = window_->nodes()->nodeModel();
    QTRY_COMPARE(node->childCount(), kActions);
    // A new action takes the next number: the last place.
    window_->tbrHeader_ButtonClick(4);
    action()->setText(QStringLiteral("Fix O'Hara's gate"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    const QString number = window_->page()->KeyText();
    QCOMPARE(number, QString::number(kActions + 1));
    node = category();
    QCOMPARE(node->childCount(), kActions + 1);
    QCOMPARE(model->childText(node, kActions), QStringLiteral("Fix O'Hara's gate"));
    QCOMPARE(KeyedTree::Key(model->makeChild(node, kActions)), QStringLiteral("AC") + number);
    // Changed: its caption follows, in its place.
    action()->setText(QStringLiteral("Gate fixed"));
    window_->cmdModify_click();
    QCOMPARE(category()->childCount(), kActions + 1);
    QCOMPARE(model->childText(category(), kActions), QStringLiteral("Gate fixed"));
    // Deleted: gone from the tree; the others keep their places.
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(single("select count(*) from contract_actions where action_number = " + number),
             QStringLiteral("0"));
    node = category();
    QCOMPARE(node->childCount(), kActions);
    QVERIFY(!model->Held(QStringLiteral("AC") + number));
    QCOMPARE(model->childText(node, kActions - 1), QStringLiteral("Action 20001"));
    // The list shown again holds the same rows.
    click(kCategory);
    QTRY_COMPARE(rows()->size(), kActions);
    QCOMPARE(rows()->findKey(QStringLiteral("AC") + number), -1);
}

void tst_contractlistedcategory::anEmptyCategoryShowsItsEmptyText()
{
    QVERIFY(open(QStringLiteral("C-E")));
    click(QStringLiteral("AC_C-E"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("AC_C-E"))->childCount(), 0);
    QVERIFY(!rows()->source());
    QCOMPARE(rows()->size(), 1);
    QCOMPARE(rows()->text(0, 0), QStringLiteral("No Contract Actions"));
    // The first action saved shows under it.
    window_->tbrHeader_ButtonClick(4);
    action()->setText(QStringLiteral("First"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("AC_C-E"));
    QCOMPARE(node->childCount(), 1);
    QCOMPARE(node->child(0)->text(0), QStringLiteral("First"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(window_->nodes()->Item(QStringLiteral("AC_C-E"))->childCount(), 0);
}

QTEST_MAIN(tst_contractlistedcategory)
#include "tst_contractlistedcategory.moc"
