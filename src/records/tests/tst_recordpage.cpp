// The page engine on the engine under test: binding by column name in both
// directions, the conversions of every kind of input, required inputs, list
// refills, the key and caption rules, events and the page registry.

#include "PageTestSupport.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "records/PageRegistry.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberFormat.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <QTextCursor>
#include <array>

#include <algorithm>

using namespace qv;
using namespace qv::records;
using recordtest::actionColumns;
using recordtest::actionPage;
using recordtest::itemColumns;
using recordtest::itemPage;

// Drives record pages against a test database. A page's inputs are filled or edited, SetRS copies
// them into a record set, update writes the row, and SetForm loads a stored row into a page.
// initTestCase builds the program folder, the database and the look-up rows once for all tests,
// which select those rows by key. init empties contract_actions before each test and each data
// row, so action numbers can be used again; standard_items is not emptied there, so tests that
// depend on its contents clear it themselves.
class tst_recordpage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void bindingOrderSortsByKindThenIndex();
    void valuesRoundTrip();
    void rowsBindByColumnName();
    void nullRowShowsEmptyInputsAndSavesNull();
    void storedLineBreaksSurviveASave_data();
    void storedLineBreaksSurviveASave();
    void requiredTextBoxTurnsRedAndBack();
    void numbersAreStoredByTheirFormat_data();
    void numbersAreStoredByTheirFormat();
    void numbersAreStoredAsShownOrRefused_data();
    void numbersAreStoredAsShownOrRefused();
    void unreadableNumbersAreRefusedNotBlanked_data();
    void unreadableNumbersAreRefusedNotBlanked();
    void checkBoxesStoreOneAndZero();
    void refreshComboListsByKind_data();
    void refreshComboListsByKind();
    void everyEditRaisesChangeButRefillsDoNot();
    void keyAndTreeTextRules();
    void inputsCarryTheirCaptions();
    void aDropDownWithoutACaptionIsReadByItsColumn();
    void secondFrameShowsAlone();
    void registryCreatesPagesByClassIdentifier();
    void inputNamesGiveKindAndIndex_data();
    void inputNamesGiveKindAndIndex();
    void compactRowsTakeTheDefaults();
    void checkBeforeWriteRefusesWithoutWriting_data();
    void checkBeforeWriteRefusesWithoutWriting();
    void changeHookSeesOnlyTheUsersEdits();
    void actionButtonsAndReadOnlyPages();

private:
    RecordSetPtr actionRow(int number);
    RecordSetPtr itemRow(int number);
    LookupCombo* combo(RecordPage& page, int index) { return page.combo(index); }
    // Gives null when the page has no such input or it is of another class. Most callers use the
    // result at once, so the type named must be the one the page builds for that kind.
    template <typename T> T* in(RecordPage& page, InputKind kind, int index)
    {
        return qobject_cast<T*>(page.input(kind, index));
    }

    // Held by pointer because they are built in initTestCase, not with the test object, and are
    // released by hand in cleanupTestCase.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_recordpage::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    // Type 5 fills the priority list (3 High, 4 Low) and type 9 the rating list (10 Good). The
    // tests select by these keys and compare these texts, so a change here has to be followed
    // there. The doubled quote in O''Brien is SQL for one quote, which gives the user list a name
    // that needs escaping.
    const QStringList sql = {
        "insert into lookup_table (record_no, lookup_type, description) values (3, 5, 'High')",
        "insert into lookup_table (record_no, lookup_type, description) values (4, 5, 'Low')",
        "insert into lookup_table (record_no, lookup_type, description) values (10, 9, 'Good')",
        "insert into doc_references (doc_reference, policy) values (1, 'Policy A')",
        "insert into security (user_id, first_name, last_name) values ('jdoe', 'John', "
        "'Doe')",
        "insert into security (user_id, first_name, last_name) values ('obrien', 'Pat', "
        "'O''Brien')",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
}

void tst_recordpage::cleanupTestCase()
{
    // The database was built on the folder, so it goes first.
    db_.reset();
    folder_.reset();
}

void tst_recordpage::init()
{
    QVERIFY(ExecuteSQL(QStringLiteral("delete from contract_actions")));
}

// Selects one action by its number, with the columns in the order of actionColumns(). A number not
// in the table gives a record set at eof, on which the tests call addNew; a stored one can be
// read, or edited and updated.
RecordSetPtr tst_recordpage::actionRow(int number)
{
    return BuildRecordSet(QStringLiteral("select ") + actionColumns() +
                              QStringLiteral(" from contract_actions where action_number = ") +
                              QString::number(number),
                          false, false, true, QStringLiteral("contract_actions"));
}

// The same for a standard item. Rows of this table outlive a test, so a number may still be there
// from an earlier one unless the table was cleared.
RecordSetPtr tst_recordpage::itemRow(int number)
{
    return BuildRecordSet(QStringLiteral("select ") + itemColumns() +
                              QStringLiteral(" from standard_items where standard_item_no = ") +
                              QString::number(number),
                          false, false, true, QStringLiteral("standard_items"));
}

void tst_recordpage::bindingOrderSortsByKindThenIndex()
{
    // The last column of the statement has no input on the page and is left out of the comparison.
    // The other ten must come out of BindingColumns in the same order, text boxes first and
    // drop-downs last.
    const QStringList expected = actionColumns().split(QStringLiteral(", "));
    QCOMPARE(BindingColumns(actionPage()), expected.mid(0, expected.size() - 1));
    RecordPage page(actionPage());
    QCOMPARE(page.boundInputs().size(), 10);
    QCOMPARE(page.boundInputs().first()->objectName(), QStringLiteral("txtInput(0)"));
    QCOMPARE(page.boundInputs().last()->objectName(), QStringLiteral("cmbLookup(3)"));
}

