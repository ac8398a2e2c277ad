// A user's change that meets another program's write on the same database.
// The other program is a connection of its own, on a thread of its own, that
// holds the write lock (the whole file on SQLite, every table on PostgreSQL)
// for a while. A change that meets a short write waits for it and goes
// through without a word; one that meets a write held past the wait is
// reported once, changes nothing, and leaves the window as it was, so the
// user can press the button again once the other write is over.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/ContractOperations.h"
#include "contracts/window/frmContracts.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "vendors/frmVendor.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

const QString kContract = QStringLiteral("O'Neil-5");
const QString kRenumbered = QStringLiteral("O'Neil-6");
const QString kBusyText = QStringLiteral("The database is busy with another user's change");

// Another program writing: its transaction holds the lock from hold() until
// release() or until `holdMs` has passed, then commits its own row.
class OtherWriter : public QThread
{
public:
    explicit OtherWriter(int holdMs)
        : connection_(DBConnection().connectionName()), tables_(GetTableList()), holdMs_(holdMs)
    {
    }
    ~OtherWriter() override { release(); }

    // Starts the writer and answers once it holds the lock (or failed to).
    QString hold()
    {
        start();
        held_.acquire();
        return error_;
    }
    // Whether the writer has begun to let go of its lock: a change that met
    // the lock finds it set once it has gone through.
    bool lettingGo() const { return lettingGo_; }
    void release()
    {
        if (isRunning()) {
            release_.release();
            wait();
        }
    }

protected:
    void run() override
    {
        const QString name = QStringLiteral("other-writer");
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(connection_, name);
            error_ = holdLock(db);
            held_.release();
            if (error_.isEmpty()) {
                release_.tryAcquire(1, holdMs_);
                lettingGo_ = true;
                if (!db.commit())
                    error_ = db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString holdLock(QSqlDatabase& db)
    {
        if (!db.open())
            return db.lastError().text();
        const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
        QSqlQuery query(db);
        if (sqlite ? !query.exec(QStringLiteral("BEGIN IMMEDIATE")) : !db.transaction())
            return QStringLiteral("begin: ") + (sqlite ? query.lastError() : db.lastError()).text();
        if (!sqlite &&
            !query.exec(QStringLiteral("LOCK TABLE ") + tables_.join(QStringLiteral(", ")) +
                        QStringLiteral(" IN SHARE MODE")))
            return QStringLiteral("lock: ") + query.lastError().text();
        if (!query.exec(QStringLiteral("insert into contract_notes (note_number, subject, "
                                       "contract_number) values (900, 'Other desk', 'X-1')")))
            return QStringLiteral("insert: ") + query.lastError().text();
        return {};
    }

    QString connection_;
    QStringList tables_;
    int holdMs_;
    QString error_;
    QSemaphore held_;
    QSemaphore release_;
    std::atomic<bool> lettingGo_ = false;
};

// What the user works on.
enum class Change { Add, Edit, Delete, Renumber, DeleteContract };

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_busywrite : public QObject, protected qv::records::checks::WindowFixture<frmContracts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aChangeWaitsForAShortWrite_data();
    void aChangeWaitsForAShortWrite();
    void aChangeHeldUpTooLongIsReportedAndKept_data();
    void aChangeHeldUpTooLongIsReportedAndKept();
    void aTransactionThatReadsFirstWaitsItsTurn();
    void aNewRecordSavedAgainNeverTakesAnotherUsersRow();

private:
    void changes();
    // Brings the window to the change, as the user types it.
    void prepare(Change change);
    // Presses the button that makes the change, answering its question, and
    // the box that says the database is busy when one is expected.
    void press(Change change, bool busy = false);
    // Whether the change is in the database, complete.
    bool stored(Change change) const;
    QStringList database() const;
    // What the window shows. A new record's key input holds the number last
    // tried after a failed save, and is left out with `withKey` false.
    QStringList screen(bool withKey = true) const;
};

void tst_busywrite::initTestCase()
{
    SavePrompt = false;
    setUpProgram(
        [] {
            RegisterContractWindow();
            InstallContractOperations();
            RegisterVendorWindow();
        },
        {.statusHost = false});
}

void tst_busywrite::cleanupTestCase()
{
    tearDownProgram();
}

void tst_busywrite::init()
{
    QCOMPARE(BusyWait(), kDefaultBusyWait);
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_actions",
        "delete from contract_notes",
        "delete from audit_trail",
        "insert into contracts (contract_number, title) values (" + q(kContract) + ", 'Pier')",
        "insert into contracts (contract_number, title) values ('X-1', 'Other')",
        "insert into contract_actions (action_number, contract_number, action, initiated_by) "
        "values (7, " +
            q(kContract) + ", 'Call O''Hara', 'Pat')",
        "insert into contract_actions (action_number, contract_number, action) values (30, "
        "'X-1', 'Elsewhere')",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
    QVERIFY(open(kContract));
}

void tst_busywrite::cleanup()
{
    SetBusyWait(kDefaultBusyWait);
    closeWindow();
}

void tst_busywrite::changes()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("new action") << Change::Add;
    QTest::newRow("changed action") << Change::Edit;
    QTest::newRow("deleted action") << Change::Delete;
    QTest::newRow("renumbered contract") << Change::Renumber;
    QTest::newRow("deleted contract") << Change::DeleteContract;
}

