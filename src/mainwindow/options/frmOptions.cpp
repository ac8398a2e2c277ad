/*
 * Builds the options dialog in code and fills it from the program's current settings. The
 * constructor makes the tab bar, five pages in one stack and the button row, and then calls
 * Form_Load, which puts globals and ini values into the controls. Tab, page and control array
 * indexes are used as meanings across the methods, so none of these orders can be changed alone.
 * Edits to the check boxes and size boxes switch on the Apply button through enableApply, while
 * the event filter handles typing, focus and hover for the controls that have it installed.
 */
#include "frmOptions.h"

#include "SampleBox.h"
#include "core/ErrorHandler.h"
#include "core/Settings.h"
#include "core/startup/PasswordChange.h"
#include "core/startup/ShellHelpers.h"
#include "platform/Colors.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace qv
{

namespace
{

QString indexed(const char* name, int index)
{
    // For example, "chkScreen" and 3 give chkScreen(3), so each element of a control array has a
    // name of its own.
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The label starts without a parent. Adding it to a page's layout makes the page its owner, which
// later deletes it. The two makers below follow the same rule, so their results must be put into a
// layout as well.
QLabel* caption(const QString& text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLineEdit* passwordBox(const char* name, const QString& accessible)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordMaxLength);
    return box;
}

QPushButton* swatchButton(const QString& name, const QString& accessible)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    button->setFixedSize(twips(600), twips(330));
    // A push button in a dialog is auto-default unless told otherwise. With this off, a focused
    // swatch does not take over the Enter key from the OK button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    // KeepsOwnStyle knows the dialog by this name, in upper case, and RestyleOpenForms leaves it
    // alone for that reason. A new name here needs the same change in that list.
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    TabStrip1 = new QTabBar;
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Options pages"));
    const struct {
        const char* caption;
        const char* tip;
    } tabs[] = {
        {"&Window", "Set window defaults and position"},
        {"&Fonts", "Change font style and color scheme"},
        {"Co&lors", "Change application colors"},
        {"&Password", "Change current password"},
        {"&Tickler", "Setup tickler preferences"},
    };
    for (const auto& t : tabs) {
        const int i = TabStrip1->addTab(QString::fromLatin1(t.caption));
        TabStrip1->setTabToolTip(i, QString::fromLatin1(t.tip));
    }

    // The five pages share one place, sized for the largest; the tab's click
    // shows one of them.
    auto* pages = new QWidget;
    pageStack_ = new QStackedLayout(pages);
    pageStack_->setContentsMargins(0, 0, 0, 0);
    // The order must match the tabs above, since TabStrip1_Click uses the tab's index directly as
    // the page's index: tab 2, the colors, shows fraOptions(2).
    fraOptions = {buildWindowPage(), buildFontsPage(), buildColorsPage(), buildPasswordPage(),
                  buildTicklerPage()};
    for (int i = 0; i < 5; ++i) {
        fraOptions[std::size_t(i)]->setObjectName(indexed("fraOptions", i));
        pageStack_->addWidget(fraOptions[std::size_t(i)]);
    }

    auto* StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel;
    statusPanel_->setAccessibleName(QStringLiteral("Status"));
    StatusBar1->addWidget(statusPanel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), 0);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages, 1);
    layout->addWidget(buildButtons());
    layout->addWidget(StatusBar1);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it, and a larger
    // minimum size on a page makes the whole dialog larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now, because adding the first tab already emits currentChanged, at a time
    // when there is no page to show. Form_Load comes after this since it needs the controls of all
    // pages and the button row.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    Form_Load();
}

