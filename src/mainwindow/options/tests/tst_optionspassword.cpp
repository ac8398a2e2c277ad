/*
 * Drives the password page of the options dialog against a test database and checks what each
 * attempt leaves in the security table. A test adds a user row, opens the dialog, fills the three
 * line edits, queues the answer to the confirmation box and clicks cmdPassChange. The answer has
 * to be queued before the click, because the box is answered while the click is still running. The
 * outcome is then read from the status text, the scripted message boxes and the stored password.
 * Except in changesToAHash, the tests that expect a change rely on bob being the signed-in user
 * and do not set that themselves.
 */
#include "OptionsTestBase.h"

#include "core/database/Database.h"
#include "core/startup/Passwords.h"
#include "core/startup/SecurityStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using qv::PasswordMatch;

namespace
{

// The values are bound and not pasted into the statement, so an id such as O'Brien goes in without
// any quoting. The password is stored exactly as given, which lets a caller plant either a hash or
// a scrambled text.
void addUser(const QString& id, const QVariant& password)
{
    qv::ExecuteBound(QStringLiteral("insert into security (user_id, password, security_level) "
                                    "values (?, ?, ?)"),
                     {id, password, 3});
}

// Returns a marker text for a missing row, so that a lost row fails a comparison visibly and is
// not mistaken for an empty password.
QString storedPassword(const QString& id)
{
    const auto row = qv::FindSecurityRow(id);
    return row ? qv::GetFieldValue(row->password, false, false) : QStringLiteral("<no row>");
}

} // namespace

// The password page of the options dialog stores the new password as the
// Change Password window does: a salted hash in the user's row.
class TestOptionsPassword : public OptionsTestBase
{
    Q_OBJECT
private slots:
    void initTestCase() { baseInitTestCase(); }
    void cleanupTestCase() { baseCleanupTestCase(); }

    void init()
    {
        baseInit();
        // Built from the folder, which is dereferenced here, so baseInit() has to run first.
        db = std::make_unique<qv::test::TestDatabase>(*folder);
    }

    void cleanup()
    {
        // Tear-down runs in the reverse order of init(): the forms go while the database is still
        // open, and the database goes before the base cleans up.
        closeAllForms();
        db.reset();
        baseCleanup();
    }

