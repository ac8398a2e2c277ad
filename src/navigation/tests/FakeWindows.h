#pragma once

// Stand-ins for the record windows that the tree, the search and the go-to
// dialog open: they record what they are asked.
#include "core/loader/WindowCalls.h"

#include <QStringList>
#include <QWidget>

namespace navtest
{

class FakeRecordWindow : public QWidget, public qv::RecordWindowCalls
{
    Q_OBJECT
public:
    std::optional<bool> getRecord(const QString& key, bool) override { return GetRecord(key); }
    std::optional<bool> parseKey(const QString& key) override { return ParseKey(key); }
    bool addNew() override
    {
        cmdAdd_Click();
        return true;
    }

    static QStringList calls; // "frmName.Slot(args)"
    static bool answer;       // what GetRecord answers
    static bool closeOnGet;   // GetRecord closes the window (unknown record)

public slots:
    bool GetRecord(QString key);
    bool ParseKey(QString key);
    void cmdAdd_Click();
};

class FakeProposalWindow : public QWidget, public qv::RecordWindowCalls
{
    Q_OBJECT
public:
    std::optional<bool> getRecord(const QString& key, bool appendNodeKey) override
    {
        return GetRecord(key, appendNodeKey);
    }
    std::optional<bool> parseKey(const QString& key) override { return ParseKey(key); }
    bool addNew() override
    {
        cmdAdd_Click();
        return true;
    }
public slots:
    bool GetRecord(QString key, bool appendNodeKey);
    bool ParseKey(QString key);
    void cmdAdd_Click();
};

class FakeNewContract : public QWidget, public qv::RecordWindowCalls
{
    Q_OBJECT
public:
    bool create() override
    {
        Create();
        return true;
    }
public slots:
    void Create();
};

// Registers the stand-ins under the record windows' names.
void RegisterFakeWindows();
// Closes every open stand-in and forgets the calls.
void ResetFakeWindows();

} // namespace navtest
