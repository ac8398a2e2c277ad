#pragma once

#include "core/loader/WindowCalls.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

class QPushButton;

namespace qv
{
class RowListView;
struct RowListColumn;
} // namespace qv

namespace qv::reference
{

// One small pop-up with three modes. As the clause picker (modal, owned by
// the page that opened it) it lists the standard contract or proposal
// clauses and hands the chosen one's number to the page's SetClauseItem. As
// the bid viewer (modeless) it lists the vendors' bids on one line of a
// proposal, from where a bid opens as the vendor's proposal, or one vendor's
// bids on every line. One instance at a time, opened by name.
class frmLineItems : public QDialog, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmLineItems(QWidget* parent = nullptr);
    ~frmLineItems() override;

    // The clause picker of standard contract (true) or proposal clauses for
    // the page that asks.
    void SetClause(bool bIsContract, QWidget* oControlItem);
    // The bid viewer of one proposal: every vendor's bid on line
    // `lLineNumber` when no vendor is given, else that vendor's bids.
    void SetLineItem(const QString& sProposalNumber, int lLineNumber, const QString& sVendorNumber,
                     const QString& sVendorName);

    RowListView* ListView1() const { return list_; }
    QPushButton* cmdView() const { return view_; }
    QPushButton* cmdClose() const { return close_; }
    bool picksClauses() const { return picking_; }
    bool listsOneLine() const { return perLine_; }
    QWidget* callingPage() const { return page_.data(); }

    // Makes this window the calling page's own: in front of its window and
    // centred on it.
    void attachTo(QWidget* owner);

public slots:
    // The broadcast after a reference table changed: nothing to refill.
    bool RefreshComboLists(int kind) override;
    // The button, a double-click or Enter/Insert on a selected row: picks the
    // clause or opens the bid.
    void cmdView_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearList(std::vector<RowListColumn> columns);
    void fillBids();
    void addPlaceholder(const QString& text);
    void sizeColumns();
    bool choosing() const { return picking_ || perLine_; }
    // The selected row's place in the list; -1.
    int selectedRow() const;
    void ListView1_Click();
    void ListView1_DblClick();
    void ListView1_KeyUp(int key);
    void ListView1_LostFocus();
    void ViewRecord(int row);

    RowListView* list_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* close_ = nullptr;
    QPointer<QWidget> page_;
    QString proposalNumber_;
    QString vendorNumber_;
    int lineNumber_ = 0;
    bool picking_ = false;
    bool perLine_ = false;
};

// How the clause picker is shown modally: QDialog::exec unless a test puts
// a function in its place that plays the user while the picker "shows".
// Answers the previous one; nullptr restores exec.
using ModalShow = std::function<void(frmLineItems&)>;
ModalShow SetModalShow(ModalShow show);

// Opens the clause picker for a page that has the slot SetClauseItem(QString)
// and returns once the picker has closed. A bid viewer open at that moment
// becomes the picker: its bids are no longer shown.
void OpenClausePicker(bool contractClauses, QWidget* callingPage);

// Opens (or refills) the bid viewer beside the page's window and returns at
// once.
void OpenBidViewer(QWidget* callingPage, const QString& proposalNumber, int lineNumber,
                   const QString& vendorNumber, const QString& vendorName);

// Makes "frmLineItems" a window the loader can open (once).
void RegisterLineItemsWindow();

} // namespace qv::reference
