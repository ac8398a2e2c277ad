// The correspondence window as its user drives it: the storage rules of its
// inputs, the list's cells, numbering (also when another user took the
// number meanwhile), and the save question before another item is shown.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "correspondence/frmCorresTracking.h"
#include "records/RecordPage.h"
#include "reference/ReferenceWindow.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::reference;
using records::InputKind;

// The folder and the database are made once and shared by all tests. The correspondence table is
// emptied and the message script renewed before each test, and cleanup() closes whatever window
// the test left in w_.
class tst_correspondence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void itemsAreStoredAndListedByTheirRules();
    void aNumberTakenMeanwhileGivesTheNext();
    void showingAnotherItemAsksAboutEdits();
    void opensByNameWithOwnerListCopied();

private:
    ReferenceWindow* open(ReferenceDescription d = correspondence::CorrespondenceDescription());
    void type(InputKind kind, int index, const QString& text);
    // Clicks the real button, so the window's own handling runs as it does for a user.
    void press(int button) { w_->ctlButton()->button(button)->click(); }
    QString cell(const QString& key, int column) const;
    QString stored(const QString& column, int number) const;

    // Declared before the database, which is built from it; members are destroyed in reverse
    // order, so the database would go first even without cleanupTestCase().
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Turns null by itself when the window is destroyed, so cleanup() cannot delete it a second
    // time.
    QPointer<ReferenceWindow> w_;
};

void tst_correspondence::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 1; // every user may keep correspondence
    // Record 3 of lookup type 74 fills the status list: a stored status of 3 is shown as "Open".
    QVERIFY(ExecuteSQL("insert into lookup_table (record_no, lookup_type, description) values "
                       "(3, 74, 'Open')"));
    // The doubled quote is SQL's way to write one, so the last name is O'Brien.
    QVERIFY(ExecuteSQL("insert into security (user_id, first_name, last_name) values "
                       "('obrien', 'Pat', 'O''Brien')"));
}

void tst_correspondence::cleanupTestCase()
{
    // The database goes first because it was made from the folder.
    db_.reset();
    folder_.reset();
}