// Writes a new action from one page and shows it in a second one. The first page lives in its own
// block, so the values compared below can only have come through the database.
void tst_recordpage::valuesRoundTrip()
{
    {
        RecordPage page(actionPage());
        in<MemoInput>(page, InputKind::Text, 1)->setText(QStringLiteral("Call O'Brien\nagain"));
        in<QLineEdit>(page, InputKind::Text, 2)->setText(QStringLiteral("  Pat  "));
        in<DateInput>(page, InputKind::Date, 0)->setText(QStringLiteral("03/05/2004"));
        in<PhoneInput>(page, InputKind::Phone, 0)->setText(QStringLiteral("(555) 123-4567"));
        // The thousands separator is typed but not stored: "1,234" reaches the integer column as
        // 1234 and comes back as "1234" in the raw text.
        in<NumberInput>(page, InputKind::Number, 0)->setRawText(QStringLiteral("1,234"));
        combo(page, 0)->selectKey(QStringLiteral("3"));
        combo(page, 1)->selectKey(QStringLiteral("1"));
        combo(page, 2)->selectKey(QStringLiteral("obrien"));
        RecordSetPtr rs = actionRow(1);
        QVERIFY(rs && rs->eof());
        rs->addNew();
        QVERIFY(page.SetRS(*rs));
        // Set after SetRS on purpose. The key box is a bound input too and is empty here, so SetRS
        // would overwrite a key set before it.
        rs->setValue(QStringLiteral("action_number"), 1);
        rs->setValue(QStringLiteral("contract_number"), QStringLiteral("O'Brien-1"));
        rs->update();
    }
    RecordSetPtr rs = actionRow(1);
    QVERIFY(rs && !rs->eof());
    QCOMPARE(rs->value(QStringLiteral("action")).toString(), QStringLiteral("Call O'Brien\nagain"));
    // Blanks around a text are stored as typed; SetRS does not trim them.
    QCOMPARE(rs->value(QStringLiteral("initiated_by")).toString(), QStringLiteral("  Pat  "));
    QCOMPARE(rs->value(QStringLiteral("due_date")).toDate(), QDate(2004, 3, 5));
    // Only the digits are stored. The brackets typed above are gone, and the second page shows the
    // number as 555-123-4567, in the input's own form.
    QCOMPARE(rs->value(QStringLiteral("contact_phone")).toString(), QStringLiteral("5551234567"));
    QCOMPARE(rs->value(QStringLiteral("contract_line_number")).toInt(), 1234);
    QCOMPARE(rs->value(QStringLiteral("priority")).toInt(), 3);
    QCOMPARE(rs->value(QStringLiteral("doc_reference")).toInt(), 1);
    QCOMPARE(rs->value(QStringLiteral("verified_by_id")).toString(), QStringLiteral("obrien"));
    // No rating was selected, and the column gets Null, not 0 or the -1 that some rows hold for no
    // choice.
    QVERIFY(rs->value(QStringLiteral("rating")).isNull());

    RecordPage shown(actionPage());
    shown.SetForm(*rs);
    QCOMPARE(shown.KeyText(), QStringLiteral("1"));
    QCOMPARE(in<DateInput>(shown, InputKind::Date, 0)->text(), QStringLiteral("03/05/2004"));
    QCOMPARE(in<PhoneInput>(shown, InputKind::Phone, 0)->text(), QStringLiteral("555-123-4567"));
    QCOMPARE(in<NumberInput>(shown, InputKind::Number, 0)->rawText(), QStringLiteral("1234"));
    QCOMPARE(combo(shown, 0)->text(), QStringLiteral("High"));
    QCOMPARE(GetComboValue(combo(shown, 2)), QStringLiteral("obrien"));
    // Row 0 is the blank row, which is what a Null column selects.
    QCOMPARE(combo(shown, 3)->selectedIndex(), 0);
}

void tst_recordpage::rowsBindByColumnName()
{
    // A statement that lists the page's columns in another order, with one
    // more in front: every input still reads and writes its own column.
    QStringList columns = actionColumns().split(QStringLiteral(", "));
    // Reversing alone would leave the middle one of the eleven columns in its place. With status
    // in front, the column at position i moves to 11 - i, which never equals i, so binding by
    // position would go wrong for every input.
    std::reverse(columns.begin(), columns.end());
    columns.prepend(QStringLiteral("status"));
    const QString select = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(" from contract_actions where action_number = 2");
    {
        RecordPage page(actionPage());
        in<MemoInput>(page, InputKind::Text, 1)->setText(QStringLiteral("Call"));
        in<QLineEdit>(page, InputKind::Text, 2)->setText(QStringLiteral("Pat"));
        in<DateInput>(page, InputKind::Date, 0)->setText(QStringLiteral("03/05/2004"));
        combo(page, 0)->selectKey(QStringLiteral("3"));
        RecordSetPtr rs =
            BuildRecordSet(select, false, false, true, QStringLiteral("contract_actions"));
        QVERIFY(rs && rs->eof());
        rs->addNew();
        QVERIFY(page.SetRS(*rs));
        rs->setValue(QStringLiteral("action_number"), 2);
        rs->setValue(QStringLiteral("contract_number"), QStringLiteral("C-2"));
        rs->update();
    }
    // Read back through actionRow, with its usual column order, so the write is checked without
    // relying on the reordered statement.
    RecordSetPtr stored = actionRow(2);
    QVERIFY(stored && !stored->eof());
    QCOMPARE(stored->value(QStringLiteral("initiated_by")).toString(), QStringLiteral("Pat"));
    QCOMPARE(stored->value(QStringLiteral("due_date")).toDate(), QDate(2004, 3, 5));
    QCOMPARE(stored->value(QStringLiteral("priority")).toInt(), 3);
    QCOMPARE(stored->value(QStringLiteral("action")).toString(), QStringLiteral("Call"));
    QVERIFY(stored->value(QStringLiteral("contact_phone")).isNull());

    // Now the other direction: the same reordered statement is used to load a page.
    RecordSetPtr rs =
        BuildRecordSet(select, false, false, true, QStringLiteral("contract_actions"));
    QVERIFY(rs && !rs->eof());
    RecordPage shown(actionPage());
    shown.SetForm(*rs);
    QCOMPARE(shown.KeyText(), QStringLiteral("2"));
    QCOMPARE(in<MemoInput>(shown, InputKind::Text, 1)->text(), QStringLiteral("Call"));
    QCOMPARE(in<QLineEdit>(shown, InputKind::Text, 2)->text(), QStringLiteral("Pat"));
    QCOMPARE(in<DateInput>(shown, InputKind::Date, 0)->text(), QStringLiteral("03/05/2004"));
    QCOMPARE(combo(shown, 0)->text(), QStringLiteral("High"));
}

