/*
 * Fills one pop-up list from the database and acts on the row chosen in it. OpenClausePicker and
 * OpenBidViewer get the window from the loader through loaded(), then call SetClause or
 * SetLineItem, which set picking_ and perLine_ and fill the list with clauses or bids. Those two
 * flags steer the list's handlers: with both off, clicks and keys do nothing. A choice goes
 * through cmdView_Click, which hands a clause number to page_ or has ViewRecord open the bid. An
 * open window may be refilled for another kind of list, so a fill sets title, columns and button
 * anew.
 */
#include "frmLineItems.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <optional>

namespace qv::reference
{

namespace
{

const QString kName = QStringLiteral("frmLineItems");
const QString kNoRecords = QStringLiteral("NoRecords");
// The placeholder row's key: picked, it hands the page no clause.
const QString kNoRecordsKey = QStringLiteral("-1");

// Holds the one function that SetModalShow writes and OpenClausePicker reads. It is built at the
// first call and starts out empty, which means the picker is shown with exec.
ModalShow& modalShow()
{
    static ModalShow show;
    return show;
}

// A record number for a statement: a whole number, or nothing.
std::optional<qint64> wholeNumber(const QString& text)
{
    // The conversion takes the text as a whole: "7" gives 7, while "7 or 1=1" or an empty text
    // gives nothing. Callers put the number into a statement or key, so the text itself does not
    // get there.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Writes the sign in front of the dollar sign by formatting the absolute value: -1234.5 becomes
// "-$1,234.50". A null or blank value stays an empty cell, which sets it apart from a bid of zero,
// shown as "$0.00".
QString amount(const QVariant& v)
{
    if (v.isNull() || TextForm(v).trimmed().isEmpty())
        return QString();
    const double d = v.toDouble();
    const QString digits = QLocale(QLocale::English).toString(std::abs(d), 'f', 2);
    return (d < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

// Rounds to the nearest whole number and groups the thousands, so 1200 reads "1,200". The caller
// says what a null or blank value shows: a space for a period, "0" for a line number.
QString count(const QVariant& v, const QString& empty)
{
    if (v.isNull() || TextForm(v).trimmed().isEmpty())
        return empty;
    return QLocale(QLocale::English).toString(qint64(std::llround(v.toDouble())));
}

// A list column; its texts are made from the values as they are drawn. The
// placeholder row holds its texts as they are shown.
RowListColumn column(const QString& caption, std::function<QString(const QVariant&)> form = {},
                     bool right = false)
{
    RowListColumn c{caption};
    if (right)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The form is skipped for the placeholder row, told by its key. Without that, its message
    // standing in the bid amount column of one vendor's list would be read as a number and drawn
    // as "$0.00".
    c.format = [form = std::move(form)](const QVariant& v, const RowListRow& row) {
        if (!form || row.key == kNoRecordsKey)
            return v.toString();
        return form(v);
    };
    return c;
}

// Leaves the spaces around a text in place, so a keyword stored as ' BOND ' is listed with them.
QString asStored(const QVariant& v)
{
    return GetFieldValue(v, false, false);
}

// Takes off the outer spaces, unlike asStored: a vendor name ' Acme ' is listed as "Acme".
QString trimmed(const QVariant& v)
{
    return GetFieldValue(v, true, false);
}

} // namespace

// Builds the window without rows or a mode, so that the loader can create it with no arguments.
// SetClause or SetLineItem has to follow before a row can be chosen.
frmLineItems::frmLineItems(QWidget* parent) : QDialog(parent)
{
    ErrorScope es(QStringLiteral("frmLineItems-Form_Load"));
    try {
        es.at(10);
        // closeEvent empties this name again, so a closed window no longer goes by it.
        setObjectName(kName);
        setWindowTitle(QStringLiteral(" Line Items"));
        // CustomizeWindowHint drops the default title bar buttons, which leaves the title and the
        // close button named here.
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        setFont(f);
        resize(twips(6825), twips(3240));

        // A click on a header sorts by that column's text.
        list_ = new RowListView(this);
        list_->setObjectName(QStringLiteral("ListView1"));
        list_->setAccessibleName(QStringLiteral("Line Items"));
        // No heading until a kind of line item is chosen, rather than Qt's "1".
        list_->rows()->setColumns({RowListColumn{QString()}});
        list_->setGeometry(twips(75), twips(75), twips(6675), twips(2490));
        // Key releases and loss of focus go to the list and not to the dialog, so eventFilter has
        // to watch the list for them.
        list_->installEventFilter(this);
        // The index that comes with the signal is dropped: the handlers ask selectedRow() instead,
        // so a click and a key press work on the same row.
        connect(list_, &QAbstractItemView::clicked, this, [this] { ListView1_Click(); });
        connect(list_, &QAbstractItemView::doubleClicked, this, [this] { ListView1_DblClick(); });

        view_ = new QPushButton(QStringLiteral("View  "), this);
        view_->setObjectName(QStringLiteral("cmdView"));
        view_->setAccessibleName(QStringLiteral("View"));
        view_->setGeometry(twips(4215), twips(2655), twips(1215), twips(375));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // click one of them. With this off for both buttons, Enter in the list acts through
        // ListView1_KeyUp alone.
        view_->setAutoDefault(false);
        connect(view_, &QPushButton::clicked, this, &frmLineItems::cmdView_Click);
        close_ = new QPushButton(QStringLiteral("Close  "), this);
        close_->setObjectName(QStringLiteral("cmdClose"));
        close_->setAccessibleName(QStringLiteral("Close"));
        close_->setGeometry(twips(5535), twips(2655), twips(1215), twips(375));
        close_->setAutoDefault(false);
        connect(close_, &QPushButton::clicked, this, &frmLineItems::cmdClose_Click);

        es.at(20);
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
    } catch (...) {
        es.report();
    }
}

frmLineItems::~frmLineItems() = default;

bool frmLineItems::RefreshComboLists(int /*kind*/)
{
    return true;
}

void frmLineItems::attachTo(QWidget* owner)
{
    // The owner is the page's top-level window, not the page itself, and as the Qt parent it
    // deletes this pop-up when it is destroyed. Without an owner, both parent and position stay as
    // they are. Passing the flags along with the new parent keeps this a window of its own.
    QWidget* window = owner ? owner->window() : nullptr;
    if (window && parentWidget() != window) {
        // Reparenting hides the window; its next show applies the modality.
        setParent(window, windowFlags());
    }
    if (window) {
        // The centre is taken in screen coordinates, since this is a top-level window. A pop-up of
        // 400 by 200 over a centre at (960, 540) moves to (760, 440).
        const QPoint centre = window->mapToGlobal(window->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
}

void frmLineItems::clearList(std::vector<RowListColumn> columns)
{
    // A new list keeps the order it is read in until a header is clicked:
    // no columns for a moment leave the rows unsorted.
    list_->rows()->clear();
    list_->setSortingEnabled(false);
    list_->rows()->setColumns({});
    // Turning sorting off in a Qt tree view also makes its header unclickable. This turns clicks
    // back on, or the user could not start sorting again.
    list_->header()->setSectionsClickable(true);
    // Counted before the move below, which leaves the vector's contents unspecified.
    const int count = int(columns.size());
    list_->rows()->setColumns(std::move(columns));
    // A column hidden for the list shown before would otherwise stay hidden in this one.
    for (int i = 0; i < count; ++i)
        list_->setColumnHidden(i, false);
}

// Puts one row in an empty list: the marker that the handlers look for, then the message, then a
// blank for each further column. With five columns the cells are "NoRecords", the message and
// three blanks. The columns must be set already, because their number decides how many blanks are
// added.
void frmLineItems::addPlaceholder(const QString& text)
{
    RowListRow row;
    row.key = kNoRecordsKey;
    row.cells = {kNoRecords, text};
    for (int i = 2; i < list_->rows()->columnCount(); ++i)
        row.cells.emplace_back(QStringLiteral(" "));
    list_->rows()->addRow(std::move(row));
}

// The first column is closed to nothing where a row can be chosen, as it then holds a blank or a
// vendor number. One vendor's list keeps it open for the line number.
void frmLineItems::sizeColumns()
{
    AutosizeListView(list_, choosing());
}

// Sets the mode first, since sizeColumns and the handlers depend on it, then columns, title,
// button and rows. The rows are read again at each call, so clauses added meanwhile are listed.
void frmLineItems::SetClause(bool bIsContract, QWidget* oControlItem)
{
    SkipOnFailure([&] {
        picking_ = true;
        perLine_ = false;
        // Held as a QPointer, so it turns null if the page is destroyed while the picker is open;
        // cmdView_Click checks for that.
        page_ = oControlItem;
    });
    const QString kind = bIsContract ? QStringLiteral("Contract") : QStringLiteral("Proposal");
    SkipOnFailure([&] {
        // The first column is the hidden number's place, shown as one blank.
        clearList({column(QStringLiteral(" "), [](const QVariant&) { return QStringLiteral(" "); }),
                   column(QStringLiteral("Clause Title"), asStored),
                   column(QStringLiteral("Clause Keyword"), asStored),
                   column(kind + QStringLiteral(" Type"), asStored)});
    });
    QString sql;
    // In both statements the type's description comes from a subselect, so a clause with no type,
    // or one that is not in the lookup table, is still listed with an empty type. The fields must
    // stay in the order of the columns set above.
    if (bIsContract) {
        setWindowTitle(QStringLiteral(" Standard Contract Clauses"));
        sql = QStringLiteral(
            "select cont_clause_record_no, clause_title, clause_keyword, (SELECT "
            "Lookup_Table.Description FROM Lookup_Table Where standard_contract_clauses."
            "contract_type = lookup_table.record_no) as ContractType  from "
            "standard_contract_clauses order by clause_title");
    } else {
        setWindowTitle(QStringLiteral(" Standard Proposal Clauses"));
        sql = QStringLiteral(
            "select prop_clause_record_no, clause_title, clause_keyword, (SELECT "
            "Lookup_Table.Description FROM Lookup_Table Where standard_proposal_clauses."
            "proposal_type = lookup_table.record_no) as ProposalType  from "
            "standard_proposal_clauses order by clause_title");
    }
    SkipOnFailure([&] {
        // One vendor's bid list hides this button, so it is shown again here. Its caption is more
        // than a label: cmdView_Click reads it to tell picking from viewing.
        view_->setVisible(true);
        view_->setText(QStringLiteral("Select"));
        view_->setAccessibleName(QStringLiteral("Select"));
    });
    // Kept outside the steps so that the last one can see it. If no record set could be built it
    // stays 0 and the placeholder is listed.
    int rows = 0;
    SkipOnFailure([&] {
        RecordSetPtr rs = BuildRecordSet(sql, true, false, true);
        if (!rs)
            return;
        // A row that cannot be read ends the list there.
        std::vector<RowListRow> list;
        try {
            while (!rs->eof()) {
                // The record number becomes the row's key. The first column draws a blank whatever
                // its value, so cmdView_Click takes the number from this key.
                list.push_back(RowOfRecord(*rs, asStored(rs->value(0))));
                ++rows;
                rs->moveNext();
            }
        } catch (...) {
            // The rows read so far are listed.
        }
        // Stands after the inner catch, so the record set is closed even when reading broke off
        // part-way.
        rs->close();
        list_->rows()->setRows(std::move(list));
    });
    SkipOnFailure([&] {
        if (rows > 0) {
            view_->setEnabled(true);
        } else {
            addPlaceholder(QStringLiteral("No Standard %1 Clauses").arg(kind));
            view_->setEnabled(false);
        }
        sizeColumns();
    });
}

// An empty vendor number picks the mode: all bids on one line, from which one can be opened.
// Otherwise that vendor's bids are listed just for reading, and the line number plays no part in
// the statement.
void frmLineItems::SetLineItem(const QString& sProposalNumber, int lLineNumber,
                               const QString& sVendorNumber, const QString& sVendorName)
{
    SkipOnFailure([&] {
        proposalNumber_ = sProposalNumber;
        lineNumber_ = lLineNumber;
        picking_ = false;
        // A bid viewer hands nothing back, so a page left from an earlier use as the picker is let
        // go.
        page_ = nullptr;
        if (sVendorNumber.isEmpty()) {
            vendorNumber_.clear();
            setWindowTitle(QStringLiteral(" Bids for Line Item #") + QString::number(lLineNumber));
            perLine_ = true;
        } else {
            vendorNumber_ = sVendorNumber;
            setWindowTitle(QStringLiteral(" Line Item Bids for ") + sVendorName);
            perLine_ = false;
        }
        // The picker may have left "Select" here. With that caption, cmdView_Click would try to
        // hand over a clause instead of opening the bid.
        view_->setText(QStringLiteral("View  "));
        view_->setAccessibleName(QStringLiteral("View"));
        view_->setVisible(perLine_);
    });
    fillBids();
}

// Reads the mode and the numbers that SetLineItem stored, so it must run after them. Columns come
// first, then the statement, the rows, and last the placeholder if there were none.
void frmLineItems::fillBids()
{
    ErrorScope es(QStringLiteral("frmLineItems-LoadListView"));
    RecordSetPtr rs;
    try {
        es.at(10);
        // The amount and the period stand on the right.
        const auto blank = [](const QVariant&) { return QStringLiteral(" "); };
        const auto bid = [](const QVariant& v) { return amount(v); };
        const auto period = [](const QVariant& v) { return count(v, QStringLiteral(" ")); };
        // The columns follow the fields of the matching statement below. The last one has no field
        // behind it and draws a blank.
        if (perLine_)
            clearList({column(QStringLiteral("Vendor Number"), trimmed),
                       column(QStringLiteral("Vendor Name"), trimmed),
                       column(QStringLiteral("  Bid Amount  "), bid, true),
                       column(QStringLiteral("Proposed Completion Period"), period, true),
                       column(QStringLiteral(" "), blank)});
        else
            clearList({column(QStringLiteral("Line #"),
                              [](const QVariant& v) { return count(v, QStringLiteral("0")); }),
                       column(QStringLiteral("  Bid Amount  "), bid, true),
                       column(QStringLiteral("Proposed Completion Period"), period, true),
                       column(QStringLiteral(" "), blank)});
        es.at(20);
        // The vendor number is the bid's own: a bid whose vendor was deleted
        // still lists (with an empty name) and still opens.
        QString sql;
        const std::optional<qint64> vendor = wholeNumber(vendorNumber_);
        // The proposal number goes through Sql::quote, because it is text and may contain a quote
        // mark, as in P'1. Line and vendor go in as numbers made from integers.
        if (perLine_)
            sql = QStringLiteral("select vendor_line_item_bid.vendor_number, vendor_name, "
                                 "bid_amount, proposed_completion_period from  "
                                 "vendor_line_item_bid left outer join vendors on "
                                 "vendor_line_item_bid.vendor_number = vendors.vendor_number "
                                 "where  proposal_number = ") +
                  Sql::quote(proposalNumber_) + QStringLiteral(" and line_no = ") +
                  QString::number(lineNumber_) + QStringLiteral(" order by vendor_name");
        else if (vendor)
            sql = QStringLiteral("select line_no, bid_amount, proposed_completion_period from  "
                                 "vendor_line_item_bid where  proposal_number = ") +
                  Sql::quote(proposalNumber_) + QStringLiteral(" and vendor_number = ") +
                  QString::number(*vendor) + QStringLiteral(" order by line_no");
        // A vendor number that is not a number has no bids.
        if (!sql.isEmpty())
            rs = BuildRecordSet(sql, true, false, true);
        es.at(30);
        // Each row's key is the text of its first column: a vendor's bid
        // opens by it.
        std::vector<RowListRow> list;
        // With no statement there is no record set either, and the loop is passed over: the list
        // ends up empty and gets the placeholder.
        while (rs && !rs->eof()) {
            RowListRow row = RowOfRecord(*rs);
            row.key = list_->rows()->columns().front().format(row.cells.front(), row);
            list.push_back(std::move(row));
            rs->moveNext();
        }
        // Taken before the rows are moved into the list, as the vector cannot be relied on
        // afterwards.
        const int rows = int(list.size());
        list_->rows()->setRows(std::move(list));
        es.at(40);
        if (rs)
            rs->close();
        if (rows > 0) {
            // One vendor's list has its button hidden, so its state is left alone there.
            if (perLine_)
                view_->setEnabled(true);
        } else {
            addPlaceholder(QStringLiteral("No Line Item Bids"));
            if (perLine_)
                view_->setEnabled(false);
        }
        es.at(50);
        sizeColumns();
    } catch (...) {
        // The record set is declared outside the try block so that it can still be closed here
        // after a failure.
        if (rs)
            SkipOnFailure([&] { rs->close(); });
        es.report();
    }
}

// The number counts rows in the order now shown, because sorting reorders the rows of the model
// itself. It is therefore asked for anew at each use and not stored.
int frmLineItems::selectedRow() const
{
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void frmLineItems::ListView1_Click()
{
    ErrorScope es(QStringLiteral("frmLineItems-Listview1_Click"));
    try {
        if (!choosing())
            return;
        const RowListModel* rows = list_->rows();
        // The placeholder can stand in the first row alone, so looking at that row's first cell is
        // enough. A clause list has a blank there and passes.
        view_->setEnabled(rows->size() > 0 &&
                          rows->text(0, 0).compare(kNoRecords, Qt::CaseInsensitive) != 0 &&
                          selectedRow() >= 0);
    } catch (...) {
        es.report();
    }
}

// Does what the button does without asking whether the button is enabled; cmdView_Click checks the
// row and the mode again itself.
void frmLineItems::ListView1_DblClick()
{
    ErrorScope es(QStringLiteral("frmLineItems-Listview_DblClick"));
    try {
        if (!choosing())
            return;
        if (selectedRow() >= 0)
            cmdView_Click();
        else if (list_->isVisible())
            list_->setFocus();
    } catch (...) {
        es.report();
    }
}

void frmLineItems::ListView1_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmLineItems-Listview_KeyUp"));
    try {
        if (!choosing())
            return;
        // Enter and Insert choose the row when the key is released. Other keys, such as the
        // arrows, just turn the button on once a row is selected.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert) &&
            selectedRow() >= 0)
            cmdView_Click();
        else if (selectedRow() >= 0)
            view_->setEnabled(true);
    } catch (...) {
        es.report();
    }
}

void frmLineItems::ListView1_LostFocus()
{
    ErrorScope es(QStringLiteral("frmLineItems-Listview_LostFocus"));
    try {
        if (!choosing())
            return;
        const int row = selectedRow();
        // A clause row's first cell is a single space, which does not count as empty, so the
        // button stays on for it. The placeholder's first cell is not empty either.
        view_->setEnabled(row >= 0 && !list_->rows()->text(row, 0).isEmpty());
    } catch (...) {
        es.report();
    }
}

void frmLineItems::cmdView_Click()
{
    ErrorScope es(QStringLiteral("frmLineItems-cmdView_Click"));
    try {
        es.at(10);
        const int row = selectedRow();
        if (row < 0 || !choosing())
            return;
        // The caption decides between the two uses. It is trimmed because the viewer's caption is
        // set with trailing spaces.
        if (view_->text().trimmed() == QLatin1String("View")) {
            ViewRecord(row);
            return;
        }
        es.at(20);
        if (!page_)
            return;
        const QString key = list_->rows()->key(row);
        // The clause is handed over before close(), because closeEvent clears page_. A page that
        // is no ClauseTaker gets nothing, but the picker closes all the same.
        if (auto* taker = dynamic_cast<ClauseTaker*>(page_.data()))
            taker->SetClauseItem(key);
        close();
    } catch (...) {
        es.report();
    }
}

// Opens the chosen bid in the proposal window and closes this one if every step worked. It is
// reached in the one-line list, where the first column holds the vendor number.
void frmLineItems::ViewRecord(int row)
{
    ErrorScope es(QStringLiteral("frmLineItems-ViewRecord"));
    try {
        es.at(10);
        const QString first = list_->rows()->text(row, 0);
        if (first.compare(kNoRecords, Qt::CaseInsensitive) == 0)
            return;
        const std::optional<qint64> vendor = wholeNumber(first);
        if (!vendor)
            return;
        // A copy of its own, so that nothing the calls below set off can change which proposal is
        // opened.
        const QString proposal = proposalNumber_;
        es.at(20);
        if (LoadForm(QStringLiteral("frmProposal"), true) < 1)
            return;
        QWidget* window = FindOpenForm(QStringLiteral("frmProposal"));
        if (!window)
            return;
        // The bid belongs to the proposal listed here, which need not be the
        // one the proposal window shows now: that one is opened first.
        es.at(30);
        // Both an answer of false and no answer at all stop here, and the viewer stays open. Going
        // on would look up the vendor's bid under whatever proposal the window shows.
        if (recordwindow::GetRecord(window, proposal) != std::optional<bool>(true))
            return;
        es.at(40);
        // The key is "VP" and the number read from the cell, so vendor 7 gives "VP7".
        recordwindow::ParseKey(window, QStringLiteral("VP") + QString::number(*vendor));
        close();
    } catch (...) {
        es.report();
    }
}

void frmLineItems::cmdClose_Click()
{
    close();
}

// Looks on without holding anything back: the event still goes to the base class, and the list
// handles its keys and focus as usual.
bool frmLineItems::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_) {
        if (event->type() == QEvent::KeyRelease)
            ListView1_KeyUp(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::FocusOut)
            ListView1_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void frmLineItems::closeEvent(QCloseEvent* event)
{
    // The base class goes first because it may refuse to close. In that case name and page must
    // stay, as the window is still in use.
    QDialog::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Closed, the window is no longer the open one: the next use starts
    // from a fresh window, and the calling page is let go.
    setObjectName(QString());
    page_ = nullptr;
}

void frmLineItems::showEvent(QShowEvent* event)
{
    // Widths are fitted again on showing, since the list was filled while the window could still
    // be hidden.
    QDialog::showEvent(event);
    SkipOnFailure([&] { sizeColumns(); });
}

void frmLineItems::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    SkipOnFailure([&] { sizeColumns(); });
}

ModalShow SetModalShow(ModalShow show)
{
    // The old function is moved out before the new one takes its place, so the caller can put it
    // back later.
    ModalShow previous = std::move(modalShow());
    modalShow() = std::move(show);
    return previous;
}

void RegisterLineItemsWindow()
{
    // The static's initializer runs at the first call alone, so loaded() can call this each time
    // without registering the window twice.
    static const bool registered = [] {
        RegisterForm(kName, [] { return new frmLineItems; });
        return true;
    }();
    (void)registered;
}

namespace
{

// Gives the window already open under this name, or a new one. It is null when loading fails or
// the window found is of another class, and both callers then return without doing anything.
frmLineItems* loaded()
{
    RegisterLineItemsWindow();
    if (LoadForm(kName, false) < 1)
        return nullptr;
    return qobject_cast<frmLineItems*>(FindOpenForm(kName));
}

} // namespace

void OpenClausePicker(bool contractClauses, QWidget* callingPage)
{
    // A QPointer, because the window can be destroyed while it is shown; the checks after the
    // modal show rely on it turning null.
    QPointer<frmLineItems> picker = loaded();
    if (!picker)
        return;
    // An open bid viewer is hidden first, so that it comes back modal.
    picker->hide();
    picker->SetClause(contractClauses, callingPage);
    picker->attachTo(callingPage);
    if (modalShow()) {
        // exec would set the modality itself; shown this way it has to be set by hand, and before
        // show(), as it has no effect on a window already visible.
        picker->setWindowModality(Qt::ApplicationModal);
        picker->show();
        modalShow()(*picker);
        // The modal show ends when the picker closes, which releases it.
        if (picker)
            picker->close();
        // Deleting a null pointer does nothing, so this also holds when closing has already
        // destroyed the picker.
        delete picker.data();
        return;
    }
    // Runs an event loop of its own and comes back when the picker is closed, by which time the
    // page has its clause if one was chosen.
    picker->exec();
}

void OpenBidViewer(QWidget* callingPage, const QString& proposalNumber, int lineNumber,
                   const QString& vendorNumber, const QString& vendorName)
{
    frmLineItems* viewer = loaded();
    if (!viewer)
        return;
    viewer->SetLineItem(proposalNumber, lineNumber, vendorNumber, vendorName);
    // A viewer already on screen is refilled where the user put it. A hidden or new one is made
    // modeless and centred on the page's window.
    if (!viewer->isVisible()) {
        viewer->setWindowModality(Qt::NonModal);
        viewer->attachTo(callingPage);
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace qv::reference
