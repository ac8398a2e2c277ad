// The reference window's frame: its parts and their places, the reading of
// the table into the list, the list's cells and events, the broadcast and
// the closing.

#include "ReferenceWindow.h"

#include "core/ErrorHandler.h"
#include "core/LineBreaks.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "records/ListFormats.h"
#include "records/RecordPage.h"
#include "records/SaveAndClose.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/forms/PageLayout.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/NumberFormat.h"
#include "toolkit/inputs/SSScroll.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace qv::reference
{

namespace
{

QRect pixels(const QRect& r)
{
    return QRect(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height()));
}

} // namespace

ReferenceWindow::ReferenceWindow(ReferenceDescription description, QWidget* parent)
    : QWidget(parent), description_(std::move(description))
{
    setObjectName(description_.name);
    setWindowTitle(description_.caption);
    setProperty("MDIChild", !description_.topLevel);
    buildLayout();
    Form_Load();
}

ReferenceWindow::~ReferenceWindow()
{
    SkipOnFailure([] { RefreshTabs(); });
}

QString ReferenceWindow::source(const char* routine) const
{
    return description_.sources.of(QString::fromLatin1(routine));
}

void ReferenceWindow::buildLayout()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    if (description_.topLevel) {
        setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        setFixedSize(twips(description_.designSize.width()),
                     twips(description_.designSize.height()));
    } else if (description_.designSize.isValid()) {
        resize(twips(description_.designSize.width()), twips(description_.designSize.height()));
    }

    SSScroll1_ = new SSScroll(this);
    SSScroll1_->setObjectName(QStringLiteral("SSScroll1"));
    SSScroll1_->setFrameShape(QFrame::NoFrame);
    page_ = new records::RecordPage(description_.panel);
    page_->setObjectName(QStringLiteral("fraControls"));
    // The panel is a borderless frame.
    if (QGroupBox* box = page_->frame(0))
        box->setStyleSheet(QStringLiteral("QGroupBox{border:0px;margin:0px;padding:0px}"));
    SSScroll1_->setWidget(page_);
    // The panel keeps its designed size; the layout centres it when the
    // window is wider.
    SSScroll1_->setWidgetResizable(false);
    SSScroll1_->setScrollingHeight(description_.panel.height);
    SSScroll1_->setScrollingWidth(description_.panel.width);
    page_->resize(twips(description_.panel.width), twips(description_.panel.height));

    ctlButton_ = new ctlAMDCButton2(this);
    ctlButton_->setObjectName(QStringLiteral("ctlButton"));
    page_->SetControls(SSScroll1_, ctlButton_);

    ListView1_ = new QTreeWidget(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(description_.caption);
    ListView1_->setRootIsDecorated(false);
    ListView1_->setUniformRowHeights(true);
    ListView1_->setAllColumnsShowFocus(true);
    ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (const ListColumn& c : description_.columns)
        headers << c.header;
    ListView1_->setHeaderLabels(headers);
    ListView1_->header()->setSectionsClickable(true);
    ListView1_->header()->setStretchLastSection(false);
    for (int i = 0; i < int(description_.columns.size()); ++i) {
        const ListColumn& c = description_.columns[i];
        if (c.widthTwips >= 0)
            ListView1_->header()->resizeSection(i, twips(c.widthTwips));
        if (c.rightAligned)
            ListView1_->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    ListView1_->header()->setMinimumSectionSize(0);
    ListView1_->viewport()->installEventFilter(this);
    ListView1_->installEventFilter(this);
    connect(ListView1_->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { SkipOnFailure([&] { SortListView(ListView1_, section + 1); }); });

    for (const TypeSelector& s : description_.selector)
        buildSelector(s);
    if (description_.topLevel || description_.scrollGeometry.isValid()) {
        // A fixed window shows its whole panel: nothing to scroll.
        SSScroll1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SSScroll1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SSScroll1_->setGeometry(pixels(description_.scrollGeometry));
        ListView1_->setGeometry(pixels(description_.listGeometry));
        ctlButton_->setGeometry(pixels(description_.barGeometry));
    }

    connect(page_, &records::PageControl::Change, this, &ReferenceWindow::pageChanged);
    connect(page_, &records::PageControl::SetDefault, ctlButton_, &ctlAMDCButton2::setDefault);
    connect(page_, &records::PageControl::ErrorOcurred, this,
            [](int number, const QString& src, const QString& desc, const QString& routine) {
                QString r = routine;
                HandleError(number, src, desc, r, 0);
            });
    connect(ctlButton_, &ctlAMDCButton2::AddClick, this, &ReferenceWindow::cmdAdd_Click);
    connect(ctlButton_, &ctlAMDCButton2::ModifyClick, this, &ReferenceWindow::cmdModify_Click);
    connect(ctlButton_, &ctlAMDCButton2::DeleteClick, this, &ReferenceWindow::cmdDelete_Click);
    connect(ctlButton_, &ctlAMDCButton2::ClearClick, this, &ReferenceWindow::cmdClear_Click);
    connect(ctlButton_, &ctlAMDCButton2::CloseClick, this,
            [this] { records::CloseWhenIdle(this); });
    if (description_.afterBuild)
        description_.afterBuild(*this);
}

void ReferenceWindow::buildSelector(const TypeSelector& s)
{
    typeLabel_ = new QLabel(s.caption, this);
    typeLabel_->setObjectName(s.labelName);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(9);
    bold.setBold(true);
    typeLabel_->setFont(bold);
    typeLabel_->setGeometry(pixels(s.labelGeometry));
    auto* comboLabel = new QLabel(s.comboCaption, this);
    comboLabel->setObjectName(s.comboLabelName);
    bold.setPointSizeF(8.25);
    comboLabel->setFont(bold);
    comboLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    comboLabel->setGeometry(pixels(s.comboLabelGeometry));
    typeCombo_ = new LookupCombo(this);
    comboLabel->setBuddy(typeCombo_);
    typeCombo_->setObjectName(QStringLiteral("cmbLookup"));
    typeCombo_->setCaption(s.comboCaption);
    typeCombo_->setGeometry(pixels(s.comboGeometry));
    typeCombo_->clearRows();
    for (int n = 0; n <= s.names.size(); ++n)
        typeCombo_->addRow(s.names.value(n), QString::number(n));
    typeCombo_->setSorted(true);
    typeCombo_->setSelectedIndex(0);
    connect(typeCombo_, &LookupCombo::changed, this, [this] {
        if (!filling_)
            ChooseType(typeCombo_->selectedIndex());
    });
}

void ReferenceWindow::Form_Load()
{
    ErrorScope es(source("Form_Load"));
    try {
        es.at(10);
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
        // The panel's labels were sized to their text in the design font;
        // sized again in the user's label font they read whole.
        page_->SetFont();
        es.at(20);
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
        if (!description_.selector.empty()) {
            loaded_ = true;
            ChooseType(0);
            recordChanged_ = tableChanged_ = newRecordMode_ = false;
            return;
        }
        es.at(30);
        if (!openRows(description_.select))
            return;
        es.at(40);
        fillList();
        es.at(50);
        if (description_.autosize)
            AutosizeListView(ListView1_, description_.keyKind != KeyKind::Typed);
        loaded_ = true;
        InitializeRecord();
        recordChanged_ = newRecordMode_ = tableChanged_ = false;
    } catch (...) {
        es.report();
    }
}

bool ReferenceWindow::openRows(const QString& sql)
{
    columnPositions_.clear();
    rs_ = BuildRecordSet(sql, false, description_.auditLoad, true);
    if (rs_)
        return true;
    MsgBox(QStringLiteral("Error Retrieving Data from the following Table: ") + description_.table +
               QStringLiteral("\r\nUnloading Form."),
           vbCritical | vbOKOnly, QStringLiteral("Error"));
    loaded_ = false;
    records::CloseWhenIdle(this);
    return false;
}

void ReferenceWindow::fillList()
{
    // The list is filled once; later saves and deletes change single rows.
    ListView1_->setUpdatesEnabled(false);
    const bool sorting = ListView1_->isSortingEnabled();
    ListView1_->setSortingEnabled(false);
    ListView1_->clear();
    QList<QTreeWidgetItem*> items;
    if (rs_->recordCount() > 0) {
        for (rs_->moveFirst(); !rs_->eof(); rs_->moveNext()) {
            items << listItem();
        }
        rs_->moveFirst();
    }
    ListView1_->addTopLevelItems(items);
    ListView1_->setSortingEnabled(sorting);
    if (description_.sortColumn >= 0) {
        ListView1_->setProperty("SortKey", description_.sortColumn);
        ListView1_->setSortingEnabled(true);
        ListView1_->sortByColumn(description_.sortColumn,
                                 ListView1_->property("SortOrder").toInt() == 1
                                     ? Qt::DescendingOrder
                                     : Qt::AscendingOrder);
    }
    ListView1_->setUpdatesEnabled(true);
}

QString ReferenceWindow::cellText(const ListColumn& c, int position) const
{
    const QVariant v = rs_->value(position);
    if (c.form == CellForm::PhoneWithExtension) {
        // The extension shows also without a telephone.
        const QString phone =
            v.isNull() ? QString() : records::ListPhone(TextForm(v)) + QLatin1Char(' ');
        const int ext = c.extraColumn.isEmpty() ? -1 : rs_->fieldIndex(c.extraColumn);
        const QString extension = ext < 0 ? QString() : TextForm(rs_->value(ext)).trimmed();
        return extension.isEmpty() ? phone : phone + QLatin1Char('x') + extension;
    }
    if (v.isNull())
        return QString();
    switch (c.form) {
    case CellForm::AsStored:
        return TextForm(v);
    case CellForm::OneLine:
        return OneLineText(TextForm(v));
    case CellForm::OneLineCut:
        return OneLineText(TextForm(v)).left(100);
    case CellForm::Money: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? FormatNumber(d, QStringLiteral("$#,##0.00")) : TextForm(v);
    }
    case CellForm::Phone: {
        // "(000)000-0000": missing leading digits show as zeros.
        QString digits = TextForm(v).trimmed();
        if (digits.isEmpty() ||
            !std::all_of(digits.cbegin(), digits.cend(), [](QChar ch) { return ch.isDigit(); }))
            return TextForm(v);
        digits = digits.rightJustified(10, QLatin1Char('0'));
        const int n = int(digits.size());
        return QLatin1Char('(') + digits.left(n - 7) + QLatin1Char(')') + digits.mid(n - 7, 3) +
               QLatin1Char('-') + digits.right(4);
    }
    case CellForm::ShortDate:
        return TextForm(v);
    case CellForm::ListDate:
        return records::ListDateText(v);
    case CellForm::PhoneWithExtension:
        break;
    case CellForm::ComboText:
        if (LookupCombo* combo = page_->combo(c.combo)) {
            const QString key = TextForm(v);
            for (int i = 0; i < combo->rowCount(); ++i)
                if (combo->rowKey(i) == key)
                    return combo->rowText(i);
        }
        return QString();
    }
    return TextForm(v);
}

