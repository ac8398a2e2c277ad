// Pop-up notes: the note surface's own rules, the note window's load, save,
// delete and save question, and the note list, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "notes/NoteStore.h"
#include "notes/ctlNote.h"
#include "notes/frmNote.h"
#include "notes/frmNoteList.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ProgramPrinter.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace qv;
using namespace qv::notes;

namespace
{

// 2^32 is 4294967296, so a number cut to 32 bits on its way would come back as 705032704 and the
// comparisons would fail.
const qint64 kBig = 5000000000LL; // beyond 32 bits

// The count comes back as text, so callers compare it with "1" or convert it. The condition is
// pasted in as it stands, which means a quote inside a value must be doubled by the caller, as in
// 'O''Brien called'.
QString notesWhere(const QString& where)
{
    return GetSingleValue(QStringLiteral("select count(*) from notes where ") + where);
}

// The text a row of the note list shows in a column.
QString shown(frmNoteList* list, int row, int column)
{
    return list->ListView1()->rows()->text(row, column);
}

// Gives null when loading does not answer 1 or when the open form is of another class, so tests
// check the pointer before using it. The list is not stored in a member; cleanup() finds it again
// by its name and deletes it.
frmNoteList* openNoteList()
{
    if (LoadForm(QStringLiteral("frmNoteList")) != 1)
        return nullptr;
    return qobject_cast<frmNoteList*>(FindOpenForm(QStringLiteral("frmNoteList")));
}

} // namespace

// Qt Test runs the private slots: initTestCase() once, then init() and cleanup() around every test
// and every data row, then cleanupTestCase(). One database serves all tests, so init() empties the
// notes table, and a test that renames the table must rename it back before it ends. Each test
// queues its answers to message boxes in boxes_ beforehand, and cleanup() fails the test when an
// answer is left over or a box had none.
class tst_notes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void colourSetting_data();
    void colourSetting();
    void theSurfaceKeepsItsOwnRules();
    void aNewNoteIsInsertedOnceThenUpdated();
    void aFailedSaveLeavesTheNoteUnsaved();
    void aNumberTakenMeanwhileGivesTheNext();
    void aNoteDeletedMeanwhile_data();
    void aNoteDeletedMeanwhile();
    void onlyOwnOrOwnerlessNotesOpenAndDelete();
    void closingAsksAboutUnsavedChanges();
    void theNoteListListsOpensAndDeletes();
    void manyNotesAreReadAsShown_data();
    void manyNotesAreReadAsShown();
    void aReloadInVainKeepsTheNotesListed();
    void aNotePressedByAScreenReaderIsTheOneDeleted();
    void theNotePrintsToTheChosenPrinter();
    void theNoteStaysBelowTheBoxesThatComeAfterIt();

private:
    frmNote* newNote();

    // The database is built from this folder, so the folder is declared first and outlives it.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // A QPointer turns null by itself when the window is destroyed. Tests use this to wait for a
    // note to go, and cleanup() to leave a destroyed window alone.
    QPointer<frmNote> note_;
};

void tst_notes::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    SecurityLevel = 1;
    RegisterNoteWindows();
}

// Takes back the fixed time set by init(), then releases the database before the folder it was
// built from.
void tst_notes::cleanupTestCase()
{
    SetProgramClock(QDateTime());
    db_.reset();
    folder_.reset();
}

