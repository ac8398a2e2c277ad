/*
 * Builds a main window around an MDI area and registers it as the host for windows opened by name.
 * The constructor installs the host and the destructor withdraws it; in between, child windows and
 * status texts arrive through the MdiHost overrides. Closing shuts the child windows, then the
 * connection and the dialogs.
 */
#include "PlaceholderMainWindow.h"

#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/startup/ShellHelpers.h"
#include "core/startup/Startup.h"
#include "platform/Colors.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

PlaceholderMainWindow::PlaceholderMainWindow()
{
    setWindowTitle(QStringLiteral("Quorvane"));
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    area_ = new QMdiArea(this);
    area_->setBackground(qv::toQColor(qv::MDIColor));
    setCentralWidget(area_);
    resize(1024, 700);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Password..."), this,
                    [] { qv::LoadForm(QStringLiteral("frmPassword"), true); });
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contents"), this, [this] { qv::DisplayHelp(this); });
    help->addAction(QStringLiteral("Tip of the Day"), this,
                    [] { qv::LoadForm(QStringLiteral("frmTip"), true); });
    help->addAction(QStringLiteral("&About Quorvane..."), this,
                    [] { qv::LoadForm(QStringLiteral("frmAbout"), true); });
    statusBar()->showMessage(qv::CurrentUserID);

    qv::SetMdiHost(this);
    qv::AuditEnabled = true;
}

PlaceholderMainWindow::~PlaceholderMainWindow()
{
    // A host installed since then stays in place.
    if (qv::CurrentMdiHost() == this)
        qv::SetMdiHost(nullptr);
}

void PlaceholderMainWindow::addChildWindow(QWidget* window)
{
    area_->addSubWindow(window);
}

void PlaceholderMainWindow::activateChildWindow(QWidget* window)
{
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        // The area wraps each added widget in a QMdiSubWindow, so the match is on the inner
        // widget; an unknown one changes nothing.
        if (sub->widget() == window) {
            sub->show();
            area_->setActiveSubWindow(sub);
            return;
        }
    }
}

void PlaceholderMainWindow::setStatusText(const QString& text)
{
    statusBar()->showMessage(text);
}

void PlaceholderMainWindow::closeEvent(QCloseEvent* event)
{
    // Child windows close while the connection is still open, and the global pointer is cleared
    // before the accepted close deletes this window.
    area_->closeAllSubWindows();
    qv::Disconnect();
    qv::ReleaseDialogs();
    qv::MainWindow = nullptr;
    event->accept();
}
