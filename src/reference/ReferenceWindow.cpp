// The reference window's frame: its parts and their places, the reading of
// the table's list columns into the list, the list's cells and events, the
// broadcast and the closing.

#include "ReferenceWindow.h"

#include "core/ErrorHandler.h"
#include "core/LineBreaks.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/schema/Schema.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/ProgramStyle.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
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
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace qv::reference
{

namespace
{

QRect pixels(const QRect& r)
{
    return QRect(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height()));
}

// Where a word stands in a statement, as a whole word without regard to case;
// -1. The last one with `last`.
qsizetype wordAt(const QString& sql, QLatin1StringView word, bool last)
{
    const QRegularExpression re(QStringLiteral("\\s%1\\s").arg(word),
                                QRegularExpression::CaseInsensitiveOption);
    qsizetype at = -1;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        at = it.next().capturedStart();
        if (!last)
            break;
    }
    return at;
}

} // namespace

ReferenceWindow::ReferenceWindow(ReferenceDescription description, QWidget* parent)
    : QWidget(parent), description_(std::move(description))
{
    setObjectName(description_.name);
    setWindowTitle(description_.caption);
    setProperty("MDIChild", !description_.topLevel);
    splitSelect();
    buildLayout();
    Form_Load();
}

ReferenceWindow::~ReferenceWindow()
{
    // The list's texts are made with the description: the list goes first.
    ListView1_->viewport()->removeEventFilter(this);
    ListView1_->removeEventFilter(this);
    delete ListView1_;
    ListView1_ = nullptr;
    SkipOnFailure([] { RefreshTabs(); });
}

QString ReferenceWindow::source(const char* routine) const
{
    return description_.sources.of(QString::fromLatin1(routine));
}

// The window's statement ("select <columns> from <table> [order by ...]",
// see SelectText) gives the panel's row and, with the list's own columns, the
// list.
void ReferenceWindow::splitSelect()
{
    const QString sql = SelectText(description_);
    const qsizetype from = wordAt(sql, QLatin1StringView("from"), false);
    const qsizetype order = wordAt(sql, QLatin1StringView("order"), true);
    const qsizetype start = sql.indexOf(QLatin1Char(' '));
    rowColumns_ = sql.mid(start, from - start).trimmed();
    fromPart_ = order > from ? sql.mid(from, order - from) : sql.mid(from);
    orderPart_ = order > from ? sql.mid(order) : QString();
    // The list: the key, each column's value in the column's place, then the
    // second values some columns show.
    QStringList names;
    for (const ListColumn& c : description_.columns)
        names << (c.column.isEmpty() ? description_.keyColumn : c.column);
    for (const ListColumn& c : description_.columns) {
        if (c.form == CellForm::PhoneWithExtension && !c.extraColumn.isEmpty()) {
            extras_.push_back(int(names.size()));
            names << c.extraColumn;
        } else {
            extras_.push_back(-1);
        }
    }
    listColumns_ = names;
}

// The condition on the key column that finds a key's row over the window's
// rows: numbers compare as numbers, texts as the database compares its keys
// (without regard to case). A key that no stored row can have finds none.
QString ReferenceWindow::rowCondition(const QString& key) const
{
    bool numeric = false;
    if (const schema::Table* table = schema::findTable(description_.table))
        if (const schema::Column* c = schema::findColumn(*table, description_.keyColumn))
            numeric = c->type == schema::ColType::Integer || c->type == schema::ColType::Number ||
                      c->type == schema::ColType::Money;
    QString condition;
    if (!numeric) {
        condition = description_.keyColumn + QStringLiteral(" = ") + Sql::quote(key);
    } else if (const std::optional<QString> n = Sql::number(key)) {
        condition = description_.keyColumn + QStringLiteral(" = ") + *n;
    } else {
        condition = QStringLiteral("1 = 0");
    }
    if (!typeCondition_.isEmpty())
        condition = typeCondition_ + QStringLiteral(" and ") + condition;
    return QStringLiteral(" where ") + condition;
}

