/*
 * Fills lookup combos from the database and reads or sets their selection by key. FillCombo gets a
 * statement from ComboStatement or its caller, has prepare reset the combo and add the blank row,
 * and then either gives the combo a table list through fillFromTable or copies a record set row by
 * row. FillLookupCombo and FillComboFromCombo do the same work for one look-up type and for
 * another combo's rows. Sorting is off while rows go in and is switched on afterwards. The fill
 * functions report an exception through ErrorScope and answer false, while GetComboValue and
 * SetComboValue swallow it.
 */
#include "ComboLists.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"
#include "platform/MessageService.h"
#include "toolkit/inputs/ComboRows.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QApplication>
#include <QMainWindow>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("modProcedures");

// The kinds whose combos run in RecordNumber mode, where GetComboValue answers the shown text and
// not a row key. The mode, the blank row's key and the handling of missing titles all hang on this
// one test, so a new kind of this sort has to be added here.
bool isRecordNumberKind(int kind)
{
    return kind == ComboContracts || kind == ComboProjects || kind == ComboProposals;
}

// The list's condition: open records only unless showAll (their
// `endColumn` of `table` empty or not before today: Sql::notBeforeToday()),
// and the caller's condition besides.
QString filter(const QString& table, const QString& endColumn, bool showAll,
               const QString& condition)
{
    // A clause that is not empty ends in a blank, so that "order by" can be appended directly.
    // With showAll and the condition "a = 1" the result is "where a = 1 "; with showAll and no
    // condition it is empty.
    QString where = showAll ? QString()
                            : QStringLiteral("where ") + Sql::notBeforeToday(table, endColumn) +
                                  QLatin1Char(' ');
    // The joining word depends on whether the open-records test has already written "where".
    if (!condition.isEmpty())
        where += (where.isEmpty() ? QStringLiteral("where ") : QStringLiteral("and ")) + condition +
                 QStringLiteral(" ");
    return where;
}

// At security level 1 a list of records that have owners offers only the
// user's own and ownerless ones, as every other list of them does.
QString ownedOnly(const QString& condition)
{
    const QString own = Sql::ownRecordsOnly();
    // An empty answer means that no owner limit applies, and the caller's condition passes through
    // unchanged.
    if (own.isEmpty())
        return condition;
    // The brackets keep an "or" in the caller's condition from getting around the owner test: "a
    // or b" becomes "(a or b) and " plus that test.
    return condition.isEmpty() ? own
                               : QLatin1Char('(') + condition + QStringLiteral(") and ") + own;
}

// The default case serves proposals, since the callers ask only for record-number kinds.
QString untitled(int kind)
{
    switch (kind) {
    case ComboContracts:
        return QStringLiteral("No Contract Title");
    case ComboProjects:
        return QStringLiteral("No Project Title");
    default:
        return QStringLiteral("No Proposal Title");
    }
}

void prepare(LookupCombo* combo, int kind)
{
    // Sorting stays off while the rows change. FillCombo turns it on again only once the filling
    // has succeeded.
    combo->setSorted(false);
    if (isRecordNumberKind(kind)) {
        combo->setMode(LookupCombo::Mode::RecordNumber);
        combo->setTwoColumnDisplay(true);
        combo->clearRows();
        // A wide combo on a record window shows titles and numbers side by
        // side in a drop-down as wide as itself.
        const QWidget* active = QApplication::activeWindow();
        // With no active window the combo counts as not being on the main window, and its width
        // alone decides. A combo 300 wide gets a first column of 150 and a drop-down of 300; one
        // 299 wide gets 0 for both.
        const bool onMainWindow = active && active == static_cast<QWidget*>(MainWindow);
        if (!onMainWindow && combo->width() >= 300) {
            combo->setColumn1Width(150);
            combo->setDropDownWidth(combo->width());
        } else {
            combo->setColumn1Width(0);
            combo->setDropDownWidth(0);
        }
        // This becomes row 0, which fillFromTable reads back afterwards. Its key is empty here,
        // while a pick list's blank row carries kNoValueKey, which GetComboValue turns into an
        // empty value.
        combo->addRow(QStringLiteral(" "), QString());
    } else {
        combo->setMode(LookupCombo::Mode::PickList);
        combo->setTwoColumnDisplay(false);
        combo->clearRows();
        combo->addRow(QStringLiteral(" "), QString::fromLatin1(LookupCombo::kNoValueKey));
    }
}