void tst_busywrite::prepare(Change change)
{
    switch (change) {
    case Change::Add:
        window_->tbrHeader_ButtonClick(4);
        QVERIFY(page() && page()->KeyText().isEmpty());
        page()->setInputText({InputKind::Text, 1}, QStringLiteral("Meet O'Brien"));
        page()->setInputText({InputKind::Text, 2}, QStringLiteral("Lee"));
        break;
    case Change::Edit:
        QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC_") + kContract));
        QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC7")));
        QCOMPARE(page()->KeyText(), QStringLiteral("7"));
        page()->setInputText({InputKind::Text, 2}, QStringLiteral("O'Neil"));
        break;
    case Change::Delete:
        QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC_") + kContract));
        QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC7")));
        QCOMPARE(page()->KeyText(), QStringLiteral("7"));
        break;
    case Change::Renumber:
        QCOMPARE(page()->KeyText(), kContract);
        page()->setInputText({InputKind::Text, 0}, kRenumbered);
        page()->setInputText({InputKind::Text, 1}, QStringLiteral("Pier and quay"));
        break;
    case Change::DeleteContract:
        QCOMPARE(page()->KeyText(), kContract);
        break;
    }
    QCOMPARE(window_->isChanged(), change != Change::Delete && change != Change::DeleteContract);
}

void tst_busywrite::press(Change change, bool busy)
{
    const bool asks = change != Change::Add && change != Change::Edit;
    if (asks)
        boxes_->answer(vbYes);
    if (busy)
        boxes_->answer(vbOK);
    switch (change) {
    case Change::Add:
    case Change::Edit:
        window_->cmdModify_click();
        break;
    case Change::Renumber:
        // A failed change shows the stored number again: it is typed anew.
        page()->setInputText({InputKind::Text, 0}, kRenumbered);
        window_->cmdModify_click();
        break;
    case Change::Delete:
    case Change::DeleteContract:
        window_->cmdDelete_Click();
        break;
    }
}

bool tst_busywrite::stored(Change change) const
{
    const QString ofContract = " from contract_actions where contract_number = " + q(kContract);
    switch (change) {
    case Change::Add:
        return single("select count(*) from contract_actions where action = 'Meet O''Brien' and "
                      "initiated_by = 'Lee' and contract_number = " +
                      q(kContract)) == QLatin1String("1");
    case Change::Edit:
        return single("select initiated_by" + ofContract + " and action_number = 7") ==
               QLatin1String("O'Neil");
    case Change::Delete:
        return single("select count(*)" + ofContract) == QLatin1String("0");
    case Change::Renumber:
        return single("select title from contracts where contract_number = " + q(kRenumbered)) ==
                   QLatin1String("Pier and quay") &&
               single("select count(*) from contract_actions where contract_number = " +
                      q(kRenumbered)) == QLatin1String("1") &&
               single("select count(*)" + ofContract) == QLatin1String("0");
    case Change::DeleteContract:
        return single("select count(*) from contracts where contract_number = " + q(kContract)) ==
                   QLatin1String("0") &&
               single("select count(*)" + ofContract) == QLatin1String("0");
    }
    return false;
}