// The key's stored row with every column the panel binds, editable; at its
// end when there is none. Failures throw.
RecordSetPtr ReferenceWindow::openRow(const QString& key) const
{
    return std::make_unique<RecordSet>(DBConnection(), CurrentDialect(), RecordSet::Mode::Editable,
                                       QStringLiteral("select ") + rowColumns_ + fromPart_ +
                                           rowCondition(key),
                                       description_.table);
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
        MakeBorderless(box);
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

    // The list keeps each row's values as read; its texts are made as they
    // are drawn. A click on a header sorts by that column's text, or
    // by the amount or date its rows hold.
    ListView1_ = new RowListView(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(description_.caption);
    std::vector<RowListColumn> columns;
    for (const ListColumn& c : description_.columns) {
        RowListColumn column{c.header};
        if (c.rightAligned)
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Money and dates sort by the value each row holds.
        if (c.form == CellForm::Money)
            column.sortAs = SortAs::Number;
        else if (c.form == CellForm::ShortDate || c.form == CellForm::ListDate)
            column.sortAs = SortAs::Date;
        // A value shown as stored needs no text of its own: the list then
        // sorts and searches such a column by the stored text itself.
        if (c.form != CellForm::AsStored && c.form != CellForm::ShortDate)
            column.format = [this, &c](const QVariant& value, const RowListRow& row) {
                return cellText(c, value, row);
            };
        columns.push_back(std::move(column));
    }
    ListView1_->rows()->setColumns(std::move(columns));
    ListView1_->rows()->setKeyColumn(0);
    for (int i = 0; i < int(description_.columns.size()); ++i) {
        const ListColumn& c = description_.columns[i];
        if (c.widthTwips >= 0)
            ListView1_->header()->resizeSection(i, twips(c.widthTwips));
    }
    ListView1_->header()->setMinimumSectionSize(0);
    ListView1_->viewport()->installEventFilter(this);
    ListView1_->installEventFilter(this);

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
        if (!openRows(QString()))
            return;
        es.at(50);
        sizeColumns();
        loaded_ = true;
        InitializeRecord();
        recordChanged_ = newRecordMode_ = tableChanged_ = false;
    } catch (...) {
        es.report();
    }
}

// The statement of the list's rows (those of the chosen type, when there is
// a chooser), as the audit trail records the list's reading.
QString ReferenceWindow::listStatement(const QString& condition) const
{
    return QStringLiteral("select ") + listColumns_.join(QStringLiteral(", ")) + fromPart_ +
           (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition) + orderPart_;
}

// Counts the list's rows and shows them; they are read from the table as
// they come into sight, ordered by the list's sort column in the database.
bool ReferenceWindow::openRows(const QString& condition)
{
    auto rows = std::make_unique<SqlRowSource>(description_.table, listColumns_, 0, condition);
    try {
        rows->open();
        if (description_.auditLoad && AuditEnabled)
            WriteAuditTrail(listStatement(condition));
        showRows(std::move(rows));
        return true;
    } catch (...) {
        ErrorScope(source("Form_Load")).report();
    }
    MsgBox(QStringLiteral("Error Retrieving Data from the following Table: ") + description_.table +
               QStringLiteral("\r\nUnloading Form."),
           vbCritical | vbOKOnly, QStringLiteral("Error"));
    loaded_ = false;
    records::CloseWhenIdle(this);
    return false;
}

void ReferenceWindow::sizeColumns()
{
    if (description_.autosize)
        AutosizeListView(ListView1_, description_.keyKind != KeyKind::Typed);
}

RowListModel* ReferenceWindow::listRows()
{
    return ListView1_->rows();
}

void ReferenceWindow::showRows(std::unique_ptr<SqlRowSource> rows)
{
    // Later saves and deletes change single rows. Rows are keyed by their
    // first value.
    sortByComboTexts(*rows);
    ListView1_->rows()->setSource(std::move(rows));
    if (description_.sortColumn >= 0) {
        ListView1_->setProperty("SortKey", description_.sortColumn);
        ListView1_->setSortingEnabled(true);
        ListView1_->sortByColumn(description_.sortColumn,
                                 ListView1_->property("SortOrder").toInt() == 1
                                     ? Qt::DescendingOrder
                                     : Qt::AscendingOrder);
    }
}