// The condition that leaves out rows without a shown text, as the list held
// whole leaves them out: no text, or only blanks.
QString hasText(const ComboTableList& list)
{
    const QString column = list.textColumn;
    // A text made in SQL (a user's name) is made without blanks around it.
    if (list.textMadeInSql)
        return column + QStringLiteral(" <> ''");
    // Without a dot lastIndexOf gives -1, so mid(0) below takes the whole name;
    // "vendors.vendor_name" gives "vendor_name".
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    const schema::Table* t = schema::findTable(list.table);
    const schema::Column* c = t ? schema::findColumn(*t, column.mid(dot + 1)) : nullptr;
    // A table or column that the schema does not know leaves c null and counts as not being text,
    // so it gets the plain null test.
    const bool text =
        c && (c->type == schema::ColType::Text || c->type == schema::ColType::KeyText ||
              c->type == schema::ColType::Memo);
    // Trimming and comparing with '' make sense for text only; a column of another type has a
    // value or is null.
    if (!text)
        return column + QStringLiteral(" is not null");
    // Both %1 places take the column, so vendor_name gives "vendor_name is not null and
    // trim(vendor_name) <> ''".
    return QStringLiteral("%1 is not null and trim(%1) <> ''").arg(column);
}

// The users, by the name they show: made of two columns in SQL, in whose
// order an index keeps them.
ComboTableList usersList()
{
    ComboTableList list;
    list.table = QStringLiteral("security");
    list.keyColumn = QStringLiteral("user_id");
    // The same dialect expression that ComboStatement selects and sorts by, so the statement and
    // this list agree on the name and its order.
    list.textColumn = CurrentDialect().listedUserName();
    list.textMadeInSql = true;
    return list;
}

// A list of one table's rows is read as it is shown, whatever its length;
// false for any other statement, which is read whole.
bool fillFromTable(LookupCombo* combo, const QString& statement, int kind)
{
    // A user's name is an expression, which a statement's list is not read from.
    std::optional<ComboTableList> list =
        kind == ComboUsers ? std::optional(usersList()) : TableListOf(statement);
    if (!list)
        return false;
    list->recordNumbers = isRecordNumberKind(kind);
    // Row 0 is the blank row that prepare has just added, so prepare must have run before this.
    // Its key differs between the two modes, and reading it back saves deciding that again.
    list->blankText = combo->rowText(0);
    list->blankKey = combo->rowKey(0);
    // Records without a title stay in a record-number list under a substitute text, while a pick
    // list leaves such rows out by its condition. The loop in FillCombo makes the same distinction
    // for statements read whole.
    if (list->recordNumbers) {
        list->untitled = untitled(kind);
    } else {
        // Saved first because the next line overwrites the condition. An own condition "a or b"
        // ends up as "(a or b) and " followed by the text test.
        const QString own = list->condition;
        list->condition = hasText(*list);
        if (!own.isEmpty())
            list->condition = QLatin1Char('(') + own + QStringLiteral(") and ") + list->condition;
    }
    combo->setTableList(*list);
    return true;
}

} // namespace

