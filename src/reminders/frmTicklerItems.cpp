// The reminder list's item actions: View Item, Remind me in a week, Clear
// Tickler from Item, and the print of the list; also its "Advanced" button.

#include "TicklerItem.h"
#include "TicklerReport.h"
#include "TicklerSources.h"
#include "core/ErrorHandler.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "frmTickler.h"
#include "frmTicklerAdv.h"
#include "platform/MessageService.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace qv::reminders
{

QTreeWidgetItem* frmTickler::actionItem()
{
    QTreeWidgetItem* item = ListView1_->currentItem();
    if (!item && !ListView1_->selectedItems().isEmpty())
        item = ListView1_->selectedItems().constFirst();
    if (ListView1_->topLevelItemCount() < 1 || !item) {
        if (ListView1_->isVisible())
            ListView1_->setFocus();
        return nullptr;
    }
    if (itemKey(item).compare(kNoRecords, Qt::CaseInsensitive) == 0)
        return nullptr;
    return item;
}

QStringList frmTickler::keyParts(const QString& key) const
{
    // The values as read keep a key that holds a comma (a contract number
    // "A,1") whole; the text of the key column cannot.
    if (const QTreeWidgetItem* item = ListView1_->currentItem();
        item && item->text(ColKey) == key && item->data(ColKey, PartsRole).isValid())
        return item->data(ColKey, PartsRole).toStringList();
    return key.split(QLatin1Char(','));
}

void frmTickler::ListView1_MouseUp(Qt::MouseButton button, const QPoint& at)
{
    SkipOnFailure([&] {
        if (button == Qt::RightButton && actionItem())
            mnuOptions_->popup(at);
    });
}

void frmTickler::ListView1_DblClick()
{
    ErrorScope es(QStringLiteral("frmTickler-Listview1_DblClick"));
    try {
        if (QTreeWidgetItem* item = actionItem())
            ViewRecord(item->text(ColKey));
    } catch (...) {
        es.report();
    }
}

void frmTickler::ListView1_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmTickler-Listview1_Keyup"));
    try {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QTreeWidgetItem* item = actionItem())
                ViewRecord(item->text(ColKey));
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
        if (QTreeWidgetItem* item = actionItem())
            ViewRecord(item->text(ColKey));
    });
}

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
            delete ListView1_->currentItem();
            return;
        }
        es.at(30);
        if (ListView1_->topLevelItemCount() < 1)
            return;
        if (LoadForm(target->windowName, true) < 1)
            return; // the loader has said why
        QWidget* window = FindOpenForm(target->windowName);
        es.at(40);
        if (!target->asksParent) {
            recordwindow::ViewRecord(window, target->recordKey, target->frameType);
            return;
        }
        const std::optional<bool> shown = recordwindow::GetRecord(window, target->parentKey, true);
        es.at(50);
        if (shown.value_or(false))
            recordwindow::ViewRecord(window, target->recordKey, target->frameType);
        else if (shown)
            MsgBox(QStringLiteral("Unable to retrieve record. You do not have rights to see this "
                                  "record."),
                   vbInformation, QStringLiteral("Permission Denied"));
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

void frmTickler::changeTickler(bool remind)
{
    ErrorScope es(remind ? QStringLiteral("frmTickler-mnuRemindWeek_Click")
                         : QStringLiteral("frmTickler-mnuClear_Click"));
    try {
        es.at(10);
        QTreeWidgetItem* item = actionItem();
        if (!item)
            return;
        const QDate newDate = Today().addDays(7);
        const auto sql = UpdateStatement(keyParts(item->text(ColKey)),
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
        if (!ExecuteSQL(*sql, true))
            return; // reported; the item keeps its date
        es.at(40);
        if (remind) {
            // The item keeps its place: the list is not sorted again.
            {
                const QSignalBlocker quiet(ListView1_->model());
                setDate(item, newDate, QStringLiteral("MM/dd/yyyy"), 7, ImageList1_);
            }
            ListView1_->viewport()->update();
        } else
            delete item;
    } catch (...) {
        es.report();
    }
}

void frmTickler::cmdPrint_Click()
{
    ErrorScope es(QStringLiteral("frmPrint-cmdPrint"));
    try {
        es.at(10);
        if (ListView1_->topLevelItemCount() == 1 &&
            itemKey(ListView1_->topLevelItem(0)).compare(kNoRecords, Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("No Tickler Dates available to Print."), vbInformation,
                   QStringLiteral("No Records"));
            return;
        }
        es.at(20);
        QList<TicklerPrintRow> rows;
        for (int i = 0; i < ListView1_->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = ListView1_->topLevelItem(i);
            if (item->text(ColSubject).isEmpty())
                continue;
            const QDate date = Sql::parseScreenDate(item->text(ColDate));
            rows.append({item->text(ColSubject).left(150),
                         date.isValid() ? QVariant(date) : QVariant(), item->text(ColDescription)});
        }
        es.at(30);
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
        setProperty("Tag", QString());
        dialog->Init(this);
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