// Gives each test, and each data row, the same start: no notes, the user ann and a standing clock.
// Tests may change the user, the clock or the rows without putting them back.
void tst_notes::init()
{
    QVERIFY(ExecuteSQL("delete from notes"));
    CurrentUserID = QStringLiteral("ann");
    // Expected texts are derived from this moment, such as 05/06/26 9:30 AM on the note surface
    // and 05-06-2026 09:30:00 AM in print.
    SetProgramClock(QDateTime(QDate(2026, 5, 6), QTime(9, 30, 0)));
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_notes::cleanup()
{
    if (note_) {
        // With the mark still set, closing would ask the save question, and no answer is queued
        // for it.
        note_->cNote()->setIsUnSaved(false);
        note_->close();
        // If closing has already destroyed the window, the pointer is null here and the delete
        // does nothing.
        delete note_;
    }
    if (QWidget* list = FindOpenForm(QStringLiteral("frmNoteList")))
        delete list;
    // Both results are read before the boxes are released, and checked only afterwards: a failing
    // check returns from the function at once and would leave the scripted boxes in place.
    const bool used = boxes_->allAnswersUsed();
    const int unanswered = boxes_->unanswered();
    boxes_.reset();
    QVERIFY2(used, "an answer was left over");
    QCOMPARE(unanswered, 0);
}

// Opens a note the way the program does and keeps it in note_, so that cleanup() closes it even
// when the test stops halfway. Null means that no note window was found, which the callers check.
frmNote* tst_notes::newNote()
{
    OpenNewNote();
    note_ = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")));
    return note_;
}

// Text that is no number and numbers outside the range fall back to colour 3. Halves round to the
// even neighbour, so 2.5 and 1.5 both give 2, where plain rounding up would turn 2.5 into 3.
void tst_notes::colourSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    QTest::newRow("abc") << "abc" << 3;
    QTest::newRow("7") << "7" << 3;
    QTest::newRow("9.5") << "9.5" << 3;
    QTest::newRow("2.5 to even") << "2.5" << 2;
    QTest::newRow("1.5 to even") << "1.5" << 2;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("-1 out of range") << "-1" << 3;
}

void tst_notes::colourSetting()
{
    QFETCH(QString, text);
    QFETCH(int, colour);
    // The setting is written before the window is built, since the colour is checked right after
    // construction, with no load call in between.
    WriteIniValue(QStringLiteral("NOTES"), QStringLiteral("Background"), text);
    frmNote w;
    QCOMPARE(w.cNote()->BackGroundColor(), colour);
    QCOMPARE(w.cNote()->rtbMain()->palette().color(QPalette::Base), ctlNote::NoteColor(colour));
    w.close(); // the colour is written back
    // The setting now holds the colour in use and not the text read: "2.5" has become "2", and
    // "abc" has become "3".
    QCOMPARE(ReadIniValue(QStringLiteral("NOTES"), QStringLiteral("Background"), QString()),
             QString::number(colour));
}

// Uses the surface alone, without its window, so the signals Save, Delete and CloseForm reach only
// the test's own handlers.
void tst_notes::theSurfaceKeepsItsOwnRules()
{
    ctlNote c;
    // The hit test depends on the size: in 268 by 209, the point (260, 200) lies 8 pixels from the
    // right edge and 9 from the bottom.
    c.resize(268, 209);
    c.show();
    // 7 is out of range and becomes 3, the same fallback as for the setting. The surface does not
    // count as edited afterwards.
    c.setBackGroundColor(7);
    QCOMPARE(c.BackGroundColor(), 3);
    QVERIFY(!c.IsUnSaved());
    // Neither field had the focus: the clipboard acts on the subject.
    QVERIFY(c.subjectFocused());
    // Edges: x = 18 is the menu button, x = 19 the caption bar.
    QCOMPARE(c.HitTest(QPoint(18, 5)), 4);
    QCOMPARE(c.HitTest(QPoint(19, 5)), 1);
    QCOMPARE(c.HitTest(QPoint(260, 200)), 2);

    // With nothing typed, SaveNote() shows its box and emits no Save, so a window would never be
    // asked to store the empty note.
    QSignalSpy saves(&c, &ctlNote::Save);
    boxes_->answer(vbOK);
    c.SaveNote();
    QCOMPARE(saves.count(), 0);
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Values"));

    c.setSubject(QStringLiteral("x"));
    QVERIFY(c.IsUnSaved());
    c.colorItem(1)->trigger();
    QCOMPARE(c.BackGroundColor(), 1);
    QVERIFY(c.IsUnSaved()); // a colour is no edit

    // Delete: the delete, then a close that asks nothing.
    QStringList order;
    connect(&c, &ctlNote::Delete, this, [&] { order << "Delete"; });
    // The flag tells the window whether to ask about changes. The subject was typed above and
    // never saved, so a plain "Close" shows that deleting cleared the mark before the close was
    // requested.
    connect(&c, &ctlNote::CloseForm, this,
            [&](bool& unsaved) { order << (unsaved ? "Close unsaved" : "Close"); });
    c.menuItem(ctlNote::DeleteItem)->trigger();
    QCOMPARE(order, (QStringList{"Delete", "Close"}));
    QCOMPARE(c.dateText(), QStringLiteral("05/06/26 9:30 AM"));
}