// Each statement selects the key first and the shown text second, because FillCombo reads the
// columns by position. The kinds that do not call filter ignore both showAll and condition.
QString ComboStatement(int kind, bool showAll, const QString& condition)
{
    switch (kind) {
    case ComboAccounts:
        return QStringLiteral(
            "select account_number, account_name from accounts order by account_name");
    case ComboAccountingPeriods:
        return QStringLiteral("select accounting_period, period_name from accounting_periods "
                              "order by period_name");
    case ComboAnalyses:
        return QStringLiteral("select CBA_number, description from cost_benefit_risk_analysis ") +
               filter(QStringLiteral("cost_benefit_risk_analysis"),
                      QStringLiteral("completion_date"), showAll, ownedOnly(condition)) +
               QStringLiteral("order by CBA_number");
    // Clients and vendors pass the caller's condition straight on, without the owner test that
    // analyses, contracts, projects and proposals add through ownedOnly.
    case ComboClients:
        return QStringLiteral("select client_number, organization_name from clients ") +
               filter(QStringLiteral("clients"), QStringLiteral("date_ended"), showAll, condition) +
               QStringLiteral("order by organization_name");
    case ComboContracts:
        // With closed contracts wanted too, the dates are not needed and the join is left out. The
        // empty names are fine here because filter looks at neither when showAll is true.
        if (showAll)
            return QStringLiteral("select contract_number, title from contracts ") +
                   filter(QString(), QString(), true, ownedOnly(condition)) +
                   QStringLiteral("order by contracts.contract_number");
        // A contract without a dates row counts as open.
        return QStringLiteral("select contracts.contract_number, contracts.title from contracts "
                              "left outer join contract_dates on contracts.contract_number = "
                              "contract_dates.contract_number ") +
               filter(QString(), QStringLiteral("actual_completion_date"), false,
                      ownedOnly(condition)) +
               QStringLiteral("order by contracts.contract_number");
    case ComboDemographicAreas:
        return QStringLiteral(
            "select demographic_area, area_name from demographic_areas order by area_name");
    case ComboDocReferences:
        return QStringLiteral("select doc_reference, policy from doc_references order by policy");
    case ComboFundCodes:
        // The code is selected twice to keep the two-column shape: it is both the key and the
        // shown text.
        return QStringLiteral("select fund_code, fund_code from fund_code order by fund_code");
    case ComboOffices:
        return QStringLiteral("select office, office_name from offices order by office_name");
    case ComboProjects:
        return QStringLiteral("select project_number, project_title from projects ") +
               filter(QStringLiteral("projects"), QStringLiteral("actual_completion_date"), showAll,
                      ownedOnly(condition)) +
               QStringLiteral("order by project_title");
    case ComboProposals:
        return QStringLiteral("select proposal_number, title from proposals ") +
               filter(QStringLiteral("proposals"), QStringLiteral("expiration_date"), showAll,
                      ownedOnly(condition)) +
               QStringLiteral("order by title");
    case ComboStandardItems:
        return QStringLiteral(
            "select standard_item_no, item_name from standard_items order by item_name");
    case ComboUsers: {
        const QString name = CurrentDialect().listedUserName();
        return QStringLiteral("select user_id, ") + name +
               QStringLiteral(" from security order by ") + name;
    }
    case ComboVendors:
        return QStringLiteral("select vendor_number, vendor_name from vendors ") +
               filter(QStringLiteral("vendors"), QStringLiteral("date_ended"), showAll, condition) +
               QStringLiteral("order by vendor_name");
    // ComboSql ends here as well, but FillCombo uses the caller's statement for it and does not
    // ask.
    default:
        return {};
    }
}

bool FillCombo(LookupCombo* combo, const QString& sql, int kind, bool showAll,
               const QString& condition)
{
    ErrorScope es(QStringLiteral("modProcedures-FillCombo"));
    // Declared outside the try so that the catch block can still close a record set left open by a
    // failure halfway.
    RecordSetPtr rs;
    try {
        es.at(10);
        // Raised inside the try, so a null combo ends in the catch block as a reported failure and
        // false.
        if (!combo)
            Raise(errObjectRequired, kSource, QStringLiteral("Object required"));
        const QString statement = kind == ComboSql ? sql : ComboStatement(kind, showAll, condition);
        es.at(20);
        prepare(combo, kind);
        es.at(30);
        // The combo has already been reset at this point, so a kind without a query leaves it with
        // just its blank row.
        if (statement.trimmed().isEmpty())
            return false;
        // On this path no record set is opened here; the combo gets the description of the list
        // and not its rows.
        if (fillFromTable(combo, statement, kind)) {
            combo->setSorted(true);
            return true;
        }
        rs = BuildRecordSet(statement, true, false, true);
        if (!rs)
            return false;
        es.at(40);
        const bool recordNumbers = isRecordNumberKind(kind);
        while (!rs->eof()) {
            const QString key = GetFieldValue(rs->value(0), false, false);
            const QString shown = GetFieldValue(rs->value(1), false, false);
            // A text of blanks counts as missing. A contract with key 17 and no title is added as
            // "No Contract Title" with key 17, while a vendor without a name is skipped.
            if (!shown.trimmed().isEmpty())
                combo->addRow(shown, key);
            else if (recordNumbers)
                combo->addRow(untitled(kind), key);
            rs->moveNext();
        }
        es.at(50);
        combo->setSorted(true);
        rs->close();
        return true;
    } catch (...) {
        es.report();
        if (rs)
            rs->close();
        return false;
    }
}

