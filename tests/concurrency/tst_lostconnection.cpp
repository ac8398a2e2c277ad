// The program's connection to the database server lost while it runs: its
// session ended from another connection (as a server restart or an
// administrator ends it). The next statement reopens the connection and the
// user is told once, in words: a read is run again and answers as before, a
// save that was only reading when it met the loss goes on and stores once,
// and a change that was being written is kept on screen to be saved again,
// never written twice. A server that cannot be reached is said so, and the
// window keeps what was typed until it can be saved. Failures that are no
// loss, and the embedded file, are reported as they always were.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/ContractOperations.h"
#include "contracts/window/frmContracts.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Reconnect.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

const QString kContract = QStringLiteral("O'Neil-5");
const QString kReopened = QStringLiteral(
    "The connection to the database server was lost and has been opened again. The program "
    "carries on.");
const QString kNotSaved = QStringLiteral(
    "The connection to the database server was lost and has been opened again, but the change "
    "under way when it was lost was not saved.");
const QString kUnreachable =
    QStringLiteral("The connection to the database server was lost and could not be opened again");

// A second session on the same database, as another program or an
// administrator has it.
class OtherSession
{
public:
    explicit OtherSession(const QString& connectString)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kName);
        db.setDatabaseName(connectString);
        if (!db.open())
            error_ = db.lastError().text();
    }
    ~OtherSession() { QSqlDatabase::removeDatabase(kName); }
    OtherSession(const OtherSession&) = delete;
    OtherSession& operator=(const OtherSession&) = delete;

    const QString& error() const { return error_; }

    QString value(const QString& sql) const
    {
        QSqlQuery query(QSqlDatabase::database(kName, false));
        if (!query.exec(sql))
            return QStringLiteral("failed: ") + query.lastError().text();
        return query.next() ? query.value(0).toString().trimmed() : QString();
    }

    // Ends a session and waits until the server has let it go.
    bool terminate(const QString& pid) const
    {
        if (value("select pg_terminate_backend(" + pid + ")::int") != QLatin1String("1"))
            return false;
        for (int i = 0; i < 250; ++i) {
            if (value("select count(*) from pg_stat_activity where pid = " + pid) ==
                QLatin1String("0"))
                return true;
            QThread::msleep(20);
        }
        return false;
    }

private:
    static inline const QString kName = QStringLiteral("other-session");
    QString error_;
};

// What the user changes and saves.
enum class Change { AddAction, EditAction, EditContract };

// What is read after the loss.
enum class Read { LookUp, SingleValue, Rows, StaticRows, Tables };

// Boxes shown as the program shows them: modal, each with an event loop of
// its own in which the program's timers go on.
class ModalBoxes : public test::ScriptedMessages
{
public:
    int msgBox(const QString& text, int style, const QString& title) override
    {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        return ScriptedMessages::msgBox(text, style, title);
    }
};

