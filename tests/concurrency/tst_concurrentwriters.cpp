// Several users saving into one database at the same moment, each a program
// of its own (qv_concurrent_writer) with its own connection, saving through
// the record windows: numbered actions and payments added to one contract by
// every writer while another program renumbers a second contract back and
// forth and a third deletes a third contract. Afterwards every record a
// writer reported as saved is stored exactly once with its own text, no
// number is used twice, nothing a writer reported as failed was stored, and
// the renumbers and the delete are each whole.

#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace qv;

namespace
{

const QString kWritten = QStringLiteral("O'Neil-7");
const QString kRenumbered = QStringLiteral("R-1");
const QString kRenumberedTo = QStringLiteral("R'2");
const QString kDeleted = QStringLiteral("D-1");

QString q(const QString& s)
{
    return Sql::quote(s);
}

int count(const QString& table, const QString& contract)
{
    return GetSingleValue("select count(*) from " + table +
                          " where contract_number = " + q(contract))
        .toInt();
}

// The rows of one contract in the tables a renumber or delete goes through.
int rowsOf(const QString& contract)
{
    int n = 0;
    for (const char* t : {"contracts", "contract_dates", "contract_actions", "contract_notes",
                          "payments", "encumbrances"})
        n += count(QLatin1String(t), contract);
    return n;
}

struct Run {
    QString role;
    QStringList args;
    std::unique_ptr<QProcess> process;
    QStringList lines;
};

} // namespace

class tst_concurrentwriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writersRenumberAndDeleteAtOnce();

private:
    void seed(const QString& contract, int firstNumber);
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_concurrentwriters::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
}

void tst_concurrentwriters::cleanupTestCase()
{
    db_.reset();
    folder_.reset();
}