// Follows one note through two saves: the first takes a new number and inserts, the second must
// find that number again and update.
void tst_notes::aNewNoteIsInsertedOnceThenUpdated()
{
    // Bob's note holds the highest number. Numbers are shared by all users, so Ann's first note
    // must get 5000000001 although she cannot see his.
    QVERIFY(ExecuteSQL(QStringLiteral("insert into notes (note_number, subject, owner_id) values "
                                      "(%1, 'Theirs', 'bob')")
                           .arg(kBig)));
    QVERIFY(newNote());
    QVERIFY(note_->isVisible());
    QCOMPARE(note_->cNote()->DateTime(), QStringLiteral("05/06/2026 09:30:00 AM"));
    // The apostrophe would end the text early in a statement that did not quote it; the last check
    // reads it back whole.
    note_->cNote()->setSubject(QStringLiteral("O'Neil call"));
    note_->cNote()->setBody(QStringLiteral("line 1\nline 2"));
    // The first save goes through the menu, the second calls SaveNote() directly.
    note_->cNote()->menuItem(ctlNote::SaveItem)->trigger();
    QVERIFY(!note_->cNote()->IsUnSaved());
    QCOMPARE(note_->NoteNumber(), kBig + 1); // 64-bit numbers
    // The break is stored as CR LF, and the shown note reads the same.
    QCOMPARE(GetSingleValue(
                 QStringLiteral("select note from notes where note_number = %1").arg(kBig + 1)),
             QStringLiteral("line 1\r\nline 2"));
    QCOMPARE(note_->cNote()->Body(), QStringLiteral("line 1\r\nline 2"));
    note_->cNote()->setBody(QStringLiteral("changed"));
    note_->cNote()->SaveNote();
    // Had the second save inserted again, Ann would now own two notes.
    QCOMPARE(notesWhere("owner_id = 'ann'"), QStringLiteral("1"));
    QCOMPARE(GetSingleValue(
                 QStringLiteral("select note from notes where note_number = %1").arg(kBig + 1)),
             QStringLiteral("changed"));
    QCOMPARE(GetSingleValue(
                 QStringLiteral("select subject from notes where note_number = %1").arg(kBig + 1)),
             QStringLiteral("O'Neil call"));
}

void tst_notes::aFailedSaveLeavesTheNoteUnsaved()
{
    QVERIFY(newNote());
    note_->cNote()->setSubject(QStringLiteral("Keep me"));
    // With the table renamed, statements on notes fail while the connection itself stays usable.
    QVERIFY(ExecuteSQL("alter table notes rename to notes_gone"));
    // A failed save takes both answers; cleanup() would report one that was left over.
    boxes_->answer(vbOK).answer(vbOK);
    note_->cNote()->SaveNote();
    // Renamed back before any check, because a failing check ends the test at once and init() of
    // the next one needs the table.
    QVERIFY(ExecuteSQL("alter table notes_gone rename to notes"));
    QVERIFY(boxes_->boxes().size() >= 1);
    QVERIFY(note_->cNote()->IsUnSaved());
    // 0 marks a note that has no stored row yet. The failed save must not leave a number behind,
    // or the next save would look for a row that does not exist.
    QCOMPARE(note_->NoteNumber(), qint64(0));
    // Saved once the table is back.
    note_->cNote()->SaveNote();
    QVERIFY(!note_->cNote()->IsUnSaved());
    QCOMPARE(notesWhere("subject = 'Keep me'"), QStringLiteral("1"));
}

