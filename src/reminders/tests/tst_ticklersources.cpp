// The table of tickler sources and what is derived from it, without a
// database: the table against the schema (both ways), the statements, item
// texts and keys, the windows View Item opens, and the settings a load reads.

#include "TestEnvironment.h"
#include "core/Settings.h"
#include "core/schema/Schema.h"
#include "reminders/TicklerSettings.h"
#include "reminders/TicklerSources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace qv;
using namespace qv::reminders;

// Checks the source table and the functions built on it by comparing generated text and values,
// with no query run. A source's row number ties the parts together: ItemKey puts it in front of
// the key values, as in "6,3,C-100", and UpdateStatement and ViewTargetOf take such a key split at
// its commas to find the source again. The row numbers in the test data therefore depend on the
// order of the table, and moving a source changes the expected results. The date window tests
// stand apart: they write the ini section and read it back through ReadListSettings.
class tst_ticklersources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { folder_ = std::make_unique<test::ProgramFolderFixture>(); }
    void sourcesMatchTheSchemaBothWays();
    void sourcesMatchTheColumnList();
    void keysAreQuotedOrCheckedByTheirColumnType();
    void statements();
    void unsafeKeysAreRefused_data();
    void unsafeKeysAreRefused();
    void itemTextsAndKeys_data();
    void itemTextsAndKeys();
    void viewTargets_data();
    void viewTargets();
    void daysLeftTexts_data();
    void daysLeftTexts();
    void dateWindows_data();
    void dateWindows();

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
};

namespace
{

bool isTicklerColumn(const QString& column)
{
    // Matching the end of the name also catches contract_tickler_date and bond_tickler_date, which
    // a plain comparison would miss.
    return column.endsWith(QLatin1String("tickler_date"));
}

// Every table that has a tickler column, by the schema given as table ->
// columns; each must be exactly one source whose columns it has.
void checkBothWays(const QHash<QString, QStringList>& schema)
{
    QSet<QString> sourceTables;
    for (const TicklerSource& s : TicklerSources()) {
        const QString table = QString::fromLatin1(s.table);
        // A table may appear in one source only; a second source for it fails here.
        QVERIFY2(!sourceTables.contains(table), qPrintable(table));
        sourceTables.insert(table);
        QVERIFY2(schema.contains(table), qPrintable(table));
        // Selected columns may carry their table, as payments.contract_number does, while the
        // schema lists bare names, so the prefix is taken off before the lookup.
        for (const QString& c : SelectedColumns(s))
            QVERIFY2(schema[table].contains(BareColumn(c)), qPrintable(table + ": " + c));
        QVERIFY2(schema[table].contains(BareColumn(TicklerColumn(s))), qPrintable(table));
    }
    for (auto it = schema.cbegin(); it != schema.cend(); ++it) {
        const bool hasTickler =
            std::any_of(it.value().cbegin(), it.value().cend(), isTicklerColumn);
        // Comparing the two flags catches both errors: a table with a tickler column that no
        // source covers, and a source whose table has none.
        QVERIFY2(hasTickler == sourceTables.contains(it.key()), qPrintable(it.key()));
    }
}

} // namespace

void tst_ticklersources::sourcesMatchTheSchemaBothWays()
{
    // The rows run from 0 to 27. Adding a source means changing this number and the "row out of
    // range" case, which uses 28.
    QCOMPARE(TicklerSources().size(), std::size_t(28));
    // Flattens the schema into the table-to-columns form that checkBothWays takes, so the same
    // check serves the JSON list below.
    QHash<QString, QStringList> compiled;
    for (const schema::Table& t : schema::tables())
        for (const schema::Column& c : t.columns)
            compiled[QString::fromLatin1(t.name)] << QString::fromLatin1(c.name);
    checkBothWays(compiled);
    for (const TicklerSource& s : TicklerSources()) {
        const schema::Table* t = schema::findTable(QString::fromLatin1(s.table));
        // The statements compare this column with date literals and set it to one, so its schema
        // type has to be Date.
        QCOMPARE(schema::findColumn(*t, BareColumn(TicklerColumn(s)))->type, schema::ColType::Date);
    }

    // The list of tables and columns the schema was drawn from, where the
    // checkout has it.
    const QString path = qEnvironmentVariable("QUORVANE_SCHEMA_COLUMNS",
                                              QStringLiteral("/work/shared/schema-columns.json"));
    // The environment variable takes precedence over the default path. When the file cannot be
    // opened the test ends here and passes on the compiled schema alone.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QHash<QString, QStringList> listed;
    // The expected layout is one object per table with a "columns" array of names. Text that is
    // not valid JSON gives an empty object, which the check after the loop reports.
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QJsonValue& c : it.value().toObject().value(QStringLiteral("columns")).toArray())
            listed[it.key()] << c.toString();
    QVERIFY(!listed.isEmpty());
    checkBothWays(listed);
}

