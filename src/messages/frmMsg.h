#pragma once

#include "MessageStore.h"
#include "core/database/RecordSet.h"
#include "core/loader/WindowCalls.h"

#include <QDateTime>
#include <QMap>
#include <QTimer>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabBar;
class QToolBar;

namespace qv
{
class LookupCombo;
class RowListView;
} // namespace qv

namespace qv::messages
{

// "Messages": the user's Inbox and Outbox over the table of messages, a
// pane that reads the selected message or composes a new one, and a tool bar
// to write, answer, forward, print, delete and send. The Inbox is read again
// about every minute; the main window's count of unread messages follows
// each Inbox load.
class frmMsg : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    // The tool bar's buttons by their places; the even places are gaps.
    enum Button { NewMail = 1, Reply = 3, Forward = 5, Print = 7, Delete = 9, SendRecv = 11 };

    explicit frmMsg(QWidget* parent = nullptr);
    ~frmMsg() override;

    // The parts, for tests.
    RowListView* ListView1() const { return ListView1_; }
    QTabBar* ts() const { return ts_; }
    LookupCombo* cmbTo() const { return cmbTo_; }
    QLineEdit* txtSubject() const { return txtSubject_; }
    QPlainTextEdit* rtbMessage() const { return rtbMessage_; }
    QLabel* lblToFrom() const { return lblToFrom_; }
    QLabel* lblFrom() const { return lblFrom_; }
    QLabel* lblSubject() const { return lblSubject_; }
    QAction* button(Button b) const { return buttons_.value(b); }
    QAction* printMenuItem(int index) const; // 1 current, 2 all
    bool inbox() const;
    bool composing() const { return composing_; }
    QDateTime nextReload() const { return nextReload_; }

public slots:
    void LoadInbox();
    void LoadOutbox();
    bool RefreshComboLists(int kind) override;

    void NewMessage();
    void ReplyMessage();
    void ForwardMessage();
    void PrintMessage(bool currentOnly);
    void DeleteMessage();
    void SendReceive();

    void ListView1_Click();
    void ListView1_KeyUp(int key);
    void ts_Click();
    void tmrEmail_Timer();
    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void Form_Load();
    // Fills the list of a mailbox; `showFirst` shows its first message in
    // the pane (and, in the Inbox, marks it read).
    void loadList(bool inbox, bool showFirst);
    // Lists the box's messages read (none: the placeholder).
    void listBox(bool inbox, RecordSetPtr rs, bool showFirst);
    void addPlaceholder();
    void setGridLines(bool on);
    void ViewRecord(const MessageKey& key);
    void showSelected();
    void RemoveRecordItem(int row);
    void setReading();
    void setDeleteByRule();
    void focusList();
    void sizeColumns();
    // The selected row when it is a message (not the placeholder); -1.
    int selectedMessage() const;
    MessageKey keyOf(int row) const;
    // Reply and Forward: a new message that carries the shown one's text
    // under two empty lines and its subject after `subjectPrefix`, addressed
    // to its sender or to nobody yet; `focus` takes the caret. Nothing while
    // `button` is disabled or no message is selected.
    void answerShown(int button, bool toSender, const QString& subjectPrefix, QWidget* focus);
    // A user's name as the To list shows it; the id for a user it does not
    // list.
    QString shownName(const QString& userId) const;

    QToolBar* tlbMenu_ = nullptr;
    QMap<int, QAction*> buttons_;
    QList<QAction*> printMenu_;
    QSplitter* splitter_ = nullptr;
    QTabBar* ts_ = nullptr;
    RowListView* ListView1_ = nullptr;
    QLabel* lblToFrom_ = nullptr;
    QLabel* lblFrom_ = nullptr;
    LookupCombo* cmbTo_ = nullptr;
    QLabel* lblSubjectCaption_ = nullptr;
    QLabel* lblSubject_ = nullptr;
    QLineEdit* txtSubject_ = nullptr;
    QPlainTextEdit* rtbMessage_ = nullptr;
    QTimer tmrEmail_;
    QDateTime nextReload_;
    bool activated_ = false;
    bool composing_ = false;
    // Which box the list holds as read (true: the Inbox); none before the
    // first read, or after one that failed.
    std::optional<bool> listedBox_;
};

// Makes the window one the loader can open by name ("frmMsg").
void RegisterMessagesWindow();

} // namespace qv::messages
