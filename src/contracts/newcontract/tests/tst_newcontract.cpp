#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/newcontract/frmNewContract.h"
#include "contracts/ops/ContractKeys.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace
{

// Stands in for the contract window: records the numbers it is asked for.
class FakeContracts : public QWidget, public RecordWindowCalls
{
    Q_OBJECT
public:
    // Static because the loader makes the window and the tests hold no pointer to it. It outlives
    // each window, so init() has to clear it.
    static inline QStringList opened;
    std::optional<bool> getRecord(const QString& key, bool) override
    {
        // The number is noted and success reported without touching the database, so a test sees
        // exactly which contract was opened and how often.
        opened << key;
        return true;
    }
};

// Also records the text each input box starts with.
class RecordingMessages : public test::ScriptedMessages
{
public:
    // The starting text is noted before the scripted answer is fetched, so defaults gets one entry
    // per input box, in the order they were asked.
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        defaults << defaultText;
        return ScriptedMessages::inputBox(prompt, title, defaultText);
    }
    QStringList defaults;
};

// With false the name is registered with a null factory, which is how a test makes the contract
// window unavailable. init() registers the working one again, so the change does not reach the
// next test.
void registerContracts(bool available)
{
    if (!available) {
        RegisterForm(QStringLiteral("frmContracts"), nullptr);
        return;
    }
    RegisterForm(QStringLiteral("frmContracts"), [] {
        auto* w = new FakeContracts;
        w->setProperty("MDIChild", false);
        return w;
    });
}

// Midnight at the start of the day that lies offset days from today, as an SQL literal. day(0) is
// thus already past for nearly the whole day, yet proposalList expects P'2, which carries it,
// among the current ones: the day of expiry still counts.
QString day(int offset)
{
    return Sql::timestamp(QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0)));
}

// P-1 jdoe, expires tomorrow, every copied value set; P'2 no owner,
// expires today, Null title, vendor 0, no document; P-3 other's, expired
// yesterday; P-4 other's, no expiry.
bool insertProposals()
{
    // Values holding an apostrophe or a line break go through Sql::quote. The contract B-2 serves
    // as the duplicate in the number tests, and is why contractCount() starts at 1 and not 0.
    const QStringList sql = {
        "insert into proposals (proposal_number, title, description, project_number, "
        "vendor_selected, doc_reference, special_instructions, owner_id, expiration_date) "
        "values ('P-1', 'Bridge proposal', " +
            Sql::quote("Line one\r\nline two") + ", " + Sql::quote("PJ'1") +
            ", 5, 3, 'Careful', 'jdoe', " + day(1) + ")",
        "insert into proposals (proposal_number, title, description, vendor_selected, "
        "owner_id, expiration_date) values (" +
            Sql::quote("P'2") + ", null, " + Sql::quote("O'Brien's roads") + ", 0, null, " +
            day(0) + ")",
        "insert into proposals (proposal_number, title, owner_id, expiration_date) values "
        "('P-3', 'Old one', 'other', " +
            day(-1) + ")",
        "insert into proposals (proposal_number, title, owner_id) values "
        "('P-4', 'Another', 'other')",
        "insert into contracts (contract_number, title) values ('B-2', 'Existing')",
    };
    for (const QString& s : sql)
        if (!ExecuteSQL(s))
            return false;
    return true;
}

// The proposal numbers in the order the list shows them. It reads every row through the model, so
// it is meant for the short lists.
QStringList firstColumn(const RowListView* list)
{
    QStringList out;
    for (int i = 0; i < list->rows()->size(); ++i)
        out << list->rows()->text(i, 0);
    return out;
}

// The marker text tells a missing row from a column that is Null, which comes back as a null
// value. The number is quoted, so O'Brien-9 works, but the column name goes into the statement as
// it is.
QVariant contractValue(const QString& number, const QString& column)
{
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select ") + column +
            QStringLiteral(" from contracts where contract_number = ") + Sql::quote(number),
        true);
    if (!rs || rs->eof())
        return QStringLiteral("<no row>");
    return rs->value(0);
}

int contractCount()
{
    return GetSingleValue(QStringLiteral("select count(*) from contracts")).toInt();
}

int auditRows()
{
    return GetSingleValue(QStringLiteral("select count(*) from audit_trail")).toInt();
}

