// The reminder list's item actions: View Item, Remind me in a week, Clear
// Tickler from Item, and the print of the list; also its "Advanced" button.

#include "TicklerItem.h"
#include "TicklerList.h"
#include "TicklerReport.h"
#include "TicklerSources.h"
#include "core/ErrorHandler.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/SqlRowSource.h"
#include "frmTickler.h"
#include "frmTicklerAdv.h"
#include "platform/MessageService.h"

#include <QMenu>

namespace qv::reminders
{

// The current row comes first; without one, the first selected row is used. The "No Records Found"
// row is told by its key, in any case of letters, so the actions pass over it without a message.
int frmTickler::actionItem()
{
    const RowListModel& rows = *ListView1_->rows();
    int row = ListView1_->currentRow();
    if (row < 0 && ListView1_->selectionModel()->hasSelection())
        row = ListView1_->selectionModel()->selectedRows().constFirst().row();
    if (rows.size() < 1 || row < 0) {
        if (ListView1_->isVisible())
            ListView1_->setFocus();
        return -1;
    }
    if (rows.key(row).compare(kNoRecords, Qt::CaseInsensitive) == 0)
        return -1;
    return row;
}

// The values as read are used only when the key is the current row's and they were kept. For
// payment 1 of contract "A,1" they are 6, 1 and "A,1", while splitting the text "6,1,A,1" gives
// four parts and the wrong contract.
QStringList frmTickler::keyParts(const QString& key) const
{
    // The values as read keep a key that holds a comma (a contract number
    // "A,1") whole; the text of the key column cannot.
    if (const int row = ListView1_->currentRow(); row >= 0) {
        const RowListRow& item = ListView1_->rows()->row(row);
        if (ListView1_->rows()->text(row, ColKey) == key && item.cells[ColParts].isValid())
            return item.cells[ColParts].toStringList();
    }
    return key.split(QLatin1Char(','));
}

void frmTickler::ListView1_MouseUp(Qt::MouseButton button, const QPoint& at)
{
    SkipOnFailure([&] {
        // Other buttons stop at the first test and do not reach actionItem, which may move the
        // focus. QMenu::popup takes screen coordinates, so the point must be given in them.
        if (button == Qt::RightButton && actionItem() >= 0)
            mnuOptions_->popup(at);
    });
}

void frmTickler::ListView1_DblClick()
{
    ErrorScope es(QStringLiteral("frmTickler-Listview1_DblClick"));
    try {
        if (const int row = actionItem(); row >= 0)
            ViewRecord(ListView1_->rows()->text(row, ColKey));
    } catch (...) {
        es.report();
    }
}

void frmTickler::ListView1_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmTickler-Listview1_Keyup"));
    try {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const int row = actionItem(); row >= 0)
                ViewRecord(ListView1_->rows()->text(row, ColKey));
        } else {
            ListView1_->setFocus();
        }
    } catch (...) {
        es.report();
    }
}

void frmTickler::mnuItem_Click()
{
    SkipOnFailure([&] {
        if (const int row = actionItem(); row >= 0)
            ViewRecord(ListView1_->rows()->text(row, ColKey));
    });
}

// Turns the key into a target window and record, opens the window and shows the record there. The
// row the key came from should be the current one, because keyParts reads the kept values from it
// and an invalid key removes it.
void frmTickler::ViewRecord(QString key)
{
    ErrorScope es(QStringLiteral("frmTickler-ViewRecord"));
    try {
        es.at(10);
        if (key == kNoRecords)
            return;
        const QStringList parts = keyParts(key);
        const auto target = ViewTargetOf(parts);
        if (!target) {
            es.at(20);
            MsgBox(QStringLiteral("Invalid Key for selected row."), vbInformation,
                   QStringLiteral("Invalid Key"));
            ListView1_->rows()->removeRow(ListView1_->currentRow());
            return;
        }
        es.at(30);
        if (ListView1_->rows()->size() < 1)
            return;
        if (LoadForm(target->windowName, true) < 1)
            return; // the loader has said why
        QWidget* window = FindOpenForm(target->windowName);
        es.at(40);
        if (!target->asksParent) {
            recordwindow::ViewRecord(window, target->recordKey, target->frameType);
            return;
        }
        // A target that asks for its parent needs the parent loaded first. The answer has three
        // cases: true shows the record, false says that it was refused, and no value ends quietly.
        const std::optional<bool> shown = recordwindow::GetRecord(window, target->parentKey, true);
        es.at(50);
        if (shown.value_or(false))
            recordwindow::ViewRecord(window, target->recordKey, target->frameType);
        else if (shown)
            recordwindow::SayRecordRefused(window);
    } catch (...) {
        es.report();
    }
}