// The pieces of a connection string, the port replaced.
QString withPort(const QString& connectString, int port)
{
    QString s = connectString;
    s.replace(
        QRegularExpression(QStringLiteral("PORT=\\d+"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral("PORT=") + QString::number(port));
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Read)

class tst_lostconnection : public QObject,
                           protected qv::records::checks::WindowFixture<frmContracts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aSaveAfterTheLossStoresOnce_data();
    void aSaveAfterTheLossStoresOnce();
    void aReadAfterTheLossAnswersAsBefore_data();
    void aReadAfterTheLossAnswersAsBefore();
    void aWriteThatMeetsTheLossIsKeptToSaveAgain_data();
    void aWriteThatMeetsTheLossIsKeptToSaveAgain();
    void aTransactionCutByTheLossKeepsNothing();
    void anUnreachableServerLeavesTheWindowAsTyped();
    void anUnreachableServerIsToldOncePerAction();
    void anOrdinaryFailureIsNoLoss_data();
    void anOrdinaryFailureIsNoLoss();

private:
    void changes();
    // Types the change into the window, `text` making it its own.
    void type(Change change, const QString& text);
    // Whether the change with this text is stored, once.
    bool storedOnce(Change change, const QString& text) const;
    // The program's session on the server.
    QString sessionId() const { return single(QStringLiteral("select pg_backend_pid()")); }
    // Ends the program's session from another one.
    void loseConnection();
    // What the page shows: every input and the changed mark. A new record's
    // key input holds the number last tried after a failed save, and is
    // left out with `withKey` false.
    QStringList screen(bool withKey = true) const;
    // The user's next action: the program has been idle in between.
    static void nextAction() { QCoreApplication::processEvents(); }

    QString connectString_;
    std::unique_ptr<OtherSession> other_;
    bool trigger_ = false;
};

void tst_lostconnection::initTestCase()
{
    SavePrompt = false;
    setUpProgram(
        [] {
            RegisterContractWindow();
            InstallContractOperations();
        },
        {.statusHost = false});
}

void tst_lostconnection::cleanupTestCase()
{
    tearDownProgram();
}

void tst_lostconnection::init()
{
    nextAction();
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_actions",
        "insert into contracts (contract_number, title) values (" + q(kContract) + ", 'Pier')",
        "insert into contract_actions (action_number, contract_number, action, initiated_by) "
        "values (7, " +
            q(kContract) + ", 'Call O''Hara', 'Pat')",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    connectString_ = DBConnection().databaseName();
    if (test::testingPostgres()) {
        other_ = std::make_unique<OtherSession>(connectString_);
        QVERIFY2(other_->error().isEmpty(), qPrintable(other_->error()));
    }
    boxes_ = std::make_unique<test::ScriptedMessages>();
    QVERIFY(open(kContract));
}

void tst_lostconnection::cleanup()
{
    closeWindow();
    nextAction();
    if (test::testingPostgres()) {
        DBConnection().setDatabaseName(connectString_);
        if (trigger_) {
            other_->value("drop trigger if exists qv_lose_once on contract_actions");
            other_->value("drop trigger if exists qv_lose_once on contracts");
            other_->value("drop function qv_lose_once()");
            other_->value("drop sequence qv_lose_once_count");
            trigger_ = false;
        }
    }
    other_.reset();
}

void tst_lostconnection::changes()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("new action") << Change::AddAction;
    QTest::newRow("changed action") << Change::EditAction;
    QTest::newRow("changed contract") << Change::EditContract;
}

void tst_lostconnection::type(Change change, const QString& text)
{
    switch (change) {
    case Change::AddAction:
        window_->tbrHeader_ButtonClick(4);
        QVERIFY(page() && page()->KeyText().isEmpty());
        page()->setInputText({InputKind::Text, 1}, text);
        page()->setInputText({InputKind::Text, 2}, QStringLiteral("Lee"));
        break;
    case Change::EditAction:
        if (page()->KeyText() != QLatin1String("7")) {
            QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC_") + kContract));
            QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC7")));
        }
        QCOMPARE(page()->KeyText(), QStringLiteral("7"));
        page()->setInputText({InputKind::Text, 2}, text);
        break;
    case Change::EditContract:
        QCOMPARE(page()->KeyText(), kContract);
        page()->setInputText({InputKind::Text, 1}, text);
        break;
    }
    QVERIFY(window_->isChanged());
}

bool tst_lostconnection::storedOnce(Change change, const QString& text) const
{
    // Read through the other session: the program's own may be the one
    // under test.
    const QString t = q(text);
    switch (change) {
    case Change::AddAction:
        return other_->value("select count(*) from contract_actions where action = " + t +
                             " and contract_number = " + q(kContract)) == QLatin1String("1");
    case Change::EditAction:
        return other_->value("select initiated_by from contract_actions where action_number = 7") ==
                   text &&
               other_->value("select count(*) from contract_actions") == QLatin1String("1");
    case Change::EditContract:
        return other_->value("select title from contracts where contract_number = " +
                             q(kContract)) == text &&
               other_->value("select count(*) from contracts") == QLatin1String("1");
    }
    return false;
}

