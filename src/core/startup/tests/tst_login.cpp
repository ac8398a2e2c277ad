#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/startup/Passwords.h"
#include "core/startup/SecurityStore.h"
#include "core/startup/Startup.h"
#include "core/startup/frmLogin.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using qv::test::ScriptedMessages;

namespace
{

// Whole texts are compared, so the trailing blank and the line break count as well.
const QString kPrefix = QStringLiteral("Attempt to Login Failed: \r\n");

// Thrown in place of ending the process, which would take the whole test run with it. No test here
// catches it.
struct ProgramEnded {
    int code;
};

// The values are bound, so a name such as O'Brien needs no escaping. The password is a variant so
// that a test can store null, which differs from an empty text.
void addUser(const QString& id, const QVariant& password, const QVariant& level = 3)
{
    qv::ExecuteBound(QStringLiteral("insert into security (user_id, password, security_level) "
                                    "values (?, ?, ?)"),
                     {id, password, level});
}

// An unknown user also gives an empty text, so the caller must check for more than a missing
// value.
QString storedPassword(const QString& id)
{
    const auto row = qv::FindSecurityRow(id);
    return row ? qv::GetFieldValue(row->password, false, false) : QString();
}

// A null that still has the type int, for storing a user without a level; a plain 0 would be a
// level of its own.
QVariant nullLevel()
{
    return QVariant(QMetaType::fromType<int>());
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        fresh_ = std::make_unique<qv::test::FreshDatabase>();
        mainWindows_ = 0;
        // Counts the openings, so a test can tell none from one and would notice a second. The
        // factory captures this object and stays set after cleanup; the next init() replaces it.
        qv::SetMainWindowFactory([this] {
            ++mainWindows_;
            main_ = new QMainWindow;
            return main_.data();
        });
        qv::setEndProgramAction([](int code) { throw ProgramEnded{code}; });
        // Made after the replacements above, so that they are in force for the window's whole
        // life.
        login_ = new qv::frmLogin;
        login_->show();
    }

    void cleanup()
    {
        // After a login or a close the window may have deleted itself; the QPointer is then null,
        // and deleting null does nothing.
        delete login_.data();
        delete main_.data();
        // Carries out deletions that closing has only scheduled, while the database is still
        // there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::setEndProgramAction(nullptr);
        fresh_.reset();
    }

    void layout()
    {
        QCOMPARE(login_->windowTitle(), QStringLiteral("Quorvane - Login"));
        QCOMPARE(login_->userNameBox()->maxLength(), 20);
        QCOMPARE(login_->passwordBox()->maxLength(), 20);
        QCOMPARE(login_->passwordBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(login_->userNameBox()->accessibleName(), QStringLiteral("User Name"));
        QCOMPARE(login_->passwordBox()->accessibleName(), QStringLiteral("Password"));
        QVERIFY(login_->okButton()->isDefault());
        QCOMPARE(login_->okButton()->text(), QStringLiteral("&OK"));
        QCOMPARE(login_->cancelButton()->text(), QStringLiteral("&Cancel"));
    }

    // `attempts` is the count after one submission: a blank user name is refused without being
    // counted, the other refusals cost one. `selected` is the object name of the box that must
    // have the focus afterwards.
    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QString>("selected");
        QTest::newRow("blank user name") << "   "
                                         << "x"
                                         << "User name must be filled in."
                                         << "Missing User name" << 0 << "txtUserName";
        QTest::newRow("unknown user") << "nobody"
                                      << "x"
                                      << "User name given not found."
                                      << "Login Failed" << 1 << "txtUserName";
        // Expects the ordinary "not found". If the name were pasted into the SQL text, its quote
        // would break the statement and a different message would appear.
        QTest::newRow("quote in the user name") << "O'Neil"
                                                << "x"
                                                << "User name given not found."
                                                << "Login Failed" << 1 << "txtUserName";
        // Differs from the stored "Secret" only in the case of one letter, so the row also shows
        // that case matters.
        QTest::newRow("wrong password") << "ann"
                                        << "secret"
                                        << "Incorrect password given."
                                        << "Login Failed" << 1 << "txtPassword";
    }