void tst_ticklersources::sourcesMatchTheColumnList()
{
    // The key columns come first, the tickler column is named with its
    // table once, and a source with several keys ends them with its parent.
    for (const TicklerSource& s : TicklerSources()) {
        QVERIFY(s.keyCount >= 1 && s.keyCount <= 3);
        // Strictly more columns than keys, because the tickler column has to be selected as well.
        QVERIFY(SelectedColumns(s).size() > s.keyCount);
        const QString qualified = QualifiedTicklerColumn(s);
        // Exactly one table prefix: none would be ambiguous in a join, and two would come from
        // prefixing a name that already has it, as in row 5.
        QCOMPARE(qualified.count(QString::fromLatin1(s.table) + QLatin1Char('.')), 1);
        QVERIFY(TicklerWindowOf(s.window));
        // ViewTargetOf takes the last key value as the parent record, so the order of the keys
        // matters as soon as there is more than one.
        if (s.keyCount > 1) {
            const QString parent = BareColumn(KeyColumns(s).constLast());
            QVERIFY2(QStringList(
                         {"contract_number", "proposal_number", "vendor_number", "client_number"})
                         .contains(parent),
                     s.table);
        }
    }
    // Not every source calls its column tickler_date; these two have names of their own.
    QCOMPARE(TicklerColumn(*TicklerSourceAt(9)), QStringLiteral("contract_tickler_date"));
    QCOMPARE(TicklerColumn(*TicklerSourceAt(19)), QStringLiteral("bond_tickler_date"));
    // This source already names the column with its table, so qualifying it must leave it
    // unchanged, while row 6 gains the prefix "payments.".
    QCOMPARE(TicklerColumn(*TicklerSourceAt(5)),
             QStringLiteral("proposal_coordination_approval.tickler_date"));
    QCOMPARE(QualifiedTicklerColumn(*TicklerSourceAt(5)),
             QStringLiteral("proposal_coordination_approval.tickler_date"));
    QCOMPARE(QualifiedTicklerColumn(*TicklerSourceAt(6)), QStringLiteral("payments.tickler_date"));
}

void tst_ticklersources::keysAreQuotedOrCheckedByTheirColumnType()
{
    // Text keys go in quoted, numeric ones as checked numbers: the rule of
    // the statements agrees with the schema's type of every key column.
    const auto sources = TicklerSources();
    // The index is needed as well as the source, since the statement finds its source by the row
    // number in the first part.
    for (int row = 0; row < int(sources.size()); ++row) {
        const TicklerSource& s = sources[std::size_t(row)];
        QStringList parts{QString::number(row)};
        for (int i = 0; i < s.keyCount; ++i)
            parts << QStringLiteral("7");
        const auto sql = UpdateStatement(parts, std::nullopt);
        QVERIFY(sql);
        const schema::Table* t = schema::findTable(QString::fromLatin1(s.table));
        for (const QString& key : KeyColumns(s)) {
            const schema::ColType type = schema::findColumn(*t, BareColumn(key))->type;
            const bool text = type == schema::ColType::Text || type == schema::ColType::KeyText;
            // Key columns may only be text or integer; another type would fit neither of the two
            // ways a value is written.
            QVERIFY2(text || type == schema::ColType::Integer, qPrintable(key));
            // The quotes show which rule was applied: payment_number = 7 for an integer,
            // payments.contract_number = '7' for text.
            QVERIFY2(
                sql->contains(key + (text ? QStringLiteral(" = '7'") : QStringLiteral(" = 7"))),
                qPrintable(*sql));
        }
    }
}