void tst_lostconnection::loseConnection()
{
    const QString pid = sessionId();
    QVERIFY(!pid.isEmpty());
    QVERIFY2(other_->terminate(pid), "the program's session did not end");
}

QStringList tst_lostconnection::screen(bool withKey) const
{
    const InputRef key = page()->description().keyInput;
    QStringList shown{withKey ? page()->KeyText() : QString(),
                      window_->isChanged() ? QStringLiteral("changed") : QStringLiteral("saved")};
    for (const InputSpec& input : page()->description().inputs)
        if (withKey || input.kind != key.kind || input.index != key.index)
            shown << page()->inputText({input.kind, input.index});
    return shown;
}

void tst_lostconnection::aSaveAfterTheLossStoresOnce_data()
{
    changes();
}

void tst_lostconnection::aSaveAfterTheLossStoresOnce()
{
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    QFETCH(Change, change);
    type(change, QStringLiteral("First O'Brien"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(storedOnce(change, QStringLiteral("First O'Brien")));

    type(change, QStringLiteral("Second O'Brien"));
    const QString before = sessionId();
    const QString lockTimeout = single(QStringLiteral("select current_setting('lock_timeout')"));
    const QString planning =
        single(QStringLiteral("select current_setting('parallel_setup_cost')"));
    loseConnection();
    nextAction();
    boxes_->answer(vbOK);
    window_->cmdModify_click();

    QCOMPARE(boxes_->texts(), QStringList{kReopened});
    QVERIFY(!window_->isChanged());
    QVERIFY(storedOnce(change, QStringLiteral("Second O'Brien")));
    if (change == Change::AddAction)
        QVERIFY(storedOnce(change, QStringLiteral("First O'Brien")));
    const QString after = sessionId();
    QVERIFY(!after.isEmpty() && after != before);
    // The new session waits for other users' changes as the old one did.
    QCOMPARE(single(QStringLiteral("select current_setting('lock_timeout')")), lockTimeout);
    QVERIFY(lockTimeout != other_->value("select current_setting('lock_timeout')"));
    // And plans its reads as the old one did.
    QCOMPARE(single(QStringLiteral("select current_setting('parallel_setup_cost')")), planning);
    QVERIFY(planning != other_->value("select current_setting('parallel_setup_cost')"));
}

void tst_lostconnection::aReadAfterTheLossAnswersAsBefore_data()
{
    QTest::addColumn<Read>("read");
    QTest::newRow("look-up") << Read::LookUp;
    QTest::newRow("single value") << Read::SingleValue;
    QTest::newRow("rows") << Read::Rows;
    QTest::newRow("static rows") << Read::StaticRows;
    QTest::newRow("tables") << Read::Tables;
}

void tst_lostconnection::aReadAfterTheLossAnswersAsBefore()
{
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    QFETCH(Read, read);
    const auto answer = [&]() -> QString {
        switch (read) {
        case Read::LookUp:
            return LookUpKey(QStringLiteral("contract_number"), QStringLiteral("contracts"),
                             kContract, true, QString(), true) == KeyLookup::Exists
                       ? QStringLiteral("exists")
                       : QStringLiteral("not known");
        case Read::SingleValue:
            return single("select title from contracts where contract_number = " + q(kContract));
        case Read::Rows: {
            QStringList rows;
            RecordSetPtr rs = BuildRecordSet(
                "select action_number, action from contract_actions order by action_number", true);
            for (; rs && !rs->eof(); rs->moveNext())
                rows << GetFieldValue(*rs, 0) + '|' + GetFieldValue(*rs, 1);
            return rows.join(',');
        }
        case Read::StaticRows: {
            RecordSetPtr rs = OpenStatic("select action from contract_actions");
            return QString::number(rs->recordCount()) + ':' + GetFieldValue(*rs, 0);
        }
        case Read::Tables:
            return GetTableList().contains(QStringLiteral("contract_actions"), Qt::CaseInsensitive)
                       ? QStringLiteral("listed")
                       : QStringLiteral("missing");
        }
        return {};
    };
    const QString expected = answer();
    QVERIFY(!expected.isEmpty() && expected != QLatin1String("not known"));

    loseConnection();
    boxes_->answer(vbOK);
    try {
        QCOMPARE(answer(), expected);
    } catch (const Error& e) {
        QFAIL(qPrintable(e.description()));
    }
    QCOMPARE(boxes_->texts(), QStringList{kReopened});
    // The reopened connection serves what follows without a word.
    QCOMPARE(answer(), expected);
    QCOMPARE(boxes_->boxes().size(), 1);
}

void tst_lostconnection::aWriteThatMeetsTheLossIsKeptToSaveAgain_data()
{
    changes();
}

void tst_lostconnection::aWriteThatMeetsTheLossIsKeptToSaveAgain()
{
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    QFETCH(Change, change);
    // The session ends in the middle of the save's first write, after the
    // save has read what it needs: the server ends it from a trigger.
    const QString table = change == Change::EditContract ? QStringLiteral("contracts")
                                                         : QStringLiteral("contract_actions");
    trigger_ = true;
    for (const QString& sql :
         {QStringLiteral("create sequence qv_lose_once_count"),
          QStringLiteral("create function qv_lose_once() returns trigger language plpgsql as $$ "
                         "begin if nextval('qv_lose_once_count') = 1 then "
                         "perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); "
                         "end if; return new; end $$"),
          "create trigger qv_lose_once before insert or update on " + table +
              " for each row execute function qv_lose_once()"}) {
        const QString failed = other_->value(sql);
        QVERIFY2(!failed.startsWith(QLatin1String("failed")), qPrintable(failed));
    }
    const QString before = sessionId();
    const QString rows = other_->value("select count(*) from contract_actions") + '/' +
                         other_->value("select string_agg(title, ',') from contracts");
    type(change, QStringLiteral("Meet O'Brien"));
    const bool newRecord = change == Change::AddAction;
    const QStringList typed = screen(!newRecord);

    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY2(boxes_->texts().first().startsWith(kNotSaved), qPrintable(boxes_->texts().first()));
    QVERIFY(window_);
    QCOMPARE(screen(!newRecord), typed);
    QCOMPARE(other_->value("select count(*) from contract_actions") + '/' +
                 other_->value("select string_agg(title, ',') from contracts"),
             rows);
    QVERIFY(sessionId() != before);

    nextAction();
    boxes_->clear();
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    QVERIFY(storedOnce(change, QStringLiteral("Meet O'Brien")));
}

void tst_lostconnection::aTransactionCutByTheLossKeepsNothing()
{
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    const QString insert = QStringLiteral("insert into contract_actions (action_number, "
                                          "contract_number, action) values (%1, 'X', 'Cut')");
    bool refused = false;
    try {
        Transaction tx;
        Execute(insert.arg(20));
        loseConnection();
        boxes_->answer(vbOK);
        // A failure swallowed by its caller: what follows must not be kept
        // on its own either.
        QVERIFY(!ExecuteSQL(insert.arg(21)));
        Execute(insert.arg(22));
        tx.commit();
    } catch (const Error& e) {
        refused = e.number() == errConnectionLost;
    }
    QVERIFY(refused);
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(boxes_->texts().first().startsWith(kNotSaved));
    QCOMPARE(other_->value("select count(*) from contract_actions where action = 'Cut'"),
             QStringLiteral("0"));
    QVERIFY(!InTransaction());

    // The next transaction is whole on the new connection.
    nextAction();
    {
        Transaction tx;
        Execute(insert.arg(23));
        tx.commit();
    }
    QCOMPARE(other_->value("select count(*) from contract_actions where action = 'Cut'"),
             QStringLiteral("1"));
    QCOMPARE(boxes_->boxes().size(), 1);
}

void tst_lostconnection::anUnreachableServerLeavesTheWindowAsTyped()
{
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    type(Change::EditAction, QStringLiteral("Meet O'Brien"));
    const QStringList typed = screen();
    loseConnection();
    // The server is away: the reopen meets a port where nothing listens.
    DBConnection().setDatabaseName(withPort(connectString_, 1));

    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY2(boxes_->texts().first().startsWith(kUnreachable), qPrintable(boxes_->texts().first()));
    QVERIFY(window_ && window_->isVisible());
    QCOMPARE(screen(), typed);
    QVERIFY(ConnectionLost());
    // Within the same action nothing is said twice, nor is the server asked
    // again.
    QCOMPARE(single("select count(*) from contracts"), QString());
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);

    // A later read is not told again while the server stays away (a list
    // that tries again at each click says nothing new); a later save is,
    // once: nothing is stored, and the window stays as typed.
    nextAction();
    QCOMPARE(single("select count(*) from contracts"), QString());
    QCOMPARE(boxes_->boxes().size(), 1);
    nextAction();
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 2);
    QVERIFY(boxes_->texts().last().startsWith(kUnreachable));
    QCOMPARE(screen(), typed);
    QCOMPARE(other_->value("select initiated_by from contract_actions where action_number = 7"),
             QStringLiteral("Pat"));

    // The server is back: the save goes through without a further word.
    DBConnection().setDatabaseName(connectString_);
    nextAction();
    boxes_->clear();
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    QVERIFY(!ConnectionLost());
    QVERIFY(storedOnce(Change::EditAction, QStringLiteral("Meet O'Brien")));
}