    void refusals()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        QFETCH(QString, title);
        QFETCH(int, attempts);
        QFETCH(QString, selected);
        // Added for every row, so that "not found" comes from the name typed and not from an empty
        // table.
        addUser("ann", qv::HashPassword("Secret"));
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        login_->userNameBox()->setText(user);
        login_->passwordBox()->setText(password);
        login_->cmdOK_Click();
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(msgs.boxes()[0].text, kPrefix + reason);
        QCOMPARE(msgs.boxes()[0].title, title);
        QCOMPARE(msgs.boxes()[0].icon(), int(qv::vbExclamation));
        QCOMPARE(msgs.boxes()[0].buttons(), int(qv::vbOKOnly));
        QCOMPARE(login_->attempts(), attempts);
        QVERIFY(login_->isVisible());
        // A refusal keeps the connection, which the next attempt needs.
        QVERIFY(qv::IsConnected());
        QCOMPARE(login_->focusWidget()->objectName(), selected);
        auto* box = qobject_cast<QLineEdit*>(login_->focusWidget());
        // The entire entry must be selected, so that typing replaces it.
        QCOMPARE(box->selectedText(), box->text());
        // The entry stays exactly as typed: the blank row must still hold its three blanks.
        QCOMPARE(login_->userNameBox()->text(), user);
        QVERIFY(qv::CurrentUserID.isEmpty());
        QCOMPARE(mainWindows_, 0);
    }

    // Covers the forms a stored password can take: hash, scrambled text, empty and null. Case
    // counts in both the hash and the scrambled rows.
    void passwordRules_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString hash = qv::HashPassword("Secret");
        const QString old = qv::ScramblePassword("Secret", qv::kDefaultPasswordKey);
        QTest::newRow("hash") << QVariant(hash) << "Secret" << true;
        // Blanks around the typed password are dropped before the comparison, so this equals
        // "Secret".
        QTest::newRow("hash, blanks typed around") << QVariant(hash) << "  Secret " << true;
        QTest::newRow("hash, other case") << QVariant(hash) << "secret" << false;
        QTest::newRow("scrambled") << QVariant(old) << "Secret" << true;
        QTest::newRow("scrambled, other case") << QVariant(old) << "SECRET" << false;
        // A user without a password gets in with an empty entry, and blanks count as empty too.
        QTest::newRow("empty, typed empty") << QVariant(QString()) << "" << true;
        QTest::newRow("empty, typed blanks") << QVariant(QString()) << "   " << true;
        QTest::newRow("null, typed empty")
            << QVariant(QMetaType::fromType<QString>()) << "" << true;
        // The counterpart of the rows above: an empty stored password must not accept just
        // anything.
        QTest::newRow("empty, typed something") << QVariant(QString()) << "x" << false;
    }

    void passwordRules()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        addUser("ann", stored);
        ScriptedMessages msgs;
        // Only a refusal shows a box. An accepted login gets no answer queued and must end with a
        // box count of 0.
        if (!accepted)
            msgs.answer(qv::vbOK);
        login_->userNameBox()->setText("ann");
        login_->passwordBox()->setText(typed);
        login_->cmdOK_Click();
        QCOMPARE(mainWindows_, accepted ? 1 : 0);
        QCOMPARE(qv::CurrentUserID, accepted ? QStringLiteral("ann") : QString());
        QCOMPARE(msgs.boxes().size(), accepted ? 0 : 1);
    }

    // The typed and the stored name are separate columns because the global must take the stored
    // spelling: typing "ANN" for the user "Ann" sets "Ann".
    void successSetsTheUserAndOpensTheMainWindow_data()
    {
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("typedId");
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<int>("expectedLevel");
        QTest::newRow("level 3") << "ann"
                                 << "ann" << QVariant(3) << 3;
        // The null level must become 1; the other rows pass their level through unchanged.
        QTest::newRow("empty level counts as 1") << "ann"
                                                 << "ann" << nullLevel() << 1;
        QTest::newRow("stored letter case wins") << "Ann"
                                                 << "ANN" << QVariant(5) << 5;
        QTest::newRow("quote in the user id") << "O'Brien"
                                              << "O'Brien" << QVariant(2) << 2;
    }

    void successSetsTheUserAndOpensTheMainWindow()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(QString, storedId);
        QFETCH(QString, typedId);
        QFETCH(QVariant, level);
        QFETCH(int, expectedLevel);
        addUser(storedId, qv::HashPassword("pw1"), level);
        ScriptedMessages msgs; // no box
        login_->userNameBox()->setText(typedId);
        login_->passwordBox()->setText("pw1");
        login_->cmdOK_Click();
        QCOMPARE(qv::CurrentUserID, storedId);
        QCOMPARE(qv::SecurityLevel, expectedLevel);
        QCOMPARE(mainWindows_, 1);
        QCOMPARE(qv::MainWindow, main_.data());
        QVERIFY(main_->isVisible());
        // At this point the window may be gone already or only hidden, so both are accepted; the
        // deferred deletion is then run, and after it the pointer must be null.
        QVERIFY(!login_ || !login_->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(login_.isNull());
        // A successful login also closes the window, but unlike giving up it must leave the
        // connection open.
        QVERIFY(qv::IsConnected());
    }

    // Logging in is the moment when the plain password is known, so an old scrambled value can be
    // exchanged for a hash without asking the user.
    void anOldScrambledPasswordIsReplacedByAHash()
    {
        QV_REQUIRE_DB(fresh_->db());
        addUser("ann", qv::ScramblePassword("Secret", qv::kDefaultPasswordKey));
        login_->userNameBox()->setText("ann");
        login_->passwordBox()->setText("Secret");
        login_->cmdOK_Click();
        QCOMPARE(mainWindows_, 1);
        const QString stored = storedPassword("ann");
        QVERIFY(qv::IsPasswordHash(stored));
        // The hash is salted, so hashing "Secret" again would give another text; the stored value
        // can only be tested by matching. The result must be Hash, which rules out a match by the
        // old scrambling.
        QCOMPARE(qv::MatchPassword(stored, "Secret"), qv::PasswordMatch::Hash);
    }

    void threeAttemptsThenTheProgramCloses()
    {
        QV_REQUIRE_DB(fresh_->db());
        addUser("ann", qv::HashPassword("Secret"));
        ScriptedMessages msgs;
        // The two entries with a blank or empty user name do not count, so the attempts run 1, 1,
        // 2, 2, 3.
        const QList<QPair<QString, QString>> tries = {
            {"ann", "a"}, {" ", "x"}, {"bob", "b"}, {"", ""}, {"ann", "c"}};
        for (const auto& t : tries) {
            msgs.answer(qv::vbOK);
            login_->userNameBox()->setText(t.first);
            login_->passwordBox()->setText(t.second);
            login_->cmdOK_Click();
        }
        QCOMPARE(login_->attempts(), 3);
        // Three counted failures alone do not close the window; that takes one more submission.
        QVERIFY(login_->isVisible());
        // The fourth counted submission ends it, even with the right password.
        msgs.answer(qv::vbOK);
        login_->userNameBox()->setText("ann");
        login_->passwordBox()->setText("Secret");
        login_->cmdOK_Click();
        // Five refusals and the closing message make six; the right password brings no further
        // box.
        QCOMPARE(msgs.boxes().size(), 6);
        QCOMPARE(msgs.boxes().last().text,
                 kPrefix + "Maximum attempts to Login Reached. The application will now close.");
        QCOMPARE(msgs.boxes().last().title, QStringLiteral("Closing Application"));
        QVERIFY(!login_ || !login_->isVisible());
        QVERIFY(!qv::IsConnected());
        QCOMPARE(mainWindows_, 0);
        // Even the right password must not set the user once the limit is reached.
        QVERIFY(qv::CurrentUserID.isEmpty());
    }

    // The number picks the branch in the test: 0 clicks Cancel, 1 presses Esc in the user name
    // box, 2 closes the window directly.
    void givingUpClosesTheConnection_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }

    void givingUpClosesTheConnection()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(int, how);
        ScriptedMessages msgs; // no box
        if (how == 0)
            QTest::mouseClick(login_->cancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(login_->userNameBox(), Qt::Key_Escape);
        else
            login_->close();
        QVERIFY(!login_ || !login_->isVisible());
        // Esc goes through the dialog's reject and not through a button, yet it must drop the
        // connection just as the other two ways do.
        QVERIFY(!qv::IsConnected());
        QCOMPARE(mainWindows_, 0);
    }

    // In a dialog, Enter can reach both the text box and the default button. If both submitted,
    // the count would be 2 and a second box would appear with no answer queued.
    void enterInThePasswordSubmitsOnce()
    {
        QV_REQUIRE_DB(fresh_->db());
        addUser("ann", qv::HashPassword("Secret"));
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        login_->userNameBox()->setText("ann");
        login_->passwordBox()->setText("wrong");
        QTest::keyClick(login_->passwordBox(), Qt::Key_Return);
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(login_->attempts(), 1);
        login_->passwordBox()->setText("Secret");
        // Key_Enter is the key of the number pad and Key_Return the main one; both must submit.
        // The earlier failure does not stop the right password.
        QTest::keyClick(login_->passwordBox(), Qt::Key_Enter);
        QCOMPARE(mainWindows_, 1);
    }

    void aFailingLookUpIsReportedAndEndsTheLogin()
    {
        QV_REQUIRE_DB(fresh_->db());
        addUser("ann", qv::HashPassword("Secret"));
        // Renaming the column makes the look-up fail in the database although the table and the
        // user exist, so this is an error and not a wrong password.
        QVERIFY(qv::ExecuteSQL("alter table security rename column password to pw"));
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        login_->userNameBox()->setText("ann");
        login_->passwordBox()->setText("Secret");
        login_->cmdOK_Click();
        QCOMPARE(msgs.boxes().size(), 1);
        // The text must name the procedure that failed, which sets this box apart from an ordinary
        // refusal.
        QVERIFY(msgs.boxes()[0].text.contains("frmLogin-cmdOk_Click"));
        QVERIFY(!login_ || !login_->isVisible());
        // After such an error the login ends as if given up: window closed, connection closed, no
        // main window.
        QVERIFY(!qv::IsConnected());
        QCOMPARE(mainWindows_, 0);
    }

private:
    std::unique_ptr<qv::test::FreshDatabase> fresh_;
    // Both windows can be deleted by Qt during a test; a QPointer turns null then, where a plain
    // pointer would dangle.
    QPointer<qv::frmLogin> login_;
    QPointer<QMainWindow> main_;
    int mainWindows_ = 0;
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