QWidget* frmOptions::buildWindowPage()
{
    auto* page = new QWidget;
    auto* screen = new QGroupBox(QStringLiteral("Screen Options"));
    screen->setObjectName(QStringLiteral("fraScreen"));
    const char* captions[] = {
        "Show Text Labels on Toolbars",
        "Save Main Window Position Always",
        // Checking the box stores "true" in ShowAllCombo, with which the
        // combo lists show closed records as well; the caption says so.
        "Display All Contracts, Proposals, etc in Combo boxes, closed ones too",
        "Display Tool Tips for Application",
        "Display Main Window Toolbar",
    };
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[i]));
        box->setObjectName(indexed("chkScreen", i));
        box->setAccessibleName(box->text());
        chkScreen[std::size_t(i)] = box;
        // The clicked signal follows the user's action but not setChecked, so Form_Load can fill
        // these boxes without enabling Apply.
        connect(box, &QCheckBox::clicked, this, [this] { enableApply(); });
    }
    auto* screenLayout = new QVBoxLayout(screen);
    // This changes only the order on screen. The array index remains what identifies a box, and
    // Form_Load relies on it: the second box shown is chkScreen(4), the main window toolbar.
    for (int i : {0, 4, 1, 3, 2})
        screenLayout->addWidget(chkScreen[std::size_t(i)]);

    auto* size = new QGroupBox(QStringLiteral("Window Size"));
    size->setObjectName(QStringLiteral("fraSize"));
    auto* sizeLayout = new QGridLayout(size);
    auto sizeBox = [this](const char* name, const QString& accessible) {
        auto* box = new QLineEdit;
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(accessible);
        // Limits the length only; which characters may be typed is decided in sizeBoxKey, reached
        // through the event filter installed below.
        box->setMaxLength(3);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(twips(600));
        box->installEventFilter(this);
        // Unlike clicked, textChanged is also emitted when code sets the text, so filling these
        // boxes in Form_Load turns Apply on.
        connect(box, &QLineEdit::textChanged, this, [this] { enableApply(); });
        return box;
    };
    txtWidth = sizeBox("txtWidth", QStringLiteral("Screen Width Ratio"));
    txtHeight = sizeBox("txtHeight", QStringLiteral("Screen Height Ratio"));
    sizeLayout->addWidget(caption(QStringLiteral("Screen Width Ratio:"), txtWidth), 0, 0);
    sizeLayout->addWidget(txtWidth, 0, 1);
    sizeLayout->addWidget(caption(QStringLiteral("(percent %)")), 0, 2);
    sizeLayout->addWidget(caption(QStringLiteral("Screen Height Ratio:"), txtHeight), 1, 0);
    sizeLayout->addWidget(txtHeight, 1, 1);
    sizeLayout->addWidget(caption(QStringLiteral("(percent %)")), 1, 2);
    sizeLayout->setColumnStretch(3, 1);

    cmdDefault = new QPushButton(QStringLiteral("Return ALL Settings to Default"));
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    cmdDefault->setAutoDefault(false);
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(screen);
    layout->addWidget(size);
    layout->addWidget(cmdDefault, 0, Qt::AlignRight);
    layout->addStretch(1);
    return page;
}

