// The record-window engine on its own, through a window described here and
// nowhere else: a contract with its notes, two pages over the schema's own
// tables, one category list. Saving, the notes' numbers, the key change,
// the delete and the record tree are checked once, on the engine under test,
// so that a change to the engine is tried without a whole window.

#include "DateChecks.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/style/SqlRowSource.h"
#include "records/CategoryListed.h"
#include "records/ListFormats.h"
#include "records/PageRegistry.h"
#include "records/PageRows.h"
#include "records/PageTable.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/DateInput.h"

#include <QLineEdit>

#include <QScrollBar>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTest>
#include <QThread>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

const QString kContract = QStringLiteral("O'Brien-1");

FrameSpec frame(const char* caption, InputRef focus)
{
    return {QStringLiteral("fraContract"), QString::fromLatin1(caption), QRect(30, 0, 6555, 1900),
            focus};
}

PageDescription contractPage()
{
    PageDescription d = OneFramePage(
        QStringLiteral("ctlTestContract"), QStringLiteral("CO"), 1, QSize(6645, 2000),
        QStringLiteral("lblInput"), frame("Contract", {InputKind::Text, 1}), KeyRule::InputTrimmed);
    PageRows rows(d);
    rows.add(QStringLiteral("txtInput(0)"), QStringLiteral("contract_number"),
             QStringLiteral("Contract #:"), 300)
        .maxLength(20);
    rows.add(QStringLiteral("txtInput(1)"), QStringLiteral("title"), QStringLiteral("Title:"), 700)
        .maxLength(60);
    d.treeText.input = {InputKind::Text, 1};
    return d;
}

PageDescription notePage()
{
    PageDescription d = OneFramePage(QStringLiteral("ctlTestNote"), QStringLiteral("NO"), 2,
                                     QSize(6645, 2000), QStringLiteral("lblInput"),
                                     frame("Note", {InputKind::Text, 1}), KeyRule::Input);
    PageRows rows(d);
    rows.add(QStringLiteral("txtInput(0)"), QStringLiteral("note_number"), QString(), 30).hidden();
    rows.add(QStringLiteral("txtInput(1)"), QStringLiteral("subject"), QStringLiteral("Subject:"),
             300)
        .maxLength(40);
    rows.add(QStringLiteral("wwDate(0)"), QStringLiteral("note_date"), QStringLiteral("Note Date:"),
             700);
    d.treeText = {{InputKind::Text, 1}, false, true, QStringLiteral("New Note")};
    return d;
}

CategorySpec notes()
{
    CategorySpec c = MakeCategory(
        "Notes",
        "select note_number, subject from contract_notes where contract_number = ", "note_number",
        {{QStringLiteral("Subject")}}, "No Notes");
    c.row = [](const CategoryValues& rs) {
        CategoryRow row;
        row.treeKey = row.listKey = CellText(rs, 0);
        row.treeText = row.listText = CellText(rs, 1);
        return row;
    };
    return c;
}

std::vector<PageTableRow> pages()
{
    return {
        {.page = contractPage,
         .table = "contracts",
         .key = "contract_number",
         .caption = "Contract",
         .toolTip = "Modify the Contract",
         .picture = "C",
         .kind = PageKind::Parent,
         .keyCaption = "Contract Number",
         .treeCaption = "Contract",
         .treeImage = 2,
         .addEntry = false},
        {.page = notePage,
         .table = "contract_notes",
         .key = "note_number",
         .caption = "Notes",
         .toolTip = "Add, Modify, or Delete Notes",
         .picture = "N",
         .keyCaption = "Note Number",
         .windowColumns = "contract_number",
         .treeCaption = "Notes",
         .treeImage = 3,
         .category = notes()},
    };
}

