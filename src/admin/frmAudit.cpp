/*
 * Shows a window with two searches: the audit trail filtered by dates, table and kind, and a free
 * SQL query typed by the user. The tab picks which frame and list are visible, and cmdSearch_Click
 * runs the search that belongs to it. A free query runs under a nested event loop, so the window
 * can be closed or destroyed while its own method is still waiting. `running_` marks that time: it
 * blocks a second search, serves the Cancel button and makes closeEvent put off the close. Code
 * after the loop checks a QPointer to the window first.
 */
#include "frmAudit.h"

#include "AuditQueries.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/FreeQuery.h"
#include "core/loader/WindowLoader.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/inputs/DateInput.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace qv::admin
{

namespace
{

QTreeWidget* reportList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAlternatingRowColors(false);
    // The header counts its sections from 0, while SortListView is given them from 1. The list is
    // the connection's context, so the handler goes with it.
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [list](int section) { SortListView(list, section + 1); });
    list->header()->setSectionsClickable(true);
    return list;
}

QLabel* label(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString::fromLatin1(text).remove(QLatin1Char(':')));
    return l;
}

} // namespace

frmAudit::frmAudit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAudit"));
    setWindowTitle(QStringLiteral("Audit Information"));
    setProperty("MDIChild", true);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    resize(twips(9600), twips(6600));

    auto* layout = new QVBoxLayout(this);
    tabSearch_ = new QTabBar(this);
    tabSearch_->setObjectName(QStringLiteral("tabSearch"));
    // Tab 0 is the audit search; tabSearch_Click and cmdSearch_Click both rely on this order.
    tabSearch_->addTab(QStringLiteral("Audit "));
    tabSearch_->addTab(QStringLiteral(" SQL"));
    layout->addWidget(tabSearch_);

    fraAudit_ = new QWidget(this);
    fraAudit_->setObjectName(QStringLiteral("fraAudit"));
    auto* grid = new QGridLayout(fraAudit_);
    grid->addWidget(
        new QLabel(QStringLiteral("Show transactions based on given query results..."), fraAudit_),
        0, 0, 1, 4);
    wwDateStart_ = new DateInput(fraAudit_);
    wwDateStart_->setObjectName(QStringLiteral("wwDateStart"));
    wwDateStart_->setCaption(QStringLiteral("Date Started"));
    wwDateEnd_ = new DateInput(fraAudit_);
    wwDateEnd_->setObjectName(QStringLiteral("wwDateEnd"));
    wwDateEnd_->setCaption(QStringLiteral("Date Ended"));
    cmbTable_ = new QComboBox(fraAudit_);
    cmbTable_->setObjectName(QStringLiteral("cmbTable"));
    cmbTranType_ = new QComboBox(fraAudit_);
    cmbTranType_->setObjectName(QStringLiteral("cmbTranType"));
    grid->addWidget(label("Date Started:", wwDateStart_, fraAudit_), 1, 0);
    grid->addWidget(wwDateStart_, 1, 1);
    grid->addWidget(label("Date Ended:", wwDateEnd_, fraAudit_), 2, 0);
    grid->addWidget(wwDateEnd_, 2, 1);
    grid->addWidget(label("Table:", cmbTable_, fraAudit_), 1, 2);
    grid->addWidget(cmbTable_, 1, 3);
    grid->addWidget(label("Transaction:", cmbTranType_, fraAudit_), 2, 2);
    grid->addWidget(cmbTranType_, 2, 3);
    grid->setColumnStretch(3, 1);
    layout->addWidget(fraAudit_);

    fraSQL_ = new QWidget(this);
    fraSQL_->setObjectName(QStringLiteral("fraSQL"));
    auto* sqlBox = new QVBoxLayout(fraSQL_);
    sqlBox->addWidget(new QLabel(QStringLiteral("Show records based on given query..."), fraSQL_));
    txtSQL_ = new QPlainTextEdit(fraSQL_);
    txtSQL_->setObjectName(QStringLiteral("txtSQL"));
    txtSQL_->setAccessibleName(QStringLiteral("Show records based on given query..."));
    txtSQL_->setFixedHeight(twips(1200));
    sqlBox->addWidget(txtSQL_);
    layout->addWidget(fraSQL_);

    // The audit trail grows by a row for every statement: its list reads
    // only the rows in sight, and sorts and finds in the database.
    lstAudit_ = new RowListView(this);
    lstAudit_->setObjectName(QStringLiteral("lstAudit"));
    lstAudit_->rows()->setColumns(AuditListColumns());
    lstAudit_->rows()->setKeyColumn(kAuditKeyCell);
    lstAudit_->setAccessibleName(QStringLiteral("Audit trail"));
    lstSQL_ = reportList(this, "lstSQL");
    lstSQL_->setAccessibleName(QStringLiteral("Query result"));
    layout->addWidget(lstAudit_, 1);
    layout->addWidget(lstSQL_, 1);

    auto* buttons = new QHBoxLayout;
    // While a free query runs: what is going on, and the way out of it.
    lblRunning_ = new QLabel(QStringLiteral("Running the query..."), this);
    lblRunning_->setObjectName(QStringLiteral("lblRunning"));
    lblRunning_->setAccessibleName(lblRunning_->text());
    cmdCancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAccessibleName(QStringLiteral("Cancel the query"));
    // A hidden button's shortcut does not act, so Escape cancels only while showRunning(true) has
    // the button in view.
    cmdCancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    lblRunning_->setVisible(false);
    cmdCancel_->setVisible(false);
    buttons->addWidget(lblRunning_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    cmdSearch_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                 QStringLiteral("Search "), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdClose_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral("Close   "), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdSearch_, cmdClose_})
        b->setAccessibleName(b->text().trimmed());
    buttons->addWidget(cmdSearch_);
    buttons->addWidget(cmdClose_);
    layout->addLayout(buttons);

    // Connected only now, because adding the first tab already changes the current index and would
    // call the slot before the frames and lists exist. The first state is set by the direct call
    // below.
    connect(tabSearch_, &QTabBar::currentChanged, this, &frmAudit::tabSearch_Click);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmAudit::cmdSearch_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmAudit::closeWindow);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        if (running_)
            running_->cancel();
    });

    ErrorScope es(QStringLiteral("frmAudit-Form_Load"));
    try {
        // Each entry keeps its code as item data, which is what LoadListView reads; the first one
        // holds an empty text, so the search gets no kind.
        cmbTranType_->addItem(QStringLiteral("<--Any Transaction-->"), QString());
        for (const char* code : {"S", "U", "D", "I"})
            cmbTranType_->addItem(TransactionText(QLatin1String(code)), QLatin1String(code));
        // Entry 0 stands for no table filter: LoadListView passes a table name only for an index
        // above 0.
        for (const char* t : {"<--Any Table-->", "clients", "contracts",
                              "cost_benefit_risk_analysis", "proposals", "vendors", "projects"})
            cmbTable_->addItem(QLatin1String(t));
        cmbTable_->setCurrentIndex(0);
        cmbTranType_->setCurrentIndex(0);
        tabSearch_Click(0);
        showMessageRow(lstSQL_, QStringLiteral("No Records Selected"));
    } catch (...) {
        es.report();
    }
}

