// The category lists of a record window: every record of one kind of the
// parent record, read with one statement, as nodes of the record tree and as
// rows of the list page.

#include "CategoryListed.h"
#include "ListPage.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordTree.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "platform/MessageService.h"
#include "toolkit/ctlAMDCButton2.h"

namespace qv::records
{

namespace
{

// Each step of filling a page reports its failure and the next one runs.
void runStep(ErrorScope& es, int line, const std::function<void()>& body)
{
    // The step number is set before the body runs, so a report from the catch below is tied to
    // this step.
    es.at(line);
    try {
        body();
    } catch (...) {
        es.report();
    }
}

} // namespace

// Fills one category page by one of two routes, chosen by ListsAsShown: fillListedNodes reads rows
// as they are shown, fillAllNodes walks a whole record set. A blank listedKey takes all rows of
// the parent; any other narrows them to one sub-parent. Steps swallow exceptions, so later code
// tests what they left behind (list, sql, the record set).
void RecordWindow::FillNodes(int pageNumber, const QString& listedKey)
{
    ErrorScope es(routine("FillNodes"));
    const auto step = [&](int line, const std::function<void()>& body) { runStep(es, line, body); };
    SetFrameVariables(pageNumber);
    RowListView* list = nullptr;
    step(10, [&] {
        if (state_.page && state_.page->ListControl())
            list = state_.page->ListViewControl();
        if (list) {
            list->rows()->clear();
            list->rows()->setColumns({});
            // The rows made here carry their own keys, code and all.
            list->rows()->setKeyColumn(-1);
            list->rows()->setKeyPrefix(QString());
            // fillListedNodes sets a suffix only for categories that name the sub-parent, so one
            // left from an earlier fill has to be cleared here.
            list->rows()->setKeySuffix(QString());
        }
    });
    // The list is already emptied at this point, so a page without a category ends up blank, not
    // with the previous page's rows.
    const PageSpec* spec = description_.findPage(pageNumber);
    if (!spec || !spec->category.present())
        return;
    const CategorySpec& category = spec->category;
    const bool asShown = ListsAsShown(*spec, listedKey);
    QString sql;
    QString parent;
    QString subParent;
    step(20, [&] {
        QString condition;
        if (!listedKey.trimmed().isEmpty()) {
            subParent = Sql::checkedNumber(listedKey);
            condition =
                QStringLiteral(" and ") + category.keyCondition + QStringLiteral(" = ") + subParent;
        }
        parent = Sql::quote(state_.parentKey);
        if (description_.parentNumbered)
            parent = Sql::checkedNumber(state_.parentKey);
        // The select ends in an open comparison. With parent 7 and sub-parent 3 the statement ends
        // "= 7 and <keyCondition> = 3".
        sql = category.select + parent + condition;
        if (list) {
            list->rows()->setColumns(RowListColumns(category.columns));
            list->rows()->setImages(img16_);
        }
        tbrHeader_->setButtonEnabled(spec->frameType, true);
        // Buttons of pages that need their own context are offered by their
        // own category only.
        for (const FrameTypeSpec& f : description_.frameTypes)
            if (f.onlyWhileShown && f.frameType != spec->frameType)
                tbrHeader_->setButtonEnabled(f.frameType, false);
    });
    // The placeholder goes in before the rows and is removed under the same "tmp" key by whichever
    // fill routine runs.
    const auto loading = [&] {
        step(40, [&] {
            AddRecordItem(QStringLiteral("tmp"), QStringLiteral("(Loading Data, Please wait....)"),
                          pageNumber);
        });
    };
    bool read = false;
    if (asShown) {
        closeRecordSet();
        loading();
        // False here means that the source could not be built or opened; fillListedNodes reports
        // later failures itself and still returns true.
        read = !parent.isEmpty() && fillListedNodes(*spec, parent, subParent, list);
    } else {
        step(30, [&] {
            closeRecordSet();
            // If building the condition or the parent value threw, sql is still empty and no
            // statement is run.
            if (!sql.isEmpty())
                state_.recordSet = BuildRecordSet(sql, true, false, true);
        });
        loading();
        read = state_.recordSet != nullptr;
    }
    if (!read) {
        MsgBox(QStringLiteral("Error Retrieving Data from the following Table: ") +
                   state_.keyTable + QStringLiteral("\r\nUnloading Form."),
               vbCritical | vbOKOnly, QStringLiteral("Error"));
        unload();
        return;
    }
    if (!asShown)
        fillAllNodes(*spec, list);
    if (list) {
        step(70, [&] { FitListPageColumns(*list); });
    }
    // Nothing is added to a list that is only shown.
    ctlButton_->SetEnabled(ctlAMDCButton2::Add,
                           description_.page(pageNumber).kind != PageKind::PerParent &&
                               !spec->readOnly);
    ctlButton_->SetEnabled(ctlAMDCButton2::Clear, !spec->readOnly);
}

// Expects an open record set, which the caller has checked. Tree nodes are added row by row, while
// list rows are collected and handed over in one go after the loop.
void RecordWindow::fillAllNodes(const PageSpec& spec, RowListView* list)
{
    ErrorScope es(routine("FillNodes"));
    const auto step = [&](int line, const std::function<void()>& body) { runStep(es, line, body); };
    const CategorySpec& category = spec.category;
    // The page's picture: the one after the parent's.
    const int image = img16_.value(spec.pageNumber).isNull() ? -1 : spec.pageNumber;
    std::vector<RowListRow> listed;
    bool first = true;
    bool any = false;
    while (!state_.recordSet->eof()) {
        any = true;
        // One step per row: a row that throws is reported and skipped, and moveNext stands outside
        // the step so that the loop still advances.
        step(50, [&] {
            const RowCells cells = state_.recordSet->cells();
            CategoryRow row = category.row(CategoryValues(cells));
            // The first row's first column becomes the current sub-parent: rows starting with 12
            // and 15 leave 12.
            if (first && spec.setsSubParent)
                state_.subParentKey = TextForm(state_.recordSet->value(0));
            RecordRef record{spec.code, row.treeKey, row.subParent, std::nullopt};
            if (spec.parentInKey)
                record.parent = state_.parentKey;
            tree_->addRecord(record, row.treeText, spec.pageNumber);
            if (list) {
                // The list keys a row by the window's page code and listKey, the tree by the
                // category's code and treeKey, so the two keys of one record can differ.
                const RecordRef listRow{state_.pageCode, row.listKey,
                                        row.listNamesSubParent ? row.subParent : std::nullopt,
                                        std::nullopt};
                listed.push_back(ListRowOf(NodeKey(listRow), row, image));
            }
        });
        first = false;
        state_.recordSet->moveNext();
    }
    if (list) {
        step(60, [&] {
            // Tests whether rows were read, not whether they were listed: if every row failed, the
            // empty text is not shown.
            if (!any)
                listed.push_back({QString(), {category.emptyText}, -1});
            list->rows()->setRows(std::move(listed));
        });
    }
    closeRecordSet();
    RemoveRecordItem(recordNodeKey(spec, QStringLiteral("tmp")));
}

} // namespace qv::records
