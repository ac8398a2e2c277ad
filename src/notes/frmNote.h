#pragma once

#include "core/loader/WindowCalls.h"

#include <QWidget>

namespace qv::notes
{

class ctlNote;

// The note window: a borderless window above all others that the note
// control fills. It loads a note by number, starts a new one, saves and
// deletes it and asks about unsaved changes; one note colour for all notes
// is kept in the settings ("NOTES", "Background").
class frmNote : public QWidget, public RecordWindowCalls, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmNote(QWidget* parent = nullptr);

    ctlNote* cNote() const { return cNote_; }
    qint64 NoteNumber() const { return noteNumber_; }

    // "Add Note" asks the window for a new note.
    bool addNew() override
    {
        AddNew();
        return true;
    }

public slots:
    void AddNew();
    bool RefreshComboLists(int kind) override;
    bool SetRecord(const QString& number);

    // The note control's requests.
    void cNote_CloseForm(bool& IsUnSaved);
    void cNote_NewNote();
    void cNote_Save(QString& sSubject, QString& sBody, bool& saved);
    void cNote_Delete();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Asks "Do you wish to save changes to the current note?"; false when
    // the user said Yes and the save failed (the note stays unsaved).
    bool PromptSave();
    // Stores the note; false when nothing was stored.
    bool save(const QString& subject, const QString& body);
    void unload();

    ctlNote* cNote_ = nullptr;
    qint64 noteNumber_ = 0;
    bool unloading_ = false;
    bool placed_ = false;
};

// Makes the window one the loader can open by name ("frmNote").
void RegisterNoteWindow();

} // namespace qv::notes
