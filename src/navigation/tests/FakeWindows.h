#pragma once

// Stand-ins for the record windows that the tree, the search and the go-to
// dialog open: they record what they are asked.
#include <QStringList>
#include <QWidget>

namespace navtest
{

class FakeRecordWindow : public QWidget
{
    Q_OBJECT
public:
    static QStringList calls; // "frmName.Slot(args)"
    static bool answer;       // what GetRecord answers
    static bool closeOnGet;   // GetRecord closes the window (unknown record)

public slots:
    bool GetRecord(QString key);
    bool ParseKey(QString key);
    void cmdAdd_Click();
};

class FakeProposalWindow : public QWidget
{
    Q_OBJECT
public slots:
    bool GetRecord(QString key, bool appendNodeKey);
    bool ParseKey(QString key);
    void cmdAdd_Click();
};

class FakeNewContract : public QWidget
{
    Q_OBJECT
public slots:
    void Create();
};

// Registers the stand-ins under the record windows' names.
void RegisterFakeWindows();
// Closes every open stand-in and forgets the calls.
void ResetFakeWindows();

} // namespace navtest