WindowDescription describe()
{
    WindowDescription d;
    d.name = QStringLiteral("frmTestNotes");
    d.shortName = d.name;
    d.caption = QStringLiteral("Contract Notes");
    AddPageTable(d, pages(), QStringLiteral("fraContract"));
    d.defaultPage = 1;
    d.parentTable = QStringLiteral("contracts");
    d.parentColumn = QStringLiteral("contract_number");
    d.parentCode = QStringLiteral("CO");
    d.missingParentText = QStringLiteral("No contract.");
    d.missingParentTitle = QStringLiteral("Missing Contract");
    d.parentNotFoundText = QStringLiteral("Contract #%1 not found.");
    d.parentNotFoundTitle = QStringLiteral("Contract Not Found");
    d.blankKeyText = QStringLiteral("Contract # must contain a value.");
    d.blankKeyTitle = QStringLiteral("Missing Value");
    d.trimParentKey = true;
    d.takenKey = {QStringLiteral("Contract # already exists."),
                  QStringLiteral("Number already Exists")};
    d.keyChangeQuestion = QStringLiteral("Contract # has been changed.  Do you wish to continue?");
    d.parentKeyTables = {QStringLiteral("contract_number"),
                         {QStringLiteral("contract_notes"), QStringLiteral("contracts")},
                         QStringLiteral("Contract"),
                         QStringLiteral("frmTestNotes-cmdModify_click")};
    return d;
}

// Another copy of the program filing a note under the contract on a
// connection of its own: it finds the contract and holds it as a save does,
// adds the note, says so, and commits a moment later.
class NoteWriter : public QThread
{
public:
    explicit NoteWriter(QString source) : source_(std::move(source)) {}
    QSemaphore written;
    QString error;

protected:
    void run() override
    {
        const QString name = QStringLiteral("note-writer");
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(source_, name);
            QSqlQuery query(db);
            if (!db.open() || !db.transaction() ||
                !query.exec("select 1 from contracts where contract_number = " + q(kContract) +
                            CurrentDialect().rowLock(false)) ||
                !query.next() ||
                !query.exec("insert into contract_notes (note_number, subject, contract_number) "
                            "values (20, 'Meanwhile', " +
                            q(kContract) + ")"))
                error = db.lastError().text() + query.lastError().text();
            written.release();
            QThread::msleep(400);
            query.finish();
            if (error.isEmpty() && !db.commit())
                error = db.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString source_;
};

class NotesWindow : public RecordWindow
{
public:
    NotesWindow()
        : RecordWindow(describe(), PageTableTree(pages(), {{QStringLiteral("CO_"), QString(),
                                                            QStringLiteral("Contract #%1"), 1}}))
    {
        Form_Load();
    }
};

void registerPages()
{
    RegisterPageDescription(contractPage());
    RegisterPageDescription(notePage());
}

} // namespace

class tst_describedwindow : public QObject,
                            protected qv::records::checks::WindowFixture<NotesWindow>
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(registerPages, {.audit = false}); }
    void cleanupTestCase() { tearDownProgram(); }
    void init();
    void cleanup() { closeWindow(); }
    void theTreeShowsTheContractAndItsNotes();
    void theTreeFollowsTheKeyboard();
    void saveDrawsTheNextNumberAndAddsTheNode();
    void aKeyChangeCarriesTheNotes_data();
    void aKeyChangeCarriesTheNotes();
    void deleteTakesTheRowAndItsNode();
    void treeCaptionsStayWholeAndReachable_data();
    void treeCaptionsStayWholeAndReachable();
    void aDateThatIsNoDateIsNeverSaved_data();
    void aDateThatIsNoDateIsNeverSaved();
    void aNoteIsStoredOnlyUnderAStoredContract_data();
    void aNoteIsStoredOnlyUnderAStoredContract();
    void aNoteWaitsForTheDeleteOfItsContractUnderWay();
    void aChangeOfTheContractTakesANoteAddedMeanwhile_data();
    void aChangeOfTheContractTakesANoteAddedMeanwhile();
    void aSortedCategoryReadsOnInItsOwnOrder_data();
    void aSortedCategoryReadsOnInItsOwnOrder();

private:
    QStringList deleteContract() const;
};