void frmTickler::mnuRemindWeek_Click()
{
    changeTickler(true);
}

void frmTickler::mnuClear_Click()
{
    changeTickler(false);
}

// Moves the row's date a week ahead or clears it, first in the database and then in the list, so
// that a failed update leaves the row as it was.
void frmTickler::changeTickler(bool remind)
{
    ErrorScope es(remind ? QStringLiteral("frmTickler-mnuRemindWeek_Click")
                         : QStringLiteral("frmTickler-mnuClear_Click"));
    try {
        es.at(10);
        const int row = actionItem();
        if (row < 0)
            return;
        // The week counts from today, not from the row's own date: on 10 March a reminder of 13
        // March goes to 17 March.
        const QDate newDate = Today().addDays(7);
        const auto sql = UpdateStatement(keyParts(ListView1_->rows()->text(row, ColKey)),
                                         remind ? std::optional<QDate>(newDate) : std::nullopt);
        if (!sql) {
            es.at(20);
            MsgBox(QStringLiteral("Invalid Key for this Line.\n") +
                       (remind ? QStringLiteral("Unable to update the tickler date.")
                               : QStringLiteral("Unable to clear the tickler date.")),
                   vbInformation, QStringLiteral("Invalid Key"));
            return;
        }
        es.at(30);
        // The order is read before the update, which replaces the date it rests on. A row moved
        // earlier is already in moved_ and keeps the place noted then.
        SqlRowSource* source = ListView1_->rows()->source();
        const QString key = ListView1_->rows()->key(row);
        // Where the row stands by date as read, for it to stay there.
        const QString order = source && remind && moved_ && !moved_->contains(key)
                                  ? DateOrderOf(rowsFrom_, key)
                                  : QString();
        if (!ExecuteSQL(*sql, true))
            return; // reported; the item keeps its date
        es.at(40);
        if (remind) {
            // The row keeps its place: the list is not sorted again.
            if (source && moved_ && !order.isEmpty()) {
                moved_->insert(key, order);
                KeepMovedRows(*source, *moved_);
            }
            // A copy is changed and put back without sorting. The date then shows its month in two
            // digits, 03/17/2026, where a loaded row shows 3/17/2026.
            RowListRow moved = ListView1_->rows()->row(row);
            setDate(moved, newDate, true, 7);
            ListView1_->rows()->updateInPlace(row, std::move(moved));
        } else {
            ListView1_->rows()->removeRow(row);
        }
    } catch (...) {
        es.report();
    }
}

void frmTickler::cmdPrint_Click()
{
    ErrorScope es(QStringLiteral("frmPrint-cmdPrint"));
    try {
        es.at(10);
        const RowListModel& list = *ListView1_->rows();
        if (list.size() == 1 && list.key(0).compare(kNoRecords, Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("No Tickler Dates available to Print."), vbInformation,
                   QStringLiteral("No Records"));
            return;
        }
        es.at(20);
        QList<TicklerPrintRow> rows;
        for (int i = 0; i < list.size(); ++i) {
            const QString subject = list.text(i, ColSubject);
            if (subject.isEmpty())
                continue;
            // A cell that holds no valid date is passed on as a null variant.
            const QVariant date = list.row(i).cells[ColDate];
            rows.append({subject.left(150), date.toDate().isValid() ? date : QVariant(),
                         list.text(i, ColDescription)});
        }
        es.at(30);
        // ColSubject is 0, which toInt() also gives for a property that is not set, so printing by
        // date needs SortKey to hold another column.
        const bool bySubject = ListView1_->property("SortKey").toInt() == ColSubject;
        PrintTicklerList(std::move(rows), bySubject);
    } catch (...) {
        es.report();
    }
}

void frmTickler::cmdAdv_Click()
{
    ErrorScope es(QStringLiteral("frmTickler-cmdAdv_Click"));
    try {
        es.at(10);
        if (LoadForm(QStringLiteral("frmTicklerAdv"), false) != 1)
            return;
        auto* dialog = qobject_cast<frmTicklerAdv*>(FindOpenForm(QStringLiteral("frmTicklerAdv")));
        if (!dialog)
            return;
        es.at(20);
        // Emptied first, so that a mark left from before cannot cause a reload.
        setProperty("Tag", QString());
        dialog->Init(this);
        // exec() returns after the dialog's closeEvent, so a save chosen in its closing question
        // has already set the Tag.
        dialog->exec();
        es.at(30);
        if (property("Tag").toString() == QLatin1String("SAVED")) {
            LoadListView();
            setProperty("Tag", QString());
        }
    } catch (...) {
        es.report();
    }
}

} // namespace qv::reminders
