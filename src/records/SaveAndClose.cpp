/*
 * Words the save and deletion messages of record windows and settles how a window closes. MayClose
 * goes by the changed mark read after the save, so a save that throws and one that merely leaves
 * the mark set are answered alike. CloseWhenIdle defers the close itself to the event loop.
 */
#include "SaveAndClose.h"

#include "core/Globals.h"
#include "platform/MessageService.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qv::records
{

QString SaveQuestion(const QString& caption)
{
    return QStringLiteral("Do you wish to save changes to the current record in ") + caption +
           QStringLiteral("?");
}

bool AskToSave(const QString& question)
{
    return MsgBox(question, vbYesNo, QStringLiteral("Save Changes")) == vbYes;
}

namespace
{

QString deletedRecord(const QString& keyCaption, const QString& caption, const QString& key)
{
    const QString named = keyCaption.trimmed();
    const QString record = named.isEmpty()
                               ? caption.trimmed() + QStringLiteral(" record #") + key.trimmed()
                               : named + QLatin1Char(' ') + key.trimmed();
    return record + QStringLiteral(" was deleted by another user.");
}

} // namespace

void TellDeletedMeanwhile(const QString& keyCaption, const QString& caption, const QString& key)
{
    MsgBox(deletedRecord(keyCaption, caption, key) +
               QStringLiteral(" Your changes were not saved."),
           vbExclamation | vbOKOnly);
}

void TellRecordDeleted(const QString& keyCaption, const QString& caption, const QString& key)
{
    MsgBox(deletedRecord(keyCaption, caption, key), vbExclamation | vbOKOnly);
}

bool MayClose(const std::function<bool()>& changed, const std::function<void()>& save,
              int unloadMode)
{
    if (changed()) {
        SavePrompt = true;
        try {
            save();
        } catch (...) {
            // Each save handler reports its own failure; the record then
            // stays changed and the window stays open, as answered below.
        }
        // Reached after a throwing save too, because the catch lets nothing through; otherwise the
        // flag would stay on for saves outside a close.
        SavePrompt = false;
    }
    return !changed() || unloadMode == 2 || unloadMode == 3;
}

void CloseWhenIdle(QWidget* window)
{
    if (!window)
        return;
    QPointer<QWidget> target(window);
    // The zero delay runs this on a later pass of the event loop. With the window as context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [target] {
        if (!target)
            return;
        // The parent is looked up when the timer fires, so the frame the window has by then is the
        // one closed.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(target->parentWidget()))
            sub->close();
        else
            target->close();
    });
}

} // namespace qv::records