void tst_recordpage::nullRowShowsEmptyInputsAndSavesNull()
{
    // The row holds -1 for priority, a key the list does not have, and 10 for rating, which it
    // does. The other bound columns, apart from the key and the two texts, are Null.
    QVERIFY(ExecuteSQL(QStringLiteral("insert into contract_actions (action_number, action, "
                                      "initiated_by, priority, rating, contract_number) values "
                                      "(2, 'x', 'y', -1, 10, 'C-1')")));
    RecordSetPtr rs = actionRow(2);
    RecordPage page(actionPage());
    page.SetForm(*rs);
    QCOMPARE(combo(page, 0)->selectedIndex(), 0); // "-1" shows the blank row
    QCOMPARE(combo(page, 3)->text(), QStringLiteral("Good"));
    // Clear empties the inputs only. The record set still stands on the stored row, so the SetRS
    // below writes the emptied inputs over its old values.
    page.Clear();
    for (QWidget* w : page.boundInputs()) {
        if (auto* c = qobject_cast<LookupCombo*>(w))
            QCOMPARE(c->selectedIndex(), 0);
    }
    QVERIFY(in<DateInput>(page, InputKind::Date, 0)->isEmpty());
    // The action is a required text; without it SetRS would refuse the page.
    in<MemoInput>(page, InputKind::Text, 1)->setText(QStringLiteral("kept"));
    QVERIFY(page.SetRS(*rs));
    rs->setValue(QStringLiteral("action_number"), 2); // the key box is the window's to fill
    rs->update();
    RecordSetPtr back = actionRow(2);
    QCOMPARE(back->value(QStringLiteral("action")).toString(), QStringLiteral("kept"));
    // These are the bound columns other than the key and the action. An emptied input has to write
    // Null, whatever its kind, and not an empty text or a zero.
    for (const char* column : {"initiated_by", "due_date", "contact_phone", "contract_line_number",
                               "priority", "doc_reference", "verified_by_id", "rating"})
        QVERIFY2(back->value(QString::fromLatin1(column)).isNull(), column);
}

void tst_recordpage::storedLineBreaksSurviveASave_data()
{
    QTest::addColumn<QString>("stored"); // the action as the row holds it
    QTest::addColumn<QString>("typed");  // typed at the end of the box; "|" is Enter
    QTest::addColumn<QString>("saved");
    QTest::newRow("CR LF untouched") << "one\r\ntwo"
                                     << ""
                                     << "one\r\ntwo";
    // An action nobody edited goes back exactly as stored, with its bare LF breaks, so saving
    // another field does not change this one.
    QTest::newRow("lone LF untouched") << "one\ntwo\n"
                                       << ""
                                       << "one\ntwo\n";
    QTest::newRow("CR LF edited") << "one\r\ntwo"
                                  << "!"
                                  << "one\r\ntwo!";
    // After an edit the text comes from the box and its breaks are written as CR LF, including the
    // one that was stored as a bare LF.
    QTest::newRow("lone LF edited") << "one\ntwo"
                                    << "!"
                                    << "one\r\ntwo!";
    QTest::newRow("break typed") << "one"
                                 << "|two"
                                 << "one\r\ntwo";
}

// Stores an action, loads it into a page, types at its end with key presses and saves. With
// nothing typed, the row must come back unchanged.
void tst_recordpage::storedLineBreaksSurviveASave()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    {
        // Written through a bound value, so the row holds exactly these bytes.
        RecordSetPtr rs = actionRow(7);
        QVERIFY(rs && rs->eof());
        rs->addNew();
        rs->setValue(QStringLiteral("action_number"), 7);
        rs->setValue(QStringLiteral("action"), stored);
        rs->setValue(QStringLiteral("initiated_by"), QStringLiteral("Pat"));
        rs->setValue(QStringLiteral("contract_number"), QStringLiteral("C-7"));
        rs->update();
    }
    RecordSetPtr rs = actionRow(7);
    QVERIFY(rs && !rs->eof());
    RecordPage page(actionPage());
    // A widget takes the keyboard focus only once it is shown, and the typing below goes through
    // key events.
    page.show();
    page.SetForm(*rs);
    auto* action = in<MemoInput>(page, InputKind::Text, 1);
    action->setFocus();
    // Characters go in at the cursor, and the expected texts have them after the stored ones.
    action->moveCursor(QTextCursor::End);
    for (const QChar c : typed) {
        // A break is sent as the Return key, so it passes through the box's own key handling as a
        // user's would.
        if (c == QLatin1Char('|'))
            QTest::keyClick(action, Qt::Key_Return);
        else
            QTest::keyClicks(action, QString(c));
    }
    QVERIFY(page.SetRS(*rs));
    rs->update();
    RecordSetPtr back = actionRow(7);
    QVERIFY(back && !back->eof());
    QCOMPARE(back->value(QStringLiteral("action")).toString(), saved);
    QCOMPARE(back->value(QStringLiteral("initiated_by")).toString(), QStringLiteral("Pat"));
}

// A required text that is empty makes SetRS return false and marks the box; a later SetRS with the
// box filled takes the mark off again.
void tst_recordpage::requiredTextBoxTurnsRedAndBack()
{
    RecordPage page(actionPage());
    auto* action = in<MemoInput>(page, InputKind::Text, 1);
    // Blanks alone count as empty for a required input.
    action->setText(QStringLiteral("   "));
    in<QLineEdit>(page, InputKind::Text, 2)->setText(QStringLiteral("written anyway"));
    RecordSetPtr rs = actionRow(3);
    rs->addNew();
    QVERIFY(!page.SetRS(*rs));
    QVERIFY(RecordPage::isMarkedRequired(action));
    // This refusal does not stop the copying: the other inputs have already reached the record
    // set. A caller must therefore not call update after a false result. A refusal by
    // checkBeforeWrite differs, as it leaves all columns alone.
    QCOMPARE(rs->value(QStringLiteral("initiated_by")).toString(),
             QStringLiteral("written anyway"));
    page.Clear(); // clearing keeps the mark
    QVERIFY(RecordPage::isMarkedRequired(action));
    action->setText(QStringLiteral("filled"));
    QVERIFY(page.SetRS(*rs));
    QVERIFY(!RecordPage::isMarkedRequired(action));
    // The background has to return to plain white, not just lose the flag that isMarkedRequired
    // reads.
    QCOMPARE(action->palette().color(QPalette::Base), QColor(255, 255, 255));
}

