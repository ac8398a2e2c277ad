#pragma once

#include "ctlAMDCButton2.h"

#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv
{

// The list page a record window shows when the user picks a category instead
// of a record: one report-style list that the window fills. A double-click
// or Enter on a row raises Change with the row's key; the row that says a
// category is empty has no key, and the window then starts a new record.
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

    // The list itself, through which the window sets columns and adds rows.
    QTreeWidget* ListViewControl() const { return lstRecords_; }
    ctlAMDCButton2* buttonBar() const { return buttons_; }

    // Adds a row with its column texts and key; rows added here sort by
    // their text without regard to case, as the user reads them.
    QTreeWidgetItem* AddRow(const QStringList& texts, const QString& key);

    // The key a row carries.
    static void setRowKey(QTreeWidgetItem* item, const QString& key);
    static QString rowKey(const QTreeWidgetItem* item);

    // Sorts by a column (1-based), as a click on its header does: the sort
    // column again flips the direction, another column sorts ascending.
    void SortListView(int column);
    int sortKey() const { return sortKey_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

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

    QTreeWidget* lstRecords_ = nullptr;
    QPointer<ctlAMDCButton2> buttons_;
    int sortKey_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace qv