void tst_describedwindow::init()
{
    const QStringList sql = {
        "delete from contract_notes",
        "delete from contracts",
        "insert into contracts (contract_number, title) values (" + q(kContract) + ", 'Roads')",
        "insert into contracts (contract_number, title) values ('C-2', 'Bridges')",
        "insert into contract_notes (note_number, subject, note_date, contract_number) values "
        "(5, " +
            q("O'Hara's call") + ", '2026-01-05', " + q(kContract) + ")",
        "insert into contract_notes (note_number, subject, contract_number) values (7, 'Other', "
        "'C-2')",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_describedwindow::theTreeShowsTheContractAndItsNotes()
{
    QVERIFY(open(kContract));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Contract Notes"));
    QCOMPARE(page()->KeyText(), kContract);
    QCOMPARE(line(1)->text(), QStringLiteral("Roads"));
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), "CO_" + kContract);
    QCOMPARE(root->text(0), "Contract #" + kContract);
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(KeyedTree::Key(root->child(0)), "CO" + kContract);
    QCOMPARE(KeyedTree::Key(root->child(1)), "NO_" + kContract);
    QCOMPARE(KeyedTree::Image(root->child(1)), 3);

    // The category lists this contract's notes only, on the tree and on
    // the list page; a note's node shows it.
    click("NO_" + kContract);
    QCOMPARE(window_->currentFrameType(), 0);
    KeyedNode* note = tree->Item(QStringLiteral("NO5"));
    QVERIFY(note);
    QCOMPARE(note->text(0), QStringLiteral("O'Hara's call"));
    QVERIFY(!tree->Item(QStringLiteral("NO7")));
    click(QStringLiteral("NO5"));
    QCOMPARE(window_->currentFrameType(), 2);
    QCOMPARE(window_->storedKey(), QStringLiteral("5"));
    QCOMPARE(line(1)->text(), QStringLiteral("O'Hara's call"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// A node reached with the keys is chosen as a click chooses it: its page or
// its category list shows, after the save question when the page was
// changed; Enter on the tree chooses the node and presses no button of the
// page.
void tst_describedwindow::theTreeFollowsTheKeyboard()
{
    QVERIFY(open(kContract));
    KeyedTree* tree = window_->nodes();
    click("CO" + kContract);
    QCOMPARE(window_->currentFrameType(), 1);
    tree->setFocus();

    QTest::keyClick(tree, Qt::Key_Down);
    QTRY_COMPARE(KeyedTree::Key(tree->currentItem()), "NO_" + kContract);
    QTRY_COMPARE(window_->currentFrameType(), 0);
    QVERIFY(tree->Item(QStringLiteral("NO5")));

    QTest::keyClick(tree, Qt::Key_Down);
    QTRY_COMPARE(window_->currentFrameType(), 2);
    QCOMPARE(window_->storedKey(), QStringLiteral("5"));
    QCOMPARE(line(1)->text(), QStringLiteral("O'Hara's call"));

    QTest::keyClick(tree, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(window_->currentFrameType(), 2);
    QCOMPARE(window_->storedKey(), QStringLiteral("5"));
    QCOMPARE(line(1)->text(), QStringLiteral("O'Hara's call"));
    QCOMPARE(count("contract_notes"), 2);

    setText(1, QStringLiteral("O'Hara's second call"));
    QVERIFY(window_->isChanged());
    boxes_->answer(vbYes);
    QTest::keyClick(tree, Qt::Key_Up);
    QTRY_COMPARE(window_->currentFrameType(), 0);
    QCOMPARE(boxes_->texts(),
             QStringList{"Do you wish to save changes to the current record in Contract Notes?"});
    QCOMPARE(single("select subject from contract_notes where note_number = 5"),
             QStringLiteral("O'Hara's second call"));
    QCOMPARE(KeyedTree::Key(tree->currentItem()), "NO_" + kContract);
}

void tst_describedwindow::saveDrawsTheNextNumberAndAddsTheNode()
{
    QVERIFY(open(kContract));
    line(1)->setText(QStringLiteral("O'Brien's roads"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select title from contracts where contract_number = " + q(kContract)),
             QStringLiteral("O'Brien's roads"));

    window_->tbrHeader_ButtonClick(2);
    QCOMPARE(window_->currentFrameType(), 2);
    setText(1, QStringLiteral("Site visit"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // The highest note of the whole table is 7: the new one is 8, filed
    // under this contract.
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    QCOMPARE(single("select contract_number from contract_notes where note_number = 8"), kContract);
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("NO8"));
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Site visit"));
}

void tst_describedwindow::aKeyChangeCarriesTheNotes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("to");
    QTest::newRow("confirmed") << int(vbYes) << "O'Brien-2";
    QTest::newRow("declined") << int(vbNo) << "O'Brien-2";
    QTest::newRow("taken") << int(vbYes) << "C-2";
}

void tst_describedwindow::aKeyChangeCarriesTheNotes()
{
    QFETCH(int, answer);
    QFETCH(QString, to);
    QVERIFY(open(kContract));
    setText(0, to);
    boxes_->answer(answer);
    const bool taken = to == QLatin1String("C-2");
    if (taken)
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts().first(),
             QStringLiteral("Contract # has been changed.  Do you wish to continue?"));
    const bool changed = answer == vbYes && !taken;
    if (taken)
        QCOMPARE(boxes_->texts().at(1), QStringLiteral("Contract # already exists."));
    const QString now = changed ? to : kContract;
    QCOMPARE(count(QStringLiteral("contracts"), "contract_number = " + q(now)), 1);
    QCOMPARE(count(QStringLiteral("contract_notes"), "contract_number = " + q(now)), 1);
    QCOMPARE(count(QStringLiteral("contract_notes"), QStringLiteral("contract_number = 'C-2'")), 1);
    if (changed) {
        QCOMPARE(count(QStringLiteral("contracts"), "contract_number = " + q(kContract)), 0);
        QCOMPARE(window_->parentKey(), to);
        QVERIFY(window_->nodes()->Item("CO_" + to));
        QVERIFY(!window_->nodes()->Item("CO_" + kContract));
    }
}

void tst_describedwindow::deleteTakesTheRowAndItsNode()
{
    QVERIFY(open(kContract));
    click("NO_" + kContract);
    click(QStringLiteral("NO5"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("Do you wish to delete the current record?")});
    QCOMPARE(count(QStringLiteral("contract_notes"), "contract_number = " + q(kContract)), 0);
    QCOMPARE(count(QStringLiteral("contract_notes")), 1);
    QVERIFY(!window_->nodes()->Item(QStringLiteral("NO5")));
    QVERIFY(page()->KeyText().isEmpty());
    QVERIFY(!window_->isChanged());
}

void tst_describedwindow::treeCaptionsStayWholeAndReachable_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("nodes added") << false;
    QTest::newRow("a node renamed longer") << true;
}

// Every caption of the record tree is drawn whole at the window's opening
// width, and the deepest node's caption is reached by scrolling sideways:
// also a node added or renamed (a record saved) after the tree was shown.
void tst_describedwindow::treeCaptionsStayWholeAndReachable()
{
    QFETCH(bool, renamed);
    QVERIFY(open(kContract));
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
    KeyedTree* tree = window_->nodes();
    click("NO_" + kContract);
    // A chain as deep as a cost-benefit analysis's benefits under its costs.
    const QStringList captions = {
        QStringLiteral("Vendor Contacts"), QStringLiteral("No Evaluation Type"),
        QStringLiteral("Cost-Benefit/Risk Analysis"), QStringLiteral("Analysis Cost Items"),
        QStringLiteral("Benefits of the Analysis Cost")};
    QString parent = "NO_" + kContract;
    for (int i = 0; i < captions.size(); ++i) {
        const QString key = QStringLiteral("ZZ%1").arg(i);
        QVERIFY(tree->Add(parent, KeyedTree::tvwChild, key,
                          renamed ? QStringLiteral("New") : captions[i], 0));
        tree->expandItem(tree->Item(parent));
        parent = key;
    }
    if (renamed)
        for (int i = 0; i < captions.size(); ++i)
            tree->Item(QStringLiteral("ZZ%1").arg(i))->setText(0, captions[i]);
    KeyedNode* deepest = tree->Item(parent);
    tree->scrollToItem(deepest);
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree);
    const auto needed = [&](const KeyedNode* node) {
        QFont font = tree->font();
        font.setBold(node->bold());
        return QFontMetrics(font).horizontalAdvance(node->text(0)) + 2 * (margin + 1);
    };
    for (int i = 0; i < captions.size(); ++i) {
        const KeyedNode* node = tree->Item(QStringLiteral("ZZ%1").arg(i));
        QTRY_VERIFY2(tree->visualItemRect(node).width() >= needed(node),
                     qPrintable(QStringLiteral("\"%1\": %2 of %3 pixels")
                                    .arg(node->text(0))
                                    .arg(tree->visualItemRect(node).width())
                                    .arg(needed(node))));
    }
    // Scrolled to its end, the pane shows the deepest caption from its first
    // letter to its last.
    QScrollBar* sideways = tree->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    if (const QString dir = qEnvironmentVariable("QV_GRAB_DIR"); !dir.isEmpty())
        window_->grab().save(dir + QStringLiteral("/tree-%1.png").arg(renamed));
    const int left = tree->visualItemRect(deepest).x() + margin + 1;
    const int right = left + needed(deepest) - 2 * (margin + 1);
    QVERIFY2(
        left >= 0 && right <= tree->viewport()->width(),
        qPrintable(
            QStringLiteral("%1 to %2 in %3").arg(left).arg(right).arg(tree->viewport()->width())));
}

void tst_describedwindow::aDateThatIsNoDateIsNeverSaved_data()
{
    test::addDatesThatAreNone();
}

void tst_describedwindow::aDateThatIsNoDateIsNeverSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(open(kContract));
    click("NO_" + kContract);
    click(QStringLiteral("NO5"));
    auto* date = qobject_cast<DateInput*>(page()->input(InputKind::Date, 0));
    QVERIFY(date);
    QCOMPARE(date->text(), QStringLiteral("01/05/2026"));
    date->lineEdit()->clear();
    QTest::keyClicks(date->lineEdit(), typed);
    setText(1, QStringLiteral("Moved"));
    // Typed like any edit, it marks the record changed.
    QVERIFY(window_->isChanged());

    // The save says why it refuses and stores nothing: not the subject, and
    // no empty date in place of the one shown.
    const QString noteFive = QStringLiteral("note_number = 5 and subject = ") + q("O'Hara's call");
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"'" + shown + "' is not a valid date."});
    QCOMPARE(count(QStringLiteral("contract_notes"), noteFive + " and note_date is not null"), 1);
    QCOMPARE(date->text(), shown);
    QVERIFY(window_->isChanged());

    // Mended, the same save stores what is shown.
    date->setText(QStringLiteral("12/31/2026"));
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(!window_->isChanged());
    QCOMPARE(
        count(QStringLiteral("contract_notes"),
              QStringLiteral("note_number = 5 and subject = 'Moved' and note_date is not null")),
        1);
    QVERIFY(!window_->isChanged());
}

