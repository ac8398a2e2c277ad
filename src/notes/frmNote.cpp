// The note window: load, new note, save, delete and the save question.

#include "frmNote.h"

#include "NoteStore.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "ctlNote.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "records/SaveAndClose.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace qv::notes
{

namespace
{

const QString kStampFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

} // namespace

frmNote::frmNote(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNote"));
    setWindowTitle(QStringLiteral("Notes"));
    // Without border or caption, above the main window that owns it but not
    // above the boxes and dialogs that come after it: a question asked while
    // the note is up must be seen.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(twips(4020), twips(3135));
    cNote_ = new ctlNote(this);
    connect(cNote_, &ctlNote::CloseForm, this, &frmNote::cNote_CloseForm);
    connect(cNote_, &ctlNote::NewNoteRequested, this, &frmNote::cNote_NewNote);
    connect(cNote_, &ctlNote::Save, this, &frmNote::cNote_Save);
    connect(cNote_, &ctlNote::Delete, this, &frmNote::cNote_Delete);
    Form_Load();
}

void frmNote::Form_Load()
{
    cNote_->setCaption(QStringLiteral("Notes"));
    cNote_->setBackGroundColor(NoteColourSetting(
        ReadIniValue(QStringLiteral("NOTES"), QStringLiteral("Background"), QStringLiteral("3"))));
}

void frmNote::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // Centred on the main window the first time.
        const QRect owner = MainWindow ? static_cast<QWidget*>(MainWindow)->geometry()
                            : QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->availableGeometry()
                                : QRect();
        if (owner.isValid())
            move(owner.center() - rect().center());
    }
}

void frmNote::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SkipOnFailure([this] {
        cNote_->setGeometry(rect());
        cNote_->update();
    });
}

bool frmNote::RefreshComboLists(int)
{
    return true;
}

bool frmNote::PromptSave()
{
    hide();
    bool ok = true;
    if (MsgBox(QStringLiteral("Do you wish to save changes to the current note?"),
               vbQuestion | vbYesNo, QStringLiteral("Save Changes")) == vbYes) {
        try {
            ok = save(cNote_->Subject(), cNote_->Body());
        } catch (...) {
            ctlNote::ReportSaveFailure();
            ok = false;
        }
        if (ok)
            cNote_->setIsUnSaved(false);
    }
    show();
    return ok;
}

void frmNote::AddNew()
{
    // A new note only once the old one's changes are settled.
    if (cNote_->IsUnSaved() && !PromptSave())
        return;
    noteNumber_ = 0;
    cNote_->setBody(QString());
    cNote_->setDateTime(Now().toString(kStampFormat));
    cNote_->setSubject(QString());
    cNote_->setIsUnSaved(false);
    cNote_->update();
}

bool frmNote::SetRecord(const QString& number)
{
    ErrorScope es(QStringLiteral("frmNote-SetRecord"));
    bool shown = false;
    try {
        es.at(10);
        noteNumber_ = 0;
        const std::optional<QString> n = Sql::number(number.trimmed());
        if (!n)
            return false;
        es.at(20);
        RecordSetPtr rs =
            BuildRecordSet(NoteStatement(CurrentUserID, n->toLongLong()), true, true, true);
        if (!rs)
            return false;
        if (rs->eof()) {
            rs->close();
            return false;
        }
        es.at(30);
        if (!rs->value(QStringLiteral("note_number")).isNull())
            noteNumber_ = rs->value(QStringLiteral("note_number")).toLongLong();
        cNote_->setSubject(GetFieldValue(*rs, QStringLiteral("subject"), false));
        if (!rs->value(QStringLiteral("note")).isNull())
            cNote_->setBody(GetFieldValue(*rs, QStringLiteral("note"), false));
        const QVariant stamp = rs->value(QStringLiteral("date_note"));
        cNote_->setDateTime(stamp.isNull() ? QString() : StampOf(stamp).toString(kStampFormat));
        cNote_->setIsUnSaved(false);
        shown = true;
        rs->close();
        return true;
    } catch (...) {
        es.report();
        return shown;
    }
}

bool frmNote::save(const QString& subject, const QString& body)
{
    const bool stored = noteNumber_ > 0; // opened or saved here, not started new
    if (noteNumber_ <= 0)
        noteNumber_ = NextNoteNumber();
    if (noteNumber_ <= 0) {
        MsgBox(QStringLiteral("Unable to create a unique note."), vbInformation,
               QStringLiteral("Save Failed"));
        return false;
    }
    RecordSetPtr rs = BuildRecordSet(NoteStatement(CurrentUserID, noteNumber_), false, true, true,
                                     QStringLiteral("notes"));
    if (!rs)
        return false;
    if (stored && rs->eof() && !NoteNumberStored(noteNumber_)) {
        // Another user deleted it: it is not added again from the screen,
        // and the note keeps what was typed, still to be saved. (One taken
        // over by another user is still there: it is saved as a new note.)
        rs->close();
        records::TellDeletedMeanwhile(QStringLiteral("Note Number"), windowTitle(),
                                      QString::number(noteNumber_));
        return false;
    }
    const bool adding = rs->eof();
    const qint64 before = noteNumber_;
    try {
        RetryOnDuplicateKey([&](int offset) {
            if (offset > 0) {
                // Another user's note has this number by now: the next one.
                rs->cancelUpdate();
                const qint64 next = NextNoteNumber();
                if (next <= 0)
                    Raise(errDatabase, QStringLiteral("BuildNextKey"),
                          QStringLiteral("No next note number could be read."));
                noteNumber_ = std::max(next, noteNumber_ + 1);
            }
            if (adding)
                rs->addNew();
            rs->setValue(QStringLiteral("note_number"), noteNumber_);
            rs->setValue(QStringLiteral("subject"),
                         subject.isNull() ? QStringLiteral("") : subject);
            rs->setValue(QStringLiteral("note"), body.isNull() ? QStringLiteral("") : body);
            rs->setValue(QStringLiteral("date_note"), Now());
            rs->setValue(QStringLiteral("owner_id"), CurrentUserID);
            rs->update();
        });
    } catch (...) {
        SkipOnFailure([&] { rs->cancelUpdate(); });
        // A new note that was not stored keeps no number.
        if (adding && before != noteNumber_)
            noteNumber_ = before;
        throw;
    }
    rs->close();
    return true;
}

void frmNote::cNote_Save(QString& sSubject, QString& sBody, bool& saved)
{
    saved = save(sSubject, sBody);
}

void frmNote::cNote_Delete()
{
    // Only a note still ownerless or the user's own.
    if (noteNumber_ > 0)
        ExecuteSQL(DeleteNoteStatement(CurrentUserID, noteNumber_), true);
}

void frmNote::cNote_NewNote()
{
    AddNew();
}

void frmNote::cNote_CloseForm(bool& IsUnSaved)
{
    if (IsUnSaved && !PromptSave())
        return; // the save failed: the note stays open with its changes
    cNote_->setIsUnSaved(false);
    unload();
}

void frmNote::unload()
{
    unloading_ = true;
    close();
}

void frmNote::closeEvent(QCloseEvent* event)
{
    if (!unloading_ && cNote_->IsUnSaved() && !PromptSave()) {
        event->ignore();
        return;
    }
    unloading_ = false;
    SkipOnFailure([this] {
        WriteIniValue(QStringLiteral("NOTES"), QStringLiteral("Background"),
                      QString::number(cNote_->BackGroundColor()));
    });
    event->accept();
}

void RegisterNoteWindow()
{
    RegisterForm(QStringLiteral("frmNote"), [] { return new frmNote(MainWindow); });
}

} // namespace qv::notes