// The window still holds number 3 when the row has passed to Bob. The save may not touch his row,
// so the text goes into a new one with the next number, 4.
void tst_notes::aNumberTakenMeanwhileGivesTheNext()
{
    // Opened while ownerless; another user takes it over before the save.
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject) values (3, 'Shared')"));
    QVERIFY(newNote());
    QVERIFY(note_->SetRecord(QStringLiteral("3")));
    QVERIFY(ExecuteSQL("update notes set owner_id = 'bob' where note_number = 3"));
    note_->cNote()->setBody(QStringLiteral("mine"));
    note_->cNote()->SaveNote();
    QVERIFY(!note_->cNote()->IsUnSaved());
    QCOMPARE(note_->NoteNumber(), qint64(4));
    // Bob's row has kept its empty body: nothing of Ann's text was written to it.
    QCOMPARE(notesWhere("note_number = 3 and owner_id = 'bob' and note is null"),
             QStringLiteral("1"));
    QCOMPARE(notesWhere("note_number = 4 and owner_id = 'ann' and note = 'mine'"),
             QStringLiteral("1"));
}

void tst_notes::aNoteDeletedMeanwhile_data()
{
    QTest::addColumn<QString>("shown"); // how the note came on screen
    QTest::newRow("opened") << "opened";
    QTest::newRow("saved here") << "saved";
    QTest::newRow("started new") << "new";
}

// Runs once for each way a note can come on screen. What counts is whether the window shows a
// stored note or a new one at the moment of the save.
void tst_notes::aNoteDeletedMeanwhile()
{
    // Another user deletes the note shown. Its save says so in one box and
    // stores nothing, also when asked on closing; what was typed stays. Only
    // a note started new is inserted.
    QFETCH(QString, shown);
    // This row takes number 3, so the note saved in the "saved" case gets 4.
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject, owner_id) values (3, 'Mine', "
                       "'ann')"));
    QVERIFY(newNote());
    if (shown == "saved") {
        note_->cNote()->setSubject(QStringLiteral("Saved"));
        note_->cNote()->SaveNote();
        QCOMPARE(note_->NoteNumber(), qint64(4));
    } else {
        QVERIFY(note_->SetRecord(QStringLiteral("3")));
    }
    // Empties the whole table, so the next free number is 1 again, which the "new" case relies on.
    QCOMPARE(test::OtherUser().run({"delete from notes"}), QString());
    // AddNew() lets go of the loaded number 3. Without it the save would take this for a change to
    // the deleted note and refuse.
    if (shown == "new")
        note_->AddNew();
    const QString typed = QStringLiteral("O'Brien called");
    note_->cNote()->setBody(typed);
    // Only a note that had a row raises the box. A new one must save silently, so an answer queued
    // for it would be left over.
    if (shown != "new")
        boxes_->answer(vbOK);
    note_->cNote()->SaveNote();

    if (shown == "new") {
        QVERIFY(boxes_->boxes().isEmpty());
        QVERIFY(!note_->cNote()->IsUnSaved());
        QCOMPARE(notesWhere("note_number = 1 and owner_id = 'ann' and note = 'O''Brien called'"),
                 QStringLiteral("1"));
        return;
    }
    const QString number = shown == "saved" ? QStringLiteral("4") : QStringLiteral("3");
    QCOMPARE(boxes_->texts(), QStringList{"Note Number " + number +
                                          " was deleted by another user. Your changes were "
                                          "not saved."});
    QCOMPARE(notesWhere("1 = 1"), QStringLiteral("0"));
    // The note stays marked as unsaved, which is what makes the close below ask its question.
    QVERIFY(note_->cNote()->IsUnSaved());
    QCOMPARE(note_->cNote()->Body(), typed);
    // Closing with Yes to the save question: the same box, and the note
    // stays open with its text.
    boxes_->answer(vbYes).answer(vbOK);
    note_->close();
    QVERIFY(note_);
    QVERIFY(note_->isVisible());
    // One box from the first save, then the save question and the repeated message on closing.
    QCOMPARE(boxes_->boxes().size(), 3);
    QCOMPARE(boxes_->texts().last(), boxes_->texts().first());
    QCOMPARE(notesWhere("1 = 1"), QStringLiteral("0"));
    QCOMPARE(note_->cNote()->Body(), typed);
}