QTreeWidgetItem* ReferenceWindow::listItem()
{
    // The columns' places in the row, found once per record set.
    if (columnPositions_.size() != description_.columns.size()) {
        columnPositions_.clear();
        for (const ListColumn& c : description_.columns) {
            const int i = c.column.isEmpty() ? 0 : rs_->fieldIndex(c.column);
            if (i < 0)
                Raise(3265, QStringLiteral("Database"),
                      QStringLiteral("Item cannot be found in the collection: %1").arg(c.column));
            columnPositions_.push_back(i);
        }
    }
    QStringList texts;
    texts.reserve(int(description_.columns.size()));
    for (int i = 0; i < int(description_.columns.size()); ++i)
        texts << cellText(description_.columns[i], columnPositions_[i]);
    auto* item = new QTreeWidgetItem(texts);
    for (int i = 0; i < int(description_.columns.size()); ++i)
        if (description_.columns[i].rightAligned)
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void ReferenceWindow::AddRecordItem()
{
    ErrorScope es(source("AddRecordItem"));
    try {
        // A sorted list puts the row in its place, any other at the end.
        ListView1_->addTopLevelItem(listItem());
    } catch (...) {
        es.report();
    }
}

void ReferenceWindow::RemoveRecordItem(QString key)
{
    ErrorScope es(source("RemoveRecordItem"));
    try {
        for (int i = 0; i < ListView1_->topLevelItemCount(); ++i) {
            if (ListView1_->topLevelItem(i)->text(0) == key) {
                delete ListView1_->takeTopLevelItem(i);
                return;
            }
        }
    } catch (...) {
        es.report();
    }
}

bool ReferenceWindow::RefreshComboLists(int iType)
{
    // A refill keeps each chosen key and is no edit of the row.
    const bool changed = recordChanged_;
    const bool saveOn = ctlButton_->isButtonEnabled(ctlAMDCButton2::Save);
    page_->RefreshComboLists(iType);
    recordChanged_ = changed;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, saveOn);
    return true;
}

