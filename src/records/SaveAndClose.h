#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qv::records
{

// What every window with an edit panel does when it is left or closed with
// changes not yet saved, whatever engine it is built on.

// "Do you wish to save changes to the current record in " + caption + "?"
QString SaveQuestion(const QString& caption);

// Asks a save question (Yes and No, "Save Changes"); true for Yes.
bool AskToSave(const QString& question);

// A save of a stored record whose row another user deleted meanwhile: one
// box says so, and the caller stores nothing and keeps the edits. A record
// is named by its key's caption and key ("Contract Number C-1", the
// trailing blank of "Account number " dropped), or by `caption` and its key
// when the key has no caption ("Vendor Contacts record #5").
void TellDeletedMeanwhile(const QString& keyCaption, const QString& caption, const QString& key);
// The same for a record asked to be shown (or whose records were): "<the
// record> was deleted by another user.", and nothing is offered in its place.
void TellRecordDeleted(const QString& keyCaption, const QString& caption, const QString& key);

// The closing rule: while the panel holds changes, the window's save runs
// with its question (SavePrompt on around it). The window may close when
// nothing is left unsaved afterwards, or, whatever is left, when the system
// ends the program (unload mode 2: Windows shuts down; 3: the task manager
// ends it). `save` runs the window's own save; `changed` reads its mark.
bool MayClose(const std::function<bool()>& changed, const std::function<void()>& save,
              int unloadMode);

// Closes a window as the user closes it (its frame in the main window, if it
// has one), once the call now running has returned: a window never goes
// away under its own code.
void CloseWhenIdle(QWidget* window);

} // namespace qv::records