void tst_ticklersources::statements()
{
    // The upper date is included: the statement asks for less than the following day, so 17 March
    // becomes < '2026-03-18' and a time of day on the 17th still matches.
    const QDate upper(2026, 3, 17);
    const TicklerSource& payments = *TicklerSourceAt(6);
    // The owner is held by the contract, so the filter joins contracts, and the tickler column is
    // then written with its table. Records without an owner are listed too, and the apostrophe in
    // O'Hara is doubled.
    QCOMPARE(ListStatement(payments, {std::nullopt, upper}, true, QStringLiteral("O'Hara")),
             QStringLiteral(
                 "select payment_number, payments.contract_number, payment_for, tickler_date from "
                 "payments, contracts where payments.contract_number = contracts.contract_number "
                 "and ((contracts.owner_id = 'O''Hara') or (contracts.owner_id is null)) and "
                 "payments.tickler_date < '2026-03-18' and payments.tickler_date is not null "
                 "order by payments.tickler_date"));
    // Without the owner filter there is no join. The lower bound is inclusive and keeps its table
    // name, while the other conditions use the bare column.
    QCOMPARE(
        ListStatement(payments, {QDate(2026, 3, 1), upper}, false, QString()),
        QStringLiteral("select payment_number, payments.contract_number, payment_for, "
                       "tickler_date from payments where payments.tickler_date >= '2026-03-01' "
                       "and tickler_date < '2026-03-18' and tickler_date is not null order by "
                       "tickler_date"));
    // No bound at all: every date.
    QCOMPARE(ListStatement(*TicklerSourceAt(27), {}, false, QString()),
             QStringLiteral("select project_number, project_title, tickler_date from projects "
                            "where tickler_date is not null order by tickler_date"));
    // Same join pattern through proposals. The column already carries its table here, so the
    // expected text has it qualified in the select list as well.
    QCOMPARE(ListStatement(*TicklerSourceAt(5), {std::nullopt, upper}, true, QStringLiteral("ann")),
             QStringLiteral(
                 "select coord_record_no, proposal_coordination_approval.proposal_number, "
                 "coordinator_id, proposal_coordination_approval.tickler_date from "
                 "proposal_coordination_approval, proposals where "
                 "proposal_coordination_approval.proposal_number = proposals.proposal_number and "
                 "((proposals.owner_id = 'ann') or (proposals.owner_id is null)) and "
                 "proposal_coordination_approval.tickler_date < '2026-03-18' and "
                 "proposal_coordination_approval.tickler_date is not null order by "
                 "proposal_coordination_approval.tickler_date"));
    // This table has an owner_id of its own, so the filter applies to it directly and no second
    // table is joined.
    QVERIFY(ListStatement(*TicklerSourceAt(26), {}, true, QStringLiteral("ann"))
                .contains(QStringLiteral(" where ((correspondence_tracking.owner_id = 'ann') or "
                                         "(correspondence_tracking.owner_id is null)) and ")));
    // For vendors the owner filter is asked for but adds nothing: the where clause goes straight
    // to the tickler date.
    QVERIFY(ListStatement(*TicklerSourceAt(0), {}, true, QStringLiteral("ann"))
                .startsWith(QStringLiteral("select vendor_number, vendor_name, tickler_date from "
                                           "vendors where vendors.tickler_date")));

    // An empty date clears the column with null. The comparison is exact, so the double spaces
    // after "set" and "and" are part of the expected text.
    QCOMPARE(*UpdateStatement({"6", "3", "C-100"}, std::nullopt),
             QStringLiteral("Update payments set  tickler_date = null where payment_number = 3 and "
                            " payments.contract_number = 'C-100'"));
    // The same statement with a date sets it as a quoted literal; the apostrophe in the key is
    // doubled as in the list statement.
    QCOMPARE(*UpdateStatement({"9", "O'Brien-5"}, QDate(2026, 3, 17)),
             QStringLiteral("Update contract_dates set  contract_tickler_date = '2026-03-17' where "
                            "contract_dates.contract_number = 'O''Brien-5'"));
    // The set column never names its table: neither engine takes that.
    QCOMPARE(
        *UpdateStatement({"5", "4", "P-1"}, std::nullopt),
        QStringLiteral("Update proposal_coordination_approval set  tickler_date = null where "
                       "coord_record_no = 4 and  proposal_coordination_approval.proposal_number "
                       "= 'P-1'"));
    // With three keys, the values after the row number are matched to the key columns in order:
    // report 5, plan 2, contract C-1.
    QCOMPARE(
        *UpdateStatement({"25", "5", "2", "C-1"}, std::nullopt),
        QStringLiteral("Update contract_reports set  tickler_date = null where report_number = "
                       "5 and  report_plan_no = 2 and  contract_reports.contract_number = "
                       "'C-1'"));
}