// Opening and deleting each check the owner for themselves, since a note can change hands between
// the two.
void tst_notes::onlyOwnOrOwnerlessNotesOpenAndDelete()
{
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject, owner_id) values (1, 'Bobs', "
                       "'bob')"));
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject) values (2, 'Shared')"));
    QVERIFY(newNote());
    QVERIFY(!note_->SetRecord(QStringLiteral("1")));
    // The whole text has to be a number. It is refused here, although it begins with the number of
    // a note Ann may open.
    QVERIFY(!note_->SetRecord(QStringLiteral("2 or 1=1")));
    QVERIFY(note_->SetRecord(QStringLiteral("2")));
    QCOMPARE(note_->cNote()->Subject(), QStringLiteral("Shared"));
    // Taken over by another user meanwhile: the delete leaves it.
    QVERIFY(ExecuteSQL("update notes set owner_id = 'bob' where note_number = 2"));
    // The window closes as after any delete, without a message, although the row stays.
    note_->cNote()->menuItem(ctlNote::DeleteItem)->trigger();
    // The window goes only once the event loop has run, so the check waits for the pointer to turn
    // null.
    QTRY_VERIFY(!note_);
    QCOMPARE(notesWhere("1 = 1"), QStringLiteral("2"));

    // An own note goes.
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject, owner_id) values (5, 'Mine', "
                       "'ann')"));
    QVERIFY(newNote());
    QVERIFY(note_->SetRecord(QStringLiteral("5")));
    note_->cNote()->DeleteNote();
    QCOMPARE(notesWhere("note_number = 5"), QStringLiteral("0"));
}

// Goes through the answers to the save question: No, Yes with a failing save, and Yes with a save
// that works.
void tst_notes::closingAsksAboutUnsavedChanges()
{
    QVERIFY(newNote());
    note_->cNote()->setBody(QStringLiteral("typed"));
    // No: closes, nothing stored.
    boxes_->answer(vbNo);
    note_->cNote()->CloseNote();
    QTRY_VERIFY(!note_);
    QCOMPARE(notesWhere("1 = 1"), QStringLiteral("0"));
    // Yes with a save that fails: the note stays open with its changes.
    QVERIFY(newNote());
    note_->cNote()->setBody(QStringLiteral("typed"));
    QVERIFY(ExecuteSQL("alter table notes rename to notes_gone"));
    // The Yes is for the question, the other two for the boxes of the failed save.
    boxes_->answer(vbYes).answer(vbOK).answer(vbOK);
    note_->close();
    // The table is put back before the checks, and also for the save that follows in this same
    // note.
    QVERIFY(ExecuteSQL("alter table notes_gone rename to notes"));
    QVERIFY(note_);
    QVERIFY(note_->isVisible());
    QVERIFY(note_->cNote()->IsUnSaved());
    // Yes: saved (an empty subject included) and closed.
    boxes_->answer(vbYes);
    note_->close();
    // A closed window may be hidden first and destroyed later, so either state passes.
    QVERIFY(!note_ || !note_->isVisible());
    QCOMPARE(notesWhere("note = 'typed'"), QStringLiteral("1"));
}

