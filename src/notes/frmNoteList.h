#pragma once

#include "core/loader/WindowCalls.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>

class QPushButton;

namespace qv
{
class RowListView;
}

namespace qv::notes
{

// "Note List": the user's pop-up notes (ownerless ones included), to open,
// add and delete; read again on every activation and every five minutes. The
// list reads only the notes in sight, and sorts and finds them in the
// database, however many notes there are.
class frmNoteList : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmNoteList(QWidget* parent = nullptr);

    RowListView* ListView1() const { return ListView1_; }
    QPushButton* cmdView() const { return cmdView_; }
    QPushButton* cmdAdd() const { return cmdAdd_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QDateTime NextReload() const { return nextReload_; }
    bool timerRunning() const { return Timer1_.isActive(); }

public slots:
    void LoadListView();
    bool RefreshComboLists(int kind) override;
    void cmdAdd_Click();
    void cmdView_Click();
    void DeleteRecord();
    void ListView1_Click();
    void ListView1_DblClick();
    void ListView1_KeyUp(int key);
    void Timer1_Timer();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ViewRecord(const QString& key);
    void RemoveRecordItem(const QString& key);
    void addPlaceholder();
    bool listsNotes() const;
    void focusList();
    QString selectedKey() const;

    RowListView* ListView1_ = nullptr;
    QPushButton* cmdView_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QTimer Timer1_;
    QDateTime nextReload_;
    bool placed_ = false;
};

// Opens a new note in the note window ("Add Note" and the list's Add).
void OpenNewNote();

// Makes the note window and the note list ones the loader can open by name.
void RegisterNoteWindows();

} // namespace qv::notes