void tst_ticklersources::unsafeKeysAreRefused_data()
{
    QTest::addColumn<QStringList>("parts");
    // The row number alone names a source but no record, and an update without a key must not be
    // built.
    QTest::newRow("no values") << QStringList{"6"};
    // Row 6 has two key columns, payment_number and contract_number, and only the first has a
    // value.
    QTest::newRow("too few values") << QStringList{"6", "3"};
    QTest::newRow("row out of range") << QStringList{"28", "3"};
    QTest::newRow("row not a number") << QStringList{"x", "3"};
    // payment_number is written without quotes, so the whole value has to be a number; a leading 3
    // is not enough.
    QTest::newRow("number with SQL") << QStringList{"6", "3 or 1=1", "C-1"};
    QTest::newRow("empty number") << QStringList{"0", ""};
}

void tst_ticklersources::unsafeKeysAreRefused()
{
    QFETCH(QStringList, parts);
    // Refusal is an empty result, so callers have to test it before using the statement.
    QVERIFY(!UpdateStatement(parts, QDate(2026, 1, 1)));
}

void tst_ticklersources::itemTextsAndKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // Each value list ends with the tickler date, in the order of the selected columns: keys,
    // captions, date.
    const QVariant date(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    const QVariant null;
    // The text is the source's name, a dash with two spaces after it, and the caption values; the
    // key is the row number and the key values joined by commas.
    QTest::newRow("vendor") << 0 << QVariantList{12, "Acme", date} << "Vendors -  Acme"
                            << "0,12";
    QTest::newRow("payment") << 6 << QVariantList{3, "C-100", "Rent", date}
                             << "Contract Payments -  Rent"
                             << "6,3,C-100";
    // With nothing to show after it the dash is dropped as well, leaving only the name.
    QTest::newRow("caption columns all null")
        << 9 << QVariantList{"C-1", null, date} << "Contract Dates"
        << "9,C-1";
    // The first date is a caption and is printed without leading zeros; the second is the tickler
    // date and does not appear in the text.
    QTest::newRow("a date among the captions")
        << 9 << QVariantList{"C-1", date, date} << "Contract Dates -  3/1/2026"
        << "9,C-1";
    // The line break is removed without putting a space in its place, while separate caption
    // columns are joined by one.
    QTest::newRow("line breaks run together")
        << 3 << QVariantList{1, 2, "Ann\r\nMarie", "Lee", date} << "Client Contact -  AnnMarie Lee"
        << "3,1,2";
    // The key is shorter by one part, "23,5,C-1", with no empty place between commas.
    QTest::newRow("a null key is left out")
        << 23 << QVariantList{5, null, "C-1", "INV", date} << "Contract Billing -  INV"
        << "23,5,C-1";
    // The limit covers the whole text: "Projects -  " takes 12 characters, which leaves 63 of the
    // 100.
    QTest::newRow("cut to 75") << 27 << QVariantList{"PJ", QString(100, QLatin1Char('x')), date}
                               << QStringLiteral("Projects -  ") + QString(63, QLatin1Char('x'))
                               << "27,PJ";
}