QStringList tst_busywrite::database() const
{
    QStringList rows;
    for (const QString& sql :
         {QStringLiteral("select contract_number, title from contracts order by contract_number"),
          QStringLiteral("select action_number, contract_number, action, initiated_by from "
                         "contract_actions order by action_number"),
          QStringLiteral("select count(*) from audit_trail")}) {
        RecordSetPtr rs = BuildRecordSet(sql, true);
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i)
                row << GetFieldValue(*rs, i);
            rows << row.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QStringList tst_busywrite::screen(bool withKey) const
{
    // Every input of the page shown, its key, the changed mark, and every
    // node of the record tree.
    const InputRef key = page()->description().keyInput;
    QStringList shown{QString::number(window_->currentFrameType()),
                      withKey ? page()->KeyText() : QString(),
                      window_->isChanged() ? QStringLiteral("changed") : QStringLiteral("saved")};
    for (const InputSpec& input : page()->description().inputs)
        if (withKey || input.kind != key.kind || input.index != key.index)
            shown << page()->inputText({input.kind, input.index});
    KeyedTree* tree = window_->nodes();
    QList<KeyedNode*> open;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        open << tree->topLevelItem(i);
    while (!open.isEmpty()) {
        KeyedNode* node = open.takeFirst();
        shown << KeyedTree::Key(node) + QLatin1Char('=') + node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            open << node->child(i);
    }
    return shown;
}

void tst_busywrite::aChangeWaitsForAShortWrite_data()
{
    changes();
}

void tst_busywrite::aChangeWaitsForAShortWrite()
{
    QFETCH(Change, change);
    prepare(change);
    OtherWriter other(300);
    const QString error = other.hold();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    press(change);
    const bool metTheWrite = other.lettingGo();
    other.release();

    const QStringList questions = boxes_->texts().filter(QStringLiteral("?"));
    QCOMPARE(boxes_->texts(), questions); // no box but the change's own question
    QVERIFY(metTheWrite);                 // it went through only once the other write let go
    QVERIFY(stored(change));
    if (change == Change::Add)
        QCOMPARE(page()->KeyText(), QStringLiteral("31")); // the next number
    QCOMPARE(single("select subject from contract_notes where note_number = 900"),
             QStringLiteral("Other desk"));
    if (window_ && change != Change::Delete && change != Change::DeleteContract)
        QVERIFY(!window_->isChanged());
}

void tst_busywrite::aChangeHeldUpTooLongIsReportedAndKept_data()
{
    changes();
}

void tst_busywrite::aChangeHeldUpTooLongIsReportedAndKept()
{
    QFETCH(Change, change);
    SetBusyWait(300);
    prepare(change);
    if (change == Change::Renumber)
        page()->setInputText({InputKind::Text, 0}, kContract); // typed again when pressed
    const QStringList before = database();
    const bool newRecord = change == Change::Add;
    const QStringList shown = screen(!newRecord);

    {
        OtherWriter other(30000);
        const QString error = other.hold();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QElapsedTimer clock;
        clock.start();
        press(change, true);
        QVERIFY2(clock.elapsed() < 10000, "the change did not give up waiting");

        // One box, in words, and nothing changed: not in the database, not on
        // screen.
        QStringList said = boxes_->texts();
        said.erase(std::remove_if(said.begin(), said.end(),
                                  [](const QString& t) { return t.endsWith(QLatin1Char('?')); }),
                   said.end());
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(kBusyText), qPrintable(said.first()));
        QVERIFY(said.first().contains(QStringLiteral("try again")));
        QVERIFY(window_);
        if (change == Change::Renumber)
            page()->setInputText({InputKind::Text, 0}, kContract);
        QCOMPARE(screen(!newRecord), shown);
        QVERIFY(!stored(change));
    }
    QCOMPARE(database(), before);

    // A new record holds the number it tried; another user's action of the
    // same contract takes that number meanwhile.
    const QString tried = newRecord ? page()->KeyText() : QString();
    if (newRecord)
        QVERIFY(ExecuteSQL("insert into contract_actions (action_number, contract_number, "
                           "action) values (" +
                           (tried.isEmpty() ? QStringLiteral("31") : tried) + ", " + q(kContract) +
                           ", 'Theirs')"));

    // The other write is over: the same button now makes the change.
    boxes_->clear();
    press(change);
    QCOMPARE(boxes_->texts(), boxes_->texts().filter(QStringLiteral("?")));
    QVERIFY(stored(change));
    if (newRecord)
        QCOMPARE(single("select count(*) from contract_actions where action = 'Theirs'"),
                 QStringLiteral("1"));
    if (window_ && change != Change::Delete && change != Change::DeleteContract)
        QVERIFY(!window_->isChanged());
}

