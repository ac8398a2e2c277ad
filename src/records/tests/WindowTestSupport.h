#pragma once

// What the record-window tests do to a window as a user would, and the
// program around the window that each of those tests sets up alike.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "navigation/KeyedTree.h"
#include "records/ListPage.h"
#include "records/RecordPage.h"
#include "records/RecordWindow.h"
#include "toolkit/ctlLV.h"

#include <QDate>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace qv::records::checks
{

// Clicks the record tree's node of this key, as a user who sees it: its
// parents stand open. False when the tree has no such node.
inline bool ClickNode(RecordWindow& window, const QString& key)
{
    KeyedNode* node = window.nodes()->Item(key);
    if (!node)
        return false;
    {
        const QSignalBlocker quiet(window.nodes());
        for (KeyedNode* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
    }
    window.nodes()->setCurrentItem(node);
    window.trvMinor_NodeClick(node);
    return true;
}

// A text as an SQL literal, its quotes doubled.
// The key a row of the window's list page gives when it is chosen (a
// double click or Enter): its page code and number.
inline QString ChosenKey(const RecordWindow& window, int row)
{
    const auto* list = qobject_cast<const ListPage*>(window.page());
    return list ? list->list()->changeKey(row) : QString();
}

// The keys of a list's rows, in the order it shows them; each less the
// first `drop` letters.
inline QStringList ListedKeys(const RowListModel& list, qsizetype drop = 0)
{
    QStringList shown;
    for (int i = 0; i < list.size(); ++i)
        shown << list.key(i).mid(drop);
    return shown;
}

inline QString q(const QString& s)
{
    return Sql::quote(s);
}

// Midnight of the day this many days from today, as an SQL literal.
inline QString day(int offset)
{
    return q(QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")) +
             QStringLiteral(" 00:00:00"));
}

// The first panel of the status bar, as a frame would show it.
class StatusHost : public MdiHost
{
public:
    void addChildWindow(QWidget*) override {}
    void activateChildWindow(QWidget*) override {}
    void refreshTabs() override {}
    void setStatusText(const QString& text) override { texts << text; }
    QStringList texts;
};

// The main window's navigation tree, as the record windows reach it: handed
// in while it lives, it notes each call made to it. Its tests link
// qv_windowchecks.
class MainTreeSpy : public MainTreeNodes
{
public:
    MainTreeSpy() { SetMainTree(this); }
    ~MainTreeSpy() override;
    MainTreeSpy(const MainTreeSpy&) = delete;
    MainTreeSpy& operator=(const MainTreeSpy&) = delete;

    QStringList calls;

    void AddNode(const QString& key, const QString& relation, const QString& text) override;
    void RemoveNode(const QString& key) override;
};

// What a window's tests set up around it besides the program folder and the
// database.
struct ProgramSetup {
    bool admin = true;      // signed in as Admin at level 5
    bool audit = true;      // changes written to the audit trail
    bool statusHost = true; // status texts caught by host_
};

// The program one record window of type W runs in, and the steps its tests
// take on it. A test class derives from QObject and from this, and calls
// setUpProgram() from initTestCase(), tearDownProgram() from
// cleanupTestCase() and closeWindow() from cleanup(); boxes_ is the test's
// own to make for each test.
template <class W> class WindowFixture
{
protected:
    // The program folder and database of the engine under test, the
    // window's registration, and what `setup` asks. Skips (or fails, when a
    // server is required) without a database, registering nothing.
    void setUpProgram(const std::function<void()>& registerWindows, ProgramSetup setup = {})
    {
        setup_ = setup;
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        QV_REQUIRE_DB(*db_);
        if (setup.admin) {
            CurrentUserID = QStringLiteral("Admin");
            SecurityLevel = 5;
        }
        if (setup.audit)
            AuditEnabled = true;
        registerWindows();
        if (setup.statusHost)
            SetMdiHost(&host_);
    }

    void tearDownProgram()
    {
        if (setup_.statusHost)
            SetMdiHost(nullptr);
        if (setup_.audit)
            AuditEnabled = false;
        db_.reset();
        folder_.reset();
    }

    // Closes the test's window without a question about its changes, and
    // checks every scripted answer was asked for.
    void closeWindow()
    {
        if (window_) {
            window_->setChanged(false);
            delete window_.data();
        }
        QVERIFY2(boxes_->allAnswersUsed(), "an answer was left unused");
        boxes_.reset();
    }

    // The window as the menu opens it, on its own.
    W* open()
    {
        window_ = new W;
        window_->resize(900, 650);
        window_->show();
        return window_.data();
    }

    // The window as a caller opens it on one record; null when it refuses
    // the number (it then closes itself).
    W* open(const QString& number)
    {
        window_ = new W;
        window_->resize(900, 600);
        window_->show();
        if (!window_->GetRecord(number))
            return nullptr;
        return window_.data();
    }

    RecordPage* page() const { return qobject_cast<RecordPage*>(window_->page()); }

    void click(const QString& key) { QVERIFY2(ClickNode(*window_, key), qPrintable(key)); }

    // The page's text input of this index as the line it is.
    QLineEdit* line(int index) const
    {
        return qobject_cast<QLineEdit*>(page()->input(InputKind::Text, index));
    }

    void type(InputKind kind, int index, const QString& text)
    {
        page()->setInputText({kind, index}, text);
    }

    void setText(int index, const QString& text) { type(InputKind::Text, index, text); }

    QString single(const QString& sql) const { return GetSingleValue(sql); }

    int count(const QString& table, const QString& where = QString()) const
    {
        return single("select count(*) from " + table + (where.isEmpty() ? "" : " where " + where))
            .toInt();
    }

    // The values of one column of the rows chosen, in their order, joined by
    // commas.
    QString numbers(const QString& table, const QString& column, const QString& where) const
    {
        QStringList stored;
        RecordSetPtr rs = BuildRecordSet("select " + column + " from " + table + " where " + where +
                                             " order by " + column,
                                         true);
        for (; rs && !rs->eof(); rs->moveNext())
            stored << TextForm(rs->value(0));
        return stored.join(',');
    }

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    StatusHost host_;
    QPointer<W> window_;

private:
    ProgramSetup setup_;
};

} // namespace qv::records::checks