void ReferenceWindow::sortByComboTexts(SqlRowSource& rows) const
{
    const schema::Table* table = schema::findTable(description_.table);
    for (std::size_t i = 0; i < description_.columns.size(); ++i) {
        const ListColumn& c = description_.columns[i];
        LookupCombo* combo = c.form == CellForm::ComboText ? page_->combo(c.combo) : nullptr;
        if (!combo)
            continue;
        const schema::Column* stored = table ? schema::findColumn(*table, c.column) : nullptr;
        const bool numeric = stored && (stored->type == schema::ColType::Integer ||
                                        stored->type == schema::ColType::Number);
        QString cases;
        for (int n = 0; n < combo->rowCount(); ++n) {
            const QString key = combo->rowKey(n);
            const std::optional<QString> value = numeric ? Sql::number(key) : Sql::quote(key);
            if (value && !key.isEmpty())
                cases +=
                    QStringLiteral(" when %1 then %2").arg(*value, Sql::quote(combo->rowText(n)));
        }
        rows.setSortExpression(int(i), cases.isEmpty() ? QStringLiteral("null")
                                                       : QStringLiteral("case ") + c.column +
                                                             cases + QStringLiteral(" end"));
    }
}

QString ReferenceWindow::cellText(const ListColumn& c, const QVariant& v,
                                  const RowListRow& row) const
{
    if (c.form == CellForm::PhoneWithExtension) {
        // The extension shows also without a telephone.
        const QString phone =
            v.isNull() ? QString() : records::ListPhone(TextForm(v)) + QLatin1Char(' ');
        const int ext = extras_[std::size_t(&c - description_.columns.data())];
        const QString extension = ext < 0 || std::size_t(ext) >= row.cells.size()
                                      ? QString()
                                      : TextForm(row.cells[std::size_t(ext)]).trimmed();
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
        // Put together in one text: a list formats this for every row it
        // measures or draws.
        const qsizetype n = digits.size();
        QString shown;
        shown.reserve(n + 3);
        shown.append(QLatin1Char('('))
            .append(QStringView(digits).first(n - 7))
            .append(QLatin1Char(')'))
            .append(QStringView(digits).sliced(n - 7, 3))
            .append(QLatin1Char('-'))
            .append(QStringView(digits).last(4));
        return shown;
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

// A saved row joins the list, or moves to its place in it.
void ReferenceWindow::AddRecordItem(const QString& key)
{
    ErrorScope es(source("AddRecordItem"));
    try {
        listRows()->refreshKey(key);
    } catch (...) {
        es.report();
    }
}

// A deleted row leaves the list (a row still stored stays where it stands).
void ReferenceWindow::RemoveRecordItem(QString key)
{
    ErrorScope es(source("RemoveRecordItem"));
    try {
        listRows()->refreshKey(key);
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
    // A list sorted by a combo's texts takes their new order.
    RowListModel* rows = ListView1_->rows();
    if (rows->source()) {
        sortByComboTexts(*rows->source());
        // Sorted by a looked-up text: the rows in the texts' new order (a
        // sort by the same column would keep the order the list holds).
        const int sorted = rows->sortColumn();
        if (sorted >= 0 && std::size_t(sorted) < description_.columns.size() &&
            description_.columns[std::size_t(sorted)].form == CellForm::ComboText)
            rows->sortAgain();
    }
    recordChanged_ = changed;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, saveOn);
    return true;
}

void ReferenceWindow::ChooseType(int position)
{
    ErrorScope es(source("ChooseType"));
    try {
        es.at(10);
        ListView1_->rows()->clear();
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
        rs_.reset();
        const TypeSelector& s = description_.selector.front();
        typeCondition_ = s.column + QStringLiteral(" = ") + QString::number(chosenType());
        if (!openRows(typeCondition_))
            return;
        es.at(40);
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
        if (listRows()->size() == 0) {
            cmdAdd_Click();
        } else if (const std::optional<QString> key = selectedKey()) {
            ViewRecord(*key);
        }
        focusList();
    } catch (...) {
        ErrorScope(source("Listview1_Click")).report();
    }
}

void ReferenceWindow::ListView1_KeyUp(int key)
{
    try {
        if (listRows()->size() == 0) {
            cmdAdd_Click();
        } else if (key == Qt::Key_Delete) {
            cmdDelete_Click();
        } else if (key == Qt::Key_Insert) {
            cmdAdd_Click();
        } else if (const std::optional<QString> shown = selectedKey()) {
            ViewRecord(*shown);
        }
        if (key != Qt::Key_Insert)
            focusList();
    } catch (...) {
        ErrorScope(source("Listview1_KeyUp")).report();
    }
}

std::optional<QString> ReferenceWindow::selectedKey() const
{
    const int row = ListView1_->currentRow();
    if (row < 0 || !ListView1_->selectionModel()->isRowSelected(row, QModelIndex()))
        return std::nullopt;
    return ListView1_->rows()->key(row);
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
    SkipOnFailure([this] { rs_.reset(); });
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