void tst_lostconnection::anUnreachableServerIsToldOncePerAction()
{
    // The server stopped: the Save's box is up while the program's timers
    // (the mail check, the reminders) go on reading. One box for the Save;
    // the next action is told once again.
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    // The one installed is the last made: the scripted boxes go first.
    boxes_.reset();
    boxes_ = std::make_unique<ModalBoxes>();
    type(Change::EditContract, QStringLiteral("Meet O'Brien"));
    const QStringList typed = screen();
    loseConnection();
    DBConnection().setDatabaseName(withPort(connectString_, 1));
    QTimer timer;
    int reads = 0;
    QObject::connect(&timer, &QTimer::timeout, [&reads] {
        ++reads;
        GetSingleValue(QStringLiteral("select count(*) from contracts"));
    });
    timer.start(0);

    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QVERIFY(reads > 0);
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY2(boxes_->texts().first().startsWith(kUnreachable), qPrintable(boxes_->texts().first()));
    QCOMPARE(screen(), typed);

    timer.stop();
    // The next action is told again, once.
    nextAction();
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 2);
    QVERIFY(boxes_->texts().last().startsWith(kUnreachable));
    QCOMPARE(screen(), typed);

    DBConnection().setDatabaseName(connectString_);
    nextAction();
    boxes_->clear();
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(storedOnce(Change::EditContract, QStringLiteral("Meet O'Brien")));
}

void tst_lostconnection::anOrdinaryFailureIsNoLoss_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("unknown table") << QStringLiteral("select * from no_such_table");
    QTest::newRow("duplicate key")
        << "insert into contracts (contract_number, title) values (" + q(kContract) + ", 'Again')";
}

void tst_lostconnection::anOrdinaryFailureIsNoLoss()
{
    QFETCH(QString, sql);
    const QString session = test::testingPostgres() ? sessionId() : QString();
    boxes_->answer(vbOK);
    QVERIFY(!ExecuteSQL(sql));
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY2(boxes_->texts().first().startsWith(QLatin1String("ErrNo: ")),
             qPrintable(boxes_->texts().first()));
    QVERIFY(!boxes_->texts().first().contains(QLatin1String("connection to the database")));
    QVERIFY(IsConnected());
    QVERIFY(!ConnectionLost());
    if (test::testingPostgres())
        QCOMPARE(sessionId(), session);
    QCOMPARE(single("select title from contracts where contract_number = " + q(kContract)),
             QStringLiteral("Pier"));
}

QTEST_MAIN(tst_lostconnection)
#include "tst_lostconnection.moc"