void tst_ticklersources::itemTextsAndKeys()
{
    QFETCH(int, row);
    QFETCH(QVariantList, values);
    const TicklerSource& s = *TicklerSourceAt(row);
    QTEST(ItemText(s, values), "text");
    QTEST(ItemKey(row, s, values), "key");
}

void tst_ticklersources::viewTargets_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("asksParent");
    // The last key value names the parent, here contract C-100, and what stands between it and the
    // row number names the record, here payment 3.
    QTest::newRow("payment") << "6,3,C-100"
                             << "frmContractFinancial"
                             << "C-100"
                             << "3" << 2 << true;
    // With three keys the first two together name the record, so they stay joined by a comma as
    // "5,7".
    QTest::newRow("client billing") << "23,5,7,C-100"
                                    << "frmContractContractors"
                                    << "C-100"
                                    << "5,7" << 7 << true;
    QTest::newRow("report") << "25,4,2,C-1"
                            << "frmContracts"
                            << "C-1"
                            << "4,2" << 11 << true;
    // A source with a single key has no separate parent; the same value serves as both parent and
    // record.
    QTest::newRow("contract dates") << "9,C-1"
                                    << "frmContracts"
                                    << "C-1"
                                    << "C-1" << 3 << true;
    // The vendor and client windows number their pages after the list.
    QTest::newRow("vendor") << "0,12"
                            << "frmVendor"
                            << "12"
                            << "12" << 1 << true;
    QTest::newRow("vendor contact") << "1,4,12"
                                    << "frmVendor"
                                    << "12"
                                    << "4" << 2 << true;
    QTest::newRow("client contact") << "3,4,9"
                                    << "frmClient"
                                    << "9"
                                    << "4" << 2 << true;
    QTest::newRow("proposal coordination") << "5,4,P-1"
                                           << "frmProposal"
                                           << "P-1"
                                           << "4" << 7 << true;
    QTest::newRow("bond") << "19,8,C-1"
                          << "frmContractLegal"
                          << "C-1"
                          << "8" << 4 << true;
    QTest::newRow("project") << "27,PJ-1"
                             << "frmProjects"
                             << "PJ-1"
                             << "PJ-1" << 1 << true;
    // The one row here that does not ask for the parent, and the one with frame 0.
    QTest::newRow("correspondence") << "26,4"
                                    << "frmCorresTracking"
                                    << "4"
                                    << "4" << 0 << false;
}

void tst_ticklersources::viewTargets()
{
    QFETCH(QString, key);
    // Splits the key the way ItemKey joins it, so a key from an item can be passed on as it is.
    const auto t = ViewTargetOf(key.split(QLatin1Char(',')));
    QVERIFY(t);
    QTEST(t->windowName, "window");
    QTEST(t->parentKey, "parent");
    QTEST(t->recordKey, "record");
    QTEST(t->frameType, "frame");
    QTEST(t->asksParent, "asksParent");
    // A row number without a key value, or one outside the table as below, gives no target.
    QVERIFY(!ViewTargetOf({QStringLiteral("6")}));
    QVERIFY(!ViewTargetOf({QStringLiteral("99"), QStringLiteral("1")}));
}

void tst_ticklersources::daysLeftTexts_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("12 ahead") << 12 << "12 Days Left";
    // One day takes the singular both ahead and behind, and zero has a text of its own.
    QTest::newRow("tomorrow") << 1 << "1 Day Left";
    QTest::newRow("today") << 0 << "Expires Today";
    QTest::newRow("yesterday") << -1 << "1 Day Expired";
    QTest::newRow("ten ago") << -10 << "10 Days Expired";
}

void tst_ticklersources::daysLeftTexts()
{
    QFETCH(int, offset);
    // The last day of the year makes positive offsets cross into the next one: 12 ahead is 12
    // January 2027.
    const QDate today(2026, 12, 31);
    QCOMPARE(DaysLeft(today.addDays(offset), today), offset);
    QTEST(DaysLeftText(offset), "text");
}

