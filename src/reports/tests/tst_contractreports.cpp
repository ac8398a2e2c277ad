// The contract record, billing, payment, budget and status reports: their
// runners' statements and messages from plain criteria, and each report run
// from the contract criteria window on the engine under test, read back
// from the laid-out pages.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "WorkbookCells.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "reports/engine/ReportClock.h"
#include "reports/export/ReportExport.h"
#include "reports/layouts/ContractReports.h"
#include "reports/windows/CriteriaWindow.h"
#include "reports/windows/ReportForms.h"
#include "reports/windows/ReportPreview.h"
#include "reports/windows/frmRptSettings.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace qv::reports;

namespace
{

// Gets rid of closed windows at once. processEvents alone would leave objects waiting for
// deleteLater, and a test could still find them as open, so deferred deletions are sent first.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every printed line of a report, pages one after the other, cells joined
// by "|".
QStringList printed(const Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const QStringList& line : doc.lines(p))
            out << line.join(QLatin1Char('|'));
    return out;
}

// The lines that start with a text, in print order.
QStringList starting(const QStringList& lines, const QString& start)
{
    // Gives an empty list when nothing matches, so callers use value(0) or compare whole lists
    // instead of indexing.
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(start))
            out << l;
    return out;
}

// What a test fills in on the criteria window. The defaults ask for the next 7 days with nothing
// chosen in the pickers.
struct Settings {
    QString contract; // key chosen in the contract picker
    QString client;
    // Key of the date column the status report selects by, such as "termination_date".
    QString dateType;
    // 0 counts days, 1 counts months, 2 takes the two dates below.
    int option = 0;
    // Days or months from today; a negative count looks back, and 0 means no date criterion.
    int count = 7;
    // The two ends for option 2. Tests give them in reverse order on purpose, since the runners
    // have to accept either.
    QString before;
    QString after;
};

} // namespace

// The database is filled once in initTestCase and shared, and the test functions add no rows of
// their own, so they can run in any order or alone. plans checks the statements without a window;
// the other tests go through runReport and read the document of the preview.
class tst_contractreports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void plans_data();
    void plans();
    void messages_data();
    void messages();
    void contractRecord();
    void recordWithoutSubRecords();
    void billingTotals();
    void everyPayment();
    void budgetLinesAndDetails();
    void statusByChosenDate();

