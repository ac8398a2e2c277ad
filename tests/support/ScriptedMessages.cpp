/*
 * Stands in for the program's message boxes and dialogs during a test, so that none of them waits
 * for a user. A test queues its answers beforehand, and each dialog takes the oldest one waiting
 * in the queue it draws from. Message boxes, input boxes and file or folder requests are also
 * recorded for the test to inspect. A dialog that finds its queue empty fails the test and returns
 * a cancel-like value.
 */
#include "ScriptedMessages.h"

#include <QTest>

namespace qv::test
{

ScriptedMessages::ScriptedMessages()
{
    previous_ = setMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    // Puts back the service that construction replaced, so nested instances must be destroyed in
    // reverse order of creation.
    setMessageService(previous_);
}

ScriptedMessages& ScriptedMessages::answer(int button)
{
    buttons_.enqueue(button);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerInput(std::optional<QString> text)
{
    inputs_.enqueue(std::move(text));
    return *this;
}

ScriptedMessages& ScriptedMessages::answerFile(const QString& path)
{
    files_.enqueue(path);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerColor(std::optional<QColor> color)
{
    colors_.enqueue(color);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerFont(std::optional<QFont> font)
{
    fonts_.enqueue(font);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerPrint(bool accepted)
{
    prints_.enqueue(accepted);
    return *this;
}

// Holds input box prompts as well as message box texts, in the order they came; the other dialogs
// leave nothing here.
QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Box& b : boxes_)
        out << b.text;
    return out;
}

// Looks only for leftover answers; a dialog that found none is counted by fail() instead.
bool ScriptedMessages::allAnswersUsed() const
{
    return buttons_.isEmpty() && inputs_.isEmpty() && files_.isEmpty() && colors_.isEmpty() &&
           fonts_.isEmpty() && prints_.isEmpty();
}

void ScriptedMessages::clear()
{
    boxes_.clear();
    buttons_.clear();
    inputs_.clear();
    files_.clear();
    colors_.clear();
    fonts_.clear();
    prints_.clear();
    fileRequests.clear();
    unanswered_ = 0;
}

void ScriptedMessages::fail(const QString& what)
{
    ++unanswered_;
    const QByteArray msg = ("No scripted answer for " + what).toUtf8();
    // qFail records the failure but returns, so each caller must still give its dialog a result.
    QTest::qFail(msg.constData(), __FILE__, __LINE__);
}

int ScriptedMessages::msgBox(const QString& text, int style, const QString& title)
{
    boxes_.append({text, title, style});
    if (buttons_.isEmpty()) {
        fail(QStringLiteral("message box \"%1\": %2").arg(title, text));
        return vbCancel;
    }
    return buttons_.dequeue();
}

std::optional<QString> ScriptedMessages::inputBox(const QString& prompt, const QString& title,
                                                  const QString&)
{
    // The style -1 marks the entry as an input box.
    boxes_.append({prompt, title, -1});
    if (inputs_.isEmpty()) {
        fail(QStringLiteral("input box \"%1\": %2").arg(title, prompt));
        return std::nullopt;
    }
    return inputs_.dequeue();
}

QString ScriptedMessages::fileDialog(const FileDialogRequest& request)
{
    fileRequests.append(request);
    if (files_.isEmpty()) {
        fail(QStringLiteral("file dialog \"%1\"").arg(request.title));
        return {};
    }
    return files_.dequeue();
}

QString ScriptedMessages::folderDialog(const QString& title, const QString& folder)
{
    // Folder requests share the list and the answers of file dialogs, so a test queues both kinds
    // in the order they will open.
    fileRequests.append({title, folder, {}, {}, false});
    if (files_.isEmpty()) {
        fail(QStringLiteral("folder dialog \"%1\"").arg(title));
        return {};
    }
    return files_.dequeue();
}

std::optional<QColor> ScriptedMessages::colorDialog(const QColor&, const QString& title)
{
    if (colors_.isEmpty()) {
        fail(QStringLiteral("colour dialog \"%1\"").arg(title));
        return std::nullopt;
    }
    return colors_.dequeue();
}

std::optional<QFont> ScriptedMessages::fontDialog(const QFont&, const QString& title)
{
    if (fonts_.isEmpty()) {
        fail(QStringLiteral("font dialog \"%1\"").arg(title));
        return std::nullopt;
    }
    return fonts_.dequeue();
}

bool ScriptedMessages::printDialog(QPrinter*, const QString& title)
{
    if (prints_.isEmpty()) {
        fail(QStringLiteral("print dialog \"%1\"").arg(title));
        return false;
    }
    return prints_.dequeue();
}

bool ScriptedMessages::pageSetupDialog(QPrinter*)
{
    // Draws on the same answers as printDialog: after answerPrint(true).answerPrint(false), a page
    // setup followed by a print gets true, then false.
    if (prints_.isEmpty()) {
        fail(QStringLiteral("page setup dialog"));
        return false;
    }
    return prints_.dequeue();
}

} // namespace qv::test
