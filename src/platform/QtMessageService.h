/*
 * Declares the overrides through which callers of MessageService reach Qt's own dialogs. The class
 * adds no data members, so it keeps nothing between calls, and the optional results set a
 * cancelled dialog apart from an accepted value, even an empty text.
 */
#pragma once

#include "MessageService.h"

namespace qv
{

// The production service: real Qt dialogs.
class QtMessageService : public MessageService
{
public:
    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString fileDialog(const FileDialogRequest& request) override;
    QString folderDialog(const QString& title, const QString& folder) override;
    std::optional<QColor> colorDialog(const QColor& initial, const QString& title) override;
    std::optional<QFont> fontDialog(const QFont& initial, const QString& title) override;
    bool printDialog(QPrinter* printer, const QString& title) override;
    bool pageSetupDialog(QPrinter* printer) override;
};

} // namespace qv
