#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace qv
{

// What the navigation tree, the search window, the go-to dialog, the reminder
// list, the clause picker and the menus ask of a window they opened by name
// through LoadForm and found with FindOpenForm. A window that can answer
// derives from this and overrides what it knows; the rest answers "cannot be
// asked" (std::nullopt, or false for the calls without an answer), so a caller
// can tell a refusal from a window that cannot be asked.
class RecordWindowCalls
{
public:
    virtual ~RecordWindowCalls() = default;

    // The record with that number; with appendNodeKey the proposal window
    // looks for the tree node "PR" + key, the other windows ignore it.
    virtual std::optional<bool> getRecord(const QString& key, bool appendNodeKey);
    // Shows the record of that key on the page of that type.
    virtual std::optional<bool> viewRecord(const QString& key, int frameType);
    // A page code of two characters, then the record's key.
    virtual std::optional<bool> parseKey(const QString& codeAndKey);
    // Prepares a new record (a record window's Add, a new note).
    virtual bool addNew();
    // Asks for a new record and makes it (the new-contract dialog).
    virtual bool create();
    // Whether the window's last getRecord that answered False has told the
    // user why itself (a record that is not there, a server that is lost),
    // so that the caller adds no refusal of its own.
    virtual bool refusalSaid() const { return false; }
};

// The calls above on any window; a window that is not a RecordWindowCalls,
// or none, cannot be asked.
namespace recordwindow
{

std::optional<bool> GetRecord(QWidget* window, const QString& key, bool appendNodeKey = true);
std::optional<bool> ViewRecord(QWidget* window, const QString& key, int frameType);
std::optional<bool> ParseKey(QWidget* window, const QString& codeAndKey);
bool cmdAdd_Click(QWidget* window);
bool Create(QWidget* window);

// The words for a record a window would not show (its GetRecord answered
// False), unless the window has said why itself: a record of another owner
// is refused for rights, whichever way it was asked for.
void SayRecordRefused(QWidget* window);
// GetRecord, and the refusal said when the window answered False.
std::optional<bool> GetRecordOrSayRefused(QWidget* window, const QString& key,
                                          bool appendNodeKey = true);

// Opens the named window (LoadForm, with its rights check) on the record of
// that key, as the tree, Go to and the search results ask for one. A record
// the window refuses leaves no window opened for it: a window that was not
// shown before goes again (hidden as it was, or closed when it was not
// loaded), one that was shown stays as it is; then the refusal is said.
// Answers the window's GetRecord, or std::nullopt when the window could not
// be opened or cannot be asked.
std::optional<bool> OpenRecordWindow(const QString& name, const QString& key,
                                     bool appendNodeKey = true);

} // namespace recordwindow

// The main window's navigation tree, as the record windows keep it current
// after a save and a delete.
class MainTreeNodes
{
public:
    virtual ~MainTreeNodes() = default;
    virtual void AddNode(const QString& key, const QString& relation, const QString& text) = 0;
    virtual void RemoveNode(const QString& key) = 0;
};

// The tree handed in when the main window is wired (tests hand in their own);
// a tree that goes away takes itself out again.
void SetMainTree(MainTreeNodes* tree);
MainTreeNodes* RegisteredMainTree();

// A page that takes the clause or standard item chosen in the picker it
// opened.
class ClauseTaker
{
public:
    virtual ~ClauseTaker() = default;
    virtual void SetClauseItem(const QString& item) = 0;
};

// A window with combo lists filled from the reference tables. After a list
// was kept, the loader asks every open one to refill them (1 look-up lists,
// 2 other table lists, any other value both); the answer is the window's own.
class ComboListWindow
{
public:
    virtual ~ComboListWindow() = default;
    virtual bool RefreshComboLists(int kind) = 0;
};

// What the options ask of a record window when the user's fonts and colours
// change, beyond the form style every window takes: its page tool bar is
// built again and its side-panel tree takes the fonts and colour.
class RestyledRecordWindow
{
public:
    virtual ~RestyledRecordWindow() = default;
    virtual void BuildToolbar() = 0;
    virtual void RestyleTree() = 0;
};

// The main window, applying its display settings again; optionForm true
// keeps its present place and state.
class MainWindowSettings
{
public:
    virtual ~MainWindowSettings() = default;
    virtual void InitializeForm(bool optionForm) = 0;
};

// A report's criteria window, told which of its reports to lay out.
class ReportCriteriaCalls
{
public:
    virtual ~ReportCriteriaCalls() = default;
    virtual void TypeofReport(int code) = 0;
};

} // namespace qv
