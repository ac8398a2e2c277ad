#include "LookupCombo.h"

#include "ComboListView.h"
#include "ComboRows.h"
#include "core/database/Database.h"
#include "core/style/ProgramStyle.h"
#include "toolkit/Accessibility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>

namespace qv
{

namespace
{

constexpr int kShownRole = ComboRows::ShownRole;
constexpr int kKeyRole = ComboRows::KeyRole;

// Where the program's style is not the application's (a part of it used on
// its own), the combo's own style drops its list below it, as the
// program's style does for it.
class ListBelowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle* listBelowStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        // The base is the application's own style (under the program's
        // proxy, the style that proxy draws with).
        const QStyle* app = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(app); proxy && proxy->baseStyle())
            app = proxy->baseStyle();
        style = new ListBelowStyle(QStyleFactory::create(app->name()));
        style->setParent(qApp);
    }
    return style;
}

// Draws a row of a two-column drop-down: the shown text (a record's title)
// in the first column, the key (its number) in the second.
class TwoColumnDelegate : public QStyledItemDelegate
{
public:
    TwoColumnDelegate(const LookupCombo* combo, QObject* parent)
        : QStyledItemDelegate(parent), combo_(combo)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (!combo_->TwoColumnDisplay()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString title = index.data(kShownRole).toString();
        const QString key = index.data(kKeyRole).toString();
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect r = opt.rect.adjusted(3, 0, -3, 0);
        int first = combo_->Column1Width();
        if (first <= 0)
            first = r.width() * 3 / 5;
        painter->save();
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect titleRect(r.left(), r.top(), first - 6, r.height());
        const QRect keyRect(r.left() + first, r.top(), r.width() - first, r.height());
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(title, Qt::ElideRight, titleRect.width()));
        painter->drawText(keyRect, Qt::AlignLeft | Qt::AlignVCenter, key);
        painter->restore();
    }

private:
    const LookupCombo* combo_;
};

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setProperty(kListBelowProperty, true);
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        setStyle(listBelowStyle());
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setView(new ComboListView);
    setItemDelegate(new TwoColumnDelegate(this, this));
    // A record-number list's value is its text alone: the row under the
    // text may move without it (the editor, left, selects the row showing
    // the stored number), and that is no edit. Nor is a pick list's row
    // moving as the rows before it are counted, its key the same.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (mode_ != Mode::PickList)
            return;
        const QString key = currentKey();
        if (key == shownKey_ && !key.isNull())
            return;
        shownKey_ = key;
        emit changed();
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (mode_ == Mode::RecordNumber)
            emit changed();
    });
    // A row the user picks replaces a key that was kept for the record.
    connect(this, &QComboBox::activated, this, [this] { keptKey_.clear(); });
}

void LookupCombo::keyPressEvent(QKeyEvent* event)
{
    // A space among typed letters is one of them ("Vendor 12"); otherwise
    // it opens the list, as ever.
    auto* list = qobject_cast<ComboListView*>(view());
    if (!isEditable() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        list && list->typing() && model()) {
        const int before = currentIndex();
        list->setCurrentIndex(model()->index(before, modelColumn()));
        list->keyboardSearch(event->text());
        const int after = list->currentIndex().row();
        if (after >= 0 && after != before) {
            setCurrentIndex(after);
            emit activated(after);
        }
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void LookupCombo::setCaption(const QString& caption)
{
    setAccessibleName(caption);
    view()->setAccessibleName(caption);
    if (lineEdit())
        lineEdit()->setAccessibleName(caption);
}

void LookupCombo::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // A read that met another user's change has the list counted again.
    if (ComboRows* rows = tableRows())
        rows->afterReading();
}

void LookupCombo::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    // Its form is built by now: a caption no label on it gives is given here.
    if (!captionPlaced_) {
        captionPlaced_ = true;
        GiveDropDownItsCaption(this);
    }
}

void LookupCombo::setMode(Mode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    const QString name = accessibleName();
    setEditable(mode == Mode::RecordNumber);
    if (lineEdit()) {
        setCompleter(nullptr);
        lineEdit()->setAccessibleName(name);
    }
    if (ComboRows* rows = tableRows()) {
        rows->setKeyShown(mode == Mode::RecordNumber);
        return;
    }
    for (int i = 0; i < count(); ++i)
        applyModeToRow(i);
}

