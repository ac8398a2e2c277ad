#pragma once

#include <QComboBox>
#include <QVariant>

namespace qv
{

class ComboRows;
struct ComboTableList;

// The two-column drop-down of the pages. Every row is a shown text and a
// key ("text", TAB, "key"). Two modes:
// - a pick list (look-up and table lists): the user picks a row by its
//   shown text and the value is that row's key; the blank first row is
//   keyed "-1" and stands for no value;
// - a record-number list (contracts, projects, proposals): the combo's text
//   is itself the value, a record number; the drop-down shows each record's
//   title beside its number, and picking a row puts its number in the text.
// The rows are held by the combo (addRow) or read from a table as they are
// shown (setTableList): then no step reads more than the rows on screen,
// whatever the table's length. Its list drops below it and draws only the
// rows in sight (ComboListView).
class LookupCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool TwoColumnDisplay READ TwoColumnDisplay WRITE setTwoColumnDisplay)
    Q_PROPERTY(int Column1Width READ Column1Width WRITE setColumn1Width)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE setDropDownWidth)

public:
    enum class Mode { PickList, RecordNumber };

    static constexpr const char* kNoValueKey = "-1";

    explicit LookupCombo(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    bool TwoColumnDisplay() const { return twoColumns_; }
    void setTwoColumnDisplay(bool on);
    // Width of the title column of the drop-down and of the whole drop-down,
    // in pixels; 0 lets the drop-down size itself.
    int Column1Width() const { return column1Width_; }
    void setColumn1Width(int pixels);
    int DropDownWidth() const { return dropDownWidth_; }
    void setDropDownWidth(int pixels);

    // The row list.
    void clearRows();
    // The rows of a table, read as they are shown, after a blank row (see
    // ComboRows); a failed read throws and leaves the rows as they were.
    void setTableList(const ComboTableList& list);
    // The rows read from a table; null while the combo holds its rows.
    ComboRows* tableRows() const;
    // A row as "shown text", TAB, "key" (a row without a TAB has no key);
    // in a list read from a table, the first row added starts a list of
    // held rows in its place.
    void addRow(const QString& row);
    void addRow(const QString& text, const QString& key);
    int rowCount() const { return count(); }
    QString rowText(int index) const;
    QString rowKey(int index) const;
    // The row as "shown text", TAB, "key".
    QString row(int index) const;
    // Keeps the rows in order of their shown text (without regard to case),
    // a blank first row staying first; rows added later go to their place.
    // A list read from a table keeps the order of its text there.
    void setSorted(bool on);
    bool isSorted() const { return sorted_; }

    int selectedIndex() const { return currentIndex(); }
    void setSelectedIndex(int index) { setCurrentIndex(index); }
    // The combo's text: the selected row's shown text in a pick list, the
    // typed or picked number in a record-number list.
    QString text() const;
    void setText(const QString& text);
    // The key of the first row whose shown text is the text; "" when none.
    QString keyOfText(const QString& text) const;

    // Selects the row with this key (case counting); none matching selects
    // the first row. A record-number list takes the key as its text. In a
    // list read from a table, a row whose place would take counting the
    // rows before it is read alone and shown after the others until its
    // place is known.
    void selectKey(const QString& key);

    // A stored value into the combo: the first row whose key equals the
    // value's text is selected; Null, or a key that no row has, selects the
    // first row. A key that no row has is kept: saving the record unchanged
    // writes it back rather than losing it.
    void setFieldValue(const QVariant& value);
    // The value to store: the selected row's key (a record-number list: its
    // text); Null for an empty value or "-1"; the kept key while the first
    // row stands for it.
    QVariant fieldValue() const;
    // Selects the first row and forgets a kept key (the page's Clear).
    void clearValue();
    // The key that setFieldValue kept because no row had it.
    QString keptKey() const { return keptKey_; }

signals:
    // The value may have changed: a pick list's row (to another key), a
    // record-number list's text.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyModeToRow(int index);
    QString currentKey() const;
    int sortedPosition(const QString& text) const;

    Mode mode_ = Mode::PickList;
    bool twoColumns_ = false;
    int column1Width_ = 0;
    int dropDownWidth_ = 0;
    bool sorted_ = false;
    QString keptKey_;
    // The key of the row shown when the pick list last said it changed.
    QString shownKey_;
    bool captionPlaced_ = false;
};

} // namespace qv