void tst_correspondence::init()
{
    // With an empty table the numbering starts at 1 again, which the tests count on.
    QVERIFY(ExecuteSQL("delete from correspondence_tracking"));
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_correspondence::cleanup()
{
    if (w_) {
        // Closing a window with unsaved edits asks about them; this answers No, so a test may end
        // with edits pending.
        if (w_->recordChanged())
            boxes_->answer(vbNo);
        w_->setUnloadMode(3);
        w_->close();
        delete w_;
    }
    // Both results are taken before the script is destroyed, and the checks come last because a
    // failing one returns at once and would skip the reset. A leftover answer means that an
    // expected question was not asked.
    const bool used = boxes_->allAnswersUsed();
    const int unanswered = boxes_->unanswered();
    boxes_.reset();
    QVERIFY2(used, "an answer was left over");
    QCOMPARE(unanswered, 0);
}

// The window stays with the test through w_ until cleanup() deletes it.
ReferenceWindow* tst_correspondence::open(ReferenceDescription d)
{
    w_ = new ReferenceWindow(std::move(d));
    return w_;
}

void tst_correspondence::type(InputKind kind, int index, const QString& text)
{
    w_->page()->setInputText({kind, index}, text);
}

QString tst_correspondence::cell(const QString& key, int column) const
{
    const RowListModel* rows = w_->ListView1()->rows();
    for (int i = 0; i < rows->size(); ++i)
        if (rows->text(i, 0) == key)
            return rows->text(i, column);
    return QStringLiteral("<none>");
}

// The column is put into the statement as a name, not as a value, so pass plain column names only.
QString tst_correspondence::stored(const QString& column, int number) const
{
    return GetSingleValue(QStringLiteral("select %1 from correspondence_tracking where "
                                         "correspondence_number = %2")
                              .arg(column)
                              .arg(number));
}

void tst_correspondence::itemsAreStoredAndListedByTheirRules()
{
    open();
    QCOMPARE(w_->ListView1()->rows()->size(), 0);
    // The apostrophe has to survive the SQL statement and come back unchanged in both the table
    // and the list.
    type(InputKind::Text, 1, QStringLiteral("O'Neil letter"));
    type(InputKind::Text, 4, QStringLiteral("12"));
    type(InputKind::Phone, 0, QStringLiteral("(555) 123-4567"));
    type(InputKind::Date, 0, QStringLiteral("03/04/2026"));
    type(InputKind::Date, 7, QStringLiteral("not a date"));
    // Combos are set by the stored key, not by the text shown: 3 stands for "Open" and obrien for
    // the user added at the start.
    SetComboValue(w_->page()->combo(0), QStringLiteral("3"));
    SetComboValue(w_->page()->combo(2), QStringLiteral("obrien"));
    // A tickler date that is no date is said and refused, never stored as none.
    boxes_->answer(vbOK);
    press(ctlAMDCButton2::Save);
    QCOMPARE(boxes_->texts().last(), QStringLiteral("'not a date' is not a valid date."));
    // The refused save keeps the edits marked as unsaved, and the count of 0 shows that no part of
    // the item was stored.
    QVERIFY(w_->recordChanged());
    QCOMPARE(GetSingleValue("select count(*) from correspondence_tracking"), QStringLiteral("0"));
    // An empty date is allowed, so the same save now goes through without a box.
    type(InputKind::Date, 7, QString());
    press(ctlAMDCButton2::Save);
    QVERIFY(!w_->recordChanged());
    QCOMPARE(w_->keyText(), QStringLiteral("1"));
    QCOMPARE(stored("item_name", 1), QStringLiteral("O'Neil letter"));
    // The table holds the digits only; the brackets, blank and dash typed above are dropped.
    QCOMPARE(stored("rec_from_phone", 1), QStringLiteral("5551234567"));
    // Inputs left empty are stored by kind: date, telephone and combo as null, but text as an
    // empty string.
    QCOMPARE(GetSingleValue("select count(*) from correspondence_tracking where "
                            "tickler_date is null and contact_phone is null and "
                            "assigned_to_id is null and remarks = ''"),
             QStringLiteral("1"));
    QCOMPARE(stored("owner_id", 1), QStringLiteral("obrien"));
    QCOMPARE(cell("1", 1), QStringLiteral("O'Neil letter"));
    QCOMPARE(cell("1", 2), QStringLiteral("03/04/2026"));
    // One cell made from two columns, the telephone in the list's pattern and the extension after
    // an x.
    QCOMPARE(cell("1", 4), QStringLiteral("(555) 123-4567 x12"));
    QCOMPARE(cell("1", 5), QStringLiteral("Open"));

    // A second item: the next number; an extension without a telephone.
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 1, QStringLiteral("Memo"));
    type(InputKind::Text, 4, QStringLiteral("7"));
    press(ctlAMDCButton2::Save);
    // Without a telephone the cell holds just the extension, with no blank in front.
    QCOMPARE(cell("2", 4), QStringLiteral("x7"));
    QCOMPARE(cell("2", 2), QString());

    // Shown again, the telephone reads back in its pattern.
    w_->ViewRecord(QStringLiteral("1"));
    // The input's pattern is 555-123-4567, which differs from the list's (555) 123-4567 for the
    // same stored digits.
    QCOMPARE(w_->page()->inputText({InputKind::Phone, 0}), QStringLiteral("555-123-4567"));
    QCOMPARE(GetComboValue(w_->page()->combo(2)), QStringLiteral("obrien"));
}

