/*
 * Shows a local HTML page in a single window that is built on first use and reused while it
 * exists. Closing the window deletes it and thereby empties the shared pointer, so the next
 * request builds a fresh one. New or reused, the window then gets the requested page and is
 * brought forward.
 */
#include "HelpWindow.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace qv
{

namespace
{

// Turns null by itself when the window is deleted; a plain pointer would dangle after the first
// close.
QPointer<QWidget> g_helpWindow;

} // namespace

QWidget* ShowHelpPage(const QString& path)
{
    if (!g_helpWindow) {
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("frmHelp"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Quorvane Help"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new QTextBrowser(window);
        page->setObjectName(QStringLiteral("txtHelp"));
        page->setAccessibleName(QStringLiteral("Quorvane Help"));
        // Links to the page's own sections stay here; nothing else is opened.
        page->setOpenLinks(true);
        page->setOpenExternalLinks(false);
        layout->addWidget(page);
        // Closed as any other window of the program: its button or Esc,
        // also where no window manager draws a close box.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        buttons->setObjectName(QStringLiteral("cmdClose"));
        buttons->setContentsMargins(8, 0, 8, 8);
        QPushButton* close = buttons->button(QDialogButtonBox::Close);
        close->setObjectName(QStringLiteral("cmdHelpClose"));
        close->setAccessibleName(QStringLiteral("Close"));
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
        layout->addWidget(buttons);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
        window->resize(640, 720);
        g_helpWindow = window;
    }
    // Found by object name, because a reused window was built in an earlier call; the name must
    // match the one set above.
    auto* page = g_helpWindow->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    if (page && page->source() != QUrl::fromLocalFile(path))
        page->setSource(QUrl::fromLocalFile(path));
    g_helpWindow->show();
    // show() does nothing for a window already visible, so it has to be raised and activated too.
    g_helpWindow->raise();
    g_helpWindow->activateWindow();
    return g_helpWindow;
}

} // namespace qv
