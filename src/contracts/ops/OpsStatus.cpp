/*
 * Shows progress of a long contract change in the main window's status bar and an hourglass while
 * a WaitCursor object lives.
 */
#include "OpsStatus.h"

#include "core/loader/WindowLoader.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace qv::contractops {

StatusReport StatusBarReport()
{
    return [](const QString& text) {
        if (MdiHost* host = CurrentMdiHost())
            host->setStatusText(text);
        // Lets the status bar repaint during the change, while clicks and keys stay queued so that
        // no second action starts halfway.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    };
}

WaitCursor::WaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        set_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    // Override cursors stack, so only a cursor pushed by this object is popped.
    if (set_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace qv::contractops
