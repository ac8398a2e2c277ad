#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;

namespace qv
{

class FloodBar;

// The borderless window that stands in the middle of the screen while the
// program starts, with the logo, the version and a progress bar in which the
// start routine prints its steps.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    // Lays the window out and hands the command line to CommandLine.
    explicit frmSplash(const QString& commandLine, QWidget* parent = nullptr);
    ~frmSplash() override;

    // Prepares an empty bar that will print `barText`, once what remains of
    // the current text's hold has passed.
    void FloodDisplay(const QString& barText);
    // Keeps the bar's current text up for at least `milliseconds` from now so
    // that it can be read. The work done meanwhile counts toward it: the next
    // text waits only for what remains.
    void HoldText(int milliseconds);
    // Waits for what remains of the hold, if anything (the thread sleeps).
    void WaitForHold();
    // Draws the bar filled up to `progress` (0 to 40) with the bar text, and
    // shows a non-empty message under the logo.
    void FloodUpdateText(double progress, const QString& message);
    // Hides and clears the bar.
    void FloodHide();

    FloodBar* bar() const { return tbflood_; }
    QLabel* messageLabel() const { return lblMsg_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void activate();
    int middle() const;
    void centreLabel(QLabel* label);

    QLabel* image1_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QLabel* lblNotice_ = nullptr;
    FloodBar* tbflood_ = nullptr;
    FloodBar* bar_ = nullptr; // the bar being drawn on; empty when hidden
    bool shown_ = false;
    bool deactivated_ = false;
    QDateTime heldUntil_; // invalid when no text is held
    int holdMs_ = 0;
};

// How the splash waits out what remains of a hold: the thread sleeps for
// that many milliseconds. Tests may put their own wait; nothing gives the
// sleep again.
void SetSplashWaiter(std::function<void(int milliseconds)> waiter);

// The program's version as the windows show it: 1.2.3 reads "1.02.03".
QString VersionText();

} // namespace qv