// Pixels of a rectangle that differ clearly from its most common colour
// (its background): the strokes of a text drawn there.
int inkIn(const QImage& image, const QRect& rect)
{
    // First pass: count how often each colour occurs. The area is cut to the image beforehand, so
    // a cell partly out of sight reads no pixel beyond the edge, and one wholly outside gives 0.
    QHash<QRgb, int> counts;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Compared by grey level, from 0 to 255. On a white background (255) a black stroke
            // differs by 255 and counts, while a pale smoothing pixel of 210 differs by only 45
            // and does not.
            if (qAbs(qGray(p) - qGray(background)) > 60)
                ++ink;
        }
    return ink;
}

// kQuestion is the first box of each run, and kAgain is the tail that every refusal of a number
// carries.
const QString kQuestion =
    QStringLiteral("Would you like to create a new contract from an existing Proposal?");
const QString kAgain = QStringLiteral("\r\nDo you wish to enter a different number?");

} // namespace

class TestNewContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterNewContractForm(); }

    // The order matters: the globals are reset before the user and level are set, and the folder
    // exists before the database that is built from it. At level 5 the proposals of other users
    // are listed too.
    void init()
    {
        ResetGlobals();
        CurrentUserID = QStringLiteral("jdoe");
        SecurityLevel = 5;
        FakeContracts::opened.clear();
        registerContracts(true);
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        // Without a database the rows are skipped and init() still succeeds. The tests that need
        // one begin with QV_REQUIRE_DB.
        if (db_->ok())
            QVERIFY(insertProposals());
        messages_ = std::make_unique<RecordingMessages>();
    }
    // The windows go first, while the database still exists, since closing the dialog also closes
    // the record set it may hold. The flush then carries out their deferred deletion, and the
    // fixtures are released in the reverse order of their making.
    void cleanup()
    {
        for (QWidget* w : OpenForms())
            w->close();
        flush();
        messages_.reset();
        db_.reset();
        folder_.reset();
    }

    void directRoad_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::newRow("blanks around") << " A-17 "
                                       << "A-17";
        QTest::newRow("quote") << "O'Brien-9"
                               << "O'Brien-9";
        // This row and the next hold "add" and "new" beside an underscore and must be accepted,
        // whereas the bare word ADD is refused in numberEntryRefusals.
        QTest::newRow("tree-like") << "Roadd_1"
                                   << "Roadd_1";
        QTest::newRow("underscore first") << "_new5"
                                          << "_new5";
        // Fifteen characters is the longest number accepted; numberEntryRefusals tries sixteen.
        QTest::newRow("15 characters") << "123456789012345"
                                       << "123456789012345";
    }
    void directRoad()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QV_REQUIRE_DB(*db_);
        // Switched on only after init() has stored its rows, so the audit trail can hold nothing
        // but what the dialog itself causes.
        AuditEnabled = true;
        messages_->answer(vbNo).answerInput(typed);
        frmNewContract* dialog = create();

        // create() returns null when the dialog is already destroyed. If it still waits for its
        // deferred deletion, it must at least be out of sight.
        QVERIFY(!dialog || !dialog->isVisible());
        flush();
        QVERIFY(!FindOpenForm(QStringLiteral("frmNewContract")));
        // The question and the input box, and nothing more: a message from any later step would
        // make it three.
        QCOMPARE(messages_->boxes().size(), 2);
        QCOMPARE(messages_->boxes().at(0).text, kQuestion);
        QCOMPARE(messages_->boxes().at(0).title, QStringLiteral("Add Contract"));
        QCOMPARE(messages_->boxes().at(0).style, int(vbYesNo | vbQuestion));
        QCOMPARE(messages_->boxes().at(1).text,
                 QStringLiteral("Please enter a Contract Number and press OK."));
        QCOMPARE(messages_->boxes().at(1).title, QStringLiteral("Enter Contract Number"));
        // The box starts with one blank, not empty. OK on the untouched box therefore gives a
        // blank, which is refused with a message, while an emptied box counts as giving up.
        QCOMPARE(messages_->defaults, QStringList{QStringLiteral(" ")});
        // The row holds the number alone, and neither step is audited.
        QCOMPARE(contractValue(number, QStringLiteral("contract_number")).toString(), number);
        QVERIFY(contractValue(number, QStringLiteral("title")).isNull());
        QVERIFY(contractValue(number, QStringLiteral("owner_id")).isNull());
        QCOMPARE(auditRows(), 0);
        QCOMPARE(FakeContracts::opened, QStringList{number});
    }

    void numberEntryRefusals()
    {
        QV_REQUIRE_DB(*db_);
        // Each refused entry is followed by vbOK, the answer to "enter a different number". The
        // third entry is two blanks and 14 digits, 16 characters in all, and is refused as too
        // long: the length is checked before trimming. The entry " b-2 " clashes with the stored
        // B-2, so the duplicate check trims and ignores case.
        messages_->answer(vbNo)
            .answerInput(QStringLiteral(" "))
            .answer(vbOK)
            .answerInput(QStringLiteral("1234567890123456"))
            .answer(vbOK)
            .answerInput(QStringLiteral("  12345678901234"))
            .answer(vbOK)
            .answerInput(QStringLiteral("ADD"))
            .answer(vbOK)
            .answerInput(QStringLiteral(" b-2 "))
            .answer(vbOK)
            .answerInput(QStringLiteral("B-3"));
        create();
        QStringList texts;
        QStringList titles;
        // Input boxes are recorded with style -1. Leaving them out keeps the question and the five
        // refusals.
        for (const auto& box : messages_->boxes())
            if (box.style != -1) {
                texts << box.text;
                titles << box.title;
            }
        QCOMPARE(texts,
                 (QStringList{kQuestion, "Contract Number can not spaces." + kAgain,
                              "Contract Number can not be larger than 15 characters." + kAgain,
                              "Contract Number can not be larger than 15 characters." + kAgain,
                              contractkeys::ReservedContractNumberText() + kAgain,
                              "Contract Number already exists. " + kAgain}));
        QCOMPARE(titles, (QStringList{"Add Contract", "Invalid Key", "Invalid Key", "Invalid Key",
                                      "Invalid Key", "Duplicate Key"}));
        // Box 0 is the question and box 1 the first input box, so box 2 is the first refusal. Its
        // style is OK and Cancel alone, with no icon.
        QCOMPARE(messages_->boxes().at(2).style, int(vbOKCancel));
        // The box comes back with what was typed, and the trimmed number
        // after a duplicate.
        QCOMPARE(messages_->defaults,
                 (QStringList{" ", " ", "1234567890123456", "  12345678901234", "ADD", "b-2"}));
        // B-2 from the start and the new B-3; no refused entry left a row.
        QCOMPARE(contractCount(), 2);
        QCOMPARE(FakeContracts::opened, QStringList{QStringLiteral("B-3")});
    }

    void numberEntryGivenUp_data()
    {
        // Two boxes are the question and the input box; three include a refusal, which is then
        // answered with Cancel. An emptied box ends the run silently, but three blanks are refused
        // first, hence 2 against 3.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("boxes");
        QTest::newRow("cancelled") << "<cancel>" << 2;
        QTest::newRow("emptied box") << "" << 2;
        QTest::newRow("duplicate, then cancel") << "B-2" << 3;
        QTest::newRow("blank, then cancel") << "   " << 3;
    }
    void numberEntryGivenUp()
    {
        QFETCH(QString, typed);
        QFETCH(int, boxes);
        QV_REQUIRE_DB(*db_);
        messages_->answer(vbNo);
        // The column holds plain text, so "<cancel>" stands for a cancelled box, which the script
        // expresses as no value at all.
        if (typed == QLatin1String("<cancel>"))
            messages_->answerInput(std::nullopt);
        else
            messages_->answerInput(typed);
        if (boxes == 3)
            messages_->answer(vbCancel);
        frmNewContract* dialog = create();
        QVERIFY(!dialog || !dialog->isVisible());
        flush();
        QVERIFY(!FindOpenForm(QStringLiteral("frmNewContract")));
        QCOMPARE(messages_->boxes().size(), boxes);
        // Only B-2 is there: giving up stores nothing.
        QCOMPARE(contractCount(), 1);
        QVERIFY(FakeContracts::opened.isEmpty());
    }

    void contractWindowUnavailable()
    {
        QV_REQUIRE_DB(*db_);
        // Replaces the window init() registered, so the number is stored but there is no window to
        // open it in.
        registerContracts(false);
        messages_->answer(vbNo).answerInput(QStringLiteral("C-5"));
        create();
        flush();
        // Stored all the same; the dialog still unloads.
        QCOMPARE(contractValue(QStringLiteral("C-5"), QStringLiteral("contract_number")).toString(),
                 QStringLiteral("C-5"));
        QVERIFY(!FindOpenForm(QStringLiteral("frmNewContract")));
    }

    void proposalList_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<QStringList>("listed");
        // P-3 expired yesterday and drops out until all are asked for. At level 1 the proposals of
        // "other", P-3 and P-4, stay hidden even then, while P'2 is kept because it has no owner.
        QTest::newRow("current") << 5 << false << QStringList{"P'2", "P-1", "P-4"};
        QTest::newRow("all") << 5 << true << QStringList{"P'2", "P-1", "P-3", "P-4"};
        QTest::newRow("own, current") << 1 << false << QStringList{"P'2", "P-1"};
        QTest::newRow("own, all") << 1 << true << QStringList{"P'2", "P-1"};
    }
    void proposalList()
    {
        QFETCH(int, level);
        QFETCH(bool, showAll);
        QFETCH(QStringList, listed);
        QV_REQUIRE_DB(*db_);
        // Set before the dialog opens, because the list's condition is built at the moment the
        // list is filled.
        SecurityLevel = level;
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add New Contract"));
        // click() is used because the refill hangs on the clicked signal, which setChecked() would
        // not send.
        if (showAll)
            dialog->chkShow()->click();
        QStringList rows = firstColumn(dialog->ListView1());
        // Sorted so that only the contents are compared, not the list's order. An apostrophe comes
        // before a hyphen, which puts P'2 first in the expected lists.
        rows.sort();
        QCOMPARE(rows, listed);
        QVERIFY(dialog->cmdAdd()->isEnabled());
        RowListView* list = dialog->ListView1();
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->selectionModel()->isRowSelected(0));
        QCOMPARE(list->header()->count(), 3);
        QCOMPARE(list->rows()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Proposal Number"));
        QCOMPARE(list->rows()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Proposal Title"));
        QCOMPARE(list->rows()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Proposal Description"));
        const int found = list->rows()->findKey(QStringLiteral("P-1"));
        if (found >= 0) {
            QCOMPARE(list->rows()->text(found, 1), QStringLiteral("Bridge proposal"));
            // The stored text has a line break here. The list shows it as a single blank, while
            // the copy into a contract must keep the break, as copyFromProposal checks.
            QCOMPARE(list->rows()->text(found, 2), QStringLiteral("Line one line two"));
        }
        // What is painted: each cell that holds a text shows it, in the
        // selected row too.
        list->setFocus();
        const QImage shot = list->viewport()->grab().toImage();
        for (int i = 0; i < list->rows()->size(); ++i) {
            for (int column = 0; column < 3; ++column) {
                // P'2 has no title, and P-3 and P-4 have no description: a blank cell has no
                // strokes to look for.
                if (list->rows()->text(i, column).trimmed().isEmpty())
                    continue;
                // The rectangle is in viewport coordinates, the same as the grabbed picture. It is
                // drawn in by 3 and 2 pixels below, so that the grid lines on the cell's right and
                // bottom edges are not taken for text.
                const QRect cell = list->visualRect(list->rows()->index(i, column));
                QVERIFY2(
                    inkIn(shot, cell.adjusted(3, 2, -3, -2)) >= 8,
                    qPrintable(QStringLiteral("row %1 (%2), column %3")
                                   .arg(i)
                                   .arg(list->selectionModel()->isRowSelected(i) ? "selected"
                                                                                 : "not selected")
                                   .arg(column)));
            }
        }
    }

    void copyFromProposal_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("number");
        // The order must match the columns list in copyFromProposal, since the two are compared by
        // position.
        QTest::addColumn<QVariantList>("values"); // title, description, project, vendor,
                                                  // document, instructions, owner
        QTest::newRow("every value")
            << "P-1"
            << "C'7"
            << QVariantList{
                   "Bridge proposal", "Line one\r\nline two", "PJ'1", 5, 3, "Careful", "jdoe"};
        // Missing texts arrive as empty strings and the missing document as 0, not as Null. Only
        // the owner stays Null, which the empty QVariant stands for.
        QTest::newRow("empty values")
            << "P'2"
            << "_5add"
            << QVariantList{"", "O'Brien's roads", "", 0, 0, "", QVariant()}; // ownerless
    }
    void copyFromProposal()
    {
        QFETCH(QString, proposal);
        QFETCH(QString, number);
        QFETCH(QVariantList, values);
        QV_REQUIRE_DB(*db_);
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog);
        choose(dialog, proposal);
        // Auditing is on for the Add click alone, so neither the filling of the list nor the
        // checks further down can add to the count of 1.
        AuditEnabled = true;
        // Queued before the click, because the input box is asked while click() is still running.
        messages_->answerInput(number);
        dialog->cmdAdd()->click();
        AuditEnabled = false;

        QCOMPARE(FakeContracts::opened, QStringList{number});
        flush();
        QVERIFY(!FindOpenForm(QStringLiteral("frmNewContract")));
        const QStringList columns = {
            "title",         "contract_description", "project_number", "vendor_number",
            "doc_reference", "special_instructions", "owner_id"};
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = contractValue(number, columns.at(i));
            // An expected null demands Null in the column. Any other value, even an empty string,
            // demands that the column is not Null.
            if (values.at(i).isNull()) {
                QVERIFY2(v.isNull(), qPrintable(columns.at(i)));
                continue;
            }
            QVERIFY2(!v.isNull(), qPrintable(columns.at(i)));
            QCOMPARE(v.toString(), values.at(i).toString());
        }
        QCOMPARE(contractValue(number, QStringLiteral("proposal_number")).toString(), proposal);
        // Only the read of the proposal is audited.
        QCOMPARE(auditRows(), 1);
        QCOMPARE(GetSingleValue(QStringLiteral("select transaction_type from audit_trail")),
                 QStringLiteral("S"));
    }

    void proposalRoadKeepsDialog()
    {
        QV_REQUIRE_DB(*db_);
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog);
        // Number entry cancelled: the dialog stays with its list.
        choose(dialog, QStringLiteral("P-1"));
        messages_->answerInput(std::nullopt);
        // 13 is the code eventFilter passes on for Enter, so this takes the same path as the key.
        dialog->ListView1_KeyUp(13);
        QVERIFY(dialog->isVisible());
        // P'2, P-1 and P-4: the expired P-3 is not listed.
        QCOMPARE(dialog->ListView1()->rows()->size(), 3);
        // A proposal chosen, then deleted meanwhile: nothing happens (no
        // input box).
        choose(dialog, QStringLiteral("P-4"));
        // The delete goes straight to the database and nothing asks the list to refill, so the
        // double click acts on a number that no longer has a row.
        QVERIFY(ExecuteSQL(QStringLiteral("delete from proposals where proposal_number = 'P-4'")));
        dialog->ListView1_DblClick();
        QVERIFY(dialog->isVisible());
        QCOMPARE(contractCount(), 1);
        QVERIFY(FakeContracts::opened.isEmpty());
        dialog->cmdClose()->click();
        flush();
        QVERIFY(!FindOpenForm(QStringLiteral("frmNewContract")));
    }

    void noProposals()
    {
        QV_REQUIRE_DB(*db_);
        // Emptied before the dialog opens, so the first fill already takes the branch that puts in
        // the placeholder row.
        QVERIFY(ExecuteSQL(QStringLiteral("delete from proposals")));
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog);
        RowListView* list = dialog->ListView1();
        // The placeholder is a real row, so the handlers' size() > 0 checks let it through. It is
        // chosenProposal() that has to turn it away.
        QCOMPARE(list->rows()->size(), 1);
        QCOMPARE(list->rows()->text(0, 0), QStringLiteral("NoRecords"));
        QCOMPARE(list->rows()->text(0, 1), QStringLiteral("No Proposals Found"));
        // The "NoRecords" column is squeezed to nothing, which the header allows because its
        // minimum section size is set to 0.
        QCOMPARE(list->header()->sectionSize(0), 0);
        QVERIFY(!dialog->cmdAdd()->isEnabled());
        list->setCurrentRow(0);
        dialog->ListView1_KeyUp(13);
        dialog->ListView1_KeyUp(45);
        dialog->ListView1_DblClick();
        dialog->ListView1_LostFocus();
        dialog->ListView1_Click();
        QVERIFY(!dialog->cmdAdd()->isEnabled());
        QVERIFY(dialog->isVisible());
        // Just the opening question: none of the keys and clicks above went on to ask for a
        // number.
        QCOMPARE(messages_->boxes().size(), 1);
    }

    void sortStaysAfterRefill()
    {
        QV_REQUIRE_DB(*db_);
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog);
        // By title: P'2 has none, then "Another" (P-4), "Bridge proposal" (P-1).
        dialog->ListView1_ColumnClick(2);
        QCOMPARE(firstColumn(dialog->ListView1()), (QStringList{"P'2", "P-4", "P-1"}));
        // A second click on the same column turns the order round, which moves the missing title
        // from first to last.
        dialog->ListView1_ColumnClick(2);
        QCOMPARE(firstColumn(dialog->ListView1()), (QStringList{"P-1", "P-4", "P'2"}));
        // The refill brings in P-3, "Old one". In descending order it stands before "Bridge
        // proposal", so the sort has outlived the change of row source.
        dialog->chkShow()->click();
        QCOMPARE(firstColumn(dialog->ListView1()), (QStringList{"P-3", "P-1", "P-4", "P'2"}));
        // Each fill makes its first row current, so the choice moves to P-3 and does not stay with
        // the earlier row.
        QCOMPARE(dialog->ListView1()->currentKey(), QStringLiteral("P-3"));
    }

    // Twenty thousand current proposals: the list counts them all while it
    // holds only a few pages of them, and a row chosen far down (by typed
    // letters, or by End after a sort by title) is the one Add copies.
    void manyProposalsNotHeldWhole_data()
    {
        QTest::addColumn<QString>("typed"); // empty: End
        QTest::addColumn<QString>("proposal");
        // Typed in lower case on purpose: finding by letters must ignore case.
        QTest::newRow("typed letters") << "m-9998"
                                       << "M-9998";
        // Titles sort as text, so "Proposal 9999" comes after "Proposal 20000" and is the last of
        // them all.
        QTest::newRow("End, by title") << ""
                                       << "M-9999";
    }
    void manyProposalsNotHeldWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, proposal);
        QV_REQUIRE_DB(*db_);
        constexpr int kMany = 20000;
        // One statement makes M-1 to M-20000. They have neither owner nor expiry, so all of them
        // are current and listed at level 5.
        QVERIFY(ExecuteSQL(QStringLiteral("with recursive n(i) as (select 1 union all select i + "
                                          "1 from n where i < %1) insert into proposals "
                                          "(proposal_number, title) select 'M-' || i, "
                                          "'Proposal ' || i from n")
                               .arg(kMany)));
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog && dialog->isVisible());
        RowListView* list = dialog->ListView1();
        QVERIFY(list->rows()->source());
        // Asks the model for its source on every call and keeps no pointer to it, since a refill
        // puts a new source in its place.
        const auto held = [list] { return list->rows()->source()->heldRows(); };
        constexpr std::size_t kFewPages = SqlRowSource::kPageRows * SqlRowSource::kMostPages;
        QVERIFY2(held() <= kFewPages, qPrintable(QStringLiteral("%1 rows held").arg(held())));
        // The 20000 new ones with P'2, P-1 and P-4. The comparison is retried while events are
        // handled, so the full count may arrive after the first rows are shown.
        QTRY_COMPARE(list->rows()->size(), kMany + 3);
        list->setFocus();
        if (typed.isEmpty()) {
            // Sorted in the database by the title's index; the row current
            // before stands after the list's rows until the new order is
            // marked past it.
            dialog->ListView1_ColumnClick(2);
            QTRY_COMPARE(list->rows()->size(), kMany + 3);
            // M-1 is first by number and so was current on opening. The sort must keep that
            // proposal current, though its place in the list changes.
            QCOMPARE(list->currentKey(), QStringLiteral("M-1"));
            QTest::keyClick(list, Qt::Key_End);
            // Rows count from 0, so the last of 20003 is 20002.
            QCOMPARE(list->currentRow(), kMany + 2);
        } else {
            QTest::keyClicks(list, typed);
        }
        QTRY_COMPARE(list->currentKey(), proposal);
        QVERIFY(list->currentRow() > kMany / 2);
        // mid(2) drops the "M-": M-9998 must show "Proposal 9998". This proves that the text
        // belongs to the row reached and not to another page.
        QCOMPARE(list->rows()->text(list->currentRow(), 1),
                 QStringLiteral("Proposal ") + proposal.mid(2));
        QVERIFY(dialog->cmdAdd()->isEnabled());
        // Checked again after the jump: reaching a distant row must not leave the pages in between
        // in memory.
        QVERIFY2(held() <= kFewPages, qPrintable(QStringLiteral("%1 rows held").arg(held())));

        messages_->answerInput(QStringLiteral("C-FAR"));
        dialog->cmdAdd()->click();
        QCOMPARE(FakeContracts::opened, QStringList{QStringLiteral("C-FAR")});
        QCOMPARE(
            contractValue(QStringLiteral("C-FAR"), QStringLiteral("proposal_number")).toString(),
            proposal);
        QCOMPARE(contractValue(QStringLiteral("C-FAR"), QStringLiteral("title")).toString(),
                 QStringLiteral("Proposal ") + proposal.mid(2));
    }

    // A screen reader reads the list as a table by its caption, and its
    // activate action on a row makes the contract from that proposal, as a
    // double click does.
    void screenReaderChoosesAProposal()
    {
        QV_REQUIRE_DB(*db_);
        messages_->answer(vbYes);
        frmNewContract* dialog = create();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Qt keeps and frees this interface itself, so the test must not delete it.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog->ListView1());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::Table);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Proposals"));
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        const int row = dialog->ListView1()->rows()->findKey(QStringLiteral("P-1"));
        QVERIFY(row >= 0);
        QAccessibleInterface* cell = table->cellAt(row, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Bridge proposal"));
        QAccessibleActionInterface* actions = cell->actionInterface();
        QVERIFY(actions);
        // Press chooses the row; the other action opens it.
        QCOMPARE(actions->actionNames().size(), 2);
        QCOMPARE(actions->actionNames().constFirst(), QAccessibleActionInterface::pressAction());
        // Queued first, because the action below may lead straight to the input box.
        messages_->answerInput(QStringLiteral("C-8"));
        actions->doAction(actions->actionNames().constLast());
        // Retried while events are handled, so the action may also take effect a little after
        // doAction() returns.
        QTRY_COMPARE(FakeContracts::opened, QStringList{QStringLiteral("C-8")});
        QCOMPARE(contractValue(QStringLiteral("C-8"), QStringLiteral("proposal_number")).toString(),
                 QStringLiteral("P-1"));
    }

    void accessibleNames()
    {
        // Made directly, without the loader or Create. The constructor builds the controls but
        // does not fill the list, so this test needs no database.
        frmNewContract dialog;
        QCOMPARE(dialog.chkShow()->accessibleName(), QStringLiteral("Display all Proposals"));
        QCOMPARE(dialog.cmdAdd()->accessibleName(), QStringLiteral("Add"));
        QCOMPARE(dialog.cmdClose()->accessibleName(), QStringLiteral("Close"));
        QVERIFY(!dialog.ListView1()->accessibleName().isEmpty());
        QVERIFY(!dialog.chkShow()->isChecked());
    }