private:
    // Runs a report code from its criteria window; the preview's pages, or
    // none when the run stopped.
    const Document* runReport(int code, const Settings& s);

    // Declared before db_, which is built on it: members are destroyed in reverse order, so the
    // database goes first.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_contractreports::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    RegisterReportForms();
    // Long texts in every field that takes them: the contract's own block
    // grows taller than a page.
    const QString remarks = QStringLiteral("A remark that runs on. ").repeated(70);
    // The sentence has 23 characters, so this one is 230 long and the remarks above 1610. Fourteen
    // fields of this length together with the remarks make the block outgrow a page.
    const QString shortRemarks = QStringLiteral("A remark that runs on. ").repeated(10);
    // The insert below takes its column names from this list and repeats the value as often as the
    // list is long, so a field added here gets its value without further change.
    const QStringList longTexts = {"contract_description",
                                   "reason_contracted",
                                   "special_instructions",
                                   "limfac_work_arounds",
                                   "commitments",
                                   "certifications",
                                   "licenses",
                                   "objectives",
                                   "patents_copyrights",
                                   "authorizations",
                                   "flowdown_provisions",
                                   "provisions",
                                   "obligations",
                                   "limitations"};
    // O'Brien-5 has a quote in its key and rows of many kinds; its amendments go in as 5, 1, 3 and
    // its budget details as 12, 11, so that printing by key shows. C-1 holds rows that must not
    // appear under another contract. C-2 has no sub-records, and its rater 'gone' is no user. Fund
    // 'ZZ' has no name. Invoice 4 pairs C-1 with client 1, though contract_clients links C-1 to
    // client 2 only. Some dates carry a late hour, to check that the last day of a range counts in
    // full.
    const QStringList seed = {
        "insert into security (user_id, first_name, last_name) values ('ann', 'Ann', 'Lee')",
        "insert into security (user_id, first_name, last_name) values ('solo', null, 'O''Hara')",
        "insert into lookup_table (record_no, lookup_type, description) values (1, 10, "
        "'Construction')",
        "insert into lookup_table (record_no, lookup_type, description) values (2, 11, 'High')",
        "insert into lookup_table (record_no, lookup_type, description) values (3, 48, 'Asphalt')",
        "insert into company (company_name, address, city, zip) values ('Works', '1 Main St', "
        "'Akron', '44301')",
        "insert into vendors (vendor_number, vendor_name) values (1, 'Acme Paving')",
        "insert into contracts (contract_number, title, contract_type, criticality_level, "
        "vendor_number, "
        "owner_id, rated_by_id, date_rated, contract_mgr_phone, remarks, " +
            longTexts.join(", ") +
            ") values ('O''Brien-5', 'Bridge over the creek', 1, 2, 1, 'ann', 'solo', "
            "'2024-02-01 00:00:00', '5551234567', '" +
            remarks + "'" + QStringLiteral(", '%1'").arg(shortRemarks).repeated(longTexts.size()) +
            ")",
        "insert into contracts (contract_number, title) values ('C-1', 'Road')",
        "insert into contracts (contract_number, title, rated_by_id) values ('C-2', 'School', "
        "'gone')",
        "insert into amendments (contract_number, amendment_number, description, approved_by_id, "
        "amendment_amount) "
        "values ('O''Brien-5', 5, 'Fifth', 'ann', 1234.5)",
        "insert into amendments (contract_number, amendment_number, description) values "
        "('O''Brien-5', 1, 'First')",
        "insert into amendments (contract_number, amendment_number, description) values "
        "('O''Brien-5', 3, 'Third')",
        "insert into amendments (contract_number, amendment_number, description) values ('C-1', 9, "
        "'Other contract')",
        "insert into contract_status (status_record_no, contract_number, status_date, status, "
        "remarks) "
        "values (1, 'O''Brien-5', '2024-03-01 00:00:00', 2, 'On track')",
        "insert into contract_financial_info (record_key, contract_number, award_amount, "
        "first_payment_amount) "
        "values (1, 'O''Brien-5', 1234.5, 100.5)",
        "insert into clients (client_number, organization_name) values (1, 'Acme Corp')",
        "insert into clients (client_number) values (2)",
        "insert into contract_clients (contract_number, client_number) values ('O''Brien-5', 1)",
        "insert into contract_clients (contract_number, client_number) values ('C-1', 2)",
        "insert into contract_billing (record_number, contract_number, client_number, invoice_no, "
        "date_invoiced, "
        "amount_invoiced, tax_amount, amount_received) values (1, 'O''Brien-5', 1, 'I-1', "
        "'2024-03-15 16:00:00', 100.10, 0.20, 50)",
        "insert into contract_billing (record_number, contract_number, client_number, invoice_no, "
        "date_invoiced, "
        "amount_invoiced) values (2, 'O''Brien-5', 1, 'I-2', '2024-03-10 00:00:00', 0.10)",
        "insert into contract_billing (record_number, contract_number, client_number, invoice_no, "
        "date_invoiced, "
        "amount_invoiced, tax_amount, amount_received) values (3, 'C-1', 2, 'I-3', '2024-03-16 "
        "00:00:00', 1000, 70, 1070)",
        "insert into contract_billing (record_number, contract_number, client_number, invoice_no, "
        "date_invoiced, "
        "amount_invoiced) values (4, 'C-1', 1, 'I-4', '2024-03-15 00:00:00', 5)",
        "insert into fund_code (fund_code, fund_name) values ('F1', 'General Fund')",
        "insert into payments (payment_number, contract_number, payment_date, fund_code, "
        "payment_amount) "
        "values (1, 'O''Brien-5', '2024-03-10 00:00:00', 'F1', 10.10)",
        "insert into payments (payment_number, contract_number, payment_date, fund_code, "
        "payment_amount) "
        "values (2, 'C-1', '2024-03-20 00:00:00', 'ZZ', 20.20)",
        "insert into payments (payment_number, contract_number, payment_date, payment_amount) "
        "values (3, 'C-1', '2023-01-01 00:00:00', 0.10)",
        "insert into contract_budget (contract_number, line_number, line_item, commodity_code) "
        "values ('O''Brien-5', 2, 'Paving', 3)",
        "insert into contract_budget (contract_number, line_number, line_item) values "
        "('O''Brien-5', 1, 'Design')",
        "insert into contract_budget_detail (detail_number, contract_number, line_number, "
        "fund_code, "
        "estimated_need_amount, amount_obligated) values (12, 'O''Brien-5', 1, 'F1', 0.10, -5)",
        "insert into contract_budget_detail (detail_number, contract_number, line_number, "
        "estimated_need_amount, amount_obligated) values (11, 'O''Brien-5', 1, 0.20, 1000)",
        "insert into contract_dates (contract_number, termination_date) values ('O''Brien-5', "
        "'2023-12-15 00:00:00')",
        "insert into contract_dates (contract_number, termination_date) values ('C-1', '2024-03-15 "
        "18:00:00')",
        "insert into contract_dates (contract_number, award_date) values ('C-2', '2024-03-01 "
        "00:00:00')",
    };
    // Collects the text of message boxes, so that a failed insert can report its reason along with
    // the statement.
    test::ScriptedMessages boxes;
    // Only the first 200 characters are shown, because the insert of the long contract runs to
    // thousands.
    for (const QString& s : seed)
        QVERIFY2(ExecuteSQL(s),
                 qPrintable(s.left(200) + QLatin1Char(' ') + boxes.texts().join(QLatin1Char(' '))));
}