// Another user's delete of the contract: its notes, then the contract.
QStringList tst_describedwindow::deleteContract() const
{
    const QString of = " where contract_number = " + q(kContract);
    return {"delete from contract_notes" + of, "delete from contracts" + of};
}

void tst_describedwindow::aNoteIsStoredOnlyUnderAStoredContract_data()
{
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("a new note, its contract deleted before the save") << false;
    QTest::newRow("a note shown after its contract was deleted") << true;
}

// A contract another user deleted while it is shown here gets no note: the
// save says so in the box of a save of a deleted record, stores nothing and
// keeps what was typed. A note asked for after the delete finds no row, and
// the page says the contract is gone instead of offering a new note.
void tst_describedwindow::aNoteIsStoredOnlyUnderAStoredContract()
{
    QFETCH(bool, shownAfter);
    QVERIFY(open(kContract));
    const QString gone = "Contract Number " + kContract + " was deleted by another user.";
    if (shownAfter) {
        click("NO_" + kContract);
        QVERIFY(window_->nodes()->Item(QStringLiteral("NO5")));
        QCOMPARE(test::OtherUser().run(deleteContract()), QString());
        boxes_->answer(vbOK);
        click(QStringLiteral("NO5"));
        QCOMPARE(boxes_->texts(), QStringList{gone});
        QCOMPARE(window_->currentFrameType(), 2);
        QVERIFY(page()->KeyText().isEmpty());
        QVERIFY(line(1)->text().isEmpty());
        QVERIFY(!window_->isChanged());
        QVERIFY(!window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
        if (const QString dir = qEnvironmentVariable("QV_GRAB_DIR"); !dir.isEmpty())
            window_->grab().save(dir + QStringLiteral("/parent-gone.png"));
    } else {
        window_->tbrHeader_ButtonClick(2);
        QCOMPARE(window_->currentFrameType(), 2);
        QVERIFY(page()->KeyText().isEmpty());
        QCOMPARE(test::OtherUser().run(deleteContract()), QString());
    }
    const int boxes = boxes_->boxes().size();
    setText(1, QStringLiteral("O'Hara's visit"));
    QVERIFY(window_->isChanged());
    boxes_->answer(vbOK);
    window_->cmdModify_click();

    QCOMPARE(boxes_->boxes().size(), boxes + 1);
    QCOMPARE(boxes_->texts().last(), gone + " Your changes were not saved.");
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Quorvane"));
    QCOMPARE(count(QStringLiteral("contract_notes"), "contract_number = " + q(kContract)), 0);
    QCOMPARE(count(QStringLiteral("contract_notes")), 1);
    // What was typed stays, still to be saved, under no number drawn for it.
    QCOMPARE(line(1)->text(), QStringLiteral("O'Hara's visit"));
    QVERIFY(page()->KeyText().isEmpty());
    QVERIFY(window_->isChanged());
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("NO8")));
}

