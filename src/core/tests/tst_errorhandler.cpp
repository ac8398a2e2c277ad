/*
 * Checks what HandleError, ErrorScope and the number check in Sql do as seen from outside: which
 * boxes appear, which answer comes back and what the error log holds. The handler tests queue the
 * button answers first, then make the report, and afterwards compare the recorded boxes and, where
 * it matters, the log read back from disk. Before each test a new program folder is made and the
 * action that ends the program is replaced by a throw, so that an abort comes back to the test
 * instead of ending the run.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/database/Sql.h"
#include "platform/Ansi.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace qv;

namespace
{
// Thrown where the program would end, so that control leaves HandleError and reaches the catch in
// the test. It carries the exit code, though the catch goes by the type alone.
struct ProgramEnded {
    int code;
};

// The file is opened without text mode, so its CR LF pairs stay as written and the tests can split
// on them. A log that cannot be opened reads as empty text, the same as an empty log.
QString readLog()
{
    QFile f(ErrorLogPath());
    return f.open(QIODevice::ReadOnly) ? ansi::decode(f.readAll()) : QString();
}
} // namespace

class TestErrorHandler : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well as before each plain test, so a log written
    // by one row is gone for the next. The tests that count log lines or entries rely on that.
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        // It throws rather than returns, so HandleError does not run on past the point where the
        // program would have ended.
        setEndProgramAction([](int code) { throw ProgramEnded{code}; });
    }
    void cleanup()
    {
        setEndProgramAction(nullptr);
        folder_.reset();
    }

    void boxByErrorNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("buttons");
        QTest::newRow("division") << 11 << "Division by zero!  Line:40"
                                  << "I/O Error" << int(vbOKOnly);
        QTest::newRow("type")
            << 13
            << "Type Mismatch occurred! Make sure you entered the proper character type?  Line:40"
            << "I/O Error" << int(vbOKOnly);
        QTest::newRow("disk full") << 61 << "Disk is full. Continue?  Line:40"
                                   << "I/O Error" << int(vbAbortRetryIgnore);
        // Text and title are chosen separately: 76 has a text of its own yet takes the plain
        // title, while 11, 13 and 61 lie within 1 to 70 and take "I/O Error".
        QTest::newRow("path, outside 1-70") << 76 << "That path doesn't exist.  Line:40"
                                            << "Quorvane" << int(vbOKOnly);
        // A number without its own text gets the general form, which spells out number, source,
        // description and routine. Its breaks are bare CRs, not CR LF.
        QTest::newRow("default")
            << 1000
            << "ErrNo: 1000  ErrSource: src\r ErrDesc: desc\r\r LastRoutineName: frmX-Go Line:40"
            << "Quorvane" << int(vbOKOnly);
    }
    void boxByErrorNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, buttons);
        test::ScriptedMessages msgs;
        // The scripted button must be one that the box offers: OK for the plain box, Retry for the
        // one with Abort, Retry and Ignore. Both lead to answer 0, so a single comparison serves
        // all rows.
        msgs.answer(buttons == vbOKOnly ? vbOK : vbRetry);
        // A named variable is passed because HandleError can write to it: an empty routine comes
        // back holding the source.
        QString routine = QStringLiteral("frmX-Go");
        QCOMPARE(HandleError(number, "src", "desc", routine, 40), std::int16_t(0));
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(msgs.boxes()[0].text, text);
        QCOMPARE(msgs.boxes()[0].title, title);
        QCOMPARE(msgs.boxes()[0].buttons(), buttons);
        QCOMPARE(msgs.boxes()[0].icon(), int(vbExclamation));
    }

    // Error 61 is used for these rows because its box offers more than OK. Retry gives 0, Ignore
    // and Cancel both give 1, and a button the handler does not know, here 99, gives 3.
    void answersByButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("retry") << int(vbRetry) << 0;
        QTest::newRow("ignore") << int(vbIgnore) << 1;
        QTest::newRow("cancel") << int(vbCancel) << 1;
        QTest::newRow("unknown") << 99 << 3;
    }
    void answersByButton()
    {
        QFETCH(int, button);
        QFETCH(int, answer);
        test::ScriptedMessages msgs;
        msgs.answer(button);
        QString routine = QStringLiteral("r");
        QCOMPARE(int(HandleError(61, "s", "d", routine, 1)), answer);
    }

    void logEntryLayout()
    {
        test::ScriptedMessages msgs;
        msgs.answer(vbOK);
        QString routine = QStringLiteral("frmContracts-ViewRecord");
        HandleError(13, "s", "d", routine, 90);
        const QStringList lines = readLog().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4); // three lines and the empty text after the last CRLF
        // The time changes from run to run, so only the shape of the stamp is matched: a
        // twelve-hour time, two blanks, a date with a two-digit year, two blanks and the routine
        // in brackets.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d [AP]M  \\d\\d/\\d\\d/\\d\\d  "
                                              "\\[frmContracts-ViewRecord\\]$"))
                .match(lines[0])
                .hasMatch(),
            qPrintable(lines[0]));
        // The number is filled with zeros to six digits, so 13 becomes #000013. The figure after
        // User: is the button that closed the box, 1 for vbOK here and 3 for vbAbort in the abort
        // test, so the entry can only be written once the box is answered.
        QCOMPARE(lines[1],
                 QStringLiteral("#000013  Type Mismatch occurred! Make sure you entered the "
                                "proper character type?  Line:90 User:1"));
        QCOMPARE(lines[2], QString(59, QLatin1Char('.')));
    }

    void longNumberPutsMessageOnItsOwnLine()
    {
        test::ScriptedMessages msgs;
        msgs.answer(vbOK);
        QString routine;
        HandleError(-2147467259, "Database", "broken", routine, 0);
        QCOMPARE(routine, QStringLiteral("Database")); // an empty routine takes the source
        const QStringList lines = readLog().split(QStringLiteral("\r\n"));
        // One line more than a usual entry: stamp, number, message, dots and the empty text after
        // the last CR LF. The bare CRs inside the message do not split it, as the split looks for
        // the pair.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].endsWith(QStringLiteral("[Database]")));
        QCOMPARE(lines[1], QStringLiteral("#-2147467259"));
        // The nine blanks put the message in the column it has in a short entry, where "#", six
        // digits and two blanks come before it.
        QVERIFY(lines[2].startsWith(
            QStringLiteral("         ErrNo: -2147467259  ErrSource: Database\r")));
        QVERIFY(lines[2].endsWith(QStringLiteral(" Line:0 User:1")));
    }

    void reportDuringBoxIsDropped()
    {
        // A second report while the first box is up: no box, no entry, answer 0.
        class Nested : public test::ScriptedMessages
        {
        public:
            // Runs while the outer HandleError waits for its box, which is how a timer could
            // report a second error. The flag is set before the inner call, so a box shown by that
            // call could not start another report from here.
            int msgBox(const QString& t, int s, const QString& title) override
            {
                if (!nested) {
                    nested = true;
                    QString r = QStringLiteral("timer");
                    innerAnswer = HandleError(11, "s", "d", r, 5);
                }
                return ScriptedMessages::msgBox(t, s, title);
            }
            bool nested = false;
            // Starts at -1 so that the 0 compared below can only come from the inner call.
            int innerAnswer = -1;
        } msgs;
        msgs.answer(vbOK);
        QString routine = QStringLiteral("outer");
        QCOMPARE(HandleError(76, "s", "d", routine, 1), std::int16_t(0));
        QCOMPARE(msgs.innerAnswer, 0);
        QCOMPARE(msgs.boxes().size(), 1);
        // An entry has one opening bracket, in front of its routine, and the text for 76 has none,
        // so counting brackets counts entries.
        QCOMPARE(readLog().count(QStringLiteral("[")), 1);
    }

    void abortEndsProgramAfterLog()
    {
        test::ScriptedMessages msgs;
        // Abort answers the error box and OK the closing "Unrecoverable Error" box; the end action
        // throws after that.
        msgs.answer(vbAbort).answer(vbOK);
        QString routine = QStringLiteral("r");
        bool ended = false;
        try {
            HandleError(61, "s", "d", routine, 7);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        QVERIFY(ended);
        QCOMPARE(msgs.boxes().size(), 2);
        QCOMPARE(msgs.boxes()[1].text, QStringLiteral("Unrecoverable Error"));
        // The whole style is compared, not just the buttons, so this box must carry no icon
        // either.
        QCOMPARE(msgs.boxes()[1].style, int(vbOKOnly));
        QVERIFY(readLog().contains(QStringLiteral(" User:3")));
        // The handler is usable again afterwards.
        msgs.answer(vbOK);
        QCOMPARE(HandleError(11, "s", "d", routine, 1), std::int16_t(0));
    }

    void unwritableLogSaysDiskError()
    {
        QDir().mkpath(ErrorLogPath()); // a folder where the file should be
        test::ScriptedMessages msgs;
        msgs.answer(vbIgnore).answer(vbOK);
        QString routine = QStringLiteral("r");
        // Ignore still gives 1: a log that cannot be written adds a second box but does not change
        // the answer to the first.
        QCOMPARE(HandleError(61, "s", "d", routine, 1), std::int16_t(1));
        QCOMPARE(msgs.boxes().size(), 2);
        QCOMPARE(msgs.boxes()[1].text, QStringLiteral("Error log I/O error!"));
        QCOMPARE(msgs.boxes()[1].title, QStringLiteral("DISK ERROR:"));
        QCOMPARE(msgs.boxes()[1].icon(), int(vbCritical));
    }

    // A full disk in the middle of an entry: the log keeps exactly what it
    // held (no torn entry), and the user hears of it once for the entry.
    void fullDiskLeavesTheLogAsItWas_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::newRow("first byte") << qint64(0);
        QTest::newRow("mid-entry") << qint64(40);
    }
    void fullDiskLeavesTheLogAsItWas()
    {
        QFETCH(qint64, after);
        test::ScriptedMessages msgs;
        // One answer for each box to come: the first report, the second report and the failed log
        // write.
        msgs.answer(vbOK).answer(vbOK).answer(vbOK);
        QString routine = QStringLiteral("first");
        // This entry is written before the fault is set, so the log has content that the failed
        // write could damage.
        HandleError(11, "s", "d", routine, 1);
        QFile log(ErrorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray before = log.readAll();
        log.close();
        QVERIFY(!before.isEmpty());
        injectWriteFault(QStringLiteral("quorvane.err"), after);
        routine = QStringLiteral("second");
        HandleError(11, "s", "d", routine, 2);
        // Cleared before the comparisons, because a failed one leaves the function at once and the
        // fault would stay set for later tests.
        clearWriteFault();
        QCOMPARE(msgs.boxes().size(), 3);
        QCOMPARE(msgs.boxes()[2].text, QStringLiteral("Error log I/O error!"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), before);
    }

    void scopeCarriesStatementNumber()
    {
        test::ScriptedMessages msgs;
        msgs.answer(vbOK);
        ErrorScope es(QStringLiteral("modX-Work"));
        try {
            es.at(10);
            es.at(20);
            Raise(errDivisionByZero, QStringLiteral("Quorvane"), QStringLiteral("x"));
        } catch (...) {
            // Called inside the catch block, since without an argument the scope has only the
            // exception in flight to go by. The box shows Line:20 because the last at() before the
            // throw counts.
            es.report();
        }
        QCOMPARE(msgs.boxes()[0].text, QStringLiteral("Division by zero!  Line:20"));
    }

    // A key or count that goes into a statement bare must be a number; any
    // other text stops with error 13 before the statement is built.
    void checkedNumberRefusesWhatIsNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number"); // empty: refused
        QTest::newRow("whole") << "12"
                               << "12";
        QTest::newRow("blanks around") << " 7 "
                                       << "7";
        QTest::newRow("negative fraction") << "-3.5"
                                           << "-3.5";
        QTest::newRow("exponent") << "1e3"
                                  << "1e3";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters after") << "12a"
                                       << "";
        QTest::newRow("a condition") << "1 or 1=1"
                                     << "";
        QTest::newRow("quoted") << "'5'"
                                << "";
    }

    // An empty expected number marks a row that must be refused. Reaching the line after the call
    // with such a row fails the test, and so does an error for a row that has a number. Blanks
    // around a number are dropped, so " 7 " comes back as "7".
    void checkedNumberRefusesWhatIsNoNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, number);
        try {
            const QString got = Sql::checkedNumber(text);
            QVERIFY2(!number.isEmpty(), qPrintable(got));
            QCOMPARE(got, number);
        } catch (const Error& e) {
            QVERIFY(number.isEmpty());
            QCOMPARE(e.number(), std::int32_t(errTypeMismatch));
            QCOMPARE(e.source(), QStringLiteral("Quorvane"));
            QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
        }
    }

    // Raised or reported, a type mismatch is the same error 13 with the
    // source it names.
    void typeMismatchReportsErrorThirteen()
    {
        test::ScriptedMessages msgs;
        msgs.answer(vbOK);
        msgs.answer(vbOK);
        ErrorScope es(QStringLiteral("modX-Work"));
        try {
            es.at(30);
            RaiseTypeMismatch(QStringLiteral("ctlTree"));
        } catch (...) {
            es.report();
        }
        // Here the error is passed in, so no exception needs to be in flight. The scope still
        // holds 30 from the last at(), which is why both boxes show the same text.
        es.report(TypeMismatch());
        const QString shown = QStringLiteral("Type Mismatch occurred! Make sure you entered the "
                                             "proper character type?  Line:30");
        QCOMPARE(msgs.texts(), QStringList({shown, shown}));
        try {
            RaiseTypeMismatch(QStringLiteral("ctlTree"));
        } catch (const Error& e) {
            QCOMPARE(e.number(), std::int32_t(errTypeMismatch));
            QCOMPARE(e.source(), QStringLiteral("ctlTree"));
            QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
        }
    }

private:
    // Made in init and dropped in cleanup, so it lives for one test or data row.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
};

QTEST_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