void tst_contractreports::init()
{
    // These are globals of the program, so they are set anew before each test and no test inherits
    // a changed value.
    SecurityLevel = 5;
    CurrentUserID = QStringLiteral("Admin");
    ShowAllCombo = true;
    // Every expected date rests on this moment: ranges are counted from 15 March 2024, and the
    // page footer prints 10:00:00 AM.
    SetReportClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
}

void tst_contractreports::cleanup()
{
    // A failed check leaves its test function at once, so windows may still be open here. They are
    // closed and deleted before the next test looks for a window by name.
    for (QWidget* w : OpenForms())
        w->close();
    settle();
    // A null time takes the place of the fixed one from init.
    SetReportClock({});
}

const Document* tst_contractreports::runReport(int code, const Settings& s)
{
    OpenReportWindow(code);
    // The contract reports share this one criteria window. If it did not open, the result is null,
    // just as for a run that stopped.
    auto* w = qobject_cast<CriteriaWindow*>(FindOpenForm(QStringLiteral("frmReportContract")));
    if (!w)
        return nullptr;
    // List 0 holds the contracts, 1 the clients and 2 the date types, the same numbers that plans
    // uses as keys. An empty setting leaves the window's own choice alone, which is how a test
    // leaves something unchosen.
    if (!s.contract.isEmpty())
        w->list(0)->selectKey(s.contract);
    if (!s.client.isEmpty())
        w->list(1)->selectKey(s.client);
    if (!s.dateType.isEmpty())
        w->list(2)->selectKey(s.dateType);
    w->option(s.option)->setChecked(true);
    // Spin box 1 counts months and 0 days. With option 2 the count lands in the day box, while the
    // option asks for the two dates.
    w->spin(s.option == 1 ? 1 : 0)->setValue(s.count);
    w->date(QStringLiteral("mskBeforeDate"))->setText(s.before);
    w->date(QStringLiteral("mskAfterDate"))->setText(s.after);
    // In the order of the report codes 9 to 13: code 12 gives names.value(3), "arContractRecord".
    // A code outside the range gives an empty name.
    const QStringList names = {"arContractBilling", "arContractBudget", "arContractPayment",
                               "arContractRecord", "arContractStatus"};
    const QString layout = names.value(code - 9);
    // An earlier preview of the same layout has to be gone before the run. Otherwise the search
    // afterwards could return the old one, and a run that stopped would look like a success.
    if (ReportPreview* earlier = ReportPreview::find(layout))
        earlier->close();
    settle();
    w->cmdAction_Click(0);
    settle();
    ReportPreview* preview = ReportPreview::find(layout);
    // Points into the preview's own document, so it can be used only while that preview is open:
    // until cleanup, or until the next run of the same report.
    return preview ? &preview->document() : nullptr;
}

namespace
{

// The cells of a report written as a workbook.
QList<test::WorkbookCell> workbookOf(const Document& doc)
{
    // The folder and the file in it are removed on return; the cells are read before that and
    // returned by value.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    WriteXlsx(doc, path);
    return test::ReadWorkbook(path);
}

// Cells as "number [format]" for numbers and dates, the text for the others.
QStringList shown(const QList<test::WorkbookCell>& cells)
{
    // Ten significant digits hide binary noise: a stored 0.30000000000000004 shows as 0.3. A date
    // shows as its day number with a date format beside it.
    QStringList out;
    for (const test::WorkbookCell& c : cells)
        out << (c.number ? QStringLiteral("%1 [%2]").arg(
                               QString::number(c.text.toDouble(), 'g', 10), c.format)
                         : c.text);
    return out;
}

} // namespace