void ReferenceWindow::ChooseType(int position)
{
    ErrorScope es(source("ChooseType"));
    try {
        es.at(10);
        ListView1_->clear();
        page_->Clear();
        recordChanged_ = false;
        shownKey_.clear();
        newRecordMode_ = false;
        es.at(20);
        if (position <= 0) {
            // No list chosen: nothing can be added, typed or saved.
            ctlButton_->SetEnabled(ctlAMDCButton2::Add, false);
            ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
            ctlButton_->SetEnabled(ctlAMDCButton2::Delete, false);
            page_->setEnabledFlag(false);
            recordChanged_ = false;
            return;
        }
        es.at(30);
        ctlButton_->SetEnabled(ctlAMDCButton2::Add, true);
        page_->setEnabledFlag(true);
        if (rs_)
            rs_->close();
        rs_.reset();
        const TypeSelector& s = description_.selector.front();
        if (!openRows(description_.select + QStringLiteral(" where ") + s.column +
                      QStringLiteral(" = ") + QString::number(chosenType())))
            return;
        es.at(40);
        fillList();
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
        ctlButton_->SetEnabled(ctlAMDCButton2::Delete, false);
        recordChanged_ = false;
    } catch (...) {
        es.report();
    }
}

int ReferenceWindow::chosenType() const
{
    if (!typeCombo_ || typeCombo_->selectedIndex() <= 0)
        return -1;
    return typeCombo_->rowKey(typeCombo_->selectedIndex()).toInt();
}