// The other user's delete has begun and holds the contract's row: a note
// saved meanwhile waits for it and is refused as busy, and it stays refused
// once the delete is done. Read without holding the row, the contract still
// seems there and the note would outlive it.
void tst_describedwindow::aNoteWaitsForTheDeleteOfItsContractUnderWay()
{
    QVERIFY(open(kContract));
    window_->tbrHeader_ButtonClick(2);
    setText(1, QStringLiteral("Site visit"));
    const QString name = QStringLiteral("deleting-user");
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(DBConnection().connectionName(), name);
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        QVERIFY(other.transaction());
        QSqlQuery query(other);
        QVERIFY2(query.exec("delete from contracts where contract_number = " + q(kContract)),
                 qPrintable(query.lastError().text()));
        const int wait = BusyWait();
        SetBusyWait(300);
        boxes_->answer(vbOK);
        window_->cmdModify_click();
        SetBusyWait(wait);
        QCOMPARE(boxes_->boxes().size(), 1);
        QVERIFY(window_->isChanged());
        query.finish();
        QVERIFY2(other.commit(), qPrintable(other.lastError().text()));
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    QCOMPARE(count(QStringLiteral("contract_notes"), "contract_number = " + q(kContract)), 1);
    QCOMPARE(count(QStringLiteral("contract_notes"), QStringLiteral("subject = 'Site visit'")), 0);

    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts().last(), "Contract Number " + kContract +
                                         " was deleted by another user. Your changes were not "
                                         "saved.");
    QCOMPARE(count(QStringLiteral("contract_notes"), QStringLiteral("subject = 'Site visit'")), 0);
    QCOMPARE(line(1)->text(), QStringLiteral("Site visit"));
}