QWidget* frmOptions::buildFontsPage()
{
    auto* page = new QWidget;
    cboChoice = new QComboBox;
    cboChoice->setObjectName(QStringLiteral("cboChoice"));
    cboChoice->setAccessibleName(QStringLiteral("Select Item"));
    // The activated signal is emitted when the user picks an entry, not when setCurrentIndex is
    // called. Form_Load therefore calls ShowCurrent itself for the first entry.
    connect(cboChoice, &QComboBox::activated, this,
            [this](int index) { ShowCurrent(std::int16_t(index)); });

    lvFonts = new QListWidget;
    lvFonts->setObjectName(QStringLiteral("lvFonts"));
    lvFonts->setAccessibleName(QStringLiteral("Fonts"));
    lvFonts->setIconSize(QSize(16, 16));
    lvFonts->setMinimumHeight(twips(2400));
    connect(lvFonts, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lvFonts_ItemClick(item); });

    lblFontName = new QLabel;
    lblFontName->setObjectName(QStringLiteral("lblFontName"));
    lblFontSize = new QLabel;
    lblFontSize->setObjectName(QStringLiteral("lblFontSize"));
    lblFontStyle = new QLabel;
    lblFontStyle->setObjectName(QStringLiteral("lblFontStyle"));
    for (QLabel* l : {lblFontName, lblFontSize, lblFontStyle})
        l->setFrameShape(QFrame::StyledPanel);

    sldSize = new QSlider(Qt::Vertical);
    sldSize->setObjectName(QStringLiteral("sldSize"));
    sldSize->setAccessibleName(QStringLiteral("Size"));
    // Five whole sizes, 7 to 11. With both steps at 1, the arrow keys and the page keys move by a
    // single size.
    sldSize->setRange(7, 11);
    sldSize->setSingleStep(1);
    sldSize->setPageStep(1);
    sldSize->setTickPosition(QSlider::TicksRight);
    // The smallest size at the top, as the list reads.
    sldSize->setInvertedAppearance(true);
    sldSize->setFixedHeight(twips(1200));
    // valueChanged comes for each new value, also for one set by code or passed during a drag,
    // while sliderReleased comes once, when the handle is let go.
    connect(sldSize, &QSlider::valueChanged, this, [this] { sldSize_Change(); });
    connect(sldSize, &QSlider::sliderReleased, this, [this] { sldSize_MouseUp(); });

    styleGroup_ = new QButtonGroup(this);
    auto* styles = new QVBoxLayout;
    const char* styleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
    for (int i = 0; i < 4; ++i) {
        auto* opt = new QRadioButton(QString::fromLatin1(styleNames[i]));
        opt->setObjectName(indexed("optStyle", i));
        opt->setAccessibleName(opt->text());
        optStyle[std::size_t(i)] = opt;
        // The group id equals the array index, so styleGroup_ and optStyle give a style the same
        // number, for example 2 for Bold.
        styleGroup_->addButton(opt, i);
        styles->addWidget(opt);
        connect(opt, &QRadioButton::clicked, this, [this, i] { optStyle_Click(i); });
    }

    cmdColor = swatchButton(QStringLiteral("cmdColor"), QStringLiteral("Font Color"));
    connect(cmdColor, &QPushButton::clicked, this, [this] { cmdColor_Click(); });

    picSample = new SampleBox;
    picSample->setMinimumSize(twips(2400), twips(700));

    auto* right = new QGridLayout;
    right->addWidget(caption(QStringLiteral("Selected Font:")), 0, 0);
    right->addWidget(lblFontName, 0, 1, 1, 2);
    right->addWidget(caption(QStringLiteral("Size:"), sldSize), 1, 0, Qt::AlignTop);
    right->addWidget(lblFontSize, 1, 1, Qt::AlignTop);
    right->addWidget(sldSize, 1, 2, 2, 1);
    right->addWidget(caption(QStringLiteral("Style:")), 3, 0, Qt::AlignTop);
    right->addWidget(lblFontStyle, 3, 1, Qt::AlignTop);
    right->addLayout(styles, 3, 2);
    right->addWidget(caption(QStringLiteral("Color:"), cmdColor), 4, 0);
    right->addWidget(cmdColor, 4, 1);

    auto* layout = new QGridLayout(page);
    layout->addWidget(caption(QStringLiteral("Select Item:"), cboChoice), 0, 0);
    layout->addWidget(cboChoice, 0, 1);
    layout->addWidget(lvFonts, 1, 0, 1, 2);
    layout->addLayout(right, 1, 2);
    layout->addWidget(picSample, 2, 0, 1, 3);
    return page;
}