// Column 1 shows the date and column 2 the subject. An empty list still has one row, with its
// message in column 1, so the row count alone does not tell whether there are notes.
void tst_notes::theNoteListListsOpensAndDeletes()
{
    frmNoteList* list = openNoteList();
    QVERIFY(list);
    QCOMPARE(shown(list, 0, 1), QStringLiteral("No Notes Found"));
    QVERIFY(!list->cmdView()->isEnabled());
    list->DeleteRecord(); // nothing to delete
    QVERIFY(list->timerRunning());
    // The next reading is due 300 seconds after this one by the program's clock, here at 9:35.
    QCOMPARE(list->NextReload(), Now().addSecs(300));

    QVERIFY(ExecuteSQL("insert into notes (note_number, subject, date_note) values "
                       "(8, 'Shared', '2026-05-01 08:00:00')"));
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject, owner_id) values (9, 'Bobs', "
                       "'bob')"));
    // Five minutes on, also across midnight, the list reads again.
    SetProgramClock(QDateTime(QDate(2026, 5, 7), QTime(0, 0, 1)));
    // The timer's handler is called directly. By time of day alone 0:00:01 comes before 9:35, so
    // the reading happens only if the date counts too.
    list->Timer1_Timer();
    // One row and not two: Bob's note is left out.
    QCOMPARE(list->ListView1()->rows()->size(), 1);
    QCOMPARE(shown(list, 0, 1), QStringLiteral("5/1/2026 8:00:00 AM"));
    QCOMPARE(shown(list, 0, 2), QStringLiteral("Shared"));
    QVERIFY(list->cmdView()->isEnabled());

    list->cmdView_Click();
    // Kept in note_ so that cleanup() closes the window that the list has opened.
    note_ = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")));
    QVERIFY(note_);
    QCOMPARE(note_->cNote()->Subject(), QStringLiteral("Shared"));

    list->DeleteRecord();
    QCOMPARE(notesWhere("note_number = 8"), QStringLiteral("0"));
    // The list reads again right after the delete, without waiting for the timer, and falls back
    // to its message.
    QCOMPARE(shown(list, 0, 1), QStringLiteral("No Notes Found"));
}

// One click on the heading sorts upwards and the second downwards. The newest note, 20100, is a
// multiple of 100 and so belongs to Bob, which leaves 20099 as the first one listed.
void tst_notes::manyNotesAreReadAsShown_data()
{
    QTest::addColumn<int>("dateClicks"); // header clicks on "Date/Time" first
    QTest::addColumn<int>("firstNote");  // the note then listed first
    QTest::newRow("unsorted") << 0 << 1;
    QTest::newRow("newest first") << 2 << 20099;
}