void tst_describedwindow::aChangeOfTheContractTakesANoteAddedMeanwhile_data()
{
    QTest::addColumn<QString>("to"); // the contract's new number; none: deleted
    QTest::newRow("the contract deleted") << QString();
    QTest::newRow("its number changed") << QStringLiteral("O'Brien-9");
}

// A delete or a number change of the contract holds its row before it
// empties or carries the rows filed under it: a note that another user is
// adding meanwhile is waited for and goes with the rest, never left under a
// number that no contract has.
void tst_describedwindow::aChangeOfTheContractTakesANoteAddedMeanwhile()
{
    QFETCH(QString, to);
    const KeyTables tables{QStringLiteral("contract_number"),
                           {QStringLiteral("contract_notes"), QStringLiteral("contracts")},
                           QStringLiteral("Contract"),
                           QStringLiteral("frmTestNotes-cmdDelete_Click")};
    NoteWriter writer(DBConnection().connectionName());
    writer.start();
    writer.written.acquire();
    const bool done =
        to.isEmpty() ? DeleteAcross(tables, kContract, {}) : CarryKey(tables, kContract, to, {});
    QVERIFY(writer.wait(10000));
    QCOMPARE(writer.error, QString());
    QVERIFY(done);
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(count(QStringLiteral("contract_notes"), "contract_number = " + q(kContract)), 0);
    QCOMPARE(count(QStringLiteral("contracts"), "contract_number = " + q(kContract)), 0);
    if (!to.isEmpty())
        QCOMPARE(numbers(QStringLiteral("contract_notes"), QStringLiteral("note_number"),
                         "contract_number = " + q(to)),
                 QStringLiteral("5,20"));
    QCOMPARE(count(QStringLiteral("contract_notes")), to.isEmpty() ? 1 : 3);
}