void tst_contractreports::plans_data()
{
    // 9 is billing, 10 budget, 11 payment, 12 the record and 13 status.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("dateType");
    QTest::addColumn<int>("option");
    // Text and not a number, because the criteria hold the counts as text.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("stop");     // the message or question, "" when it runs
    QTest::addColumn<QString>("contains"); // in the statement
    QTest::addColumn<QString>("lacks");
    // The form that O'Brien-5 has to take inside a statement: in quotes, with its own quote
    // doubled.
    const QString quoted = QStringLiteral("'O''Brien-5'");
    // An empty key is one way of having no contract; the budget row below covers the other, the
    // key "-1".
    QTest::newRow("record, no contract") << 12 << ""
                                         << ""
                                         << "" << 0 << "7"
                                         << ""
                                         << ""
                                         << "You must select a Contract."
                                         << ""
                                         << "";
    // The last column makes sure that the statement does not join texts with the + operator.
    QTest::newRow("record, quoted number") << 12 << "O'Brien-5"
                                           << ""
                                           << "" << 0 << "7"
                                           << ""
                                           << ""
                                           << ""
                                           << "WHERE contract_number = " + quoted << "+ ' ' +";
    QTest::newRow("budget, no contract") << 10 << "-1"
                                         << ""
                                         << "" << 0 << "7"
                                         << ""
                                         << ""
                                         << "You must select a Contract."
                                         << ""
                                         << "";
    QTest::newRow("budget, quoted number") << 10 << "O'Brien-5"
                                           << ""
                                           << "" << 0 << "7"
                                           << ""
                                           << ""
                                           << ""
                                           << "contract_budget.contract_number = " + quoted << "";
    // A client and a day count are given as well, but the contract wins and the client must not
    // get into the statement.
    QTest::newRow("billing, contract before client and dates")
        << 9 << "O'Brien-5"
        << "2"
        << "" << 0 << "7"
        << ""
        << ""
        << ""
        << " and  contract_clients.contract_number = " + quoted << "client_number = 2";
    // With no contract the client decides, and the 7 days are ignored: no date condition may
    // appear.
    QTest::newRow("billing, client before dates") << 9 << ""
                                                  << "2"
                                                  << "" << 0 << "7"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << " and  contract_clients.client_number = 2 "
                                                  << "date_invoiced >=";
    // Today counts and so does the seventh day after it: 15 + 7 = 22 March. The upper bound is the
    // start of the 23rd, exclusive, so that an invoice dated late on the 22nd is still found.
    QTest::newRow("billing, next 7 days")
        << 9 << ""
        << "-1"
        << "" << 0 << "7"
        << ""
        << ""
        << ""
        << "date_invoiced >= '2024-03-15' and date_invoiced < '2024-03-23'"
        << "";
    // Counting back, 15 March less 30 days is 14 February, as 2024 has a 29 February. The bound of
    // 16 March takes in the whole of today.
    QTest::newRow("billing, last 30 days")
        << 9 << ""
        << ""
        << "" << 0 << "-30"
        << ""
        << ""
        << ""
        << "date_invoiced < '2024-03-16' and date_invoiced >= '2024-02-14'"
        << "";
    // The first date is the later one, and the runner puts them in order. The end, 20 March, is
    // included by the bound of the 21st.
    QTest::newRow("billing, between reversed")
        << 9 << ""
        << ""
        << "" << 2 << "0"
        << "03/20/2024"
        << "03/01/2024"
        << ""
        << "date_invoiced >= '2024-03-01' and date_invoiced < '2024-03-21'"
        << "";
    // Shared by the three rows below, in which neither a contract, a client nor a usable date
    // range is given.
    const QString billingStop =
        QStringLiteral("You must choose a Contract, Client, or Invoice date for this report.");
    QTest::newRow("billing, 0 days") << 9 << ""
                                     << ""
                                     << "" << 0 << "0"
                                     << ""
                                     << "" << billingStop << ""
                                     << "";
    // One end alone makes no range; it is not taken as an open one.
    QTest::newRow("billing, between one blank") << 9 << ""
                                                << ""
                                                << "" << 2 << "0"
                                                << "03/20/2024"
                                                << "" << billingStop << ""
                                                << "";
    // A text that is no calendar date counts the same as a blank one.
    QTest::newRow("billing, between not a date") << 9 << ""
                                                 << ""
                                                 << "" << 2 << "0"
                                                 << "03/20/2024"
                                                 << "13/45/2024" << billingStop << ""
                                                 << "";
    // As with billing, the contract makes the 7 days irrelevant, so no date condition may appear.
    QTest::newRow("payment, contract before dates")
        << 11 << "O'Brien-5"
        << ""
        << "" << 0 << "7"
        << ""
        << ""
        << ""
        << " where  contract_number = " + quoted << "payment_date >=";
    // Months follow the calendar: 15 March and one month is 15 April, included by the bound of the
    // 16th.
    QTest::newRow("payment, next month")
        << 11 << ""
        << ""
        << "" << 1 << "1"
        << ""
        << ""
        << ""
        << " where  payment_date >= '2024-03-15' and payment_date < '2024-04-16'"
        << "";
    // The one row that expects a question and not a message. The plan carries its statement all
    // the same, ready for a Yes, and selects every payment, so it has no "where".
    QTest::newRow("payment, 0 days asks")
        << 11 << ""
        << ""
        << "" << 0 << "0"
        << ""
        << ""
        << "You have chosen to view all Contract Payments.\nPress Yes to continue or No to Cancel."
        << "FROM payments  ORDER BY payments.payment_number"
        << "where";
    const QString statusStop = QStringLiteral("You must select a date type to query on.");
    // "-1" is the key for no choice here too.
    QTest::newRow("status, no date type") << 13 << ""
                                          << ""
                                          << "-1" << 0 << "7"
                                          << ""
                                          << "" << statusStop << ""
                                          << "";
    // The date type is chosen, but 0 days gives no range; the message is the same.
    QTest::newRow("status, 0 days") << 13 << ""
                                    << ""
                                    << "termination_date" << 0 << "0"
                                    << ""
                                    << "" << statusStop << ""
                                    << "";
    // The date type ends up as a column name in the statement, so a text that is not one of the
    // known keys is refused like a missing one.
    QTest::newRow("status, not one of the list") << 13 << ""
                                                 << ""
                                                 << "title = title or 1" << 0 << "7"
                                                 << ""
                                                 << "" << statusStop << ""
                                                 << "";
    // Three months back from 15 March is 15 December 2023, and that day is included.
    QTest::newRow("status, last 3 months")
        << 13 << ""
        << ""
        << "termination_date" << 1 << "-3"
        << ""
        << ""
        << ""
        << " and  termination_date < '2024-03-16' and termination_date >= '2023-12-15' ORDER BY"
        << "";
}

