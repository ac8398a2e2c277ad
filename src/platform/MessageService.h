#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace qv
{

// Button and icon styles, combined by addition as in the system's boxes.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button a box answers with.
enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter; // Qt filter text, "Text (*.txt);;All Files (*)"
    bool save = false;
};

// Every message box, input box and common dialog of the program goes through
// this one service, so that tests can answer them and no test waits for a
// person. Production shows the real Qt dialogs.
class MessageService
{
public:
    virtual ~MessageService() = default;

    // Answers one of MsgResult.
    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    virtual QString folderDialog(const QString& title, const QString& folder) = 0;
    virtual std::optional<QColor> colorDialog(const QColor& initial, const QString& title) = 0;
    virtual std::optional<QFont> fontDialog(const QFont& initial, const QString& title) = 0;
    // Answers true when the user accepted the print dialog for `printer`.
    virtual bool printDialog(QPrinter* printer, const QString& title) = 0;
    virtual bool pageSetupDialog(QPrinter* printer) = 0;
};

// The service in force (the real dialogs unless a test installed another).
MessageService& Messages();

// Installs a service (nullptr restores the real dialogs); answers the
// previous one. The caller keeps ownership.
MessageService* setMessageService(MessageService* service);

// The parent for dialogs: the active window, if any.
QWidget* dialogParent();

// Shorthands in the system's form.
int MsgBox(const QString& text, int style = vbOKOnly,
           const QString& title = QStringLiteral("Quorvane"));
std::optional<QString> InputBox(const QString& prompt,
                                const QString& title = QStringLiteral("Quorvane"),
                                const QString& defaultText = QString());

} // namespace qv
