#pragma once

#include <QString>
#include <functional>

namespace qv::contractops {

// Where a long change tells its progress: one text at a time, each
// replacing the one before.
using StatusReport = std::function<void(const QString& text)>;

// The first panel of the main window's status bar. The panel is repainted
// at once: pending events other than the user's input are processed, so a
// click cannot start another change while one runs in its transaction.
StatusReport StatusBarReport();

// The hourglass while a change runs (and nothing when no GUI application
// runs).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool set_ = false;
};

} // namespace qv::contractops