QWidget* frmOptions::buildColorsPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    const char* labels[] = {"Main form background -", "Form background -", "Textboxes foreground -",
                            "Labels foreground -", "Listviews/Treeviews foreground -"};
    // Rows 0 and 1 are the two backgrounds. Rows 2 to 4 follow the order of the entries in
    // cboChoice, which lets Form_Load put the color of font entry i into row i + 2.
    for (int i = 0; i < 5; ++i) {
        const QString text = QString::fromLatin1(labels[i]);
        // Cuts the trailing space and dash off for the accessible name: "Form background -"
        // becomes "Form background".
        auto* button = swatchButton(indexed("cmdColSelect", i), text.chopped(2));
        cmdColSelect[std::size_t(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { cmdColSelect_Click(i); });
        layout->addWidget(caption(text, button), i, 0, Qt::AlignRight);
        layout->addWidget(button, i, 1);
    }
    layout->addWidget(caption(QStringLiteral("Click the button next to item to choose new color.")),
                      5, 0, 1, 2);
    layout->setRowStretch(6, 1);
    return page;
}

QWidget* frmOptions::buildPasswordPage()
{
    auto* page = new QWidget;
    fraPassword = new QGroupBox(QStringLiteral("Change Password"));
    fraPassword->setObjectName(QStringLiteral("fraPassword"));
    txtPassword = passwordBox("txtPassword", QStringLiteral("Current Password"));
    txtNewPass = passwordBox("txtNewPass", QStringLiteral("New Password"));
    txtConfirm = passwordBox("txtConfirm", QStringLiteral("Confirm Password"));
    auto* grid = new QGridLayout(fraPassword);
    int row = 0;
    for (QLineEdit* box : {txtPassword, txtNewPass, txtConfirm}) {
        // With the filter installed, a box that receives the focus gets its whole text selected,
        // so typing replaces the old entry.
        box->installEventFilter(this);
        grid->addWidget(caption(box->accessibleName() + QLatin1Char(':'), box), row, 0,
                        Qt::AlignRight);
        grid->addWidget(box, row, 1);
        ++row;
    }
    cmdPassChange = new QPushButton(QStringLiteral("C&hange"));
    cmdPassChange->setObjectName(QStringLiteral("cmdPassChange"));
    cmdPassChange->setAutoDefault(false);
    connect(cmdPassChange, &QPushButton::clicked, this, [this] { cmdPassChange_Click(); });
    // After the loop row is 3, one past the last box, so the button takes the line below them.
    grid->addWidget(cmdPassChange, row, 1, Qt::AlignRight);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraPassword);
    layout->addStretch(1);
    return page;
}