void LookupCombo::setTwoColumnDisplay(bool on)
{
    twoColumns_ = on;
    view()->viewport()->update();
}

void LookupCombo::setColumn1Width(int pixels)
{
    column1Width_ = qMax(0, pixels);
}

void LookupCombo::setDropDownWidth(int pixels)
{
    dropDownWidth_ = qMax(0, pixels);
    view()->setMinimumWidth(dropDownWidth_);
}

QString LookupCombo::currentKey() const
{
    const int at = currentIndex();
    return at < 0 ? QString() : rowKey(at) + QLatin1Char('\t') + rowText(at);
}

void LookupCombo::applyModeToRow(int index)
{
    // A record-number list shows the number in its text; a pick list the
    // shown text.
    setItemData(index, mode_ == Mode::RecordNumber ? rowKey(index) : rowText(index),
                Qt::DisplayRole);
}

void LookupCombo::clearRows()
{
    if (tableRows()) {
        // Rows held again: Qt's own model, the table's list let go.
        setModel(new QStandardItemModel(0, 1, this));
        return;
    }
    clear();
}

ComboRows* LookupCombo::tableRows() const
{
    return qobject_cast<ComboRows*>(model());
}

void LookupCombo::setTableList(const ComboTableList& list)
{
    auto* rows = new ComboRows(list, this);
    rows->setKeyShown(mode_ == Mode::RecordNumber);
    // A stored value read alone takes its place once the list's marks
    // reach it; it stays selected, and an open list highlighting it follows
    // it there: left on the held row as it goes, the highlight would fall
    // on a neighbour, which Enter would then pick.
    connect(rows, &ComboRows::placeFound, this, [this, rows](int held, int row) {
        if (currentIndex() == held)
            setCurrentIndex(row);
        QAbstractItemView* list = view();
        if (list->isVisible() && list->currentIndex().row() == held) {
            const QModelIndex placed = rows->index(row, modelColumn());
            list->setCurrentIndex(placed);
            list->scrollTo(placed, QAbstractItemView::PositionAtCenter);
        }
        rows->dropHeld(held);
    });
    // The row shown is followed by its record while other users change the
    // rows around it; gone, a pick list keeps its key for the record as a
    // value no row has (a record-number list's value is its text).
    connect(this, &QComboBox::currentIndexChanged, rows, [rows](int at) { rows->hold(at); });
    connect(rows, &ComboRows::chosenGone, this, [this](const QString& key) {
        if (mode_ != Mode::PickList)
            return;
        keptKey_ = key;
        shownKey_ = rowKey(0) + QLatin1Char('\t') + rowText(0);
    });
    const QString edit = mode_ == Mode::RecordNumber ? currentText() : QString();
    setModel(rows);
    // The open list's highlight is followed by its record as the chosen
    // row is.
    connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, rows,
            [rows](const QModelIndex& current) { rows->highlight(current.row()); });
    setCurrentIndex(0);
    if (mode_ == Mode::RecordNumber)
        setEditText(edit);
}

void LookupCombo::addRow(const QString& row)
{
    const int tab = int(row.indexOf(QLatin1Char('\t')));
    if (tab < 0)
        addRow(row, QString());
    else
        addRow(row.left(tab), row.mid(tab + 1));
}

void LookupCombo::addRow(const QString& text, const QString& key)
{
    if (tableRows())
        clearRows();
    const int at = sorted_ ? sortedPosition(text) : count();
    insertItem(at, mode_ == Mode::RecordNumber ? key : text);
    setItemData(at, text, kShownRole);
    setItemData(at, key, kKeyRole);
}

QString LookupCombo::rowText(int index) const
{
    return itemData(index, kShownRole).toString();
}

QString LookupCombo::rowKey(int index) const
{
    return itemData(index, kKeyRole).toString();
}

QString LookupCombo::row(int index) const
{
    return rowText(index) + QLatin1Char('\t') + rowKey(index);
}