void tst_concurrentwriters::seed(const QString& contract, int n)
{
    const QString c = q(contract);
    const QString k = QString::number(n);
    const QStringList sql = {
        "insert into contracts (contract_number, title) values (" + c + ", 'Pier')",
        "insert into contract_dates (contract_number) values (" + c + ")",
        "insert into contract_actions (action_number, contract_number, action) values (" + k +
            ", " + c + ", 'seeded')",
        "insert into contract_notes (note_number, contract_number) values (" + k + ", " + c + ")",
        "insert into payments (payment_number, contract_number) values (" + k + ", " + c + ")",
        "insert into encumbrances (encumbrance_number, contract_number) values (" + k + ", " + c +
            ")",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
}

void tst_concurrentwriters::writersRenumberAndDeleteAtOnce()
{
    seed(kWritten, 1);
    seed(kRenumbered, 2);
    seed(kDeleted, 3);
    const int renumberedRows = rowsOf(kRenumbered);
    const int deletedRows = rowsOf(kDeleted);
    QCOMPARE(renumberedRows, 6);

    // Each writer adds this many actions, another set of writers as many
    // payments; the renumber goes back and forth while they write.
    const int writers = 3;
    const int records = 150;
    const int renumbers = 12;
    std::vector<Run> runs;
    for (int w = 1; w <= writers; ++w) {
        runs.push_back(
            {"actions",
             {"actions", kWritten, QString::number(records), QStringLiteral("a%1").arg(w)},
             nullptr,
             {}});
        runs.push_back(
            {"payments",
             {"payments", kWritten, QString::number(records), QStringLiteral("p%1").arg(w)},
             nullptr,
             {}});
    }
    runs.push_back({"renumber",
                    {"renumber", kRenumbered, kRenumberedTo, QString::number(renumbers)},
                    nullptr,
                    {}});
    runs.push_back({"delete", {"delete", kDeleted}, nullptr, {}});

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), folder_->path());
    env.insert(QStringLiteral("QUORVANE_TEST_ENGINE"), test::engineName());
    env.insert(QStringLiteral("QV_WRITER_CONNECT"), ConnectString);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/qv_concurrent_writer");
    for (Run& r : runs) {
        r.process = std::make_unique<QProcess>();
        r.process->setProcessEnvironment(env);
        r.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        r.process->start(program, r.args);
    }
    for (Run& r : runs) {
        QVERIFY2(r.process->waitForStarted(10000), qPrintable(r.args.join(' ')));
        QVERIFY2(r.process->waitForFinished(120000), qPrintable(r.args.join(' ')));
        r.lines = QString::fromUtf8(r.process->readAllStandardOutput())
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // No writer gave up: every save went through, the retry included.
    QStringList failures;
    for (const Run& r : runs)
        for (const QString& line : r.lines)
            if (!line.startsWith(QLatin1String("stored ")) &&
                line != QLatin1String("renumber changed") &&
                line != QLatin1String("delete deleted"))
                failures << r.role + ": " + line;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    for (const Run& r : runs)
        QVERIFY2(r.process->exitStatus() == QProcess::NormalExit && r.process->exitCode() == 0,
                 qPrintable(r.args.join(' ')));

    // Every record reported as saved is there once, with its own text under
    // its own number: nothing lost, doubled or written over.
    for (const char* kind : {"actions", "payments"}) {
        const bool actions = QLatin1String(kind) == QLatin1String("actions");
        const QString table = actions ? "contract_actions" : "payments";
        const QString key = actions ? "action_number" : "payment_number";
        const QString text = actions ? "action" : "payment_for";
        QHash<qint64, QString> reported;
        for (const Run& r : runs) {
            if (r.role != QLatin1String(kind))
                continue;
            QCOMPARE(r.lines.size(), records);
            for (const QString& line : r.lines) {
                const QStringList parts = line.split(QLatin1Char(' '));
                const qint64 number = parts.value(1).toLongLong();
                QVERIFY2(number > 0, qPrintable(line));
                QVERIFY2(!reported.contains(number),
                         qPrintable(QStringLiteral("%1 %2 reported twice").arg(kind).arg(number)));
                reported.insert(number, parts.value(2));
            }
        }
        QCOMPARE(reported.size(), writers * records);
        // How often the numbers pass from one writer to another: more than
        // once per writer shows that they really wrote at the same time.
        QList<qint64> numbers = reported.keys();
        std::sort(numbers.begin(), numbers.end());
        int handovers = 0;
        for (qsizetype i = 1; i < numbers.size(); ++i)
            if (reported[numbers[i]].section('#', 0, 0) !=
                reported[numbers[i - 1]].section('#', 0, 0))
                ++handovers;
        qInfo("%s: %d handovers between %d writers", kind, handovers, writers);
        RecordSetPtr rs =
            OpenStatic("select " + key + ", " + text + " from " + table +
                       " where contract_number = " + q(kWritten) + " and " + key + " <> 1");
        QHash<qint64, QString> stored;
        for (; !rs->eof(); rs->moveNext()) {
            const qint64 number = rs->value(0).toLongLong();
            QVERIFY2(!stored.contains(number), qPrintable(table + " number used twice"));
            stored.insert(number, rs->value(1).toString());
        }
        QCOMPARE(stored.size(), reported.size());
        for (auto it = reported.cbegin(); it != reported.cend(); ++it)
            QVERIFY2(stored.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1 %2: stored \"%3\", reported \"%4\"")
                                    .arg(table)
                                    .arg(it.key())
                                    .arg(stored.value(it.key()), it.value())));
        QCOMPARE(GetSingleValue("select count(*) from " + table + " where " + key + " = 1"),
                 QStringLiteral("1"));
    }

    // The renumbers: each whole, so every row carries the number the last one
    // gave, none the other.
    const Run& renumber = runs[runs.size() - 2];
    QCOMPARE(renumber.lines.size(), renumbers);
    const QString last = renumbers % 2 == 0 ? kRenumbered : kRenumberedTo;
    const QString gone = renumbers % 2 == 0 ? kRenumberedTo : kRenumbered;
    QCOMPARE(rowsOf(last), renumberedRows);
    QCOMPARE(rowsOf(gone), 0);
    // The delete: whole.
    QCOMPARE(rowsOf(kDeleted), 0);
    QVERIFY(deletedRows > 0);
}

QTEST_MAIN(tst_concurrentwriters)
#include "tst_concurrentwriters.moc"
