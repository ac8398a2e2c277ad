#include "frmNewContract.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "navigation/ProportionalResizer.h"
#include "platform/Twips.h"
#include "records/WindowDescription.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

namespace qv
{

const QString frmNewContract::kNoRecords = QStringLiteral("NoRecords");

namespace
{

// The designed size of the window, in twips.
constexpr int kDesignWidth = 6825;
constexpr int kDesignHeight = 3165;

// The list's columns: the number as stored, the title and the description on
// one line, trimmed.
std::vector<RowListColumn> ProposalColumns()
{
    const auto oneLine = [](const QVariant& value, const RowListRow&) {
        return GetFieldValue(value, true, true);
    };
    return {
        {QStringLiteral("Proposal Number")},
        {QStringLiteral("Proposal Title"), Qt::AlignLeft | Qt::AlignVCenter, SortAs::Text, oneLine},
        {QStringLiteral("Proposal Description"), Qt::AlignLeft | Qt::AlignVCenter, SortAs::Text,
         oneLine}};
}

// Paints a cell as the list's own painter does, then its right and bottom
// grid lines.
class GridLineDelegate : public QStyledItemDelegate
{
public:
    GridLineDelegate(QAbstractItemDelegate* cells, QObject* parent)
        : QStyledItemDelegate(parent), cells_(cells)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        cells_->paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return cells_->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* cells_;
};

} // namespace

frmNewContract::frmNewContract(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmNewContract"));
    setWindowTitle(QStringLiteral("Add New Contract"));
    setProperty("MDIChild", false);
    // A sizable tool window: a close box, no minimise or maximise button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    resize(twips(kDesignWidth), twips(kDesignHeight));

    // Rows keyed by the proposal number, read as they come into sight: a
    // header click sorts and typed letters find in the database.
    listView_ = new RowListView(this);
    listView_->setObjectName(QStringLiteral("ListView1"));
    listView_->setAccessibleName(QStringLiteral("Proposals"));
    listView_->rows()->setColumns(ProposalColumns());
    listView_->rows()->setKeyColumn(0);
    listView_->header()->setMinimumSectionSize(0);
    listView_->header()->resizeSection(0, twips(1200));
    listView_->header()->resizeSection(1, twips(1200));
    listView_->header()->resizeSection(2, twips(1440));
    listView_->header()->setSectionsClickable(true);
    listView_->setGeometry(twips(15), 0, twips(6750), twips(2550));

    chkShow_ = new QCheckBox(QStringLiteral("Display all Proposals"), this);
    chkShow_->setObjectName(QStringLiteral("chkShow"));
    chkShow_->setAccessibleName(chkShow_->text());
    QFont bold = font;
    bold.setBold(true);
    chkShow_->setFont(bold);
    chkShow_->setChecked(false);

    cmdAdd_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                              QStringLiteral("Add"), this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd_->setAccessibleName(QStringLiteral("Add"));
    cmdClose_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAccessibleName(QStringLiteral("Close"));

    resizer_ = new ProportionalResizer(this, kDesignWidth, kDesignHeight);
    resizer_->place(chkShow_, 135, 2700, 2715, 300);
    resizer_->place(cmdAdd_, 3930, 2625, 1305, 465);
    resizer_->place(cmdClose_, 5475, 2625, 1305, 465);

    connect(chkShow_, &QCheckBox::clicked, this, &frmNewContract::chkShow_Click);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmNewContract::cmdAdd_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmNewContract::cmdClose_Click);
    connect(listView_, &QAbstractItemView::clicked, this, [this] { ListView1_Click(); });
    connect(listView_, &QAbstractItemView::doubleClicked, this, [this] { ListView1_DblClick(); });
    // A header click sorts as ListView1_ColumnClick does: the view itself
    // calls SortListView on it.
    listView_->installEventFilter(this);

    Form_Load();
}

frmNewContract::~frmNewContract() = default;

void frmNewContract::Form_Load()
{
    ErrorScope es(QStringLiteral("frmNewContract-Form_Load"));
    try {
        es.at(10);
        ApplyFormColor(this);
        es.at(20);
        ApplyFontSettings(FontModeAll, this);
        es.at(30);
        listView_->move(twips(75), twips(75));
        resizer_->place(listView_, 75, 75, 6750, 2550);
        es.at(40);
        // Grid lines between the cells, drawn over the cell as the list
        // paints it: a style sheet rule for the items would take over their
        // painting and lose the selected row's text.
        listView_->setItemDelegate(new GridLineDelegate(listView_->itemDelegate(), listView_));
    } catch (...) {
        es.report();
    }
}

void frmNewContract::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        QWidget* owner = parentWidget() ? parentWidget() : MainWindow;
        if (owner)
            move(owner->geometry().center() - rect().center());
    }
    // Activation sizes the columns as a resize does.
    Form_Resize();
}

