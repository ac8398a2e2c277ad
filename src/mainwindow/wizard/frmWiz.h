#pragma once

#include "core/loader/WindowCalls.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv
{

// "Quorvane - Wizard": a guide to setting up the application and to the
// phases of the contract process. A topic list on the left, the chosen
// topic's help on the right, and a "Show Me Screen" link that opens the
// window the topic speaks of. It stays open beside the windows it opens.
class frmWiz : public QWidget, public ComboListWindow
{
    Q_OBJECT
public:
    explicit frmWiz(QWidget* parent = nullptr);

    int currentTopic() const { return CurrentTopic; }
    int lastTopic() const { return LastTopic; }

    // Handlers, by the names the rest of the program knows them by.
    void cmdAction_Click(int index);
    void trvUser_Click();
    void lblLink_Click();

    // The link's text colour (a stored colour value).
    std::uint32_t linkColor() const { return linkColor_; }

public slots:
    // The wizard has no combo lists; it takes the broadcast and does nothing.
    bool RefreshComboLists(int kind) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTopicTree();
    void FitTopicPane();
    void ShowTopic();
    void ShowTopicText();
    void ResetLinkColor();
    void setLinkColor(std::uint32_t color);
    void goNext();
    void goPrevious();
    QTreeWidgetItem* node(int topic) const;

    int CurrentTopic = 0;
    int LastTopic = 18;
    bool showing_ = false;
    bool stored_ = false;
    std::uint32_t linkColor_ = 0;

    QSplitter* SSSplitter1 = nullptr;
    QWidget* picLeft = nullptr;
    QLabel* imgPic = nullptr;
    QTreeWidget* trvUser = nullptr;
    QCheckBox* chkMaster = nullptr;
    std::array<QLabel*, 2> lblWrk{};
    QWidget* fraBack = nullptr;
    QLabel* lblMsg = nullptr;
    QLabel* lblLink = nullptr;
    std::array<QPushButton*, 3> cmdAction{};
};

// Makes the wizard known to the window loader as "frmWiz".
void RegisterWizardForm();

} // namespace qv
