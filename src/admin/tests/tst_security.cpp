// The user security window driven through its tree, panel and button bar,
// with the boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "admin/AdminForms.h"
#include "admin/UserPanel.h"
#include "admin/frmSecurityD.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/Passwords.h"
#include "records/RecordPage.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace qv::admin;
using records::InputKind;

// Checks how frmSecurityD lists, adds, changes, renames and deletes rows of the security table, by
// comparing the window's state with what SQL finds afterwards. Before each test init() makes a new
// database and resets the login globals; a test that needs users calls seed() and then open(),
// which puts the window in w_. From there show(), fill() and pick() work the tree and the panel,
// while the click handlers are called directly. Answers are queued in ScriptedMessages before the
// call that raises the box. Afterwards cleanup() deletes the window first and the database second.
class tst_security : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        // The globals are set again for each test because some tests change them: the delete test
        // lowers SecurityLevel to 3 and ends with CurrentUserID at Admin.
        SecurityLevel = 5;
        // The same id as a user in seed(), so renaming or deleting boss also exercises the
        // handling of the user who is logged in.
        CurrentUserID = QStringLiteral("boss");
        AuditEnabled = true;
    }
    void cleanup()
    {
        // The pointer is null when a test never opened a window or its window is already gone, and
        // then there is nothing to delete.
        if (w_) {
            w_->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w_;
        }
        fresh_.reset();
    }

    // Opens the window twice, first on an empty table and then on the seeded one. The seeded tree
    // shows all the label cases: last and first name joined by a comma, a last name alone for zed,
    // and a subordinate nested in brackets under the supervisor.
    void theTreeShowsUsersBySupervisor()
    {
        QV_REQUIRE_DB(fresh_->db());
        open();
        QCOMPARE(tree(), QStringLiteral("Users[No Users]"));
        // Opening the window leaves one audit row of type S for the security table. This holds
        // because init() switched AuditEnabled on, and the count is taken before the second
        // open().
        QCOMPARE(GetSingleValue("select count(*) from audit_trail where table_name = 'security' "
                                "and transaction_type = 'S'"),
                 QStringLiteral("1"));
        // Deleting the window clears the QPointer too, so open() can fill it again and cleanup()
        // sees only the second window.
        delete w_;
        seed();
        open();
        QCOMPARE(tree(), QStringLiteral("Users[Boss, Big[O'Hara, Mary] Zed]"));
        // Loading must not count as an edit, so Save stays disabled until something changes.
        QVERIFY(!w_->buttons()->isButtonEnabled(ctlAMDCButton2::Save));
    }

    void aNewUserIsStoredAndLogsIn()
    {
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        w_->cmdAdd_Click();
        // The blanks around the id must be trimmed and the apostrophe must survive the SQL: the
        // row is looked up below as exactly o'neil.
        fill(kUserId, " o'neil ");
        fill(kFirstName, "Owen");
        fill(kPassword, "Secret7");
        fill(kConfirm, "Secret7");
        pick(kLevelList, "1");
        pick(kSupervisorList, "boss");
        QVERIFY(w_->changed());
        w_->cmdModify_Click();
        QVERIFY(!w_->changed());
        RecordSetPtr rs = OpenStatic("select password, last_name, title, status_date, user_office, "
                                     "supervisor_id, security_level, approval_level from security "
                                     "where user_id = 'o''neil'");
        QVERIFY(!rs->eof());
        // The Hash result shows that the password was stored hashed; a column holding the typed
        // text would not be matched that way.
        QCOMPARE(MatchPassword(rs->value(0).toString(), "Secret7"), PasswordMatch::Hash);
        QCOMPARE(rs->value(1).toString(), QString("")); // empty text, not Null
        QVERIFY(!rs->value(1).isNull() && !rs->value(2).isNull());
        // Unlike the text columns, an untouched date, office and approval level are stored as
        // Null.
        QVERIFY(rs->value(3).isNull() && rs->value(4).isNull() && rs->value(7).isNull());
        QCOMPARE(rs->value(5).toString(), QStringLiteral("boss"));
        QCOMPARE(rs->value(6).toInt(), 1);
        // The tree is rebuilt by the save without reopening the window. With no last name the
        // label is just the first name, and the new user joins O'Hara under the supervisor picked
        // above.
        QVERIFY(tree().contains("Boss, Big[O'Hara, Mary Owen]"));
    }

    // Each row breaks one rule of the save and names the title of the box expected for it. The
    // other values are valid, so that no other check answers first; x, A and level 1 are the
    // harmless defaults.
    void refusedSavesStoreNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("title");
        QTest::newRow("no id") << "  "
                               << "A"
                               << "1"
                               << ""
                               << ""
                               << "User ID Required";
        QTest::newRow("admin") << "ADMIN"
                               << "A"
                               << "1"
                               << ""
                               << ""
                               << "Invalid User ID";
        QTest::newRow("no name") << "x"
                                 << " "
                                 << "1"
                                 << ""
                                 << ""
                                 << "Name Required";
        QTest::newRow("no level") << "x"
                                  << "A"
                                  << "-1"
                                  << ""
                                  << ""
                                  << "Security Level Required";
        QTest::newRow("confirmation") << "x"
                                      << "A"
                                      << "1"
                                      << "abc"
                                      << "abd"
                                      << "Confirmation Doesn't Match";
        QTest::newRow("blank inside") << "x"
                                      << "A"
                                      << "1"
                                      << "a b"
                                      << "a b"
                                      << "Invalid Characters";
        QTest::newRow("hyphen") << "x"
                                << "A"
                                << "1"
                                << "a-b"
                                << "a-b"
                                << "Invalid Characters";
        // Trimmed, the id equals the seeded zed, so the duplicate check has to work on the trimmed
        // text and not on what was typed.
        QTest::newRow("existing id, trimmed") << " zed "
                                              << "A"
                                              << "1"
                                              << ""
                                              << ""
                                              << "User ID already Exists";
        // A status date that is no date is said, never stored as none.
        QTest::newRow("no such date") << "x"
                                      << "A"
                                      << "1"
                                      << ""
                                      << ""
                                      << "Invalid Date";
    }
    // Runs the rows above against a cleared panel. The save must show the expected box, keep the
    // edits pending and leave the table as seed() made it.
    void refusedSavesStoreNothing()
    {
        QFETCH(QString, id);
        QFETCH(QString, first);
        QFETCH(QString, level);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, title);
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        // Cleared after showing a user: the panel is no longer that user.
        show("zed");
        w_->cmdClear_Click();
        fill(kUserId, id);
        fill(kFirstName, first);
        pick(kLevelList, level);
        fill(kPassword, password);
        fill(kConfirm, confirm);
        if (title == QLatin1String("Invalid Date"))
            w_->panel()->setInputText({InputKind::Date, 0}, QStringLiteral("02312026"));
        // Created after the panel is filled and before the save, with one OK queued for the one
        // box that the refusal raises.
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        w_->cmdModify_Click();
        QCOMPARE(boxes.boxes().value(0).title, title);
        QVERIFY(w_->changed());
        // Three is the number of users in seed(), so a refused save has added no row.
        QCOMPARE(GetSingleValue("select count(*) from security"), QStringLiteral("3"));
        // The seeded first name of zed is Null and reads back as an empty string. Had the save
        // taken the panel for zed again, the row with the existing id would have put A here.
        QCOMPARE(GetSingleValue("select first_name from security where user_id = 'zed'"),
                 QString());
    }

    // The password box comes up empty even for a user who has a password, so an empty box at
    // saving has to mean no change instead of an empty password.
    void anUntouchedPasswordIsKept()
    {
        QV_REQUIRE_DB(fresh_->db());
        seed();
        // Read before the window opens, so the comparison after the save is with the stored text
        // itself and not with a newly made hash.
        const QString stored =
            GetSingleValue("select password from security where user_id = 'boss'");
        open();
        show("boss");
        QCOMPARE(text(kPassword), QString());
        // A telephone number alone is a change.
        static_cast<PhoneInput*>(w_->panel()->input(InputKind::Phone, 0))->setText("555-123-4567");
        QVERIFY(w_->changed());
        w_->cmdModify_Click();
        QCOMPARE(GetSingleValue("select password from security where user_id = 'boss'"), stored);
        // The number is stored as digits only: 555-123-4567 becomes 5551234567.
        QCOMPARE(GetSingleValue("select user_phone from security where user_id = 'boss'"),
                 QStringLiteral("5551234567"));
    }

    // A supervisor id that matches no user leaves the combo blank. Saving some other change must
    // not take that blank for a choice and wipe the stored id.
    void aSupervisorTheListDoesNotOfferIsKept()
    {
        QV_REQUIRE_DB(fresh_->db());
        seed();
        QVERIFY(ExecuteSQL("insert into security (user_id, last_name, supervisor_id, "
                           "security_level) values ('kid', 'Kidd', 'nobody', 1)"));
        open();
        // Kidd's supervisor is not in the table, so the user is listed at the top level instead of
        // being dropped from the tree.
        QCOMPARE(tree(), QStringLiteral("Users[Boss, Big[O'Hara, Mary] Kidd Zed]"));
        show("kid");
        QCOMPARE(w_->panel()->combo(kSupervisorList)->text().trimmed(), QString());
        // An edit to an unrelated box gives the save something to store while the supervisor combo
        // stays untouched.
        fill(4, "Clerk");
        w_->cmdModify_Click();
        QVERIFY(!w_->changed());
        QCOMPARE(GetSingleValue("select supervisor_id from security where user_id = 'kid'"),
                 QStringLiteral("nobody"));
        // Picking one replaces it.
        pick(kSupervisorList, "zed");
        w_->cmdModify_Click();
        QCOMPARE(GetSingleValue("select supervisor_id from security where user_id = 'kid'"),
                 QStringLiteral("zed"));
        // With a supervisor that exists, Kidd moves from the top level to below Zed.
        QCOMPARE(tree(), QStringLiteral("Users[Boss, Big[O'Hara, Mary] Zed[Kidd]]"));
    }

    // The stored column is the id expected in the table afterwards, and current is the id expected
    // in CurrentUserID. They change together, since the renamed user is the one logged in.
    void renamingAUser_data()
    {
        QTest::addColumn<QString>("newId");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        QTest::newRow("to a free id") << "chief" << int(vbYes) << "chief"
                                      << "chief";
        // The user's own row must not count as a duplicate when the new id differs from the old
        // one only in case.
        QTest::newRow("only the letter case") << "BOSS" << int(vbYes) << "BOSS"
                                              << "BOSS";
        QTest::newRow("to a taken id") << "zed" << int(vbYes) << "boss"
                                       << "boss";
        QTest::newRow("answered No") << "chief" << int(vbNo) << "boss"
                                     << "boss";
    }
    // A changed id on a shown user raises a question first. Only Yes together with a free id
    // renames the row; otherwise the row and the login keep boss.
    void renamingAUser()
    {
        QFETCH(QString, newId);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        show("boss");
        fill(kUserId, newId);
        test::ScriptedMessages boxes;
        boxes.answer(answer);
        // Yes to a taken id leads to a second box that refuses it, so that row alone needs one
        // more answer.
        if (answer == vbYes && newId == "zed")
            boxes.answer(vbOK);
        w_->cmdModify_Click();
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("User ID Changed"));
        QVERIFY(boxes.texts().value(0).contains(
            "Any records with 'boss' will not be associated to '" + newId + "'."));
        // Looked up by last name, because the id is the very value that may have changed.
        QCOMPARE(GetSingleValue("select user_id from security where last_name = 'Boss'"), stored);
        QCOMPARE(CurrentUserID, current);
        // A rename that did not happen leaves the window marked as changed, although the id box
        // has gone back to boss.
        QCOMPARE(w_->changed(), stored == "boss");
        if (stored == "boss")
            QCOMPARE(text(kUserId), QStringLiteral("boss"));
        // The subordinate still names the old id.
        QCOMPARE(GetSingleValue("select supervisor_id from security where user_id = 'o''hara'"),
                 QStringLiteral("boss"));
    }

    // Delete works on the user last shown, not on the id in the box. The test tries it on the
    // logged-in user twice, first with too low a level and then with level 5.
    void deleteRemovesTheShownUser()
    {
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        show("boss");
        fill(kUserId, "zed"); // typed, not shown
        test::ScriptedMessages boxes;
        // Lowered only now, because the window opens for level 5 alone; the delete reads the level
        // at the moment of the click.
        SecurityLevel = 3;
        boxes.answer(vbOK);
        w_->cmdDelete_Click();
        // Only the first 44 characters are compared, which ends the expected text in the middle of
        // a word.
        QCOMPARE(boxes.texts().value(0).left(44),
                 QStringLiteral("This user is currently logged into the appli"));
        QCOMPARE(GetSingleValue("select count(*) from security"), QStringLiteral("3"));
        SecurityLevel = 5;
        boxes.answer(vbYes);
        w_->cmdDelete_Click();
        // The list of boxes keeps growing over both clicks, so index 1 is the question of the
        // second delete.
        QCOMPARE(boxes.boxes().value(1).title, QStringLiteral("Delete user logged in?"));
        QCOMPARE(GetSingleValue("select count(*) from security where user_id = 'boss'"),
                 QStringLiteral("0"));
        QCOMPARE(GetSingleValue("select count(*) from security where user_id = 'zed'"),
                 QStringLiteral("1"));
        // Deleting a supervisor also clears the id in the subordinates' rows, which is why O'Hara
        // stands at the top level in the tree below.
        QCOMPARE(GetSingleValue("select supervisor_id from security where user_id = 'o''hara'"),
                 QString());
        // The session cannot go on under a user who no longer exists, so the current user becomes
        // Admin.
        QCOMPARE(CurrentUserID, QStringLiteral("Admin"));
        QCOMPARE(tree(), QStringLiteral("Users[O'Hara, Mary Zed]"));
        QVERIFY(w_->shownKey().isEmpty());
    }

    // Another user deletes the user shown. Its save says so in one box and
    // stores nothing (not the row again, not the rename); what was typed
    // stays. Only a user started with Add is added.
    void aUserDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("id");       // typed into the id box
        QTest::addColumn<QStringList>("rows"); // the table's ids afterwards
        QTest::newRow("edited") << false << "zed" << QStringList{"boss", "o'hara"};
        QTest::newRow("renamed") << false << "zoe" << QStringList{"boss", "o'hara"};
        QTest::newRow("started with Add") << true << "zed" << QStringList{"boss", "o'hara", "zed"};
    }
    void aUserDeletedMeanwhile()
    {
        QFETCH(bool, started);
        QFETCH(QString, id);
        QFETCH(QStringList, rows);
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        show("zed");
        // The row goes only after show("zed"), so the window still holds a user that the table has
        // lost. An empty result from run() means the statement succeeded.
        QCOMPARE(test::OtherUser().run({"delete from security where user_id = 'zed'"}), QString());
        if (started) {
            w_->cmdAdd_Click();
            // A new user has no level yet, and a save without one is refused; an edited user still
            // has the level that was shown.
            pick(kLevelList, "1");
        }
        fill(kUserId, id);
        fill(kFirstName, "O'Brien");
        test::ScriptedMessages boxes;
        // The answers are queued in the order the boxes come: first the rename question, if the id
        // differs, then the notice that the user was deleted.
        if (id != "zed")
            boxes.answer(vbYes); // the rename's question
        if (!started)
            boxes.answer(vbOK);
        w_->cmdModify_Click();
        // Together these two checks fix the number of boxes: none fewer than scripted and none
        // beyond.
        QVERIFY(boxes.allAnswersUsed());
        QCOMPARE(boxes.unanswered(), 0);
        QStringList stored;
        RecordSetPtr rs = OpenStatic("select user_id from security order by user_id");
        for (; !rs->eof(); rs->moveNext())
            stored << rs->value(0).toString();
        QCOMPARE(stored, rows);
        QCOMPARE(w_->changed(), !started);
        if (started) {
            QVERIFY(boxes.boxes().isEmpty());
            QCOMPARE(GetSingleValue("select first_name from security where user_id = 'zed'"),
                     QStringLiteral("O'Brien"));
            // What follows concerns the refused save only; an added user raises no box and leaves
            // nothing unsaved.
            return;
        }
        QCOMPARE(boxes.boxes().last().text,
                 QStringLiteral("User ID zed was deleted by another user. Your changes were not "
                                "saved."));
        QCOMPARE(boxes.boxes().size(), id == "zed" ? 1 : 2);
        // The typed id stays, even zoe after the rename was answered with Yes, while shownKey()
        // still names the user that was loaded.
        QCOMPARE(text(kUserId), id);
        QCOMPARE(text(kFirstName), QStringLiteral("O'Brien"));
        QCOMPARE(w_->shownKey(), QStringLiteral("zed"));
        QVERIFY(w_->buttons()->isButtonEnabled(ctlAMDCButton2::Save));
    }

    // Clicking another user with edits pending asks whether to save. If the answer is Yes and the
    // save is refused, the click must not go through, or the edits would be lost.
    void aRefusedSaveOnATreeClickKeepsTheEdits()
    {
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        show("zed");
        fill(kUserId, "");
        fill(kFirstName, "Zoe");
        test::ScriptedMessages boxes;
        // Yes goes to the Save Changes question, and OK to the refusal caused by the emptied id.
        boxes.answer(vbYes).answer(vbOK);
        // Called directly because show() would check that the window moved to boss, and here it
        // must stay on zed.
        w_->trvMinor_NodeClick(w_->node("boss"));
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Save Changes"));
        QCOMPARE(boxes.boxes().value(1).title, QStringLiteral("User ID Required"));
        QCOMPARE(text(kFirstName), QStringLiteral("Zoe"));
        QCOMPARE(w_->shownKey(), QStringLiteral("zed"));
        // No drops the edits and shows the clicked user.
        boxes.answer(vbNo);
        w_->trvMinor_NodeClick(w_->node("boss"));
        QCOMPARE(text(kFirstName), QStringLiteral("Big"));
    }

    void onlyLevelFiveOpensTheWindow_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("opened");
        QTest::newRow("3") << 3 << 0;
        QTest::newRow("4") << 4 << 0;
        QTest::newRow("5") << 5 << 1;
    }
    // Goes through LoadForm by name instead of open(), so the check made when a form is loaded
    // takes part. Below level 5 it returns 0 after a single box.
    void onlyLevelFiveOpensTheWindow()
    {
        QFETCH(int, level);
        QFETCH(int, opened);
        QV_REQUIRE_DB(fresh_->db());
        // The form has to be registered before LoadForm can find it by its name.
        RegisterAdminForms();
        SecurityLevel = level;
        test::ScriptedMessages boxes;
        if (!opened)
            boxes.answer(vbOK);
        QCOMPARE(int(LoadForm("frmSecurityD", false)), opened);
        if (!opened)
            QCOMPARE(boxes.texts(), QStringList{"You do not have access to this screen."});
        // This window never went into w_, so cleanup() does not know of it and it is deleted here.
        if (QWidget* f = FindOpenForm("frmSecurityD"))
            delete f;
    }

    // In the main window's frame the panel shows whole where the frame has
    // the room, and scrolls where it has not: its last rows are never cut.
    void thePanelShowsWholeOrScrolls_data()
    {
        QTest::addColumn<int>("areaHeight");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("room") << 900 << false;
        QTest::newRow("short") << 300 << true;
    }
    void thePanelShowsWholeOrScrolls()
    {
        QFETCH(int, areaHeight);
        QFETCH(bool, scrolls);
        QV_REQUIRE_DB(fresh_->db());
        QMdiArea area;
        area.resize(1000, areaHeight);
        area.show();
        open();
        area.addSubWindow(w_);
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_));
        auto* scroll = w_->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QWidget* remarks = w_->panel()->input(InputKind::Text, 7);
        // The scroll bar's range is settled by the layout once events run, so the check is
        // repeated until it holds or times out. A maximum above 0 means that part of the panel
        // lies outside the viewport.
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
        // The box is mapped into the viewport's coordinates and must lie inside it completely, not
        // merely overlap it.
        if (!scrolls)
            QVERIFY(scroll->viewport()->rect().contains(
                QRect(remarks->mapTo(scroll->viewport(), QPoint(0, 0)), remarks->size())));
        // The area is a local and would delete the window with it on return. Taken out first, the
        // window is left for cleanup().
        area.removeSubWindow(w_);
    }
    // A user reached with the keys is shown as a click shows one; Enter on
    // the tree presses no button of the panel.
    void theTreeFollowsTheKeyboard()
    {
        QV_REQUIRE_DB(fresh_->db());
        seed();
        open();
        w_->show();
        QTreeWidget* users = w_->tree();
        users->setCurrentItem(w_->node("boss"));
        show("boss");
        // O'Hara is the child of Boss, so one step down reaches her only if the branch is
        // expanded; otherwise it would land on Zed.
        QTest::keyClick(users, Qt::Key_Down);
        QTRY_COMPARE(w_->shownKey(), QStringLiteral("o'hara"));
        QCOMPARE(text(kFirstName), QStringLiteral("Mary"));
        QTest::keyClick(users, Qt::Key_Return);
        // Lets anything queued by Enter run first, so that a late button press would show up in
        // the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(w_->shownKey(), QStringLiteral("o'hara"));
        QCOMPARE(text(kFirstName), QStringLiteral("Mary"));
    }