int LookupCombo::sortedPosition(const QString& text) const
{
    // The rows stand sorted, blank ones first: the new row goes after every
    // row that sorts before it or as it does, found by halving (a list of
    // thousands of users is filled row by row).
    const bool blank = isBlank(text);
    const auto after = [&](int at) {
        const QString other = rowText(at);
        if (blank)
            return !isBlank(other);
        return !isBlank(other) && other.compare(text, Qt::CaseInsensitive) > 0;
    };
    int first = 0;
    int last = count();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (after(middle))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

void LookupCombo::setSorted(bool on)
{
    sorted_ = on;
    if (!on || tableRows())
        return;
    struct Row {
        QString text;
        QString key;
    };
    QList<Row> rows;
    for (int i = 0; i < count(); ++i)
        rows.append({rowText(i), rowKey(i)});
    const int current = currentIndex();
    const Row selected = current >= 0 ? rows.at(current) : Row{};
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (isBlank(a.text) != isBlank(b.text))
            return isBlank(a.text);
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker block(this);
    const QString edit = mode_ == Mode::RecordNumber ? currentText() : QString();
    clear();
    int reselect = -1;
    for (const Row& r : rows) {
        const int at = count();
        insertItem(at, mode_ == Mode::RecordNumber ? r.key : r.text);
        setItemData(at, r.text, kShownRole);
        setItemData(at, r.key, kKeyRole);
        if (reselect < 0 && current >= 0 && r.text == selected.text && r.key == selected.key)
            reselect = at;
    }
    setCurrentIndex(reselect);
    if (mode_ == Mode::RecordNumber)
        setEditText(edit);
}

QString LookupCombo::text() const
{
    if (mode_ == Mode::RecordNumber)
        return currentText();
    return currentIndex() < 0 ? QString() : rowText(currentIndex());
}

void LookupCombo::setText(const QString& text)
{
    if (mode_ == Mode::RecordNumber) {
        setEditText(text);
        return;
    }
    if (ComboRows* rows = tableRows()) {
        const QString key = text.trimmed().isEmpty() ? QString() : rows->keyOfText(text);
        const int at = key.isEmpty() ? (text == rowText(0) ? 0 : -1) : rows->rowOfKey(key);
        if (at >= 0)
            setCurrentIndex(at);
        return;
    }
    for (int i = 0; i < count(); ++i)
        if (rowText(i) == text) {
            setCurrentIndex(i);
            return;
        }
}

QString LookupCombo::keyOfText(const QString& text) const
{
    if (const ComboRows* rows = tableRows()) {
        if (count() > 0 && rowText(0) == text)
            return rowKey(0);
        return text.trimmed().isEmpty() ? QString() : rows->keyOfText(text);
    }
    for (int i = 0; i < count(); ++i)
        if (rowText(i) == text)
            return rowKey(i);
    return {};
}

void LookupCombo::selectKey(const QString& key)
{
    setCurrentIndex(count() > 0 ? 0 : -1);
    if (key.isEmpty())
        return;
    if (mode_ == Mode::RecordNumber) {
        setEditText(key);
        return;
    }
    if (ComboRows* rows = tableRows()) {
        if (key == rowKey(0))
            return;
        const int at = rows->rowOfKey(key, currentIndex());
        if (at > 0)
            setCurrentIndex(at);
        return;
    }
    for (int i = 0; i < count(); ++i)
        if (rowKey(i) == key) {
            setCurrentIndex(i);
            return;
        }
}

void LookupCombo::setFieldValue(const QVariant& value)
{
    keptKey_.clear();
    setCurrentIndex(count() > 0 ? 0 : -1);
    if (value.isNull() || !value.isValid())
        return;
    const QString key = GetFieldValue(value, false, false);
    if (mode_ == Mode::RecordNumber) {
        setEditText(key);
        return;
    }
    selectKey(key);
    if (currentIndex() <= 0 && rowKey(currentIndex()) != key && !key.isEmpty() &&
        key != QLatin1String(kNoValueKey))
        keptKey_ = key;
}

QVariant LookupCombo::fieldValue() const
{
    if (!keptKey_.isEmpty() && currentIndex() <= 0)
        return keptKey_;
    const QString shown = text();
    if (shown.isEmpty())
        return {};
    const QString value = mode_ == Mode::RecordNumber ? shown : rowKey(currentIndex());
    if (value.isEmpty() || value == QLatin1String(kNoValueKey))
        return {};
    return value;
}

void LookupCombo::clearValue()
{
    keptKey_.clear();
    setCurrentIndex(count() > 0 ? 0 : -1);
    if (mode_ == Mode::RecordNumber)
        setEditText(QString());
}

} // namespace qv