void frmNewContract::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmNewContract::Form_Resize()
{
    try {
        if (resizer_)
            resizer_->apply();
        // The placeholder's "NoRecords" column stays out of sight.
        AutosizeListView(listView_, placeholder_);
        update();
    } catch (...) {
        // The list keeps its last layout until the next resize.
    }
}

void frmNewContract::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmNewContract::Form_Unload()
{
    unloaded_ = true;
    try {
        if (rs_)
            rs_->close();
    } catch (...) {
        // The window is going: a cursor that fails to close is dropped with it.
    }
    rs_.reset();
}

void frmNewContract::unload()
{
    unloaded_ = true;
    close();
}

bool frmNewContract::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listView_) {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The list's own key codes: Enter 13, Insert 45.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ListView1_KeyUp(13);
            else if (key == Qt::Key_Insert)
                ListView1_KeyUp(45);
            else
                ListView1_KeyUp(0);
        } else if (event->type() == QEvent::FocusOut) {
            ListView1_LostFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmNewContract::LoadListView()
{
    ErrorScope es(QStringLiteral("frmNewContract-LoadListView"));
    try {
        es.at(10);
        placeholder_ = false;
        es.at(20);
        // The proposals not expired unless all are asked for, and at
        // security level 1 only the user's own and ownerless ones, as the
        // record windows list their parents.
        const QString condition = records::ParentListCondition(
            QStringLiteral("proposals"), QStringLiteral("proposals.expiration_date"),
            chkShow_->isChecked(), true);
        auto rows = std::make_unique<SqlRowSource>(QStringLiteral("proposals"),
                                                   QStringList{QStringLiteral("proposal_number"),
                                                               QStringLiteral("title"),
                                                               QStringLiteral("description")},
                                                   0, condition);
        es.at(30);
        try {
            rows->open();
        } catch (...) {
            // A list that cannot be read says so, and shows no proposal.
            es.report();
            rows.reset();
        }
        es.at(40);
        RowListModel* model = listView_->rows();
        if (rows && rows->count() > 0) {
            // In the order the user last sorted by, else by number.
            model->setSource(std::move(rows));
            listView_->setCurrentRow(0);
            cmdAdd_->setEnabled(true);
        } else {
            model->setRows(std::vector<RowListRow>(
                1, RowListRow{QString(),
                              RowCells{kNoRecords, QStringLiteral("No Proposals Found"), QString()},
                              -1}));
            placeholder_ = true;
            cmdAdd_->setEnabled(false);
        }
    } catch (...) {
        es.report();
    }
}

bool frmNewContract::chosenProposal(QString& number) const
{
    const int current = listView_->currentRow();
    if (placeholder_ || current < 0 || !listView_->selectionModel()->isRowSelected(current))
        return false;
    number = listView_->currentKey();
    return !number.isEmpty();
}

void frmNewContract::setAddState()
{
    QString number;
    cmdAdd_->setEnabled(chosenProposal(number));
}

void frmNewContract::chkShow_Click()
{
    LoadListView();
}

void frmNewContract::cmdAdd_Click()
{
    ErrorScope es(QStringLiteral("frmNewContract-cmdAdd_Click"));
    try {
        es.at(10);
        QString number;
        if (chosenProposal(number))
            ViewRecord(number);
    } catch (...) {
        es.report();
    }
}

void frmNewContract::cmdClose_Click()
{
    unload();
}

void frmNewContract::ListView1_Click()
{
    ErrorScope es(QStringLiteral("frmNewContract-Listview1_Click"));
    try {
        es.at(10);
        if (listView_->rows()->size() > 0)
            setAddState();
    } catch (...) {
        es.report();
    }
}

void frmNewContract::ListView1_DblClick()
{
    ErrorScope es(QStringLiteral("frmNewContract-Listview_DblClick"));
    try {
        es.at(10);
        QString number;
        if (listView_->rows()->size() > 0 && chosenProposal(number))
            ViewRecord(number);
        else if (listView_->isVisible())
            listView_->setFocus();
    } catch (...) {
        es.report();
    }
}

void frmNewContract::ListView1_KeyUp(int keyCode)
{
    ErrorScope es(QStringLiteral("frmNewContract-Listview_KeyUp"));
    try {
        es.at(10);
        QString number;
        if (listView_->rows()->size() > 0 && (keyCode == 13 || keyCode == 45) &&
            chosenProposal(number))
            ViewRecord(number);
        es.at(20);
        if (!unloaded_)
            setAddState();
    } catch (...) {
        es.report();
    }
}

void frmNewContract::ListView1_ColumnClick(int column)
{
    try {
        SortListView(listView_, column);
    } catch (...) {
        // The list keeps its present order.
    }
}

void frmNewContract::ListView1_LostFocus()
{
    ErrorScope es(QStringLiteral("frmNewContract-Listview_LostFocus"));
    try {
        es.at(10);
        if (!unloaded_)
            setAddState();
    } catch (...) {
        es.report();
    }
}

void RegisterNewContractForm()
{
    RegisterForm(QStringLiteral("frmNewContract"), [] { return new frmNewContract(MainWindow); });
}

} // namespace qv
