// The search itself and the opening of its results.
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/search/SearchResultList.h"
#include "core/search/SearchTable.h"
#include "core/style/ListViewHelpers.h"
#include "frmSearch.h"
#include "platform/MessageService.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace qv
{

namespace
{

// Translates the window number stored in a result's key into the name the loader knows. A number
// not listed here gives nullptr, and OpenSearchResult then opens nothing; a new searchable window
// needs a case here.
const char* windowName(int windowNumber)
{
    switch (windowNumber) {
    case WinContracts:
        return "frmContracts";
    case WinContractFinancial:
        return "frmContractFinancial";
    case WinContractLegal:
        return "frmContractLegal";
    case WinContractContractors:
        return "frmContractContractors";
    case WinProposal:
        return "frmProposal";
    case WinCBAnalysis:
        return "frmCBAnalysis";
    case WinClient:
        return "frmClient";
    case WinVendor:
        return "frmVendor";
    case WinProjects:
        return "frmProjects";
    default:
        return nullptr;
    }
}

// The start of each result's key: window number, comma, page code. OpenSearchResult splits the key
// at the commas and relies on this order.
QString keyPrefix(const TableInfo& t)
{
    return QString::number(t.WindowNumber) + QLatin1Char(',') + t.PageCode;
}

} // namespace

// Runs one search from start to finish and returns only when it has ended. Events run meanwhile,
// so Stop, a close or another BeginSearch can arrive in between; they leave their wishes in
// SearchRunning, closeRequested_ and pending_, which are acted on here once the search has
// returned.
void frmSearch::cmdSearch_Click()
{
    // One search at a time: a second start would run inside the first and
    // end it as well.
    if (searchDepth_ > 0)
        return;
    ++searchDepth_;
    // A copy of the pointer, not of the value: the flag outlives the window and can still be read
    // after its destruction.
    const std::shared_ptr<bool> alive = alive_;
    std::int32_t total = 0;

    SkipOnFailure([this] { lsvSearch_->clear(); });
    SearchRunning = true;
    SkipOnFailure([this] {
        cmdStop_->setEnabled(true);
        pbSearch_->setValue(0);
        pbSearch_->setMaximum(5);
        setStatus(QStringLiteral("Searching ..."));
    });
    const QString text = txtSearch_->text();
    if (tsSearch_->currentIndex() == 0)
        total = areaSearch(text);
    else
        total = sectionSearch(text);
    // The window is gone, so even searchDepth_ must not be touched any more.
    if (!*alive)
        return;

    // A total of 0 reads "No Items Found!", 1 reads "1 Record Found!" and 12 reads "12 Records
    // Found!".
    const QString result = total < 1 ? QStringLiteral("No Items Found!")
                           : total == 1
                               ? QStringLiteral("1 Record Found!")
                               : QString::number(total) + QStringLiteral(" Records Found!");
    // Capped at the maximum, because QProgressBar ignores a value outside its range.
    SkipOnFailure(
        [this] { pbSearch_->setValue(std::min(pbSearch_->value() + 1, pbSearch_->maximum())); });
    SkipOnFailure([this] {
        lsvSearch_->flushLines();
        AutosizeListView(lsvSearch_, false);
    });
    // Must come before StopSearch, which clears SearchRunning: the flag still tells here whether
    // the search ran through or was stopped.
    SkipOnFailure([&] {
        setStatus((SearchRunning ? QStringLiteral("Search Completed, ")
                                 : QStringLiteral("Search Stopped, ")) +
                  result);
    });
    StopSearch();
    // Lowered before the close below; with the depth still above 0, closeEvent would take the
    // search as running and ignore the close again.
    --searchDepth_;

    // A requested close goes before a waiting search, which is then not started.
    if (closeRequested_) {
        closeRequested_ = false;
        close();
        return;
    }
    if (pending_) {
        // Copied and cleared first, so the request is used once and pending_ is free for a later
        // one.
        const PendingSearch p = *pending_;
        pending_.reset();
        // Started from the event loop, not from inside this call.
        QPointer<frmSearch> self(this);
        QTimer::singleShot(0, this, [self, p] {
            if (self)
                self->BeginSearch(p.value, p.category, p.table, p.owner);
        });
    }
}

// Searches the tables of each ticked category in turn and returns the number of hits. Unlike the
// section search it refuses a blank text, since it has no other condition to narrow the result.
std::int32_t frmSearch::areaSearch(const QString& text)
{
    const std::shared_ptr<bool> alive = alive_;
    if (text.trimmed().isEmpty()) {
        SkipOnFailure([this] {
            MsgBox(QStringLiteral("No value entered to search for.\n Required for Area searches."),
                   vbInformation | vbOKOnly, QStringLiteral("Missing search item."));
            if (txtSearch_->isVisible())
                txtSearch_->setFocus();
        });
        return 0;
    }
    std::int32_t total = 0;
    // m is at once the number of the check box, the caption and the module, so the three must stay
    // in the same order.
    for (int m = 0; m < 9 && SearchRunning; ++m) {
        QCheckBox* box = chkCategory_[m];
        // Visibility is asked relative to the frame, so a box counts as visible even while the
        // frame itself is hidden.
        if (!box->isVisibleTo(fraArea_) || !box->isEnabled() || !box->isChecked())
            continue;
        // A list of its own: a later section search keeps the entries of its
        // own section.
        std::vector<TableInfo> tables(std::size_t(GetTableCount(m)) + 1);
        bool owner = false;
        if (!GetModuleTables(m, tables, owner))
            continue;
        // Applies only to a family that has owners. Below level 2 the box is hidden but ticked by
        // Form_Load, so the condition holds there too.
        const bool ownerCondition = owner && chkOwner_[0]->isChecked();
        const QString caption = QString::fromLatin1(CategoryCaption(m)).remove(QLatin1Char('&'));
        for (std::size_t j = 0; j < tables.size(); ++j) {
            SkipOnFailure([&] {
                setStatus(QStringLiteral("Searching %1 (Table %2 of %3)...")
                              .arg(caption)
                              .arg(j + 1)
                              .arg(tables.size()));
            });
            if (SearchRunning) {
                const TableInfo& t = tables[j];
                // Each table brings its own key and parent table, while the head key and parent
                // key come from entry 0, the head table of the family.
                total += SearchTable(text, lsvSearch_, t.TableName, t.KeyField, keyPrefix(t), 1,
                                     pbSearch_, t.ParentTable, tables[0].KeyField, QString(),
                                     ownerCondition, SearchRunning, tables[0].ParentKey, t.Caption);
                // Checked before SearchRunning, which is a member and may no longer exist after
                // the call.
                if (!*alive)
                    return total;
            }
            if (!SearchRunning)
                break;
        }
    }
    return total;
}

// Builds the optional condition from the "Search by" controls: a date range for a negative
// LookupType, otherwise the key of the chosen lookup row. It is empty when the box is not ticked
// or the blank field is chosen, and the search then goes by text and owner alone.
QString frmSearch::sectionCondition() const
{
    if (!chkOwner_[1]->isChecked())
        return {};
    bool numeric = false;
    const int index = cmbType_[2]->rowKey(cmbType_[2]->selectedIndex()).toInt(&numeric);
    if (!numeric || index < 0 || std::size_t(index) >= SearchFields.size())
        return {};
    const SearchField& field = SearchFields[std::size_t(index)];
    const QString join = SectionJoinTable(SearchTables);
    const QString parentKey = SearchTables.empty() ? QString() : SearchTables.front().ParentKey;
    if (field.LookupType < 0)
        return DateCondition(field, wwDate_[0]->date(), wwDate_[1]->date(), join, parentKey);
    return LookupCondition(field, cmbType_[3]->rowKey(cmbType_[3]->selectedIndex()), join,
                           parentKey);
}

// Searches one family, either the table chosen or all of them, and returns the number of hits. A
// blank text is accepted here.
std::int32_t frmSearch::sectionSearch(const QString& text)
{
    const std::shared_ptr<bool> alive = alive_;
    // What the search reads is taken now: the user may change the section
    // while it runs.
    const std::vector<TableInfo> tables = SearchTables;
    if (tables.empty())
        return 0;
    const QString join = SectionJoinTable(tables);
    const QString mainKey = tables.front().KeyField;
    const QString parentKey = tables.front().ParentKey;
    bool choiceOk = false;
    // The row key is an index into the tables, or -1 for all of them. A key that is not a number
    // ends the search below with no hits.
    const int choice = cmbType_[1]->rowKey(cmbType_[1]->selectedIndex()).toInt(&choiceOk);
    QString condition;
    SkipOnFailure([&] { condition = sectionCondition(); });
    // Below level 2 only the user's own records are searched, as in the area
    // search; a family without owners has no owner condition at all.
    const bool ownerCondition =
        sectionOwnerFlag_ && (chkOwner_[2]->isChecked() || SecurityLevel < 2);

    // Searches the table at index k. An index outside the copied list, or a search already
    // stopped, counts as no hits.
    auto searchOne = [&](int k) {
        if (k < 0 || std::size_t(k) >= tables.size() || !SearchRunning)
            return 0;
        const TableInfo& t = tables[std::size_t(k)];
        return SearchTable(text, lsvSearch_, t.TableName, t.KeyField, keyPrefix(t), 1, pbSearch_,
                           join, mainKey, condition, ownerCondition, SearchRunning, parentKey,
                           t.Caption);
    };

    std::int32_t total = 0;
    if (!choiceOk)
        return 0;
    if (choice == -1) {
        // Row 0 is "Search All Tables" and is left out: five rows mean four tables, shown as Table
        // 1 to 4 of 4.
        const int items = cmbType_[1]->rowCount() - 1;
        // The keys are copied before the first table is searched, because choosing another section
        // meanwhile refills the list they come from.
        const std::vector<QString> keys = [&] {
            std::vector<QString> k;
            for (int i = 1; i <= items; ++i)
                k.push_back(cmbType_[1]->rowKey(i));
            return k;
        }();
        for (int i = 1; i <= items && SearchRunning; ++i) {
            SkipOnFailure([&] {
                setStatus(QStringLiteral("Searching (Table %1 of %2)...").arg(i).arg(items));
            });
            bool ok = false;
            const int k = keys[std::size_t(i - 1)].toInt(&ok);
            if (ok && SearchRunning) {
                total += searchOne(k);
                if (!*alive)
                    return total;
            }
        }
    } else {
        SkipOnFailure([&] { setStatus(QStringLiteral("Searching (1 Table)...")); });
        total += searchOne(choice);
    }
    return total;
}

// Sets the section tab as if the user had filled it in and runs the search. The order matters:
// UpdateSection refills the table list and unticks the owner box, so the table and the owner can
// be set only after it. The call returns when the search has ended, and the window may have been
// closed by then.
void frmSearch::BeginSearch(const QString& SearchValue, std::int32_t CategoryType,
                            std::int16_t TableType, bool OwnerOnly)
{
    if (searchDepth_ > 0) {
        // The running search ends first; this one starts when it has.
        pending_ = PendingSearch{SearchValue, CategoryType, TableType, OwnerOnly};
        StopSearch();
        return;
    }
    SkipOnFailure([&] { txtSearch_->setText(SearchValue); });
    SkipOnFailure([&] {
        tsSearch_->setCurrentIndex(1);
        tsSearch_Click(1);
    });
    SkipOnFailure([&] {
        // An unknown category falls back to the first row of the sorted list.
        int at = 0;
        for (int i = 0; i < cmbType_[0]->rowCount(); ++i)
            if (cmbType_[0]->rowKey(i) == QString::number(CategoryType)) {
                at = i;
                break;
            }
        cmbType_[0]->setSelectedIndex(at);
    });
    SkipOnFailure([&] { UpdateSection(); });
    SkipOnFailure([&] {
        // Row 0 searches all tables. It is found by its key when TableType is -1, and it is also
        // the fallback for a table the section does not have.
        int at = 0;
        for (int i = 0; i < cmbType_[1]->rowCount(); ++i)
            if (cmbType_[1]->rowKey(i) == QString::number(TableType)) {
                at = i;
                break;
            }
        cmbType_[1]->setSelectedIndex(at);
    });
    SkipOnFailure([&] {
        if (OwnerOnly)
            chkOwner_[2]->setChecked(true);
        else if (chkOwner_[2]->isVisible())
            chkOwner_[2]->setChecked(false);
    });
    // A panel's window may have been put behind others since its last search.
    SkipOnFailure([this] {
        show();
        raise();
    });
    // Comes after the window is shown, since showEvent withdraws a close still waiting.
    cmdSearch_Click();
}

// Opens the window a result belongs to, on its record, and then turns it to the page named in the
// key. key is the text begun by keyPrefix; keyColumn is the head record's key as listed, and when
// it is empty the window is opened without a record.
void frmSearch::OpenSearchResult(const QString& key, const QString& keyColumn)
{
    const QStringList parts = key.split(QLatin1Char(','));
    // Both the window number and the page code are needed; a key without a comma is ignored.
    if (parts.size() < 2)
        return;
    bool numeric = false;
    const int windowNumber = parts.at(0).toInt(&numeric);
    if (!numeric)
        return;
    const char* name = windowName(windowNumber);
    if (!name)
        return;
    const QString window = QLatin1String(name);
    if (keyColumn.isEmpty()) {
        if (LoadForm(window, true) <= 0)
            return;
    } else if (!recordwindow::OpenRecordWindow(window, keyColumn, true).value_or(false)) {
        // A refused record leaves no window opened for it.
        return;
    }
    QPointer<QWidget> form = FindOpenForm(window);
    // A window that closed itself (an unknown contract number, which it has
    // said) is not asked for the page.
    if (!form || !form->isVisible() || FindOpenForm(window) != form.data())
        return;
    recordwindow::ParseKey(form, parts.at(1));
}

// Opens the chosen result. With no line chosen or an empty list it only gives the list the focus.
void frmSearch::lsvSearch_DblClick()
{
    ErrorScope es(QStringLiteral("frmSearch-lsvSearch_DblClick"));
    try {
        es.at(10);
        const int line = lsvSearch_->chosenLine();
        if (lsvSearch_->rows()->size() > 0 && line >= 0) {
            es.at(20);
            // Column 2 of the line holds the head record's key, which selects the record to open.
            OpenSearchResult(lsvSearch_->lineKey(line), lsvSearch_->rows()->text(line, 2));
        } else if (lsvSearch_->isVisible()) {
            lsvSearch_->setFocus();
        }
    } catch (...) {
        es.report();
    }
}

// Called for each key released in the list, but opens a result only for Enter. eventFilter holds
// back the matching press, so the opening happens here alone.
void frmSearch::lsvSearch_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmSearch-lsvSearch_Keyup"));
    try {
        es.at(10);
        const int line = lsvSearch_->chosenLine();
        if (lsvSearch_->rows()->size() > 0 && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            line >= 0) {
            es.at(20);
            OpenSearchResult(lsvSearch_->lineKey(line), lsvSearch_->rows()->text(line, 2));
        }
        es.at(30);
        if (lsvSearch_->isVisible())
            lsvSearch_->setFocus();
    } catch (...) {
        es.report();
    }
}

} // namespace qv