QWidget* frmOptions::buildTicklerPage()
{
    auto* page = new QWidget;
    cmdMore = new QPushButton(QStringLiteral("more Advanced Options..."));
    cmdMore->setObjectName(QStringLiteral("cmdMore"));
    cmdMore->setFlat(true);
    cmdMore->setAutoDefault(false);
    cmdMore->installEventFilter(this);
    connect(cmdMore, &QPushButton::clicked, this, [this] { cmdMore_Click(); });

    auto* appLoad = new QGroupBox(QStringLiteral("App Load"));
    appLoad->setObjectName(QStringLiteral("fraAppLoad"));
    chkLoadTickler = new QCheckBox(QStringLiteral("Load Tickler Form on App Startup"));
    chkLoadTickler->setObjectName(QStringLiteral("chkLoadTickler"));
    chkLoadTickler->setAccessibleName(chkLoadTickler->text());
    connect(chkLoadTickler, &QCheckBox::clicked, this, [this] { enableApply(); });
    (new QVBoxLayout(appLoad))->addWidget(chkLoadTickler);

    auto* alert = new QGroupBox(QStringLiteral("Expired Alert Type"));
    alert->setObjectName(QStringLiteral("fraAlert"));
    auto* alertLayout = new QGridLayout(alert);
    soundGroup_ = new QButtonGroup(this);
    const char* soundNames[] = {"Sound with Message", "No Sound with Message",
                                "No Sound and No Message"};
    for (int i = 0; i < 3; ++i) {
        auto* opt = new QRadioButton(QString::fromLatin1(soundNames[i]));
        opt->setObjectName(indexed("optSound", i));
        opt->setAccessibleName(opt->text());
        optSound[std::size_t(i)] = opt;
        soundGroup_->addButton(opt, i);
        // Each option spans all three columns, which row 3 divides between the file box and its
        // two buttons.
        alertLayout->addWidget(opt, i, 0, 1, 3);
        connect(opt, &QRadioButton::clicked, this, [this, i] { optSound_Click(i); });
    }
    txtWavFile = new QLineEdit;
    txtWavFile->setObjectName(QStringLiteral("txtWavFile"));
    txtWavFile->setAccessibleName(QStringLiteral("Alert sound file"));
    // The box only shows the chosen file; typing into it would change nothing.
    txtWavFile->setReadOnly(true);
    cmdFile = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    cmdFile->setToolTip(QStringLiteral("Choose different wav file to sound for alert"));
    cmdFile->setAccessibleName(cmdFile->toolTip());
    cmdFile->setAutoDefault(false);
    cmdWav = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString());
    cmdWav->setObjectName(QStringLiteral("cmdWav"));
    cmdWav->setToolTip(QStringLiteral("Listen to current sound for alert"));
    cmdWav->setAccessibleName(cmdWav->toolTip());
    cmdWav->setAutoDefault(false);
    connect(cmdFile, &QPushButton::clicked, this, [this] { cmdFile_Click(); });
    connect(cmdWav, &QPushButton::clicked, this, [this] { cmdWav_Click(); });
    alertLayout->addWidget(txtWavFile, 3, 0);
    alertLayout->addWidget(cmdFile, 3, 1);
    alertLayout->addWidget(cmdWav, 3, 2);
    alertLayout->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cmdMore, 0, Qt::AlignRight);
    layout->addWidget(appLoad);
    layout->addWidget(alert);
    layout->addStretch(1);
    return page;
}

QWidget* frmOptions::buildButtons()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    const char* captions[] = {"&OK", "&Cancel", "&Apply"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]));
        button->setObjectName(indexed("cmdAction", i));
        button->setAutoDefault(false);
        button->setMinimumWidth(twips(1215));
        cmdAction[std::size_t(i)] = button;
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // OK is the button that Enter presses when the focused control does not consume the key. The
    // dialog's other push buttons have auto-default off, so none of them takes this role on
    // receiving the focus.
    cmdAction[0]->setDefault(true);
    return row;
}

QString frmOptions::defaultWavePath() const
{
    return ProgramPath(QStringLiteral("Libraries/DefaultNotify.wav"));
}