void tst_recordpage::numbersAreStoredByTheirFormat_data()
{
    QTest::addColumn<bool>("wholeNumbers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    // The action page's number input shows whole numbers, so 12.6 is rounded to 13 before it is
    // stored. The item page's amount keeps its decimals.
    QTest::newRow("whole, 12.6") << true << "12.6" << QVariant(13.0);
    QTest::newRow("whole, 1,234") << true << "1,234" << QVariant(1234.0);
    QTest::newRow("amount, 12.6") << false << "12.6" << QVariant(12.6);
    // The invalid QVariant stands for Null: a blank amount is no amount, not zero.
    QTest::newRow("amount, blank") << false << "  " << QVariant();
}

void tst_recordpage::numbersAreStoredByTheirFormat()
{
    QFETCH(bool, wholeNumbers);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    RecordPage page(wholeNumbers ? actionPage() : itemPage());
    in<NumberInput>(page, InputKind::Number, 0)->setRawText(typed);
    const QString column =
        wholeNumbers ? QStringLiteral("contract_line_number") : QStringLiteral("standard_cost");
    RecordSetPtr rs = wholeNumbers ? actionRow(4) : itemRow(4);
    rs->addNew();
    // The action page's memo is a required text. Where the page has no memo at this index, the
    // cast gives null and there is nothing to fill.
    if (auto* memo = in<MemoInput>(page, InputKind::Text, 1))
        memo->setText(QStringLiteral("a"));
    // The result is not looked at. A page refused for an empty required text still copies its
    // other columns, and only the number is of interest here.
    page.SetRS(*rs);
    const QVariant v = rs->value(column);
    if (!stored.isValid())
        QVERIFY(v.isNull());
    else
        QCOMPARE(v.toDouble(), stored.toDouble());
}

void tst_recordpage::numbersAreStoredAsShownOrRefused_data()
{
    // An amount (NUMERIC(19,4) on both engines, read back as a double) keeps
    // 15 digits with its cents; a whole number into a 32-bit column on the
    // server at most 2,147,483,647.
    QTest::addColumn<bool>("wholeNumbers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // empty: refused
    // The line number column takes larger values on SQLite than the 32 bits of the server, so the
    // two rows just past that limit are accepted on one and refused on the other.
    const bool lite = CurrentDialect().isSQLite();
    QTest::newRow("amount, cents") << false << "12.6"
                                   << "$12.60";
    // As a double, 2.675 lies slightly below the half cent, and rounding that binary value would
    // give 2.67. The expected 2.68 follows the digits as typed.
    QTest::newRow("amount, half a cent up") << false << "2.675"
                                            << "$2.68";
    // Halves go away from zero, so a negative amount rounds to the larger loss.
    QTest::newRow("amount, half a cent down") << false << "-0.005"
                                              << "-$0.01";
    QTest::newRow("amount, billions") << false << "12345678901.23"
                                      << "$12,345,678,901.23";
    QTest::newRow("amount, rounded to cents") << false << "1,234,567,890.125"
                                              << "$1,234,567,890.13";
    // Thirteen digits before the point and two after make the fifteen that are kept. The row "one
    // cent more" needs sixteen with its cents and is refused.
    QTest::newRow("amount, the largest kept") << false << "9999999999999.99"
                                              << "$9,999,999,999,999.99";
    // Brackets round an amount are read as a minus sign, and the sign does not count towards the
    // digits.
    QTest::newRow("amount, the largest kept, negative") << false << "($9,999,999,999,999.99)"
                                                        << "-$9,999,999,999,999.99";
    QTest::newRow("amount, one cent more") << false << "10000000000000"
                                           << "";
    QTest::newRow("amount, twenty nines") << false << "99999999999999999999"
                                          << "";
    QTest::newRow("amount, an eighth") << false << "0.125"
                                       << "$0.13";
    QTest::newRow("whole, 32 bits") << true << "2,147,483,647"
                                    << "2,147,483,647";
    QTest::newRow("whole, past 32 bits") << true << "2147483648" << (lite ? "2,147,483,648" : "");
    QTest::newRow("whole, 15 digits")
        << true << "999999999999999" << (lite ? "999,999,999,999,999" : "");
    // Twenty digits are too many on either database, so this row does not depend on the dialect.
    QTest::newRow("whole, twenty nines") << true << "99999999999999999999"
                                         << "";
}

namespace
{

// The table, the number column and the key a test of whole numbers (a
// contract action's line number) or of amounts (a standard item's cost)
// writes.
std::array<QString, 3> numberColumn(bool wholeNumbers)
{
    // Callers unpack the three names by position and put them straight into SQL text, so the order
    // of the array must not change.
    if (wholeNumbers)
        return {QStringLiteral("contract_actions"), QStringLiteral("contract_line_number"),
                QStringLiteral("action_number")};
    return {QStringLiteral("standard_items"), QStringLiteral("standard_cost"),
            QStringLiteral("standard_item_no")};
}

} // namespace

// Types one number into a page and follows it to one of two ends. An empty "shown" means refused:
// one message box, the text left as typed and no row. Otherwise the number has to look the same in
// the input, after reading the column back, and in a new page.
void tst_recordpage::numbersAreStoredAsShownOrRefused()
{
    QFETCH(bool, wholeNumbers);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // init does not clear this table, and the refused case below counts its rows.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from standard_items")));
    test::ScriptedMessages boxes;
    const auto [table, column, key] = numberColumn(wholeNumbers);
    RecordPage page(wholeNumbers ? actionPage() : itemPage());
    // The texts the pages require, so that a refusal can only come from the number. Text 0 is the
    // key box, which is why the row is found again as number 4.
    page.setInputText({InputKind::Text, 0}, QStringLiteral("4"));
    page.setInputText({InputKind::Text, 1}, QStringLiteral("O'Brien"));
    auto* number = in<NumberInput>(page, InputKind::Number, 0);
    number->setRawText(typed);
    RecordSetPtr rs = wholeNumbers ? actionRow(4) : itemRow(4);
    rs->addNew();
    // The box opens inside SetRS, so its answer has to be queued beforehand. Accepted rows queue
    // none, and below they check that no box came up.
    if (shown.isEmpty())
        boxes.answer(vbOK);
    const bool accepted = page.SetRS(*rs);
    if (shown.isEmpty()) {
        // Refused in a box, as typed; nothing is written.
        QVERIFY(!accepted);
        // Tells the caller that the user has already seen the reason for the refusal.
        QVERIFY(page.RefusalSaid());
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("Invalid Number"));
        QVERIFY2(boxes.texts().first().startsWith("'" + typed + "' cannot be stored exactly"),
                 qPrintable(boxes.texts().first()));
        QCOMPARE(number->rawText(), typed);
        // Drops the row begun by addNew. The count of 0 then shows that nothing reached the table
        // on the way.
        rs->cancelUpdate();
        QCOMPARE(GetSingleValue("select count(*) from " + table), QStringLiteral("0"));
        return;
    }
    QVERIFY2(accepted, qPrintable(boxes.texts().join('|')));
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(number->text(), shown);
    rs->update();
    // Read back, the stored number shows as the typed one did.
    RecordSetPtr back = wholeNumbers ? actionRow(4) : itemRow(4);
    QVERIFY(back && !back->eof());
    const QVariant stored = back->value(column);
    // Formatting the stored value with the input's own display format compares what a user sees,
    // cents and separators included.
    QCOMPARE(FormatNumber(stored.toDouble(), number->displayFormat()), shown);
    // A stricter check than the display: the stored value, written out with the input's number of
    // decimals, must equal the text the input gave for the column.
    QCOMPARE(QString::number(stored.toDouble(), 'f', number->decimals()), number->fieldText());
    RecordPage again(wholeNumbers ? actionPage() : itemPage());
    again.SetForm(*back);
    QCOMPARE(in<NumberInput>(again, InputKind::Number, 0)->text(), shown);
    // Takes the row away again so that number 4 is free for a later test.
    QVERIFY(ExecuteSQL("delete from " + table + " where " + key + " = 4"));
}

void tst_recordpage::unreadableNumbersAreRefusedNotBlanked_data()
{
    // Texts the number input lets through that read as no number: a blank
    // between thousands, a second point, a sign inside, an open bracket.
    QTest::addColumn<bool>("wholeNumbers");
    QTest::addColumn<QString>("typed");
    QTest::newRow("amount, blank for thousands") << false << "6 500";
    // A reader that stopped at the first character it did not expect would take this as 4.5, so
    // the whole text has to be read as a number or refused.
    QTest::newRow("amount, two points") << false << "4.5.0";
    QTest::newRow("amount, a sign inside") << false << "12-31";
    QTest::newRow("amount, open bracket") << false << "(5";
    QTest::newRow("whole, blank for thousands") << true << "1 200";
    QTest::newRow("whole, two points") << true << "4.5.0";
    QTest::newRow("whole, letters") << true << "abc";
}

// A stored number edited into text that reads as no number is refused in a
// box, as an unreadable date is; it is not written as empty, which would
// lose the stored value without a word while the page still shows the text.
void tst_recordpage::unreadableNumbersAreRefusedNotBlanked()
{
    QFETCH(bool, wholeNumbers);
    QFETCH(QString, typed);
    QVERIFY(ExecuteSQL(QStringLiteral("delete from standard_items")));
    const auto [table, column, key] = numberColumn(wholeNumbers);
    // The row starts with a number that reads well, 40 or 5000, so a loss of the old value would
    // show at the end.
    QVERIFY(ExecuteSQL(wholeNumbers
                           ? QStringLiteral("insert into contract_actions (action_number, "
                                            "contract_line_number) values (4, 40)")
                           : QStringLiteral("insert into standard_items (standard_item_no, "
                                            "standard_cost) values (4, 5000)")));
    RecordPage page(wholeNumbers ? actionPage() : itemPage());
    RecordSetPtr rs = wholeNumbers ? actionRow(4) : itemRow(4);
    QVERIFY(rs && !rs->eof());
    // Loads the stored row first: this is an edit of an existing record, not a new one as in the
    // test above.
    page.SetForm(*rs);
    // The page's required texts, as the test above fills them.
    page.setInputText({InputKind::Text, 0}, QStringLiteral("4"));
    page.setInputText({InputKind::Text, 1}, QStringLiteral("O'Brien"));
    in<NumberInput>(page, InputKind::Number, 0)->setRawText(typed);
    test::ScriptedMessages boxes;
    boxes.answer(vbOK);
    const bool accepted = page.SetRS(*rs);
    // A page that accepts the text is really written, so that the failure message below can show
    // what ended up in the column.
    if (accepted)
        rs->update();
    else
        rs->cancelUpdate();
    // The value is fetched and the row deleted before the first check on the outcome. A failing
    // check leaves the function at once, and the item row would stay for later tests.
    const QString stored =
        GetSingleValue("select " + column + " from " + table + " where " + key + " = 4");
    QVERIFY(ExecuteSQL("delete from " + table + " where " + key + " = 4"));
    QVERIFY2(!accepted, qPrintable(QStringLiteral("written; stored now: '%1'").arg(stored)));
    QVERIFY(page.RefusalSaid());
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().title, QStringLiteral("Invalid Number"));
    QCOMPARE(stored.toDouble(), wholeNumbers ? 40.0 : 5000.0);
}

