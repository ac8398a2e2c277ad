/*
 * Tests how passwords are scrambled, hashed and compared, and how the "Change Password" window
 * replaces a stored one. The first tests call the password functions directly. The later ones fill
 * the window's boxes, call cmdOk_Click() and then look at the status text, the recorded message
 * boxes and the row in the security table. The window learns whose row to change from the global
 * CurrentUserID, so a test sets that before the click, and the globals are reset before each run.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/Passwords.h"
#include "core/startup/SecurityStore.h"
#include "core/startup/frmPassword.h"
#include "platform/ProfileFile.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using qv::PasswordMatch;
using qv::test::ScriptedMessages;

namespace
{

// The values are bound rather than pasted into the SQL, so a user id such as O'Brien needs no
// escaping here. A scrambled password may hold odd characters too, and binding passes them through
// as they are.
void addUser(const QString& id, const QVariant& password, const QVariant& level = 3)
{
    qv::ExecuteBound(QStringLiteral("insert into security (user_id, password, security_level) "
                                    "values (?, ?, ?)"),
                     {id, password, level});
}

// A missing row gives the marker text instead of an empty string, so a comparison that fails tells
// a lost row from an empty password.
QString storedPassword(const QString& id)
{
    const auto row = qv::FindSecurityRow(id);
    return row ? qv::GetFieldValue(row->password, false, false) : QStringLiteral("<no row>");
}

// Keeps the last status text so that a test can read it after the window has closed. The other
// calls do nothing, because no tabs or child windows exist here.
struct StatusHost : qv::MdiHost {
    QString status;
    void addChildWindow(QWidget*) override {}
    void activateChildWindow(QWidget*) override {}
    void refreshTabs() override {}
    void setStatusText(const QString& text) override { status = text; }
};

} // namespace

class TestPasswords : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so a
    // CurrentUserID set by one row does not reach the next.
    void init() { qv::ResetGlobals(); }

    void newPasswordCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // An empty password passes the character check, which is why the window can get as far as
        // the database with its new and confirm boxes left empty.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letters and digits") << "Abc123xyZ" << true;
        QTest::newRow("colon") << "abc:1" << false;
        QTest::newRow("blank inside") << "ab c" << false;
        QTest::newRow("dash") << "-" << false;
        QTest::newRow("accented letter") << "caf\u00e9" << false;
        QTest::newRow("quote") << "o'brien" << false;
    }

    void newPasswordCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QCOMPARE(qv::CheckPassword(text), ok);
    }

    void scrambleUndoesItself_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "Secret42";
        QTest::newRow("fifteen") << "abcdefghijklmno";
        QString all;
        // Windows-1252 uses the bytes 0x80 to 0x9F for other characters than Unicode does, so
        // those 32 places get the euro sign, which has a single-byte code. The string keeps its
        // full 255 characters, which also tests positions far beyond a usual password.
        for (int c = 1; c < 256; ++c)
            all += (c >= 0x80 && c < 0xA0) ? QChar(0x20AC) : QChar(char16_t(c));
        QTest::newRow("every Latin-1 character") << all;
        QTest::newRow("Windows-1252 specials") << QStringLiteral("\u20ac\u2026\u0153\u017e\u0178");
    }

    void scrambleUndoesItself()
    {
        QFETCH(QString, text);
        const QString once = qv::ScramblePassword(text, qv::kDefaultPasswordKey);
        QCOMPARE(once.size(), text.size());
        QCOMPARE(qv::ScramblePassword(once, qv::kDefaultPasswordKey), text);
        // Undoing itself would also hold for a function that changes nothing, so the scrambled
        // text must differ. Empty text has nothing to change and is left out.
        if (!text.isEmpty())
            QVERIFY(once != text);
    }

    // Each character is xored with its position, counted from 1, plus the digit sum of the key.
    // With key 12345 the second 'a' becomes 97 xor (2 + 15) = 112 'p', while the first becomes
    // 'q'. Keys 12345 and 54321 share the sum 15 and so give the same text; 12346 has the sum 16
    // and does not.
    void scrambleDependsOnPositionAndDigitSum()
    {
        const QString s = qv::ScramblePassword(QStringLiteral("aa"), 12345);
        QVERIFY(s.at(0) != s.at(1));
        QCOMPARE(qv::ScramblePassword(QStringLiteral("aa"), 54321), s);
        QVERIFY(qv::ScramblePassword(QStringLiteral("aa"), 12346) != s);
        // Digit sum 15: 'a' (97) xor (1 + 15) = 113 'q'.
        QCOMPARE(s.at(0), QLatin1Char('q'));
        // No single-byte code: the text comes back unchanged.
        QCOMPARE(qv::ScramblePassword(QStringLiteral("a\u65e5"), 12345), QStringLiteral("a\u65e5"));
    }

    void keyComesFromTheDatabaseSettings()
    {
        qv::test::ProgramFolderFixture folder;
        QCOMPARE(qv::PasswordKey(), qv::kDefaultPasswordKey);
        qv::ProfileFile ini(folder.file(QStringLiteral("DATABASE.INI")));
        ini.write("DATABASE", "PasswordKey", "11111");
        // The same process sees the new value at once, so the key is read from the settings on
        // each call and not remembered from the first one.
        QCOMPARE(qv::PasswordKey(), 11111);
        // A value that is not a number falls back to the built-in key, as a missing one does.
        ini.write("DATABASE", "PasswordKey", "abc");
        QCOMPARE(qv::PasswordKey(), qv::kDefaultPasswordKey);
    }

    void hashesAreSaltedAndChecked()
    {
        const QString a = qv::HashPassword(QStringLiteral("Secret42"));
        const QString b = qv::HashPassword(QStringLiteral("Secret42"));
        QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
        // Each hash gets its own salt, so equal passwords give different texts. Two hashes
        // therefore cannot be compared as strings; MatchPassword() has to check the typed password
        // against each.
        QVERIFY(a != b);
        QVERIFY(!a.contains(QLatin1String("Secret42")));
        QVERIFY(a.size() <= 128); // the width of security.password
        QVERIFY(qv::IsPasswordHash(a));
        QCOMPARE(qv::MatchPassword(a, QStringLiteral("Secret42")), PasswordMatch::Hash);
        QCOMPARE(qv::MatchPassword(b, QStringLiteral("Secret42")), PasswordMatch::Hash);
        QCOMPARE(qv::MatchPassword(a, QStringLiteral("secret42")), PasswordMatch::No);
        QCOMPARE(qv::MatchPassword(a, QString()), PasswordMatch::No);
        // The stored value is taken exactly as stored.
        QCOMPARE(qv::MatchPassword(a + QLatin1Char(' '), QStringLiteral("Secret42")),
                 PasswordMatch::No);
    }

    // The stored value is unscrambled first and blanks are trimmed afterwards. That order makes "
    // abc  " match a typed "abc", and it keeps a blank that is itself a scrambled character.
    void oldScrambledValuesStillMatch_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << "Secret42"
                              << "Secret42" << true;
        QTest::newRow("case counts") << "Secret42"
                                     << "secret42" << false;
        QTest::newRow("empty") << ""
                               << "" << true;
        QTest::newRow("stored with blanks around") << "  abc  "
                                                   << "abc" << true;
        // "8" at position 1 scrambles to a blank with the built-in key: a
        // trimmed stored value would lose it.
        QTest::newRow("scrambles to a blank") << "8"
                                              << "8" << true;
        QTest::newRow("scrambles to blanks at both ends") << "89"
                                                          << "89" << true;
    }

    void oldScrambledValuesStillMatch()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        const QString stored = qv::ScramblePassword(password, qv::kDefaultPasswordKey);
        QCOMPARE(qv::MatchPassword(stored, typed) == PasswordMatch::Scrambled, match);
    }

    // Guards the data of the test above, which means something only while these characters really
    // become blanks. '8' is 56 and 56 xor 24 = 32; '9' is 57 and 57 xor 25 = 32. A different
    // built-in key with another digit sum would need other characters there.
    void scramblesToBlankAsTheCaseAboveAssumes()
    {
        QCOMPARE(qv::ScramblePassword(QStringLiteral("89"), qv::kDefaultPasswordKey),
                 QStringLiteral("  "));
    }

    // The "Change Password" window against the database.

    void changeRefusals_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no current") << "   "
                                    << "abc"
                                    << "abc"
                                    << "Must enter current password - try again."
                                    << "txtPassword";
        QTest::newRow("bad character") << "old1"
                                       << "ab:c"
                                       << "ab:c"
                                       << "Invalid character found - try again."
                                       << "txtNewPass";
        QTest::newRow("confirmation case") << "old1"
                                           << "abc"
                                           << "ABC"
                                           << "Confirmation does not match - try again."
                                           << "txtNewPass";
    }

    // These refusals come before the confirmation box and before any database access, so the test
    // needs neither an answer nor a connection. The window stays open, which lets it live on the
    // stack.
    void changeRefusals()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QString, status);
        QFETCH(QString, focus);
        ScriptedMessages msgs; // no box is expected
        qv::frmPassword w;
        w.show();
        w.currentBox()->setText(current);
        w.newBox()->setText(newPassword);
        w.confirmBox()->setText(confirm);
        w.cmdOk_Click();
        QCOMPARE(w.statusText(), status);
        QVERIFY(w.isVisible());
        // Checked before its name is read, since focusWidget() is null when no child has the
        // focus.
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), focus);
    }

    void changeCancelledTouchesNothing()
    {
        qv::test::ProgramFolderFixture folder;
        qv::test::TestDatabase db(folder);
        QV_REQUIRE_DB(db);
        const QString stored = qv::ScramblePassword("old1", qv::kDefaultPasswordKey);
        addUser("ann", stored);
        qv::CurrentUserID = "ann";
        ScriptedMessages msgs;
        msgs.answer(qv::vbCancel);
        // This window closes and deletes itself, so it must be on the heap. The guard turns null
        // when that happens.
        auto* w = new qv::frmPassword;
        QPointer<qv::frmPassword> guard(w);
        w->show();
        w->currentBox()->setText("old1");
        w->newBox()->setText("new1");
        w->confirmBox()->setText("new1");
        w->cmdOk_Click();
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Confirm Password Change?"));
        QCOMPARE(msgs.boxes()[0].text,
                 QStringLiteral("Click OK to change password or Cancel to disregard."));
        QCOMPARE(msgs.boxes()[0].buttons(), int(qv::vbOKCancel));
        QCOMPARE(msgs.boxes()[0].icon(), int(qv::vbInformation));
        // No event loop runs in the test, so the pending deletion has to be delivered by hand
        // before the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QCOMPARE(storedPassword("ann"), stored);
    }

    void changeStoresAHashTheLoginAccepts_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("oldRowScrambled");
        QTest::newRow("old scrambled row") << "ann" << true;
        QTest::newRow("hashed row") << "ann" << false;
        QTest::newRow("quote in the user id") << "O'Brien" << true;
    }

    // A successful change writes a hash whether the old row was scrambled or already hashed, so
    // old rows are converted as their users change passwords.
    void changeStoresAHashTheLoginAccepts()
    {
        QFETCH(QString, userId);
        QFETCH(bool, oldRowScrambled);
        qv::test::ProgramFolderFixture folder;
        qv::test::TestDatabase db(folder);
        QV_REQUIRE_DB(db);
        addUser(userId, oldRowScrambled ? qv::ScramblePassword("old1", qv::kDefaultPasswordKey)
                                        : qv::HashPassword("old1"));
        qv::CurrentUserID = userId;
        StatusHost host;
        qv::SetMdiHost(&host);
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        auto* w = new qv::frmPassword;
        QPointer<qv::frmPassword> guard(w);
        w->show();
        // Blanks around the typed texts do not count: " old1 " matches the stored "old1", and
        // "New2 " is stored as the hash of "New2". A blank left at the end would fail the
        // character check.
        w->currentBox()->setText(" old1 ");
        w->newBox()->setText("New2 ");
        w->confirmBox()->setText("New2 ");
        w->cmdOk_Click();
        // The host is a local object, and a failing QCOMPARE returns at once. Taking it out before
        // the checks keeps the global from pointing to a dead object.
        qv::SetMdiHost(nullptr);
        QCOMPARE(host.status, QStringLiteral("Password changed."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());

        const QString stored = storedPassword(userId);
        QVERIFY(qv::IsPasswordHash(stored));
        QVERIFY(!stored.contains(QLatin1String("New2")));
        QCOMPARE(qv::MatchPassword(stored, "New2"), PasswordMatch::Hash);
        QCOMPARE(qv::MatchPassword(stored, "old1"), PasswordMatch::No);
    }

    void changeWithAWrongCurrentPasswordStays()
    {
        qv::test::ProgramFolderFixture folder;
        qv::test::TestDatabase db(folder);
        QV_REQUIRE_DB(db);
        const QString hash = qv::HashPassword("old1");
        addUser("ann", hash);
        qv::CurrentUserID = "ann";
        ScriptedMessages msgs;
        // The confirmation is asked before the current password is compared, so even this failing
        // change needs an OK.
        msgs.answer(qv::vbOK);
        qv::frmPassword w;
        w.show();
        w.currentBox()->setText("OLD1");
        w.newBox()->setText("new1");
        w.confirmBox()->setText("new1");
        w.cmdOk_Click();
        QCOMPARE(w.statusText(), QStringLiteral("Current password does not match - try again."));
        QVERIFY(w.isVisible());
        QCOMPARE(storedPassword("ann"), hash);
    }

    void changeForAnUnknownUserCloses()
    {
        qv::test::ProgramFolderFixture folder;
        qv::test::TestDatabase db(folder);
        QV_REQUIRE_DB(db);
        qv::CurrentUserID = "Admin"; // the built-in administrator has no row
        ScriptedMessages msgs;
        // The first OK confirms the change, the second answers the box about the unknown user. The
        // row is looked up only after the confirmation.
        msgs.answer(qv::vbOK).answer(qv::vbOK);
        auto* w = new qv::frmPassword;
        QPointer<qv::frmPassword> guard(w);
        w->show();
        w->currentBox()->setText("x");
        w->cmdOk_Click();
        QCOMPARE(msgs.boxes().size(), 2);
        QCOMPARE(msgs.boxes()[1].text,
                 QStringLiteral("User Name not found for currently logged in. Closing Form."));
        QCOMPARE(msgs.boxes()[1].title, QStringLiteral("Unknown User Name"));
        QCOMPARE(msgs.boxes()[1].icon(), int(qv::vbCritical));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }
};

// The class is declared in this source file, so the moc output has to be included below it for the
// test's slots to be known.
QTEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