// Called at the end of the constructor, when all controls exist. An exception at any step is
// reported and goes no further, so the dialog is still constructed, but the steps after the
// failing one are left undone.
void frmOptions::Form_Load()
{
    ErrorScope es(QStringLiteral("frmOptions-Form_Load"));
    try {
        es.at(10);
        TabStrip1->setCurrentIndex(TabWindow);
        // The tab bar already stands on its first tab, so setCurrentIndex emits no signal and the
        // page has to be shown by a direct call.
        TabStrip1_Click();
        es.at(20);
        cboChoice->addItems({QStringLiteral("Textboxes"), QStringLiteral("Screen Labels"),
                             QStringLiteral("Listviews & Treeviews")});
        cboChoice->setCurrentIndex(0);
        es.at(30);
        PrepareFontListing();
        es.at(40);
        chkScreen[2]->setChecked(ShowAllCombo);
        chkScreen[1]->setChecked(SaveWindowPosition);
        chkScreen[0]->setChecked(ToolbarCaption);
        chkScreen[4]->setChecked(ToolBarVisible);
        chkScreen[3]->setChecked(ToolTipVisible);
        es.at(50);
        cmdAction[2]->setEnabled(false);
        es.at(60);
        txtWidth->setText(QString::number(ScreenWidth));
        txtHeight->setText(QString::number(ScreenHeight));
        es.at(70);
        const QString alertType = ReadIniValue(QStringLiteral("Tickler"),
                                               QStringLiteral("AlertType"), QStringLiteral("0"));
        // Any value other than 0 or 1, such as 2 or a word, selects the third option, no sound and
        // no message. The fallback passed for the setting is 0, sound with message.
        if (alertType == QLatin1String("0"))
            selectSound(0);
        else if (alertType == QLatin1String("1"))
            selectSound(1);
        else
            selectSound(2);
        es.at(80);
        const QString stored =
            ReadIniValue(QStringLiteral("Tickler"), QStringLiteral("WavFile"), QString());
        // A blank setting takes the default path without looking for the file. Otherwise the
        // stored path is tried first, then the default under Libraries, then the same file name
        // directly in the program folder. The first that exists wins, and if none does WavePath
        // stays empty.
        if (stored.trimmed().isEmpty()) {
            WavePath = defaultWavePath();
        } else {
            WavePath.clear();
            for (const QString& candidate :
                 {stored, defaultWavePath(), ProgramPath(QStringLiteral("DefaultNotify.wav"))}) {
                if (FileExists(candidate)) {
                    WavePath = candidate;
                    break;
                }
            }
        }
        txtWavFile->setText(WavePath);
        es.at(90);
        const QString loadTickler =
            ReadIniValue(QStringLiteral("Tickler"), QStringLiteral("LoadOnStart"), QString());
        // Case does not count, so "True" and "true" both tick the box. Any other value leaves it
        // as it was created, unticked.
        if (loadTickler.toUpper() == QLatin1String("TRUE"))
            chkLoadTickler->setChecked(true);
        es.at(100);
        // Must come before the swatches, because the three font swatches take their colors from
        // DialogFonts and not from FontSettings.
        DialogFonts = FontSettings;
        es.at(110);
        setSwatch(0, MDIColor);
        setSwatch(1, FormColor);
        // Font entries 0 to 2 go to swatches 2 to 4: with i = 1, the label color lands in swatch
        // 3.
        for (int i = 0; i < 3; ++i)
            setSwatch(i + 2, DialogFonts[std::size_t(i)].FontColor);
        es.at(120);
        ShowCurrent(0);
        es.at(130);
        // Has to stay the last step. The size texts set above have turned Apply on, and without
        // this the dialog would open as if the user had already changed something.
        cmdAction[2]->setEnabled(false);
    } catch (...) {
        es.report();
    }
}

void frmOptions::selectTab(int tab)
{
    // QTabBar emits currentChanged only when the index really changes. Asking for the tab already
    // in front would do nothing, so the handler is called directly. In the other case the signal
    // calls it, and a direct call would run it twice.
    if (tab == TabStrip1->currentIndex())
        TabStrip1_Click();
    else
        TabStrip1->setCurrentIndex(tab);
}

void frmOptions::setMoreOptionsEnabled(bool on)
{
    cmdMore->setEnabled(on);
}

void frmOptions::TabStrip1_Click()
{
    ErrorScope es(QStringLiteral("frmOptions-TabStrip1_Click"));
    try {
        es.at(10);
        const int tab = TabStrip1->currentIndex();
        es.at(20);
        // An index outside the pages, such as the -1 of a tab bar without a current tab, raises an
        // error that the catch below reports, and the page in view stays.
        if (tab < 0 || tab >= int(fraOptions.size()))
            Raise(errSubscript, QStringLiteral("Quorvane"),
                  QStringLiteral("Subscript out of range"));
        // The stack hides the other pages.
        pageStack_->setCurrentWidget(fraOptions[std::size_t(tab)]);
        es.at(30);
        // A control counts as visible only when its page and the dialog are shown. While the
        // constructor runs nothing is visible, so the request is skipped.
        auto focusIfVisible = [](QWidget* control) {
            if (control->isVisible())
                control->setFocus();
        };
        switch (tab) {
        case TabWindow:
            focusIfVisible(txtWidth);
            break;
        case TabFonts:
            focusIfVisible(cboChoice);
            break;
        case TabColors:
            focusIfVisible(cmdColSelect[0]);
            break;
        case TabPassword:
            es.at(40);
            // The built-in user has no row of its own to change.
            if (CurrentUserID == QLatin1String("Admin")) {
                fraPassword->setEnabled(false);
            } else {
                fraPassword->setEnabled(true);
                txtPassword->setFocus();
            }
            break;
        case TabTickler:
            focusIfVisible(chkLoadTickler);
            break;
        default:
            break;
        }
    } catch (...) {
        es.report();
    }
}