void tst_contractreports::plans()
{
    QFETCH(int, code);
    QFETCH(QString, contract);
    QFETCH(QString, client);
    QFETCH(QString, dateType);
    QFETCH(int, option);
    QFETCH(QString, count);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, stop);
    QFETCH(QString, contains);
    QFETCH(QString, lacks);
    Criteria c;
    c.code = code;
    // Keyed by the number of the picker on the criteria window, as runReport fills them.
    c.keys = {{0, contract}, {1, client}, {2, dateType}};
    c.dateOption = option;
    (option == 1 ? c.months : c.days) = count;
    c.before = before;
    c.after = after;
    // The same day as the clock set in init, but handed over directly, since the plans take today
    // as an argument.
    const QDate today(2024, 3, 15);
    RunnerPlan plan;
    // The record and budget plans take no day because they select by contract alone.
    switch (code) {
    case 9:
        plan = ContractBillingPlan(c, today);
        break;
    case 10:
        plan = ContractBudgetPlan(c);
        break;
    case 11:
        plan = ContractPaymentPlan(c, today);
        break;
    case 12:
        plan = ContractRecordPlan(c);
        break;
    default:
        plan = ContractStatusPlan(c, today);
        break;
    }
    // A message stops the run and a question only asks, but the data has one column for both. When
    // neither is expected, both have to be empty.
    QCOMPARE(plan.message.isEmpty() ? plan.question : plan.message, stop);
    // A plan that stops must not carry a statement that could still be run.
    if (!plan.message.isEmpty()) {
        QVERIFY(plan.sql.isEmpty());
        return;
    }
    QVERIFY2(plan.sql.contains(contains), qPrintable(plan.sql));
    // The check has to be skipped for an empty text: in Qt every string contains the empty one, so
    // the negated test would fail each time.
    if (!lacks.isEmpty())
        QVERIFY2(!plan.sql.contains(lacks), qPrintable(plan.sql));
}

void tst_contractreports::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("contract");
    // A number here and not text, since it goes into the spin box of the real window.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("record") << 12 << "" << 7 << "You must select a Contract."
                            << "Missing Contract";
    QTest::newRow("budget") << 10 << "" << 7 << "You must select a Contract."
                            << "Missing Contract";
    // The count of 0 takes the date range away; with the usual 7 days billing would run.
    QTest::newRow("billing")
        << 9 << "" << 0 << "You must choose a Contract, Client, or Invoice date for this report."
        << "Missing Criteria";
    QTest::newRow("status") << 13 << "" << 7 << "You must select a date type to query on."
                            << "Missing Date Type";
    // This row and the next pass the criteria and get as far as running the statement, which finds
    // nothing because C-2 has no budget lines and no payments.
    QTest::newRow("budget, no lines")
        << 10 << "C-2" << 7 << "No Records Found for the given criteria."
        << "No Records";
    QTest::newRow("payments, none")
        << 11 << "C-2" << 7 << "No Records Found for the given criteria."
        << "No Records";
}

void tst_contractreports::messages()
{
    QFETCH(int, code);
    QFETCH(QString, contract);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QString, title);
    test::ScriptedMessages boxes;
    // Answers the one box that is expected; the texts are compared afterwards.
    boxes.answer(vbOK);
    Settings s;
    s.contract = contract;
    s.count = count;
    // Null means that no preview was opened.
    QVERIFY(!runReport(code, s));
    // The criteria window closes even when the report did not print.
    QVERIFY(!FindOpenForm(QStringLiteral("frmReportContract")));
    // Comparing the whole list also proves that no second box came up.
    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.boxes().first().title, title);
}