void tst_correspondence::aNumberTakenMeanwhileGivesTheNext()
{
    ReferenceDescription d = correspondence::CorrespondenceDescription();
    // Another user saves under the number this save has just drawn.
    auto once = std::make_shared<bool>(true);
    // The hook runs when the number is drawn but the row is not yet written, so keyText() already
    // gives the number to take away. The flag is shared through a pointer, so copies of the hook
    // use the same one.
    d.beforeWrite = [once](ReferenceWindow& w) {
        // std::exchange returns the old value and stores false: the first call goes on and inserts
        // number 1, and the call for number 2 returns here. Without it each new number would be
        // taken as well.
        if (!std::exchange(*once, false))
            return;
        QVERIFY(
            ExecuteSQL(QStringLiteral("insert into correspondence_tracking "
                                      "(correspondence_number, item_name) values (%1, 'Theirs')")
                           .arg(w.keyText())));
    };
    open(std::move(d));
    type(InputKind::Text, 1, QStringLiteral("Mine"));
    press(ctlAMDCButton2::Save);
    QVERIFY(!w_->recordChanged());
    // The change of number happens without telling the user.
    QCOMPARE(boxes_->boxes().size(), 0);
    QCOMPARE(stored("item_name", 1), QStringLiteral("Theirs"));
    QCOMPARE(stored("item_name", 2), QStringLiteral("Mine"));
    QCOMPARE(w_->keyText(), QStringLiteral("2"));
    QCOMPARE(cell("2", 1), QStringLiteral("Mine"));
    // The next save of the panel updates the same row.
    type(InputKind::Text, 1, QStringLiteral("Mine again"));
    press(ctlAMDCButton2::Save);
    QCOMPARE(stored("item_name", 2), QStringLiteral("Mine again"));
    // Two rows, theirs and mine: the second save updated number 2 and did not add a third item.
    QCOMPARE(GetSingleValue("select count(*) from correspondence_tracking"), QStringLiteral("2"));
}

void tst_correspondence::showingAnotherItemAsksAboutEdits()
{
    QVERIFY(ExecuteSQL("insert into correspondence_tracking (correspondence_number, item_name) "
                       "values (1, 'One')"));
    QVERIFY(ExecuteSQL("insert into correspondence_tracking (correspondence_number, item_name) "
                       "values (2, 'Two')"));
    open();
    // Nothing has been edited yet, so this asks nothing; the count of one box below relies on
    // that.
    w_->ViewRecord(QStringLiteral("1"));
    type(InputKind::Text, 1, QStringLiteral("One edited"));
    // Yes stores the edit in item 1 before item 2 is shown.
    boxes_->answer(vbYes);
    w_->ViewRecord(QStringLiteral("2"));
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().text,
             QStringLiteral("Do you wish to save changes to the current record in "
                            "Correspondence Tracking?"));
    QCOMPARE(stored("item_name", 1), QStringLiteral("One edited"));
    QCOMPARE(w_->keyText(), QStringLiteral("2"));

    type(InputKind::Text, 1, QStringLiteral("Two edited"));
    // No drops the edit: item 2 keeps "Two" in the table, and item 1 appears as it was saved
    // before.
    boxes_->answer(vbNo);
    w_->ViewRecord(QStringLiteral("1"));
    QCOMPARE(stored("item_name", 2), QStringLiteral("Two"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("One edited"));
    QVERIFY(!w_->recordChanged());

    // Showing the item already shown asks nothing.
    type(InputKind::Text, 1, QStringLiteral("Again"));
    w_->ViewRecord(QStringLiteral("1"));
    // Still the two boxes from above. The edit stays pending, and cleanup() answers the question
    // that closing then asks.
    QCOMPARE(boxes_->boxes().size(), 2);
}

void tst_correspondence::opensByNameWithOwnerListCopied()
{
    correspondence::RegisterCorrespondenceWindow();
    QCOMPARE(LoadForm(QStringLiteral("frmCorresTracking"), false), std::int16_t(1));
    auto* window =
        qobject_cast<ReferenceWindow*>(FindOpenForm(QStringLiteral("frmCorresTracking")));
    QVERIFY(window);
    // Handed to w_ so that cleanup() closes this window too, although the loader made it.
    w_ = window;
    QCOMPARE(w_->windowTitle(), QStringLiteral("Correspondence Tracking"));
    LookupCombo* assigned = w_->page()->combo(1);
    LookupCombo* owner = w_->page()->combo(2);
    // Equal row counts show that the owner list was copied after Assigned To had been filled; the
    // next check looks at a name in it.
    QCOMPARE(owner->rowCount(), assigned->rowCount());
    QCOMPARE(owner->rowText(1), QStringLiteral("O'Brien, Pat"));
    // The key column counts as out of sight either when hidden or when its width is 0.
    QVERIFY(w_->ListView1()->isColumnHidden(0) || w_->ListView1()->columnWidth(0) == 0);
}

// The window and its inputs are widgets, so the test needs the full application object that this
// macro creates.
QTEST_MAIN(tst_correspondence)
#include "tst_correspondence.moc"