// Loads an item with one flag set and one Null, flips both boxes and saves.
void tst_recordpage::checkBoxesStoreOneAndZero()
{
    QVERIFY(ExecuteSQL(QStringLiteral("delete from standard_items")));
    // commodity_service_flag is not in the statement, so it stays Null.
    QVERIFY(ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, item_name, "
                                      "outdated_flag) values (5, 'Bolt', 1)")));
    RecordSetPtr rs = itemRow(5);
    RecordPage page(itemPage());
    page.SetForm(*rs);
    QVERIFY(in<QCheckBox>(page, InputKind::Check, 0)->isChecked());
    QVERIFY(!in<QCheckBox>(page, InputKind::Check, 1)->isChecked()); // Null: cleared
    in<QCheckBox>(page, InputKind::Check, 0)->setChecked(false);
    in<QCheckBox>(page, InputKind::Check, 1)->setChecked(true);
    QVERIFY(page.SetRS(*rs));
    rs->update();
    RecordSetPtr back = itemRow(5);
    // A box that was cleared stores 0, not Null, although a Null flag also shows as a cleared box.
    QCOMPARE(back->value(QStringLiteral("outdated_flag")).toInt(), 0);
    QCOMPARE(back->value(QStringLiteral("commodity_service_flag")).toInt(), 1);
}

void tst_recordpage::refreshComboListsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lookupsRefilled");
    QTest::addColumn<bool>("tablesRefilled");
    QTest::newRow("1: look-up lists") << 1 << true << false;
    QTest::newRow("2: table lists") << 2 << false << true;
    QTest::newRow("0: both") << 0 << true << true;
}

