#pragma once

#include "core/style/RowList.h"
#include "ctlAMDCButton2.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace qv
{

// The list page a record window shows when the user picks a category instead
// of a record: one report-style list that the window fills. A double-click
// or Enter on a row raises Change with the row's key; the row that says a
// category is empty has no key, and the window then starts a new record.
// The rows are a RowListModel: a long list holds its values, not a widget
// item per row.
class ctlLV : public QWidget
{
    Q_OBJECT

public:
    explicit ctlLV(QWidget* parent = nullptr);
    ~ctlLV() override;

    // Part of the page interface that a window uses on every page.
    void SetControls(QWidget* scroll, ctlAMDCButton2* buttons);
    void Clear();
    void Refresh();
    void SetColor();
    void SetFont();
    bool ListControl() const { return true; }
    int FrameNumber() const { return 0; }

    // The list itself, through which the window sets columns and rows.
    RowListView* ListViewControl() const { return lstRecords_; }
    RowListModel* rows() const { return lstRecords_->rows(); }
    ctlAMDCButton2* buttonBar() const { return buttons_; }

    // A column of this list: its rows sort by their text without regard to
    // case, as the user reads them.
    static RowListColumn Column(const QString& caption,
                                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // The list's columns; the rows go.
    void SetColumns(std::vector<RowListColumn> columns);
    void SetColumns(const QStringList& captions);

    // Adds a row with its column texts and key (and picture, by its index in
    // the list's pictures); a sorted list puts it in its place. Answers
    // where it went.
    int AddRow(const QStringList& texts, const QString& key, int image = -1);
    // The key Change gives for a row.
    QString changeKey(int row) const;

    // Sorts by a column (1-based), as a click on its header does: the sort
    // column again flips the direction, another column sorts ascending.
    void SortListView(int column);
    int sortKey() const;
    Qt::SortOrder sortOrder() const;

signals:
    void Change(const QString& sType);
    // Part of the page interface; the list page never raises it.
    void ErrorOcurred(int ErrorNumber, const QString& ErrorSource, const QString& ErrorDesc,
                      const QString& ErrorSrc);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listDoubleClicked();
    void listKeyReleased(int key);
    // The current row when it is also selected; -1 otherwise.
    int chosenRow() const;

    RowListView* lstRecords_ = nullptr;
    QPointer<ctlAMDCButton2> buttons_;
};

} // namespace qv
