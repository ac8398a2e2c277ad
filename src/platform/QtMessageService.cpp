/*
 * Answers message, input, file, colour, font and printer requests with modal Qt dialogs, each
 * parented to dialogParent(). For a message box, the style number is taken apart by masks into a
 * button set, an icon and a default button, and the clicked Qt button is mapped back to its result
 * code. The other dialogs hand back Qt's answer, with cancelling told apart where the return type
 * allows it.
 */
#include "QtMessageService.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace qv
{

namespace
{

struct ButtonMap {
    QMessageBox::StandardButton qt;
    MsgResult result;
};

std::vector<ButtonMap> buttonsFor(int style)
{
    // The low three bits hold one number, not flags; a value without a case of its own gets a lone
    // OK button.
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort},
                {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    // Compared as one number under the mask, since these icon codes share bits and testing them
    // singly would mix them up.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessageService::msgBox(const QString& text, int style, const QString& title)
{
    QMessageBox box(iconFor(style), title, text, QMessageBox::NoButton, dialogParent());
    const auto buttons = buttonsFor(style);
    for (const auto& b : buttons)
        box.addButton(b.qt);
    const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    // A request for the third button of a two-button box is passed over (2 is not below 2), which
    // leaves the choice of default to Qt.
    if (defaultIndex < int(buttons.size()))
        box.setDefaultButton(buttons[defaultIndex].qt);
    const int clicked = box.exec();
    for (const auto& b : buttons)
        if (b.qt == clicked)
            return b.result;
    // Closing the box with its window button counts as its cancelling button.
    if ((style & 7) == vbYesNo)
        return vbNo;
    return (style & 7) == vbOKOnly ? vbOK : vbCancel;
}

std::optional<QString> QtMessageService::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Only the flag tells a cancelled box from one confirmed with empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtMessageService::fileDialog(const FileDialogRequest& r)
{
    // Folder "/a" and name "b.txt" start at "/a/b.txt"; without a folder the bare name is used, as
    // a leading slash would point at the root.
    QString start = r.folder;
    if (!r.fileName.isEmpty())
        start = start.isEmpty() ? r.fileName : start + QLatin1Char('/') + r.fileName;
    return r.save ? QFileDialog::getSaveFileName(dialogParent(), r.title, start, r.filter)
                  : QFileDialog::getOpenFileName(dialogParent(), r.title, start, r.filter);
}

QString QtMessageService::folderDialog(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, folder);
}

std::optional<QColor> QtMessageService::colorDialog(const QColor& initial, const QString& title)
{
    const QColor c = QColorDialog::getColor(initial, dialogParent(), title);
    // Qt answers a cancelled colour choice with an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtMessageService::fontDialog(const QFont& initial, const QString& title)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogParent(), title);
    // After a cancel Qt still returns a usable font, the initial one, so the flag has to decide.
    if (!ok)
        return std::nullopt;
    return f;
}

bool QtMessageService::printDialog(QPrinter* printer, const QString& title)
{
    // The dialog works on the caller's printer itself, so accepted settings are already in it on
    // return.
    QPrintDialog dlg(printer, dialogParent());
    dlg.setWindowTitle(title);
    return dlg.exec() == QDialog::Accepted;
}

bool QtMessageService::pageSetupDialog(QPrinter* printer)
{
    QPageSetupDialog dlg(printer, dialogParent());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace qv