// The kind picks which drop-downs read their rows again: 1 those from lookup_table, 2 those from
// other tables, 0 both. A row is added to each source after the page was built, so a list grows by
// one only if it was refilled.
void tst_recordpage::refreshComboListsByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, lookupsRefilled);
    QFETCH(bool, tablesRefilled);
    RecordPage page(actionPage());
    combo(page, 0)->selectKey(QStringLiteral("4"));
    combo(page, 1)->selectKey(QStringLiteral("1"));
    // Counted before the inserts, because the page has filled its lists by now. The expected
    // counts are these plus 1 or 0.
    const int priorities = combo(page, 0)->rowCount();
    const int references = combo(page, 1)->rowCount();
    QVERIFY(ExecuteSQL(QStringLiteral(
        "insert into lookup_table (record_no, lookup_type, description) values (50, 5, 'Mid')")));
    QVERIFY(ExecuteSQL(
        QStringLiteral("insert into doc_references (doc_reference, policy) values (50, 'B')")));
    // Created after the two selections above, which would otherwise be counted as changes.
    QSignalSpy changes(&page, &PageControl::Change);
    page.RefreshComboLists(kind);
    // Removed before the comparisons: a failing one ends the function, and the extra rows would
    // upset the counts of the rows and tests that follow.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from lookup_table where record_no = 50")));
    QVERIFY(ExecuteSQL(QStringLiteral("delete from doc_references where doc_reference = 50")));
    QCOMPARE(combo(page, 0)->rowCount(), priorities + (lookupsRefilled ? 1 : 0));
    QCOMPARE(combo(page, 1)->rowCount(), references + (tablesRefilled ? 1 : 0));
    // The selection is kept by key through a refill, even if the new row moves the selected one to
    // another place in the list.
    QCOMPARE(GetComboValue(combo(page, 0)), QStringLiteral("4"));
    QCOMPARE(GetComboValue(combo(page, 1)), QStringLiteral("1"));
    QCOMPARE(changes.count(), 0); // a refill is no edit
}

void tst_recordpage::everyEditRaisesChangeButRefillsDoNot()
{
    RecordPage page(actionPage());
    QSignalSpy changes(&page, &PageControl::Change);
    in<MemoInput>(page, InputKind::Text, 1)->setText(QStringLiteral("a"));
    in<QLineEdit>(page, InputKind::Text, 2)->setText(QStringLiteral("b"));
    in<DateInput>(page, InputKind::Date, 0)->setText(QStringLiteral("01/02/2003"));
    in<PhoneInput>(page, InputKind::Phone, 0)->setText(QStringLiteral("555-1234"));
    in<NumberInput>(page, InputKind::Number, 0)->setRawText(QStringLiteral("5"));
    combo(page, 0)->selectKey(QStringLiteral("3"));
    // Six inputs were edited. It is a lower bound because one call may raise the signal more than
    // once.
    QVERIFY(changes.count() >= 6);
    // The signal carries the page's short code, "AC" here and "SI" for the items page, so a window
    // with several pages can tell which one changed.
    for (const QList<QVariant>& call : changes)
        QCOMPARE(call.at(0).toString(), QStringLiteral("AC"));
    changes.clear();
    page.Clear();
    QVERIFY(changes.count() > 0); // the window clears its mark after clearing the page
    RecordPage items(itemPage());
    QSignalSpy itemChanges(&items, &PageControl::Change);
    in<QCheckBox>(items, InputKind::Check, 1)->setChecked(true);
    // A check box is held to exactly one signal for one click's worth of change.
    QCOMPARE(itemChanges.count(), 1);
    QCOMPARE(itemChanges.first().at(0).toString(), QStringLiteral("SI"));
}

// The key text depends on the key rule of the page: kept as typed on the action page, trimmed on
// the items page, and fixed at -1 for KeyRule::PerParent. The tree text of an action is its action
// text.
void tst_recordpage::keyAndTreeTextRules()
{
    RecordPage actions(actionPage());
    actions.setKeyText(QStringLiteral(" 12 "));
    QCOMPARE(actions.KeyText(), QStringLiteral(" 12 ")); // kept as typed
    // With the action box empty the tree shows this fixed text; otherwise it shows the text
    // unchanged, with its leading blank and its line break.
    QCOMPARE(actions.TreeText(), QStringLiteral("No Action"));
    in<MemoInput>(actions, InputKind::Text, 1)->setText(QStringLiteral(" two\nlines"));
    QCOMPARE(actions.TreeText(), QStringLiteral(" two\nlines"));

    RecordPage items(itemPage());
    items.setKeyText(QStringLiteral("  7 "));
    QCOMPARE(items.KeyText(), QStringLiteral("7"));

    // A copy of the items page with only the key rule changed, so the differences below come from
    // that rule.
    PageDescription perParent = itemPage();
    perParent.keyRule = KeyRule::PerParent;
    RecordPage dates(perParent);
    dates.setKeyText(QStringLiteral("99"));
    // The 99 set above is not kept: such a page reports -1 whatever it was given.
    QCOMPARE(dates.KeyText(), QStringLiteral("-1"));
    // A key written to a page without a key of its own lands in no input.
    QVERIFY(in<QLineEdit>(dates, InputKind::Text, 0)->text().isEmpty());
}

// A drop-down sharing the caption of the field beside it ("City, State
// Zip:") is read by its column in words: a reader takes a drop-down's
// caption from a label naming it, and reads the frame's title beside it.
void tst_recordpage::aDropDownWithoutACaptionIsReadByItsColumn()
{
    PageDescription d = actionPage();
    // Only the copy of the description is changed, so other tests keep the caption.
    for (InputSpec& spec : d.inputs)
        if (spec.column == QLatin1String("rating"))
            spec.caption.clear();
    RecordPage page(d);
    QWidget* rating = page.input(InputKind::Combo, 3);
    QVERIFY(rating);
    QStringList captions;
    // The relations come as pairs of an interface and its role. Collecting the names of those with
    // the Label role gives what a screen reader would read as the caption.
    for (const auto& [label, relation] :
         QAccessible::queryAccessibleInterface(rating)->relations(QAccessible::Label))
        captions << label->text(QAccessible::Name);
    QVERIFY2(captions.contains(QStringLiteral("Rating")), qPrintable(captions.join(u',')));
    // Nothing more is shown for it.
    QLabel* label = page.labelOf(rating);
    // The label exists for the reader only. It has to be there for the relation above but must
    // stay hidden.
    QVERIFY(label && label->isHidden());
}