// However many notes a user has, the list holds a few pages of them, sorts
// them and finds typed letters in the database, and View and Delete reach the
// note highlighted.
void tst_notes::manyNotesAreReadAsShown()
{
    QFETCH(int, dateClicks);
    QFETCH(int, firstNote);
    constexpr int kMany = 20000;
    // Writes 20100 notes in one statement. Every hundredth belongs to Bob, which makes 201, and
    // note i is dated i minutes after the start of 2026, so the order by date is the order by
    // number. The two databases need different date arithmetic.
    QVERIFY(ExecuteSQL(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 "
                                      "from n where i < %1) insert into notes (note_number, "
                                      "subject, owner_id, date_note) select i, 'Note ' || "
                                      "cast(i as varchar(10)), case when i % 100 = 0 then 'bob' "
                                      "else 'ann' end, %2 from n")
                           .arg(kMany + 100)
                           .arg(test::testingPostgres()
                                    ? QStringLiteral("timestamp '2026-01-01' + i * interval '1 "
                                                     "minute'")
                                    : QStringLiteral("datetime('2026-01-01', '+' || i || ' "
                                                     "minutes')"))));
    // Note 20000 was one of Bob's 201. Without an owner it becomes visible to Ann, which leaves
    // 200 hidden.
    QVERIFY(ExecuteSQL(
        QStringLiteral("update notes set owner_id = null where note_number = %1").arg(kMany)));
    frmNoteList* list = openNoteList();
    QVERIFY(list);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    RowListView* view = list->ListView1();
    const auto held = [view] { return view->rows()->source()->heldRows(); };
    // The most rows the source may hold at a time, whatever the length of the list.
    constexpr std::size_t kFewPages = SqlRowSource::kPageRows * SqlRowSource::kMostPages;
    QVERIFY(view->rows()->source());
    // Bob's notes are not listed; the ownerless one is.
    const int listed = notesWhere(VisibleToUser(CurrentUserID)).toInt();
    // 20100 less 200 gives 19900.
    QCOMPARE(listed, kMany + 100 - 200);
    QTRY_COMPARE(view->rows()->size(), listed);
    for (int click = 0; click < dateClicks; ++click)
        SortListView(view, 2);
    QTRY_COMPARE(shown(list, 0, 2), QStringLiteral("Note %1").arg(firstNote));

    view->setFocus();
    // The search starts from the first row and looks in the subject column, so the typed letters
    // have to reach a row far outside the pages first read.
    view->setCurrentIndex(view->rows()->index(0, 2));
    // Typed in small letters, yet it has to find "Note 7777".
    QTest::keyClicks(view, QStringLiteral("note 7777"));
    QTRY_COMPARE(shown(list, view->currentRow(), 2), QStringLiteral("Note 7777"));
    QVERIFY2(held() <= kFewPages, qPrintable(QStringLiteral("%1 rows held").arg(held())));
    QVERIFY(list->cmdView()->isEnabled());
    list->cmdView_Click();
    note_ = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")));
    QVERIFY(note_);
    QCOMPARE(note_->cNote()->Subject(), QStringLiteral("Note 7777"));

    list->DeleteRecord();
    QCOMPARE(notesWhere("subject = 'Note 7777'"), QStringLiteral("0"));
    // Exactly one row is gone, so the delete reached the highlighted note and no other.
    QCOMPARE(notesWhere("note_number > 0"), QString::number(kMany + 100 - 1));
    QCOMPARE(notesWhere(VisibleToUser(CurrentUserID)).toInt(), listed - 1);
    QTRY_COMPARE(view->rows()->size(), listed - 1);
    // After the reading that follows a delete the highlight is on the first row, and the check
    // below shows that the chosen order was kept.
    QCOMPARE(view->currentRow(), 0);
    QCOMPARE(shown(list, 0, 2), QStringLiteral("Note %1").arg(firstNote));
}

// A reload the database cannot answer says so once and keeps the notes
// listed: the user has notes, not "No Notes Found".
void tst_notes::aReloadInVainKeepsTheNotesListed()
{
    QVERIFY(
        ExecuteSQL("insert into notes (note_number, subject, date_note) values "
                   "(1, 'First', '2026-05-01 08:00:00'), (2, 'Second', '2026-05-02 08:00:00')"));
    frmNoteList* list = openNoteList();
    QVERIFY(list);
    QCOMPARE(list->ListView1()->rows()->size(), 2);
    QVERIFY(ExecuteSQL("alter table notes rename to notes_gone"));
    boxes_->answer(vbOK);
    // One second past the 300 after which the list reads again.
    SetProgramClock(Now().addSecs(301));
    list->Timer1_Timer();
    QVERIFY(ExecuteSQL("alter table notes_gone rename to notes"));
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(list->ListView1()->rows()->size(), 2);
    QCOMPARE(shown(list, 0, 2), QStringLiteral("First"));
    QCOMPARE(shown(list, 1, 2), QStringLiteral("Second"));
    // The timer goes on after the failure, so a later reading can still succeed.
    QVERIFY(list->timerRunning());
    // A list never read still says there are none.
    delete list;
    QVERIFY(ExecuteSQL("alter table notes rename to notes_gone"));
    boxes_->answer(vbOK);
    // The window opens even though its first reading fails. With no earlier rows to keep, it shows
    // the message.
    list = openNoteList();
    QVERIFY(ExecuteSQL("alter table notes_gone rename to notes"));
    QVERIFY(list);
    QCOMPARE(shown(list, 0, 1), QStringLiteral("No Notes Found"));
}