frmAudit::~frmAudit()
{
    RefreshTabs();
}

bool frmAudit::RefreshComboLists(int)
{
    // Both lists are filled once in the constructor, so there is nothing to read again.
    return true;
}

void frmAudit::tabSearch_Click(int index)
{
    const bool audit = index == 0;
    fraAudit_->setVisible(audit);
    lstAudit_->setVisible(audit);
    fraSQL_->setVisible(!audit);
    lstSQL_->setVisible(!audit);
}

// Runs the search of the current tab. The check of `running_` is needed although the button is
// disabled during a query, since this is a public slot and can be called directly.
void frmAudit::cmdSearch_Click()
{
    // One query at a time: the button waits for the running one.
    if (running_)
        return;
    SkipOnFailure([&] {
        const QPointer<frmAudit> self(this);
        if (tabSearch_->currentIndex() == 0)
            LoadListView();
        else
            RunAuditQuery();
        // RunAuditQuery may have outlived the window; sizing the columns would then touch deleted
        // widgets.
        if (self)
            sizeAuditColumns();
    });
}

void frmAudit::showMessageRow(QTreeWidget* list, const QString& message)
{
    list->clear();
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    list->setColumnWidth(0, std::max(0, list->viewport()->width() - twips(100)));
    auto* item = new QTreeWidgetItem(list, {message});
    item->setData(0, Qt::UserRole, QStringLiteral("NoRecords"));
    list->setSortingEnabled(false);
}