// Goes through the description input by input and checks that each has an accessible name and,
// where a caption is shown, a label with that text.
void tst_recordpage::inputsCarryTheirCaptions()
{
    RecordPage page(actionPage());
    for (const InputSpec& spec : actionPage().inputs) {
        QWidget* w = page.input(spec.kind, spec.index);
        QVERIFY(w);
        if (spec.column == QLatin1String("action_number"))
            QCOMPARE(w->accessibleName(), QStringLiteral("Action Number"));
        // One shown without a caption reads as its column in words.
        const QString expected = spec.caption.trimmed().isEmpty()
                                     ? QString(spec.column).replace(QLatin1Char('_'), u' ')
                                     : spec.caption;
        QVERIFY2(w->accessibleName().compare(expected, Qt::CaseInsensitive) == 0,
                 qPrintable(w->accessibleName()));
        // A hidden input and one without a caption have no visible label to compare.
        if (!spec.hidden && !spec.caption.isEmpty()) {
            QLabel* label = page.labelOf(w);
            QVERIFY2(label, qPrintable(spec.caption));
            QCOMPARE(label->text(), spec.caption);
        }
    }
    // The key box is hidden on the page and still has an accessible name, as checked in the loop.
    QVERIFY(page.input(InputKind::Text, 0)->isHidden());
}

void tst_recordpage::secondFrameShowsAlone()
{
    RecordPage page(itemPage());
    // isHidden is used because the page itself is not shown yet; isVisible would be false for both
    // frames.
    QVERIFY(!page.frame(0)->isHidden());
    QVERIFY(page.frame(1)->isHidden());
    page.FrameVisible(1);
    QVERIFY(page.frame(0)->isHidden());
    QVERIFY(!page.frame(1)->isHidden());
    QCOMPARE(page.visibleFrame(), 1);
    // A number outside the frames falls back to the first one.
    page.FrameVisible(-3);
    QCOMPARE(page.visibleFrame(), 0);
    page.show();
    page.resize(600, page.height());
    // The division is between integers: 100 / 15 is 6, so the frame is 594 wide. Frame 1 is hidden
    // at this point, so a resize has to reach the frames that are not shown too.
    QCOMPARE(page.frame(1)->width(), 600 - 100 / 15);
}

// Pages are created from a text identifier. One registered here comes back as a record page, the
// list identifier gives a list page without being registered in this test, and an unknown one
// gives null.
void tst_recordpage::registryCreatesPagesByClassIdentifier()
{
    // Has to come before CreatePage, which finds the description by the class identifier it
    // carries.
    RegisterPageDescription(actionPage());
    QWidget host;
    PageControl* page = CreatePage(QStringLiteral("Quorvane.ctlTestActions"), &host);
    QVERIFY(page);
    QCOMPARE(page->FrameNumber(), 3);
    QVERIFY(!page->ListControl());
    QVERIFY(PageDescriptionOf(QStringLiteral("Quorvane.ctlTestActions")));
    PageControl* list = CreatePage(QStringLiteral("Quorvane.ctlLV"), &host);
    QVERIFY(list && list->ListControl() && list->ListViewControl());
    QCOMPARE(CreatePage(QStringLiteral("Quorvane.ctlNothing"), &host), nullptr);
}

void tst_recordpage::inputNamesGiveKindAndIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("text") << "txtInput(12)" << int(InputKind::Text) << 12;
    QTest::newRow("date") << "wwDate(0)" << int(InputKind::Date) << 0;
    QTest::newRow("telephone") << "wwInput(1)" << int(InputKind::Phone) << 1;
    QTest::newRow("number") << "mskInput(2)" << int(InputKind::Number) << 2;
    QTest::newRow("combo") << "cmbLookup(5)" << int(InputKind::Combo) << 5;
    QTest::newRow("check box") << "chkInput(3)" << int(InputKind::Check) << 3;
    // The prefix must be a known input kind, and a name also needs an index in brackets. The two
    // rows with -1 fail on one of these each.
    QTest::newRow("a label") << "lblInput(3)" << -1 << -1;
    QTest::newRow("no index") << "txtInput" << -1 << -1;
}

void tst_recordpage::inputNamesGiveKindAndIndex()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, index);
    const InputRef ref = ParseInputName(name);
    QCOMPARE(ref.index, index);
    // A name that cannot be parsed has no meaningful kind, so only its index of -1 is compared.
    if (ref.valid())
        QCOMPARE(int(ref.kind), kind);
}

// Builds a description with PageRows from short rows that give a name, a column, a caption and a
// top position, and checks what is filled in for the rest. The expected numbers are the defaults,
// so changing one moves every page that relies on it.
void tst_recordpage::compactRowsTakeTheDefaults()
{
    PageDescription d;
    PageDefaults at;
    at.labelArray = QStringLiteral("lblBudget");
    at.labelGap = 90;
    {
        // The builder writes into d. It has its own block, so d is read only after the builder is
        // gone.
        PageRows rows(d, at);
        rows.add("txtInput(0)", "key_no", "", -30).hidden().left(3510).width(705);
        rows.add("wwDate(0)", "report_date", "Report Date:", 315);
        rows.add("cmbLookup(0)", "status", "Status:", 675).lookup(69);
        rows.add("txtInput(1)", "remarks", "Remarks:", 1035)
            .multiLine()
            .maxLength(60)
            .wrap(1380, 525);
        rows.add("mskInput(0)", "line_no", "Line #", 1700).format("#,##0").untagged();
    }
    QCOMPARE(int(d.inputs.size()), 5);
    const InputSpec& key = d.inputs[0];
    QVERIFY(key.hidden && key.tag.isEmpty());
    // Left and width were given and the top is the -30 of the row; only the height of 315 is a
    // default. The date and the drop-down below take their left, width and height from the
    // defaults of their kind.
    QCOMPARE(key.geometry, QRect(3510, -30, 705, 315));
    const InputSpec& date = d.inputs[1];
    QCOMPARE(date.geometry, QRect(1785, 315, 1650, 300));
    // Labels are numbered as captions come. The key row has none and uses up no number, so the
    // date gets 0 and the status 1.
    QCOMPARE(date.labelName, QStringLiteral("lblBudget(0)"));
    QCOMPARE(date.labelGap, 90);
    const InputSpec& status = d.inputs[2];
    QCOMPARE(status.geometry, QRect(1785, 675, 4605, 285));
    // An input is tagged "1" unless it is hidden or the row says untagged(); those two have an
    // empty tag.
    QCOMPARE(status.tag, QStringLiteral("1"));
    QCOMPARE(int(status.source), int(ComboSource::Lookup));
    QCOMPARE(status.sourceArg, 69);
    QCOMPARE(status.labelName, QStringLiteral("lblBudget(1)"));
    const InputSpec& remarks = d.inputs[3];
    QVERIFY(remarks.multiLine);
    QCOMPARE(remarks.maxLength, 60);
    QCOMPARE(remarks.geometry.size(), QSize(4605, 660));
    // The label ends one gap to the left of the input: 1785 - 90 - 1380 puts its left edge at 315.
    // Its width and height are the two arguments of wrap, and its top is that of the row.
    QCOMPARE(remarks.labelGeometry, QRect(1785 - 90 - 1380, 1035, 1380, 525));
    QVERIFY(remarks.labelWraps);
    QVERIFY(d.inputs[4].tag.isEmpty());
    QCOMPARE(d.inputs[4].displayFormat, QStringLiteral("#,##0"));
    // The order of the rows is the tab order.
    for (int i = 1; i < int(d.inputs.size()); ++i)
        QVERIFY(d.inputs[i - 1].tabIndex < d.inputs[i].tabIndex);
}