private:
    // Three users that cover the tree's cases: boss with a Null supervisor, zed with an empty one,
    // and o'hara below boss. The subordinate is inserted before her supervisor, so the tree cannot
    // rely on the order of the rows. The apostrophe in her id tests the quoting.
    void seed()
    {
        QVERIFY(ExecuteSQL("insert into security (user_id, first_name, last_name, password, "
                           "supervisor_id, security_level) values "
                           "('o''hara', 'Mary', 'O''Hara', '', 'boss', 3), "
                           "('boss', 'Big', 'Boss', '', null, 5), "
                           "('zed', null, 'Zed', '', '', 1)"));
        // Only boss gets a password, stored as a hash the way the window stores it, for the test
        // that must find it unchanged.
        QVERIFY(ExecuteSQL("update security set password = '" + HashPassword("pw1") +
                           "' where user_id = 'boss'"));
    }
    void open()
    {
        w_ = new frmSecurityD;
        QVERIFY(w_->loaded());
    }
    // Shows a user as a tree click does, and checks that the window took it. Pending edits would
    // raise the save question first, so call it on an unchanged panel.
    void show(const QString& key)
    {
        w_->trvMinor_NodeClick(w_->node(key));
        QCOMPARE(w_->shownKey(), key);
    }
    void fill(int index, const QString& value)
    {
        auto* box = static_cast<QLineEdit*>(w_->panel()->input(InputKind::Text, index));
        box->setText(value);
        // QLineEdit::setText does not emit textEdited, the signal that stands for typing by the
        // user, so it is sent by hand.
        emit box->textEdited(value);
    }
    QString text(int index) const { return w_->panel()->inputText({InputKind::Text, index}); }
    void pick(int list, const QString& key) { w_->panel()->combo(list)->selectKey(key); }
    QString tree() const { return render(w_->tree()->topLevelItem(0)); }
    // Turns a tree item and its descendants into one line: the label, then the children in
    // brackets, separated by blanks. A leaf gets no brackets, so Boss with one child and Zed
    // without any give Users[Boss, Big[O'Hara, Mary] Zed].
    static QString render(QTreeWidgetItem* item)
    {
        QString s = item->text(0);
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << render(item->child(i));
        if (!children.isEmpty())
            s += "[" + children.join(" ") + "]";
        return s;
    }

    std::unique_ptr<test::FreshDatabase> fresh_;
    // A QPointer becomes null by itself when the window is destroyed, whether by a test or by a
    // parent widget, so cleanup() cannot delete it twice.
    QPointer<frmSecurityD> w_;
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_security)
#include "tst_security.moc"
