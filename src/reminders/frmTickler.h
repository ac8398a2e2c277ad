#pragma once

#include "core/loader/WindowCalls.h"
#include "core/style/RowList.h"

#include <QDateTime>
#include <QIcon>
#include <QMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QAction;
class QPushButton;
class QTimer;

namespace qv
{
class ErrorScope;
class RecordSet;
} // namespace qv

namespace qv::reminders
{

// Runs one step of a window's load: a failing step is reported and tried
// once more, and the load then goes on with its next step whatever the
// second attempt gave. Answers whether the step succeeded.
bool RunLoadStep(ErrorScope& es, int line, const std::function<void()>& step);

// "Tickler Dates": every due or expired tickler date of the 28 sources in
// one list, announced when the window is first shown and reloaded hourly.
// Its items open their record, move their date a week ahead or clear it,
// and the list prints.
class frmTickler : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    // List columns: subject, date, days-left text, (empty), item key. A
    // row also keeps, beyond its columns, its key values (row first) as read
    // and whether its date shows the month's leading zero.
    enum Column {
        ColSubject = 0,
        ColDate,
        ColDescription,
        ColEmpty,
        ColKey,
        ColParts,
        ColMonthZero
    };
    // Which of the two pictures a row shows (its image): 0 a date ahead, 1 a
    // date due today or past.

    explicit frmTickler(QWidget* parent = nullptr);
    ~frmTickler() override;

    RowListView* ListView1() const { return ListView1_; }
    QMenu* mnuOptions() const { return mnuOptions_; }
    QTimer* Timer1() const { return Timer1_; }
    int expiredCount() const { return ExpiredCount_; }
    const QString& alertSound() const { return AlertSound_; }
    const QDateTime& nextLoadTime() const { return NextLoadTime_; }

public slots:
    void LoadListView();
    void NotifyPerson();
    void ViewRecord(QString key);
    bool RefreshComboLists(int kind) override;
    void Timer1_Timer();
    void cmdAdv_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void mnuItem_Click();
    void mnuRemindWeek_Click();
    void mnuClear_Click();
    void ListView1_DblClick();
    void ListView1_KeyUp(int key);
    void ListView1_MouseUp(Qt::MouseButton button, const QPoint& at);
    void Form_Resize();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    // The row an action works on; -1 (after focusing the list) when there is
    // none, or for the "No Records Found" row.
    int actionItem();
    // An item key split into the row and key values: the values as read
    // when the key is the selected item's, else the text split at ",".
    QStringList keyParts(const QString& key) const;
    void changeTickler(bool remind);

    RowListView* ListView1_ = nullptr;
    QPushButton* cmdAdv_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QWidget* picColor_ = nullptr;
    // Image 1: a date still ahead; image 2: a date due today or past.
    std::array<QIcon, 2> ImageList1_;
    // Where the list's rows are read from, and the rows moved a week ahead
    // since (see MovedRows).
    QString rowsFrom_;
    std::shared_ptr<QMap<QString, QString>> moved_;
    QMenu* mnuOptions_ = nullptr;
    QAction* mnuItem_ = nullptr;
    QAction* mnuRemindWeek_ = nullptr;
    QAction* mnuClear_ = nullptr;

    int ExpiredCount_ = 0;
    QString AlertSound_;
    bool Notified_ = false;
    QDateTime NextLoadTime_;
    bool centred_ = false;
};

} // namespace qv::reminders