void tst_contractreports::contractRecord()
{
    test::ScriptedMessages boxes;
    Settings s;
    s.contract = QStringLiteral("O'Brien-5");
    const Document* doc = runReport(12, s);
    // On failure the texts of the message boxes tell why the report stopped.
    QVERIFY2(doc, qPrintable(boxes.texts().join(QLatin1Char(' '))));
    QCOMPARE(doc->orientation, QPageLayout::Portrait);
    const QStringList lines = printed(*doc);
    // The type is stored as the number 1 and printed as its description in the lookup table.
    QVERIFY(
        lines.contains(QStringLiteral("Contract Number:|O'Brien-5|Contract Type:|Construction")));
    // An empty field still takes its place in the line, hence the two bars in a row.
    QVERIFY(lines.contains(QStringLiteral("Proposal Number:||Vendor:|Acme Paving")));
    // The rater has no first name; the last name has to stand alone, without a blank in front and
    // without vanishing altogether.
    QVERIFY(lines.contains(QStringLiteral("Rating:||Rated By:|O'Hara|Date Rated:|02/01/2024")));
    QVERIFY(lines.contains(QStringLiteral("File Location:||Owner:|Ann Lee")));
    // The phone is stored as ten bare digits and gets its punctuation in print. value(0) turns a
    // missing line into a failed check instead of a crash.
    QVERIFY(starting(lines, QStringLiteral("Contract Manager:"))
                .value(0)
                .contains(QStringLiteral("|(555) 123-4567|")));
    // The kinds with rows, in their order, each listing its rows by key.
    QStringList bands;
    for (const QString& l : lines)
        if (l.contains(QLatin1String(" - Number:")))
            bands << l;
    // Amendments come as 1, 3, 5 although they were inserted as 5, 1, 3. Kinds without rows must
    // not leave a band behind.
    QCOMPARE(bands, (QStringList{"Amendments - Number:|1", "Amendments - Number:|3",
                                 "Amendments - Number:|5", "Status - Number:|1",
                                 "Financial Information - Number:|1"}));
    QVERIFY(lines.contains(QStringLiteral("Approved By:|Ann Lee")));
    QVERIFY(lines.contains(QStringLiteral("Account Number:||Accounting Period:|")));
    // The amount is stored as 1234.5 and printed as currency.
    QVERIFY(starting(lines, QStringLiteral("Amendment Amount:"))
                .contains(QStringLiteral("Amendment Amount:|$1,234.50|Revised Award Amount:|")));
    QVERIFY(lines.contains(QStringLiteral("Status Date:|03/01/2024|Status:|High")));
    // This amount has no format of its own, so 100.5 prints as stored, unlike the amendment's.
    QVERIFY(lines.contains(QStringLiteral("First Payment Amount:|100.5|Final Payment Amount:|")));
    // The description of C-1's amendment, which would show up if the rows were not limited to the
    // contract.
    QVERIFY(!lines.join(QLatin1Char(' ')).contains(QLatin1String("Other contract")));
    // Long texts grow and push what stands under them down; the contract's
    // own block, taller than a page, breaks between its rows: nothing
    // overlaps and nothing runs off a page.
    for (const Page& page : doc->pages) {
        // Texts with the same left edge form a column, and only within a column could one that has
        // grown cover the next.
        QMap<double, QList<QRectF>> columns;
        for (const Item& it : page.items) {
            // The record prints upright, so the long side of the paper less the margin is the
            // lowest allowed edge.
            QVERIFY(it.rect.bottom() <= kPaperLong - kMargin);
            if (it.type == Item::Type::Text && !it.text.isEmpty())
                columns[it.rect.left()] << it.rect;
        }
        for (QList<QRectF>& column : columns) {
            // Items may come in any order. Once they are sorted from the top down, comparing
            // neighbours is enough; the check allows 1 for rounding.
            std::sort(column.begin(), column.end(),
                      [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
            for (int i = 1; i < column.size(); ++i)
                QVERIFY2(column[i - 1].bottom() <= column[i].top() + 1,
                         qPrintable(QStringLiteral("%1 over %2")
                                        .arg(column[i - 1].bottom())
                                        .arg(column[i].top())));
        }
    }
    // The heading prints once, even though its block runs on over further pages.
    QCOMPARE(starting(lines, QStringLiteral("Contract Header Information")).size(), 1);
    // "Page n of m" over every page.
    const int pages = int(doc->pages.size());
    // Makes sure that the long texts really forced page breaks, without which the checks above
    // would prove little.
    QVERIFY(pages >= 3);
    // The footer is the last line of each page, and the total has to be the final number of pages
    // even on the first.
    for (int p = 0; p < pages; ++p)
        QVERIFY(doc->lines(p)
                    .last()
                    .join(QLatin1Char('|'))
                    .endsWith(QStringLiteral("|Page|%1|of|%2").arg(p + 1).arg(pages)));
}

void tst_contractreports::recordWithoutSubRecords()
{
    // A contract without any sub-record prints its own fields alone; a
    // rater who no longer exists leaves the name empty.
    test::ScriptedMessages boxes;
    Settings s;
    s.contract = QStringLiteral("C-2");
    const Document* doc = runReport(12, s);
    QVERIFY(doc);
    // The same layout as before, now short: the kinds without rows may not take up a page.
    QCOMPARE(doc->pages.size(), 1);
    const QStringList lines = printed(*doc);
    // C-2 names 'gone' as its rater, who is not in the security table. The contract still has to
    // print, with the name left empty.
    QVERIFY(lines.contains(QStringLiteral("Rating:||Rated By:||Date Rated:|")));
    QVERIFY(!lines.join(QLatin1Char(' ')).contains(QLatin1String(" - Number:")));
    // Date and time come from the clock set in init.
    QCOMPARE(lines.last(), QStringLiteral("03/15/2024  10:00:00 AM|Page|1|of|1"));
}

void tst_contractreports::billingTotals()
{
    test::ScriptedMessages boxes;
    Settings s;
    // Takes the range from the two dates, again with the later one first. Both ends count, so
    // invoice 3 of 16 March belongs to it.
    s.option = 2;
    s.before = QStringLiteral("03/16/2024");
    s.after = QStringLiteral("03/01/2024");
    const Document* doc = runReport(9, s);
    QVERIFY2(doc, qPrintable(boxes.texts().join(QLatin1Char(' '))));
    QCOMPARE(doc->orientation, QPageLayout::Landscape);
    const QStringList lines = printed(*doc);
    // The second client has no organization name, but its group still gets its heading.
    QCOMPARE(starting(lines, QStringLiteral("Client -")),
             (QStringList{"Client -|Acme Corp", "Client -|"}));
    // 100.10 + 0.20 tax = 100.30, and less the 50.00 received 50.30 is still due. The invoice is
    // stored with the hour 16:00 and only its date prints.
    QCOMPARE(starting(lines, QStringLiteral("1|")),
             QStringList{"1|I-1|O'Brien-5|||03/15/2024||100.10|0.20|100.30||50.00|50.30"});
    // Tax and received amount are null here: they print blank but count as 0, so the whole 0.10
    // stays due.
    QCOMPARE(starting(lines, QStringLiteral("2|")),
             QStringList{"2|I-2|O'Brien-5|||03/10/2024||0.10||0.10|||0.10"});
    // Paid in full: 1,070.00 less 1,070.00 prints as 0.00 and not as a blank.
    QCOMPARE(starting(lines, QStringLiteral("3|")),
             QStringList{"3|I-3|C-1|||03/16/2024||1,000.00|70.00|1,070.00||1,070.00|0.00"});
    QVERIFY(starting(lines, QStringLiteral("4|")).isEmpty()); // no client of that contract
    // For the first client 100.10 + 0.10 = 100.20 invoiced, with 0.20 tax 100.40, less 50.00
    // leaves 50.40. The second starts again from 0.
    QCOMPARE(starting(lines, QStringLiteral("Client Total Amounts:")),
             (QStringList{"Client Total Amounts:|$100.20|$0.20|$100.40|$50.00|$50.40",
                          "Client Total Amounts:|$1,000.00|$70.00|$1,070.00|$1,070.00|$0.00"}));
    // The sum of both clients: 1,100.20 + 70.20 = 1,170.40, less 1,120.00 leaves 50.40.
    QCOMPARE(starting(lines, QStringLiteral("Grand Total Amounts:")),
             QStringList{"Grand Total Amounts:|$1,100.20|$70.20|$1,170.40|$1,120.00|$50.40"});
}

void tst_contractreports::everyPayment()
{
    test::ScriptedMessages boxes;
    // The answer to the question that a payment report without any criterion asks first; any other
    // answer would not lead to a preview.
    boxes.answer(vbYes);
    Settings s;
    // 0 days is how the window expresses that no dates are wanted.
    s.count = 0;
    const Document* doc = runReport(11, s);
    QVERIFY(doc);
    // Proves that the question was really asked and not skipped.
    QVERIFY(boxes.allAnswersUsed());
    QCOMPARE(boxes.boxes().first().title, QStringLiteral("No Criteria Given"));
    const QStringList lines = printed(*doc);
    QCOMPARE(starting(lines, QStringLiteral("O'Brien-5|")),
             QStringList{"O'Brien-5|03/10/2024|General Fund|||||10.10"});
    // Ordered by payment number and not by date, so payment 2 of 2024 comes before payment 3 of
    // 2023. Fund 'ZZ' has no name and prints blank, but the payment is not dropped.
    QCOMPARE(starting(lines, QStringLiteral("C-1|")),
             (QStringList{"C-1|03/20/2024||||||20.20", "C-1|01/01/2023||||||0.10"}));
    // 10.10 + 20.20 + 0.10, which is each payment in the table.
    QVERIFY(lines.contains(QStringLiteral("Total Amount:|$30.40")));
    // In the workbook the payment's date is a date and the total keeps its
    // currency.
    const QList<test::WorkbookCell> cells = workbookOf(*doc);
    QCOMPARE(shown(test::WorkbookRowFrom(cells, QStringLiteral("Total Amount:"))),
             (QStringList{"Total Amount:", "30.4 [$#,##0.00]"}));
    // 45361 is the day number of 10 March 2024. The fields that are blank in print yield no cells
    // here, so the amount follows the fund directly.
    QCOMPARE(shown(test::WorkbookRowFrom(cells, QStringLiteral("O'Brien-5"))),
             (QStringList{"O'Brien-5", "45361 [mm/dd/yyyy]", "General Fund", "10.1 [#,##0.00]"}));
    QVERIFY(lines.contains(
        QStringLiteral("Contract Number|Payment Date|Fund Code|Account Number|Payment For|"
                       "Invoice Number|Payment Voucher|Payment Amount")));
}

void tst_contractreports::budgetLinesAndDetails()
{
    test::ScriptedMessages boxes;
    Settings s;
    s.contract = QStringLiteral("O'Brien-5");
    const Document* doc = runReport(10, s);
    QVERIFY2(doc, qPrintable(boxes.texts().join(QLatin1Char(' '))));
    const QStringList lines = printed(*doc);
    QCOMPARE(starting(lines, QStringLiteral("Contract Number:")).value(0),
             QStringLiteral("Contract Number:|O'Brien-5|Contract Title:|Bridge over the creek"));
    QCOMPARE(starting(lines, QStringLiteral("Budget Line Number:")),
             (QStringList{"Budget Line Number:|1", "Budget Line Number:|2"}));
    QCOMPARE(starting(lines, QStringLiteral("11|")), QStringList{"11|||0.20||||1,000.00|"});
    // The negative amount keeps its sign, and the fund code is replaced by its name.
    QCOMPARE(starting(lines, QStringLiteral("12|")),
             QStringList{"12||General Fund|0.10||||-5.00|"});
    // Totals of the first line's details only; the second line has none.
    QCOMPARE(starting(lines, QStringLiteral("Total Costs:")),
             QStringList{"Total Costs:|0.30|0.00|0.00|0.00|995.00"});
    QCOMPARE(starting(lines, QStringLiteral("Budget Details")).size(), 1);
    // Commodity code 3 prints as its description in the lookup table.
    QVERIFY(lines.contains(QStringLiteral("Paving|Asphalt|")));
    // The company box stands at the top of the first page, as in every
    // main report.
    const QStringList first = lines.mid(0, 4);
    QVERIFY2(first.join(QLatin1Char('\n')).contains(QLatin1String("Works")),
             qPrintable(first.join(QLatin1Char('\n'))));
    QVERIFY(first.contains(QStringLiteral("1 Main St")));
    // The company has a city and a zip but nothing between them, which leaves the empty middle
    // cell.
    QVERIFY(first.contains(QStringLiteral("Akron||44301")));
    // The workbook: line and detail numbers whole, amounts in their format,
    // the company's name among the cells.
    const QList<test::WorkbookCell> cells = workbookOf(*doc);
    QCOMPARE(shown(test::WorkbookRowFrom(cells, QStringLiteral("Budget Line Number:"))),
             (QStringList{"Budget Line Number:", "1 [General]"}));
    // Blank fields are missing here too, so detail 11 shrinks to its number and the two amounts it
    // has.
    QCOMPARE(shown(test::WorkbookRowFrom(cells, QStringLiteral("11"))),
             (QStringList{"11 [General]", "0.2 [#,##0.00]", "1000 [#,##0.00]"}));
    // 0.10 + 0.20 and 1000 - 5. The totals have to be stored as numbers, not as the printed text,
    // and the columns without amounts as 0.
    QCOMPARE(shown(test::WorkbookRowFrom(cells, QStringLiteral("Total Costs:"))),
             (QStringList{"Total Costs:", "0.3 [#,##0.00]", "0 [#,##0.00]", "0 [#,##0.00]",
                          "0 [#,##0.00]", "995 [#,##0.00]"}));
    // Searches all cells, as the place of the company box in the sheet is not what is tested.
    bool company = false;
    for (const test::WorkbookCell& c : cells)
        company = company || c.text == QLatin1String("Works");
    QVERIFY(company);
}

void tst_contractreports::statusByChosenDate()
{
    test::ScriptedMessages boxes;
    Settings s;
    s.dateType = QStringLiteral("termination_date");
    s.option = 1;
    // Three months back from 15 March 2024, so from 15 December 2023 up to the end of today.
    s.count = -3;
    const Document* doc = runReport(13, s);
    QVERIFY2(doc, qPrintable(boxes.texts().join(QLatin1Char(' '))));
    const QStringList lines = printed(*doc);
    // Both contracts lie on an edge of the range. C-1 ends today at 18:00, later than the clock's
    // 10:00, and still counts; O'Brien-5 ends on the first day. C-2 has no termination date and
    // stays out.
    QCOMPARE(starting(lines, QStringLiteral("Contract Number:")),
             (QStringList{"Contract Number:|C-1|Contract Title:|Road",
                          "Contract Number:|O'Brien-5|Contract Title:|Bridge over the creek"}));
    QVERIFY(lines.contains(
        QStringLiteral("Date Signed:||Termination Date:|03/15/2024|Renewal Date:|")));
    QVERIFY(lines.contains(
        QStringLiteral("Date Signed:||Termination Date:|12/15/2023|Renewal Date:|")));
}

// Supplies main with an application object, which the windows under test need. The class is
// declared in this .cpp file, so its generated .moc has to be included after it.
QTEST_MAIN(tst_contractreports)
#include "tst_contractreports.moc"