void tst_ticklersources::dateWindows_data()
{
    QTest::addColumn<QStringList>("settings"); // key=value pairs of the section
    QTest::addColumn<int>("level");
    QTest::addColumn<QDate>("lower");
    QTest::addColumn<QDate>("upper");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("bySubject");
    const QDate none;
    const QDate today(2026, 3, 10);
    // No lower bound, so dates already past are listed along with those up to 17 March.
    QTest::newRow("defaults") << QStringList{} << 5 << none << today.addDays(7) << false << false;
    QTest::newRow("days") << QStringList{"Date Type=DAY", "Date Range=3"} << 5 << none
                          << today.addDays(3) << false << false;
    QTest::newRow("days not numeric")
        << QStringList{"Date Range=abc"} << 5 << none << today.addDays(7) << false << false;
    // A negative range moves the upper bound back: only dates up to 5 March are listed.
    QTest::newRow("negative days")
        << QStringList{"Date Range=-5"} << 5 << none << today.addDays(-5) << false << false;
    // A month counts as 30 days, not a calendar month: two of them after 10 March end on 9 May.
    QTest::newRow("two months") << QStringList{"Date Type=MONTH", "Date Range=2"} << 5 << none
                                << today.addDays(60) << false << false;
    // A missing number counts as one month when the list is read, although the options form shows
    // 0 for it.
    QTest::newRow("month without range")
        << QStringList{"Date Type=MONTH"} << 5 << none << today.addDays(30) << false << false;
    QTest::newRow("range") << QStringList{"Date Type=RANGE", "Begin Date=03/01/2026",
                                          "End Date=03/20/2026"}
                           << 5 << QDate(2026, 3, 1) << QDate(2026, 3, 20) << false << false;
    // An unreadable begin date leaves that side open; it is not replaced by today as it is in the
    // options form.
    QTest::newRow("range without begin")
        << QStringList{"Date Type=RANGE", "Begin Date=soon", "End Date=03/20/2026"} << 5 << none
        << QDate(2026, 3, 20) << false << false;
    QTest::newRow("range without end is unbounded")
        << QStringList{"Date Type=RANGE", "Begin Date=03/01/2026"} << 5 << QDate(2026, 3, 1) << none
        << false << false;
    // The type must be upper case to count as a range. As days, the stored begin date is ignored
    // and the default of 7 applies.
    QTest::newRow("range in lower case counts as days")
        << QStringList{"Date Type=range", "Begin Date=03/01/2026"} << 5 << none << today.addDays(7)
        << false << false;
    // The values of these two settings are accepted in lower case, unlike the date type.
    QTest::newRow("show owner") << QStringList{"Show Owner=true", "ColumnSort=desc"} << 5 << none
                                << today.addDays(7) << true << true;
    // Level 1 overrides the stored FALSE, so the setting only has a say at other levels such as 5.
    QTest::newRow("level 1 always filters")
        << QStringList{"Show Owner=FALSE"} << 1 << none << today.addDays(7) << true << false;
}

void tst_ticklersources::dateWindows()
{
    QFETCH(QStringList, settings);
    QFETCH(int, level);
    // Rows that leave a key out rely on it being absent, so nothing from the previous row may
    // remain.
    DeleteIniFile();
    for (const QString& pair : settings)
        WriteIniValue(kTicklerSection, pair.section(QLatin1Char('='), 0, 0),
                      pair.section(QLatin1Char('='), 1));
    // Today is passed in, so these results do not depend on the program clock.
    const ListSettings s = ReadListSettings(QDate(2026, 3, 10), level);
    // An open side becomes an invalid date, which is what "none" holds in the data rows.
    QTEST(s.dates.lower.value_or(QDate()), "lower");
    QTEST(s.dates.upper.value_or(QDate()), "upper");
    QTEST(s.ownerFilter, "owner");
    QTEST(s.sortBySubject, "bySubject");
}

// Nothing here creates a widget, so the run needs no GUI application, unlike the form tests with
// QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_ticklersources)
#include "tst_ticklersources.moc"