void frmAudit::LoadListView()
{
    ErrorScope es(QStringLiteral("frmAudit-LoadListView"));
    // Cleared before the search, so that a failed one does not leave the rows of the last.
    lstAudit_->rows()->clear();
    try {
        es.at(10);
        const QString condition = AuditSearchCondition(
            wwDateStart_->date(), wwDateEnd_->date(),
            cmbTable_->currentIndex() > 0 ? cmbTable_->currentText() : QString(),
            cmbTranType_->currentData().toString());
        // The list shows at most kMaxRows rows, and says so when the search
        // finds more.
        bool more = false;
        std::unique_ptr<SqlRowSource> rows;
        try {
            // Whether the search finds more than kMaxRows decides the limit: with 501 matches
            // `more` is true and 500 is passed, with 500 matches it is false and 0 is passed.
            more = AuditRowsBeyond(condition, kMaxRows);
            rows = AuditListSource(condition, more ? kMaxRows : 0);
            rows->open();
        } catch (...) {
            // The failure is reported here and the source dropped, so the list ends with the
            // message row and never takes a source that did not open.
            es.report();
            rows.reset();
        }
        if (!rows || rows->count() == 0) {
            showAuditMessage(QStringLiteral("No Records Found"));
            return;
        }
        es.at(20);
        lstAudit_->rows()->setSource(std::move(rows));
        // Shown after the list has its rows. The number in the text is written out and must follow
        // kMaxRows if that changes.
        if (more)
            MsgBox(QStringLiteral("Audit search provided contains more than 500 records.\n"
                                  "Narrow search scope to view all records."),
                   vbInformation | vbOKOnly, QStringLiteral("Maximum records reached"));
    } catch (...) {
        es.report();
    }
}

void frmAudit::showAuditMessage(const QString& message)
{
    // The row needs a cell for each place up to kAuditKeyCell: the message in cell 0, invalid
    // cells between, and the mark `NoRecords` where a record has its key.
    RowCells::Builder cells;
    cells.addText(QStringView(message));
    for (int c = 1; c < kAuditKeyCell; ++c)
        cells.addInvalid();
    cells.addText(QStringView(u"NoRecords"));
    std::vector<RowListRow> rows;
    rows.push_back(RowListRow{QString(), cells.take(), -1});
    lstAudit_->rows()->setRows(std::move(rows));
}

void frmAudit::RunAuditQuery()
{
    lstSQL_->clear();
    const QString sql = txtSQL_->toPlainText().trimmed();
    // `message` stays empty only while nothing speaks against showing rows; each branch that ends
    // without them sets it, and the last branch returns before showMessageRow would clear the
    // list.
    QString message = FreeQueryRefusal(sql);
    if (message.isEmpty()) {
        QPointer<frmAudit> self(this);
        const FreeQueryResult result = runFreeQuery(sql);
        if (!self)
            return;
        // The ways a query can be stopped are tested before `failed`, so an ended query is not
        // called an invalid statement.
        if (result.stop == FreeQueryResult::Stop::Cancelled) {
            message = QStringLiteral("Query cancelled");
        } else if (result.stop == FreeQueryResult::Stop::TimedOut) {
            message = QStringLiteral("Query stopped");
            MsgBox(FreeQueryTimeLimitText(QueryTimeout()), vbInformation | vbOKOnly,
                   QStringLiteral("Query stopped"));
        } else if (result.stop == FreeQueryResult::Stop::NotReady) {
            message = QStringLiteral("Query not run");
            MsgBox(result.notice, vbExclamation | vbOKOnly, QStringLiteral("Query not run"));
        } else if (result.failed) {
            message = QStringLiteral("Invalid SQL statement");
        } else if (result.rows.isEmpty()) {
            message = QStringLiteral("No Records Found");
        } else {
            lstSQL_->setColumnCount(int(result.columns.size()));
            lstSQL_->setHeaderLabels(result.columns);
            for (const QStringList& row : result.rows)
                new QTreeWidgetItem(lstSQL_, row);
            if (result.more)
                MsgBox(QStringLiteral("SQL query contains more than 500 records.\n"
                                      "Narrow query scope to view all records."),
                       vbInformation | vbOKOnly, QStringLiteral("Maximum records reached"));
            AutosizeListView(lstSQL_, false);
            return;
        }
    }
    showMessageRow(lstSQL_, message);
}