private:
    // Opens the dialog as its three openers do.
    frmNewContract* create()
    {
        // Loads the dialog by name without showing it; anything but 1 means that it was not
        // loaded.
        if (LoadForm(QStringLiteral("frmNewContract"), false) != 1)
            return nullptr;
        auto* dialog =
            qobject_cast<frmNewContract*>(FindOpenForm(QStringLiteral("frmNewContract")));
        // On the direct road the dialog unloads itself during Create. The guard turns null if it
        // is destroyed meanwhile, so callers get null and not a dangling pointer.
        QPointer<frmNewContract> guard(dialog);
        recordwindow::Create(dialog);
        return guard.data();
    }

    static void choose(frmNewContract* dialog, const QString& proposal)
    {
        RowListView* list = dialog->ListView1();
        const int found = list->rows()->findKey(proposal);
        QVERIFY(found >= 0);
        list->setCurrentRow(found);
        // Making a row current in code is no mouse click, so the handler is called by hand. It
        // sets the Add button's state, and a disabled button would ignore click().
        dialog->ListView1_Click();
    }

    // A test function does not return to the event loop while it runs, so deletions asked for with
    // deleteLater() are carried out here by hand. FindOpenForm is checked only after this.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<RecordingMessages> messages_;
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestNewContract)
#include "tst_newcontract.moc"