// A screen reader user presses a row as a click does: the note pressed is
// the one highlighted, and the one Delete reaches.
void tst_notes::aNotePressedByAScreenReaderIsTheOneDeleted()
{
    // Comes before the list is asked for its accessible interface below.
    InstallAccessibility();
    QVERIFY(ExecuteSQL("insert into notes (note_number, subject, date_note) values "
                       "(1, 'First', '2026-05-01 08:00:00'), "
                       "(2, 'Second', '2026-05-02 08:00:00'), "
                       "(3, 'Third', '2026-05-03 08:00:00')"));
    frmNoteList* list = openNoteList();
    QVERIFY(list);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    RowListView* rows = list->ListView1();
    QCOMPARE(rows->rows()->size(), 3);
    const QString current = shown(list, rows->currentRow(), 2);

    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(rows)->tableInterface();
    QVERIFY(table);
    QAccessibleInterface* pressed = nullptr;
    // The hidden first column is not read out: the last one shows the subject.
    for (int row = 0; row < table->rowCount() && !pressed; ++row)
        if (QAccessibleInterface* cell = table->cellAt(row, table->columnCount() - 1);
            cell && cell->text(QAccessible::Name) == QStringLiteral("Second"))
            pressed = cell;
    QVERIFY(pressed && pressed->actionInterface());
    // If the second note were highlighted already, the press would prove nothing.
    QVERIFY(current != QStringLiteral("Second"));
    pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(shown(list, rows->currentRow(), 2), QStringLiteral("Second"));
    // Qt keeps the current row and the selection apart, so a press could move one without the
    // other. Both must be on the pressed note.
    const QModelIndexList selected = rows->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(shown(list, selected.first().row(), 2), QStringLiteral("Second"));
    QVERIFY(list->cmdView()->isEnabled());

    list->DeleteRecord();
    QCOMPARE(notesWhere("subject = 'Second'"), QStringLiteral("0"));
    QCOMPARE(notesWhere("subject <> 'Second'"), QStringLiteral("2"));
}

// Prints into a PDF file and reads its text back with an outside tool. Where that tool is missing,
// the test is skipped after checking that the file is not empty.
void tst_notes::theNotePrintsToTheChosenPrinter()
{
    const QString pdf = folder_->file(QStringLiteral("note.pdf"));
    // The printer the dialog chose.
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(pdf);
    QVERIFY(newNote());
    note_->cNote()->setSubject(QStringLiteral("Call back"));
    note_->cNote()->setBody(QStringLiteral("Ask about the bond"));
    // Stands for the user accepting the print dialog.
    boxes_->answerPrint(true);
    note_->cNote()->menuItem(ctlNote::PrintItem)->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(10000) || text.exitCode() != 0)
        QSKIP("pdftotext is not available");
    // The text tool does not keep runs of blanks.
    const QString out = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY(out.contains(QStringLiteral("PopUp Note: 05-06-2026 09:30:00 AM")));
    QVERIFY(out.contains(QStringLiteral("Subject: Call back")));
    QVERIFY(out.contains(QStringLiteral("Ask about the bond")));
}

// The note is above the main window that owns it, and no more: a box or
// dialog shown while it is up comes above it.
void tst_notes::theNoteStaysBelowTheBoxesThatComeAfterIt()
{
    QMainWindow main;
    main.show();
    // Set only while the note opens, because the note takes its owner at that time. It is cleared
    // at once, as it would otherwise point to a local window that is gone after the test.
    MainWindow = &main;
    frmNote* note = newNote();
    MainWindow = nullptr;
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QVERIFY(!(note->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(note->windowType(), Qt::Tool);
    // The owner is recorded on the native window, which exists only once the note has been shown.
    QVERIFY(note->windowHandle());
    QCOMPARE(note->windowHandle()->transientParent(), main.windowHandle());
    note->cNote()->setIsUnSaved(false);
    note->close();
    // The note has to go before its owner, which is destroyed when this function returns. Deleting
    // it also clears note_, so cleanup() has nothing left to close.
    delete note;
}

QTEST_MAIN(tst_notes)
#include "tst_notes.moc"