FreeQueryResult frmAudit::runFreeQuery(const QString& sql)
{
    // The query runs on a connection of its own while the program goes on
    // drawing; after a moment the window says so and offers to end it.
    FreeQuery query(sql, kMaxRows);
    QPointer<frmAudit> self(this);
    // Points to a local of this method, so it is reset as soon as the loop ends and before the
    // method returns.
    running_ = &query;
    cmdSearch_->setEnabled(false);
    QTimer showing;
    showing.setSingleShot(true);
    connect(&showing, &QTimer::timeout, this, [this] { showRunning(true); });
    QEventLoop loop;
    // Connected before start(), or a query that ends at once could finish unheard. If it has
    // already ended below, the loop is not entered, as no signal would come to leave it.
    connect(&query, &FreeQuery::finished, &loop, &QEventLoop::quit);
    query.start();
    if (query.isRunning()) {
        // A query that ends within 300 ms never shows the label and the button.
        showing.start(300);
        loop.exec();
    }
    if (!self)
        return {};
    running_ = nullptr;
    showRunning(false);
    cmdSearch_->setEnabled(true);
    if (query.isRunning()) {
        // The event loop was left without the query's end (the program is
        // ending): it is stopped here.
        query.cancel();
        // `query` is a local, so its end is awaited before it goes out of scope.
        query.wait();
    }
    // `running_` is already null, so closeEvent lets this close through. closeWindow only posts
    // it, so this method returns its result first.
    if (closeWhenDone_)
        closeWindow();
    return FreeQueryOutcome(query, sql);
}

void frmAudit::showRunning(bool running)
{
    lblRunning_->setVisible(running);
    cmdCancel_->setVisible(running);
}

void frmAudit::closeWindow()
{
    // Posted, so the close does not run straight from the click or the search that asked for it.
    // Inside an MDI area the frame is closed, not the inner widget.
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

void frmAudit::closeEvent(QCloseEvent* event)
{
    // The window stays until its query has ended, which the close ends.
    if (running_) {
        // Only a request: the close is refused now, and runFreeQuery closes the window again once
        // its loop has ended.
        running_->cancel();
        closeWhenDone_ = true;
        MarkClosingWhenDone(this);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmAudit::sizeAuditColumns()
{
    if (!lstAudit_->isVisible() || lstAudit_->rows()->columnCount() < 4)
        return;
    // Quarter-hundredths of the width, rounded half to even.
    const int unit =
        int(std::nearbyint(double(lstAudit_->viewport()->width() - twips(100)) / 100.0));
    // The parts add up to 100. A usable width of 850 pixels gives 8.5, rounded to 8, and columns
    // of 200, 176, 320 and 104 pixels.
    const int parts[] = {25, 22, 40, 13};
    for (int i = 0; i < 4; ++i)
        lstAudit_->setColumnWidth(i, std::max(0, unit * parts[i]));
}

void frmAudit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done on the first show only. The frame is set up from a posted call, when the window has
    // been shown inside it, and keeps a title and a maximise button.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowMaximizeButtonHint);
                sub->showMaximized();
            }
        });
    }
    sizeAuditColumns();
}

void frmAudit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeAuditColumns();
}

} // namespace qv::admin
