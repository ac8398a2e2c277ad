#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QTimer;

namespace qv
{

// The about box: version and build date, acknowledgements with links, and
// the button that starts a system-information program when one is set up
// ("SystemInfoCommand" in section "About" of the settings file).
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows tab `tab` (1 or 2); with seconds > 0 the box becomes a notice
    // without tabs and buttons that closes itself that long after it shows.
    void Init(int tab, int seconds);
    void StartSysInfo();
    void cmdLink_Click(int index);

    static QString MailAddress();
    static QString BuildDate();

    QTabBar* tabs() const { return tabAbout_; }
    QFrame* page(int index) const { return fraback_.value(index); }
    QPushButton* actionButton(int index) const { return cmdAction_.value(index); }
    QPushButton* linkButton(int index) const { return cmdLink_.value(index); }
    QLabel* aboutLabel(int index) const;
    QTimer* timer() const { return tmrWait_; }

public slots:
    void tabAbout_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formActivate();
    void placePages();
    void styleLink(QPushButton* link, const QColor& color, bool underline);

    QTabBar* tabAbout_ = nullptr;
    QList<QFrame*> fraback_;
    QList<QPushButton*> cmdAction_;
    QList<QPushButton*> cmdLink_; // by index 0 to 3
    QList<QLabel*> lblAbout_;
    QTimer* tmrWait_ = nullptr;
};

} // namespace qv