    // Each row gets past the checks before the one it aims at, so the expected message can have
    // one cause. The focus column names the box the user is sent back to.
    void refusals_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("focus");
        // Three blanks count as no entry. The new password and its confirmation agree, so neither
        // can be the reason for the refusal.
        QTest::newRow("no current password") << "   "
                                             << "abc"
                                             << "abc"
                                             << "Must enter current password - please try again."
                                             << "txtPassword";
        QTest::newRow("invalid character") << "old1"
                                           << "ab:c"
                                           << "ab:c"
                                           << "Invalid character found - please try again."
                                           << "txtNewPass";
        // "abc" against "ABC" shows that the comparison respects case. The focus goes to the new
        // password and not to the confirmation box.
        QTest::newRow("confirmation differs in case")
            << "old1"
            << "abc"
            << "ABC"
            << "Confirmation does not match - please try again."
            << "txtNewPass";
    }

    // No answer is queued and no box may appear: these refusals come before the user is asked to
    // confirm.
    void refusals()
    {
        QV_REQUIRE_DB(*db);
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QString, status);
        QFETCH(QString, focus);
        addUser(QStringLiteral("bob"), qv::HashPassword(QStringLiteral("old1")));
        // The hash is salted, so hashing "old1" again would not give the same text. The stored
        // value itself is kept for the comparison at the end.
        const QString before = storedPassword(QStringLiteral("bob"));
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // The page must be in front, as the focus check below concerns boxes that lie on it.
        dlg->selectTab(qv::frmOptions::TabPassword);
        child<QLineEdit>(dlg, "txtPassword")->setText(current);
        child<QLineEdit>(dlg, "txtNewPass")->setText(newPassword);
        child<QLineEdit>(dlg, "txtConfirm")->setText(confirm);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        QCOMPARE(dlg->statusText(), status);
        QCOMPARE(dlg->focusWidget()->objectName(), focus);
        QVERIFY(messages->boxes().isEmpty());
        QCOMPARE(storedPassword(QStringLiteral("bob")), before);
    }

    void cancelledConfirmationChangesNothing()
    {
        QV_REQUIRE_DB(*db);
        addUser(QStringLiteral("bob"), qv::HashPassword(QStringLiteral("old1")));
        const QString before = storedPassword(QStringLiteral("bob"));
        // A guarded pointer, so that the last check can tell whether the dialog was deleted.
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        child<QLineEdit>(dlg, "txtPassword")->setText("old1");
        child<QLineEdit>(dlg, "txtNewPass")->setText("new2");
        child<QLineEdit>(dlg, "txtConfirm")->setText("new2");
        messages->answer(qv::vbCancel);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        QCOMPARE(messages->boxes()[0].text,
                 QStringLiteral("Click OK to change password or Cancel to disregard."));
        QCOMPARE(messages->boxes()[0].title, QStringLiteral("Confirm Password Change?"));
        QCOMPARE(messages->boxes()[0].style, int(qv::vbOKCancel | qv::vbInformation));
        QCOMPARE(dlg->statusText(), QStringLiteral("User canceled password change."));
        QCOMPARE(storedPassword(QStringLiteral("bob")), before);
        // A closed dialog may be deleted only when deferred deletions run. Forcing them here keeps
        // the next check from passing merely because it came too early.
        flushDeletes();
        QVERIFY(dlg);
    }

    void changesToAHash_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("oldScrambled");
        QTest::newRow("hashed") << "bob" << false;
        // The row starts with the scrambled form and must end as a hash, so a change of password
        // also converts an old row.
        QTest::newRow("old scrambled row") << "bob" << true;
        // The apostrophe would end a string literal if the id were pasted into SQL text.
        QTest::newRow("quote in the user id") << "O'Brien" << false;
    }

    void changesToAHash()
    {
        QV_REQUIRE_DB(*db);
        QFETCH(QString, user);
        QFETCH(bool, oldScrambled);
        // Set before the dialog opens, so that the change applies to the row added next, including
        // the O'Brien one.
        qv::CurrentUserID = user;
        addUser(user, oldScrambled ? qv::ScramblePassword(QStringLiteral("old1"), qv::PasswordKey())
                                   : qv::HashPassword(QStringLiteral("old1")));
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        // Blanks around the current password do not count.
        child<QLineEdit>(dlg, "txtPassword")->setText(" old1 ");
        child<QLineEdit>(dlg, "txtNewPass")->setText("New2");
        child<QLineEdit>(dlg, "txtConfirm")->setText("New2");
        messages->answer(qv::vbOK);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        QCOMPARE(dlg->statusText(), QStringLiteral("Password changed."));
        const QString stored = storedPassword(user);
        // The first check looks at the form of the stored text, the second at its content: "New2"
        // has to match by way of the hash.
        QVERIFY(qv::IsPasswordHash(stored));
        QCOMPARE(qv::MatchPassword(stored, QStringLiteral("New2")), PasswordMatch::Hash);
        for (const char* box : {"txtPassword", "txtNewPass", "txtConfirm"})
            QVERIFY(child<QLineEdit>(dlg, box)->text().isEmpty());
        // Nothing else of the options was written.
        QVERIFY(!QFile::exists(qv::SettingsPath()));
    }

    void wrongCurrentPassword()
    {
        QV_REQUIRE_DB(*db);
        addUser(QStringLiteral("bob"), qv::HashPassword(QStringLiteral("old1")));
        const QString before = storedPassword(QStringLiteral("bob"));
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // Differs from the stored "old1" in one capital, so the current password is compared with
        // respect to case.
        child<QLineEdit>(dlg, "txtPassword")->setText("Old1");
        child<QLineEdit>(dlg, "txtNewPass")->setText("new2");
        child<QLineEdit>(dlg, "txtConfirm")->setText("new2");
        // An OK is needed even for a wrong password: the user's row is looked up after the
        // confirmation, as unknownUserClosesTheDialog shows with its second box.
        messages->answer(qv::vbOK);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        QCOMPARE(dlg->statusText(), QStringLiteral("Current password does not match - try again."));
        QCOMPARE(storedPassword(QStringLiteral("bob")), before);
    }

    // Blanks around the new password are not part of it, as at the login.
    void newPasswordWithBlanks()
    {
        QV_REQUIRE_DB(*db);
        addUser(QStringLiteral("bob"), qv::HashPassword(QStringLiteral("old1")));
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        child<QLineEdit>(dlg, "txtPassword")->setText("old1");
        // Both boxes carry the same blanks, so they agree with each other. The stored hash must
        // then match the four characters "new2".
        child<QLineEdit>(dlg, "txtNewPass")->setText(" new2 ");
        child<QLineEdit>(dlg, "txtConfirm")->setText(" new2 ");
        messages->answer(qv::vbOK);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        QCOMPARE(dlg->statusText(), QStringLiteral("Password changed."));
        QCOMPARE(qv::MatchPassword(storedPassword(QStringLiteral("bob")), QStringLiteral("new2")),
                 PasswordMatch::Hash);
    }

    // The table holds a row for somebody else, so the signed-in user is not found and the dialog
    // gives up by closing.
    void unknownUserClosesTheDialog()
    {
        QV_REQUIRE_DB(*db);
        addUser(QStringLiteral("someone"), qv::HashPassword(QStringLiteral("old1")));
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        child<QLineEdit>(dlg, "txtPassword")->setText("old1");
        child<QLineEdit>(dlg, "txtNewPass")->setText("new2");
        child<QLineEdit>(dlg, "txtConfirm")->setText("new2");
        // One answer for the confirmation and one for the error box that follows it.
        messages->answer(qv::vbOK).answer(qv::vbOK);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        QCOMPARE(messages->boxes().size(), 2);
        QCOMPARE(messages->boxes()[1].text,
                 QStringLiteral("User Name not found for currently logged in. Closing Form."));
        QCOMPARE(messages->boxes()[1].title, QStringLiteral("Unknown User Name"));
        QCOMPARE(messages->boxes()[1].style, int(qv::vbCritical | qv::vbOKOnly));
        flushDeletes();
        QVERIFY(!dlg);
        QVERIFY(qv::IsPasswordHash(storedPassword(QStringLiteral("someone"))));
    }

    // The login takes at most 20 characters of a password: a longer one
    // stored here would shut its owner out at the next start. The box takes
    // what the Change Password window takes, and the password stored is the
    // one it holds.
    void aPasswordTheLoginCannotTakeIsNotStored_data()
    {
        QTest::addColumn<QString>("newPassword");
        // One character more than the 15 allowed by the check below.
        QTest::newRow("16 letters") << "Abcdefghijklmnop";
        QTest::newRow("24 letters and digits") << "SamLongPassword123456789";
    }

    void aPasswordTheLoginCannotTakeIsNotStored()
    {
        QV_REQUIRE_DB(*db);
        QFETCH(QString, newPassword);
        addUser(QStringLiteral("bob"), qv::HashPassword(QStringLiteral("old1")));
        const QString before = storedPassword(QStringLiteral("bob"));
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        dlg->selectTab(qv::frmOptions::TabPassword);
        child<QLineEdit>(dlg, "txtPassword")->setText("old1");
        child<QLineEdit>(dlg, "txtNewPass")->setText(newPassword);
        child<QLineEdit>(dlg, "txtConfirm")->setText(newPassword);
        // Read back from the box, because a line edit with a maximum length cuts what setText()
        // gives it. The stored hash is compared with this text and not with the one from the data
        // row.
        const QString typed = child<QLineEdit>(dlg, "txtNewPass")->text();
        messages->answer(qv::vbOK);
        child<QPushButton>(dlg, "cmdPassChange")->click();
        const QString after = storedPassword(QStringLiteral("bob"));
        // The change has to go through, so refusing the long text would fail here as well.
        QVERIFY(after != before);
        QVERIFY2(
            typed.size() <= 15,
            qPrintable(QStringLiteral("stored a password of %1 characters").arg(typed.size())));
        QCOMPARE(qv::MatchPassword(after, typed), PasswordMatch::Hash);
    }

private:
    // Lives for one test: init() makes it and cleanup() drops it once the forms are closed.
    std::unique_ptr<qv::test::TestDatabase> db;
};

QTEST_MAIN(TestOptionsPassword)
#include "tst_optionspassword.moc"
