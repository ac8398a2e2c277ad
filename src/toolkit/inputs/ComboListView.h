#pragma once

#include <QAbstractItemView>
#include <QElapsedTimer>

namespace qv
{

// The list a drop-down opens: one column of rows of one height, each drawn
// by the combo's item delegate, only those on screen. It keeps nothing per
// row, so a list of a million rows costs it what one of ten does; typed
// letters find a row in the database when the rows are read from a table
// (ComboRows), among the rows held otherwise. Scrolls a row at a time.
class ComboListView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit ComboListView(QWidget* parent = nullptr);

    // Whether letters are being typed (the last within the keyboard's
    // interval): a space then is one of them.
    bool typing() const;

    // Every row's height, from the first row's size hint.
    int uniformRowHeight() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    int sizeHintForRow(int row) const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int rows() const;
    int firstShown() const;
    int rowsThatFit() const;

    mutable int rowHeight_ = 0;
    QString typed_;
    QElapsedTimer typedAt_;
};

// A screen reader's list of the rows (ComboListAccess.cpp), each made as it
// is asked for; installed once by the first view.
void InstallComboListAccess();
// The rows changed from `fromRow` on (rows added or taken there; 0: all of
// them): their objects made for a screen reader go, those of the rows above
// stay as they were.
void ForgetComboListAccess(ComboListView* view, int fromRow = 0);

} // namespace qv