void tst_describedwindow::aSortedCategoryReadsOnInItsOwnOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("as");
    QTest::addColumn<QString>("order");
    QTest::newRow("subject, any case")
        << 0 << int(SortAs::TextNoCase) << QStringLiteral("lower(subject), note_number");
    QTest::newRow("date") << 1 << int(SortAs::Date) << QStringLiteral("note_date, note_number");
}

// A contract's notes listed by a column of the list, as a header click
// orders them: more than a page, so that the second page is read on from
// the last row of the first, by that row's value in the list's order.
void tst_describedwindow::aSortedCategoryReadsOnInItsOwnOrder()
{
    QFETCH(int, column);
    QFETCH(int, as);
    QFETCH(QString, order);
    constexpr int kNotes = 450;
    QStringList sql;
    for (int n = 100; n < 100 + kNotes; ++n)
        sql << QStringLiteral("insert into contract_notes (note_number, subject, note_date, "
                              "contract_number) values (%1, %2, '2026-%3-%4', %5)")
                   .arg(n)
                   .arg(q(QStringLiteral("Note ") +
                          QString::number(kNotes + 100 - n).rightJustified(4, QLatin1Char('0'))))
                   .arg((n % 12) + 1, 2, 10, QLatin1Char('0'))
                   .arg((n % 28) + 1, 2, 10, QLatin1Char('0'))
                   .arg(q(kContract));
    QCOMPARE(test::FirstFailing(sql), QString());

    CategorySpec notesBy = Listed(
        MakeCategory(
            "Notes",
            "select note_number, subject, note_date from contract_notes where contract_number = ",
            "note_number", {{QStringLiteral("Subject")}, AsDate({QStringLiteral("Date")})},
            "No Notes"),
        {"subject", "note_date"});
    notesBy.row = [](const CategoryValues& rs) {
        CategoryRow row;
        row.treeKey = row.listKey = CellText(rs, 0);
        row.treeText = row.listText = CellText(rs, 1);
        row.subItems = {CellDate(rs, 2)};
        return row;
    };
    std::unique_ptr<SqlRowSource> rows = CategoryRowSource(notesBy, q(kContract));
    QVERIFY(rows);
    rows->setOrder(column, Qt::AscendingOrder, SortAs(as));
    rows->open();

    QStringList expected;
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select note_number from contract_notes where contract_number = ") +
            q(kContract) + QStringLiteral(" order by ") + order,
        true, false, true);
    for (; !rs->eof(); rs->moveNext())
        expected << rs->value(0).toString();
    QCOMPARE(rows->count(), int(expected.size()));
    QStringList listed;
    for (int p = 0; p < rows->count(); ++p)
        listed << rows->row(p).cells.text(std::size_t(2));
    QCOMPARE(listed, expected);
    // Nobody changed a row: nothing makes the list count itself again.
    QVERIFY(!rows->sawChange());
}

QTEST_MAIN(tst_describedwindow)
#include "tst_describedwindow.moc"
