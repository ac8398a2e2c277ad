#pragma once

#include "core/Globals.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedLayout;
class QTabBar;

namespace qv
{

class SampleBox;

// "Options": the user's display options, the three fonts, the window colours
// and the reminder alert, and a change of the logged-in user's password. The
// dialog edits a working copy; "&OK" and "&Apply" hand it to ApplyOptions,
// which writes the settings file and restyles the open windows. A password
// change is stored at once, whatever button closes the dialog.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    enum Tab { TabWindow = 0, TabFonts, TabColors, TabPassword, TabTickler };

    explicit frmOptions(QWidget* parent = nullptr);

    // Brings a page to the front as a click on its tab does.
    void selectTab(int tab);
    // The advanced reminder options disable the way back to themselves.
    void setMoreOptionsEnabled(bool on);

    // Handlers, by the names the rest of the program knows them by.
    void TabStrip1_Click();
    void PrepareFontListing();
    void ShowCurrent(std::int16_t item);
    void UpdateSample(const QString& what);
    void ApplyOptions();
    void cmdAction_Click(int index);
    void cmdDefault_Click();
    void cmdColor_Click();
    void cmdColSelect_Click(int index);
    void cmdPassChange_Click();
    void cmdFile_Click();
    void cmdWav_Click();
    void cmdMore_Click();
    void optStyle_Click(int index);
    void optSound_Click(int index);
    void lvFonts_ItemClick(QListWidgetItem* item);
    void sldSize_Change();
    void sldSize_MouseUp();

    // The working state.
    const std::array<FontSetting, 3>& dialogFonts() const { return DialogFonts; }
    const QString& wavePath() const { return WavePath; }
    int styleIndex() const { return StyleIndex; }
    std::uint32_t swatchColor(int index) const;
    std::uint32_t fontSwatchColor() const { return cmdColorValue_; }
    // The first panel of the status bar (the password page's messages).
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildWindowPage();
    QWidget* buildFontsPage();
    QWidget* buildColorsPage();
    QWidget* buildPasswordPage();
    QWidget* buildTicklerPage();
    QWidget* buildButtons();
    void Form_Load();

    void enableApply();
    void selectStyle(int index);
    void selectSound(int index);
    void setSwatch(int index, std::uint32_t color);
    void setFontSwatch(std::uint32_t color);
    void showFontName(const QString& name);
    void passwordStay(const QString& message, QLineEdit* focus);
    bool sizeBoxKey(QObject* watched, QEvent* event);
    QString defaultWavePath() const;

    // Working state.
    std::array<FontSetting, 3> DialogFonts;
    QString WavePath;
    int StyleIndex = 0;
    // The names the family enumeration collects.
    QStringList List1;

    QTabBar* TabStrip1 = nullptr;
    std::array<QWidget*, 5> fraOptions{};
    QStackedLayout* pageStack_ = nullptr;

    std::array<QCheckBox*, 5> chkScreen{};
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QPushButton* cmdDefault = nullptr;

    QComboBox* cboChoice = nullptr;
    QListWidget* lvFonts = nullptr;
    QLabel* lblFontName = nullptr;
    QLabel* lblFontSize = nullptr;
    QLabel* lblFontStyle = nullptr;
    QSlider* sldSize = nullptr;
    std::array<QRadioButton*, 4> optStyle{};
    QButtonGroup* styleGroup_ = nullptr;
    QPushButton* cmdColor = nullptr;
    std::uint32_t cmdColorValue_ = 0;
    SampleBox* picSample = nullptr;

    std::array<QPushButton*, 5> cmdColSelect{};
    std::array<std::uint32_t, 5> swatchColors_{};

    QGroupBox* fraPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtNewPass = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QPushButton* cmdPassChange = nullptr;

    QPushButton* cmdMore = nullptr;
    QCheckBox* chkLoadTickler = nullptr;
    std::array<QRadioButton*, 3> optSound{};
    QButtonGroup* soundGroup_ = nullptr;
    QLineEdit* txtWavFile = nullptr;
    QPushButton* cmdFile = nullptr;
    QPushButton* cmdWav = nullptr;

    std::array<QPushButton*, 3> cmdAction{};
    QLabel* statusPanel_ = nullptr;
};

} // namespace qv