void tst_busywrite::aTransactionThatReadsFirstWaitsItsTurn()
{
    // A change that reads, then writes, while another program's short write
    // is under way: it waits for that write rather than fail at its own.
    OtherWriter other(300);
    const QString error = other.hold();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    try {
        Transaction tx;
        const int next = single("select max(action_number) from contract_actions").toInt() + 1;
        Execute(QStringLiteral("insert into contract_actions (action_number, contract_number, "
                               "action) values (%1, 'X-1', 'Read first')")
                    .arg(next));
        tx.commit();
    } catch (const Error& e) {
        QFAIL(qPrintable(e.description()));
    }
    other.release();
    QCOMPARE(single("select count(*) from contract_actions where action = 'Read first'"),
             QStringLiteral("1"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_busywrite::aNewRecordSavedAgainNeverTakesAnotherUsersRow()
{
    // A vendor's records are read by their own number. A new contact whose
    // save met a long write holds the number it tried; another user stores
    // a contact of another vendor under that number; the user saves again.
    const QStringList sql = {
        "delete from vendor_contacts",
        "delete from vendors",
        "insert into vendors (vendor_number, vendor_name) values (1, 'Acme')",
        "insert into vendors (vendor_number, vendor_name) values (2, " + q("O'Hara Ltd") + ")",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    auto vendor = std::make_unique<frmVendor>();
    vendor->resize(900, 600);
    vendor->show();
    QVERIFY(vendor->GetRecord(QStringLiteral("1")));
    vendor->tbrHeader_ButtonClick(2);
    auto* contact = qobject_cast<RecordPage*>(vendor->page());
    QVERIFY(contact && contact->KeyText().isEmpty());
    contact->setInputText({InputKind::Text, 1}, QStringLiteral("Mine"));

    SetBusyWait(300);
    {
        OtherWriter other(30000);
        const QString error = other.hold();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        boxes_->answer(vbOK);
        vendor->cmdModify_click();
    }
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(vendor->isChanged());
    const QString tried = contact->KeyText().isEmpty() ? QStringLiteral("1") : contact->KeyText();
    QVERIFY(ExecuteSQL("insert into vendor_contacts (contact_no, name, vendor_number) values (" +
                       tried + ", 'Theirs', 2)"));

    boxes_->clear();
    vendor->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!vendor->isChanged());
    QCOMPARE(single("select name from vendor_contacts where vendor_number = 2"),
             QStringLiteral("Theirs"));
    QCOMPARE(single("select contact_no from vendor_contacts where vendor_number = 2"), tried);
    QCOMPARE(single("select count(*) from vendor_contacts where vendor_number = 1 and name = "
                    "'Mine'"),
             QStringLiteral("1"));
    QVERIFY(contact->KeyText() != tried);
    QCOMPARE(single("select name from vendor_contacts where contact_no = " + contact->KeyText()),
             QStringLiteral("Mine"));
    vendor->setChanged(false);
}

QTEST_MAIN(tst_busywrite)
#include "tst_busywrite.moc"