void tst_recordpage::checkBeforeWriteRefusesWithoutWriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("accept") << int(PageCheck::Accept);
    QTest::newRow("refuse") << int(PageCheck::Refuse);
    QTest::newRow("refuse quietly") << int(PageCheck::RefuseQuietly);
}

// The hook runs inside SetRS before anything is copied, and its answer decides whether the page is
// written. Here it also marks or unmarks an input, which it can do because it is handed the page.
void tst_recordpage::checkBeforeWriteRefusesWithoutWriting()
{
    QFETCH(int, answer);
    PageDescription description = actionPage();
    description.checkBeforeWrite = [answer](RecordPage& page) {
        page.markInput({InputKind::Text, 2}, answer != int(PageCheck::Accept));
        return PageCheck(answer);
    };
    RecordPage page(description);
    // Fills the required text, so that a refusal can only come from the hook.
    in<MemoInput>(page, InputKind::Text, 1)->setText(QStringLiteral("action"));
    auto* initiated = in<QLineEdit>(page, InputKind::Text, 2);
    initiated->setText(QStringLiteral("O'Brien"));
    RecordSetPtr rs = actionRow(4);
    rs->addNew();
    const bool accepted = answer == int(PageCheck::Accept);
    QCOMPARE(page.SetRS(*rs), accepted);
    // Only the quiet refusal counts as already explained to the user. After a plain one the caller
    // still has to say something.
    QCOMPARE(page.RefusalSaid(), answer == int(PageCheck::RefuseQuietly));
    QCOMPARE(RecordPage::isMarkedRequired(initiated), !accepted);
    // A refused page writes no column at all.
    QCOMPARE(rs->value(QStringLiteral("initiated_by")).toString(),
             accepted ? QStringLiteral("O'Brien") : QString());
}

// The hook is for edits only. Loading a record, clearing the page and refilling its lists all set
// inputs, and none of them may call it, although Clear does raise Change.
void tst_recordpage::changeHookSeesOnlyTheUsersEdits()
{
    QVERIFY(ExecuteSQL(QStringLiteral("insert into contract_actions (action_number, action, "
                                      "initiated_by, priority, contract_number) values "
                                      "(5, 'x', 'y', 3, 'C-1')")));
    PageDescription description = actionPage();
    // Declared before the page, whose hook refers to it, so it outlives the page.
    QList<InputRef> seen;
    description.inputChangedHook = [&seen](RecordPage&, const InputRef& ref) { seen << ref; };
    RecordPage page(description);
    RecordSetPtr rs = actionRow(5);
    page.SetForm(*rs);
    page.Clear();
    // 0 refills both sorts of list, so no drop-down is left out of the check.
    page.RefreshComboLists(0);
    QVERIFY(seen.isEmpty());
    // Setting an input from code counts as an edit when it does not happen inside one of the
    // page's own operations. The two calls are seen in the order they were made.
    combo(page, 0)->selectKey(QStringLiteral("4"));
    in<QLineEdit>(page, InputKind::Text, 2)->setText(QStringLiteral("z"));
    QCOMPARE(seen.size(), 2);
    QCOMPARE(int(seen[0].kind), int(InputKind::Combo));
    QCOMPARE(seen[0].index, 0);
    QCOMPARE(int(seen[1].kind), int(InputKind::Text));
    QCOMPARE(seen[1].index, 2);
}

// A read-only page still lets its buttons work, but its inputs cannot be edited, raise no Change
// and are not written.
void tst_recordpage::actionButtonsAndReadOnlyPages()
{
    PageDescription description = actionPage();
    int pressed = 0;
    ButtonSpec button;
    button.index = 7;
    button.caption = QStringLiteral("Pick");
    button.geometry = QRect(0, 0, 900, 300);
    button.action = [&pressed](RecordPage&) { ++pressed; };
    description.buttons.push_back(button);
    description.readOnly = true;
    RecordPage page(description);
    // The page names a button after the index in its ButtonSpec, which is how it can be found.
    auto* pick = page.findChild<QPushButton*>(QStringLiteral("cmdButton(7)"));
    QVERIFY(pick);
    QCOMPARE(pick->accessibleName(), QStringLiteral("Pick"));
    pick->click();
    QCOMPARE(pressed, 1);
    QVERIFY(in<QLineEdit>(page, InputKind::Text, 2)->isReadOnly());
    // The drop-down is disabled, while the text box is made read-only and stays enabled.
    QVERIFY(!combo(page, 0)->isEnabled());
    QSignalSpy changes(&page, &PageControl::Change);
    in<QLineEdit>(page, InputKind::Text, 2)->setText(QStringLiteral("typed by code"));
    QCOMPARE(changes.count(), 0);
    RecordSetPtr rs = actionRow(6);
    rs->addNew();
    // SetRS refuses a read-only page as a whole: the text set above does not reach the new row.
    QVERIFY(!page.SetRS(*rs));
    QVERIFY(rs->value(QStringLiteral("initiated_by")).isNull());
}

// The macro makes the QApplication before any slot runs, which the widgets of the pages need.
QTEST_MAIN(tst_recordpage)
#include "tst_recordpage.moc"