void frmOptions::enableApply()
{
    cmdAction[2]->setEnabled(true);
}

// Selecting an option in code does what a click on it does.
void frmOptions::selectStyle(int index)
{
    // setChecked does not emit clicked, so the handler needs a call of its own. The check comes
    // first, so the handler finds the new option already selected.
    optStyle.at(std::size_t(index))->setChecked(true);
    optStyle_Click(index);
}

void frmOptions::selectSound(int index)
{
    optSound.at(std::size_t(index))->setChecked(true);
    optSound_Click(index);
}

std::uint32_t frmOptions::swatchColor(int index) const
{
    return swatchColors_.at(std::size_t(index));
}

namespace
{

void paintSwatch(QPushButton* button, std::uint32_t color)
{
    // Many platform styles ignore the palette when they draw a push button, whereas a style sheet
    // sets the background in all of them. name() yields the #rrggbb form that the sheet
    // understands.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }")
            .arg(toQColor(color).name()));
}

} // namespace

void frmOptions::setSwatch(int index, std::uint32_t color)
{
    // The number is stored as given, so swatchColor returns the program's own color value and not
    // one converted back from the button. An index out of range throws here, before anything is
    // painted.
    swatchColors_.at(std::size_t(index)) = color;
    paintSwatch(cmdColSelect.at(std::size_t(index)), color);
}

void frmOptions::setFontSwatch(std::uint32_t color)
{
    // The button on the fonts page keeps its own value and has no place in swatchColors_, so
    // setting one does not repaint the other.
    cmdColorValue_ = color;
    paintSwatch(cmdColor, color);
}

QString frmOptions::statusText() const
{
    return statusPanel_->text();
}

// Answers true when the key must not reach the size box. Other events, and key presses in other
// controls, get false, and eventFilter goes on with them.
bool frmOptions::sizeBoxKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != txtWidth && watched != txtHeight))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backspace:
    // Return and Enter stop here and do not travel on to the dialog, where they would press the
    // default button OK.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    // Tab and Escape carry control characters as their text, which the digit test below would
    // reject. Letting them through first keeps moving the focus and closing the dialog by key
    // possible.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    // Only typed characters are judged; keys that type nothing (arrows,
    // Delete) keep their use.
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    // Lets through exactly one character from 0 to 9: "7" passes, while "a", "-" or a text of
    // several characters is swallowed. Comparing with the plain digits also keeps out the digits
    // of other scripts.
    return !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (sizeBoxKey(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn) {
        // Queued, so the selection is made after the mouse press that gave the focus; that press
        // places the cursor and would undo a selection made at once. When cmdMore receives the
        // focus, the cast gives null and nothing is selected.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == cmdMore &&
               (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // Entering underlines the text and recolors it like a link. Leaving removes the underline
        // and goes back to the label color in FontSettings, not to the one in DialogFonts.
        const bool over = event->type() == QEvent::Enter;
        QFont f = cmdMore->font();
        f.setUnderline(over);
        cmdMore->setFont(f);
        QPalette pal = cmdMore->palette();
        pal.setColor(QPalette::ButtonText,
                     toQColor(over ? 0xFF0000u : FontSettings[FontLabels].FontColor));
        cmdMore->setPalette(pal);
    }
    // Focus and hover events are only watched here and still go on to the control, which needs
    // them for its own drawing.
    return QDialog::eventFilter(watched, event);
}

} // namespace qv