// Unlike FillCombo, this runs the query before it touches the combo. An exception from the query
// therefore leaves the old rows standing, while a null record set leaves the blank row alone and
// shows a message.
bool FillLookupCombo(LookupCombo* combo, int lookupType)
{
    ErrorScope es(QStringLiteral("FillLookupCombo"));
    RecordSetPtr rs;
    try {
        es.at(10);
        if (!combo)
            Raise(errObjectRequired, kSource, QStringLiteral("Object required"));
        rs = BuildRecordSet(QStringLiteral("select record_no, description from lookup_table "
                                           "where lookup_type = ") +
                                Sql::number(lookupType) + QStringLiteral(" order by Description"),
                            true, false, true);
        es.at(20);
        combo->setTwoColumnDisplay(false);
        combo->setSorted(false);
        combo->clearRows();
        combo->addRow(QStringLiteral(" "), QString::fromLatin1(LookupCombo::kNoValueKey));
        if (!rs) {
            MsgBox(QStringLiteral("Error Retrieving Data from the following Table: Look Up "
                                  "Table.\nCombo Box will not be Filled In."),
                   vbCritical | vbOKOnly, QStringLiteral("Error"));
            return false;
        }
        es.at(30);
        // Counts the records read, not the rows added: three records, one without a description,
        // give 3 here but two rows below the blank one. With no records sorting stays off, and the
        // result is still true.
        int read = 0;
        while (!rs->eof()) {
            ++read;
            const QString description = GetFieldValue(*rs, QStringLiteral("description"), false);
            if (!description.trimmed().isEmpty())
                combo->addRow(description, GetFieldValue(*rs, QStringLiteral("record_no"), false));
            rs->moveNext();
        }
        es.at(40);
        if (read > 0)
            combo->setSorted(true);
        rs->close();
        return true;
    } catch (...) {
        es.report();
        if (rs)
            rs->close();
        return false;
    }
}

bool FillComboFromCombo(LookupCombo* target, const LookupCombo* source)
{
    ErrorScope es(QStringLiteral("modProcedures-FillComboFromCombo"));
    try {
        es.at(10);
        if (!target || !source)
            Raise(errObjectRequired, kSource, QStringLiteral("Object required"));
        target->setTwoColumnDisplay(false);
        target->setSorted(false);
        // The target is emptied before the source is read, so the two must be different combos.
        target->clearRows();
        es.at(20);
        // A source that works from a table list hands over the description of that list, so its
        // rows are not copied one by one.
        if (const ComboRows* rows = source->tableRows()) {
            target->addRow(source->rowText(0), source->rowKey(0));
            // A copy, so setting the blank row's text and key below does not change the source's
            // own list.
            ComboTableList list = rows->list();
            list.blankText = source->rowText(0);
            list.blankKey = source->rowKey(0);
            target->setTableList(list);
            target->setSorted(true);
            return true;
        }
        // Starts at 0, so the source's blank row comes along and none has to be added here.
        for (int i = 0; i < source->rowCount(); ++i)
            target->addRow(source->rowText(i), source->rowKey(i));
        es.at(30);
        target->setSorted(true);
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

QString GetComboValue(const LookupCombo* combo)
{
    try {
        if (!combo)
            return {};
        const QString text = combo->text();
        if (text.isEmpty())
            return {};
        // The selected row's own key: two rows may show the same text (two
        // vendors of one name), and a refill must not swap one for the other.
        const int at = combo->selectedIndex();
        // In a pick list the selected row's key counts only while the combo's text still equals
        // that row's text. With no selection, or a text that differs from it, the key is looked up
        // by the text.
        const QString value = combo->mode() == LookupCombo::Mode::RecordNumber ? text
                              : at >= 0 && combo->rowText(at) == text          ? combo->rowKey(at)
                                                                      : combo->keyOfText(text);
        // No key found and the blank row's key both become an empty string, so callers have one
        // value to test for.
        if (value.isEmpty() || value == QLatin1String(LookupCombo::kNoValueKey))
            return {};
        return value;
    } catch (...) {
        // A combo that cannot be read holds no value.
        return {};
    }
}

bool SetComboValue(LookupCombo* combo, const QString& key)
{
    try {
        if (!combo)
            return false;
        // True says only that selectKey returned without an exception; which row it selected is
        // not checked here.
        combo->selectKey(key);
        return true;
    } catch (...) {
        // A key the list does not hold: the first row, and false for the
        // caller.
        if (combo && combo->rowCount() > 0)
            combo->setSelectedIndex(0);
        return false;
    }
}

} // namespace qv