void ReferenceWindow::ListView1_Click()
{
    try {
        if (ListView1_->topLevelItemCount() == 0) {
            cmdAdd_Click();
        } else if (QTreeWidgetItem* item = ListView1_->currentItem(); item && item->isSelected()) {
            ViewRecord(item->text(0));
        }
        focusList();
    } catch (...) {
        ErrorScope(source("Listview1_Click")).report();
    }
}

void ReferenceWindow::ListView1_KeyUp(int key)
{
    try {
        if (ListView1_->topLevelItemCount() == 0) {
            cmdAdd_Click();
        } else if (key == Qt::Key_Delete) {
            cmdDelete_Click();
        } else if (key == Qt::Key_Insert) {
            cmdAdd_Click();
        } else if (QTreeWidgetItem* item = ListView1_->currentItem(); item && item->isSelected()) {
            ViewRecord(item->text(0));
        }
        if (key != Qt::Key_Insert)
            focusList();
    } catch (...) {
        ErrorScope(source("Listview1_KeyUp")).report();
    }
}

void ReferenceWindow::focusList()
{
    if (ListView1_->isVisible())
        ListView1_->setFocus(Qt::OtherFocusReason);
}

bool ReferenceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QTimer::singleShot(0, this, &ReferenceWindow::ListView1_Click);
    } else if (watched == ListView1_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            ListView1_KeyUp(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void ReferenceWindow::broadcast()
{
    if (!tableChanged_)
        return;
    tableChanged_ = false;
    RefreshAllComboLists(description_.broadcastKind);
}

void ReferenceWindow::Form_Deactivate()
{
    SkipOnFailure([this] { broadcast(); });
}

void ReferenceWindow::closeEvent(QCloseEvent* event)
{
    if (loaded_) {
        // With no list chosen the panel holds nothing that could be saved.
        if (!description_.selector.empty() && chosenType() < 0)
            recordChanged_ = false;
        if (!records::MayClose([this] { return recordChanged_; }, [this] { cmdModify_Click(); },
                               unloadMode_)) {
            event->ignore();
            return;
        }
        SkipOnFailure([this] { broadcast(); });
    }
    SkipOnFailure([this] {
        if (rs_)
            rs_->close();
        rs_.reset();
    });
    loaded_ = false;
    event->accept();
    QWidget::closeEvent(event);
}

void ReferenceWindow::layoutWindow()
{
    if (description_.topLevel || description_.scrollGeometry.isValid())
        return;
    SkipOnFailure([this] { CenterEditFrame(this, SSScroll1_, page_, ListView1_, ctlButton_); });
}

void ReferenceWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWindow();
}

void ReferenceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    layoutWindow();
    if (description_.topLevel)
        return;
    // In the main window's frame the window opens maximised, with neither a
    // minimise button nor a control box; leaving it is its deactivation.
    QTimer::singleShot(0, this, [this] {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!sub)
            return;
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMaximizeButtonHint);
        sub->showMaximized();
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
                        Form_Deactivate();
                });
    });
}

void ReferenceWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !description_.topLevel)
        return;
    if (!isActiveWindow())
        Form_Deactivate();
    else if (typeCombo_)
        typeCombo_->setFocus(Qt::ActiveWindowFocusReason); // the chooser first
}

} // namespace qv::reference
