#pragma once

#include "platform/MessageService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace qv::test
{

// A message service for tests: every box is recorded, and answered from a
// queue of scripted answers. A box with no answer left fails the running
// test (and answers Cancel) instead of waiting for a person.
class ScriptedMessages : public MessageService
{
public:
    struct Box {
        QString text;
        QString title;
        int style = 0;
        int buttons() const { return style & 7; }
        int icon() const { return style & 0x70; }
    };

    ScriptedMessages();           // installs itself
    ~ScriptedMessages() override; // restores the previous service

    // Queue answers: a button for the next box, a text (or cancel) for the
    // next input box, a path for the next file or folder dialog.
    ScriptedMessages& answer(int button);
    ScriptedMessages& answerInput(std::optional<QString> text);
    ScriptedMessages& answerFile(const QString& path);
    ScriptedMessages& answerColor(std::optional<QColor> color);
    ScriptedMessages& answerFont(std::optional<QFont> font);
    ScriptedMessages& answerPrint(bool accepted);

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const;
    int unanswered() const { return unanswered_; }
    bool allAnswersUsed() const;
    void clear();

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString fileDialog(const FileDialogRequest& request) override;
    QString folderDialog(const QString& title, const QString& folder) override;
    std::optional<QColor> colorDialog(const QColor& initial, const QString& title) override;
    std::optional<QFont> fontDialog(const QFont& initial, const QString& title) override;
    bool printDialog(QPrinter* printer, const QString& title) override;
    bool pageSetupDialog(QPrinter* printer) override;

    QList<FileDialogRequest> fileRequests;

private:
    void fail(const QString& what);

    MessageService* previous_ = nullptr;
    QList<Box> boxes_;
    QQueue<int> buttons_;
    QQueue<std::optional<QString>> inputs_;
    QQueue<QString> files_;
    QQueue<std::optional<QColor>> colors_;
    QQueue<std::optional<QFont>> fonts_;
    QQueue<bool> prints_;
    int unanswered_ = 0;
};

} // namespace qv::test
