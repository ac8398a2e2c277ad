/*
 * Builds the tabbed information window from tables of positions in twips and hands out its labels,
 * bars and list by number for others to fill. The constructor makes the widgets once; Load then
 * sets placeholders, designed widths and timer choices, and can do so again for each new run. The
 * window gathers nothing itself: a double-click on a drive and each timer tick go out as signals
 * that carry the window. Closing it stops the timer and marks it unloaded, but the widgets stay
 * for the next Load.
 */
#include "frmCollect.h"

#include "FactTexts.h"
#include "Marlute.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

namespace marlute
{

namespace
{

// A twip is 1/1440 inch, so 15 of them make one pixel at 96 dpi. The scale is fixed and does not
// follow the screen's real dpi.
constexpr double kTwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 276 twips give 18, and 12 twips give 1 where cutting off would give
// 0.
int px(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

// Each figure is rounded on its own, so a right edge can fall a pixel away from the rounded sum:
// left 10 and width 10 give 1 + 1 = 2, while 20 twips alone give 1.
QRect tw(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

const QColor kGrey(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kHatchBlue(192, 192, 255);

// The two families number their value labels separately, so 0 exists in both. The headers share
// one numbering of their own.
enum Family { CPU, Info };

// A header and its value label on one row of a tab.
struct Row {
    // Index into both kColumns and the frames, so 0 to 3.
    int tab;
    int header;
    const char* caption;
    Family family;
    // The number by which the label is filled from outside. Changing it sends the fact to another
    // row without any error.
    int value;
    // In twips from the top of the tab's frame, not of the window.
    int top;
};

// Where the headers end and the values stand on each tab (twips); 0 for a
// width or height means "as designed for the tab".
struct Columns {
    int headerLeft;
    // The header's width is the distance from headerLeft: on the first tab 3096 - 792 = 2304
    // twips, or 154 pixels.
    int headerRight;
    int valueLeft;
    int valueWidth;
    int valueHeight;
};

// Headers that size themselves to their text may reach far to the left.
const Columns kColumns[4] = {
    {792, 3096, 3192, 3000, 276},
    {60, 3084, 3192, 3100, 264},
    {60, 1920, 2016, 2796, 270},
    {60, 3090, 3195, 2400, 270},
};

// Rows are found by their numbers, not by their order here. Header numbers must be unique, and
// value numbers unique within a family: a repeated one would replace the earlier label in the map
// and leave it on screen with no way to fill it. Value 17 and headers 11, 42 and 43 are not in the
// table; build adds them itself.
const Row kRows[] = {
    // " &Processor "
    {0, 0, "Number of Processors:", CPU, 0, 252},
    {0, 1, "Processor Type:", CPU, 1, 561},
    {0, 2, "Processor Level:", CPU, 2, 870},
    {0, 3, "Processor Revision:", CPU, 3, 1179},
    {0, 4, "CPU Speed:", CPU, 4, 1488},
    {0, 5, "H-Resolution:", Info, 0, 2064},
    {0, 6, "V-Resolution:", Info, 1, 2364},
    {0, 7, "Current Color Depth:", Info, 2, 2664},
    {0, 8, "Vertical Refresh:", Info, 3, 2970},
    {0, 9, "Font Setting:", Info, 4, 3264},
    {0, 10, "Wave Device:", Info, 5, 3744},
    // " &OS Version "
    {1, 12, "Windows Version:", Info, 6, 240},
    {1, 13, "Version #", Info, 7, 504},
    {1, 14, "Build #", Info, 8, 768},
    {1, 15, "Service Pack/Misc:", Info, 9, 1032},
    {1, 16, "Platform ID:", Info, 10, 1296},
    {1, 17, "Full Description:", Info, 11, 1560},
    {1, 18, "GetWinVer Returns:", Info, 12, 1995},
    {1, 31, "System Startup Date:", Info, 25, 2250},
    {1, 24, "Internet Explorer:", Info, 19, 2640},
    {1, 19, "DLL Major:", Info, 13, 2916},
    {1, 20, "DLL Minor:", Info, 14, 3180},
    {1, 21, "DLL Build:", Info, 15, 3456},
    {1, 22, "DLL Platform:", Info, 16, 3720},
    {1, 23, "Encryption Strength:", Info, 18, 3996},
    // " &Disk Drives "
    {2, 25, "Total Disk Size:", Info, 20, 2688},
    {2, 26, "Total Free:", Info, 21, 2988},
    {2, 27, "Disk Used:", Info, 22, 3288},
    {2, 29, "Volume Label:", Info, 24, 3588},
    {2, 28, "Volume Serial No:", Info, 23, 3888},
    // " &Memory "
    {3, 38, "Total Physical Memory:", Info, 32, 228},
    {3, 37, "Available Physical Memory:", Info, 31, 504},
    {3, 39, "Percent Available:", Info, 33, 768},
    {3, 36, "Total PageFile:", Info, 30, 1275},
    {3, 35, "Available PageFile:", Info, 29, 1560},
    {3, 40, "Percent Available:", Info, 34, 1830},
    {3, 34, "Total Virtual Memory:", Info, 28, 2310},
    {3, 33, "Available Virtual Memory:", Info, 27, 2595},
    {3, 41, "Percent Available:", Info, 35, 2850},
    {3, 32, "Memory Load:", Info, 26, 3330},
    {3, 44, "CPU Usage:", Info, 36, 3585},
};

// The cross-hatched group backgrounds: tab, top, height.
struct Group {
    int tab;
    int top;
    int height;
};
// The left edge and the width are the same for each group and stand in build.
const Group kGroups[] = {{0, 150, 1725},  {0, 1920, 2385}, {1, 120, 2415},
                         {1, 2580, 1725}, {2, 2580, 1725}, {3, 120, 1005},
                         {3, 1170, 975},  {3, 2190, 1005}, {3, 3240, 1005}};

// The decorative pictures: tab, place, and the picture that stands in.
struct Picture {
    int tab;
    int left;
    int top;
    int width;
    int height;
    QStyle::StandardPixmap pixmap;
};
const Picture kPictures[] = {
    {0, 150, 255, 480, 480, QStyle::SP_ComputerIcon},
    {0, 150, 2070, 480, 480, QStyle::SP_DesktopIcon},
    {1, 150, 240, 480, 480, QStyle::SP_ComputerIcon},
    {1, 150, 2640, 480, 480, QStyle::SP_DriveNetIcon},
    {2, 4365, 3720, 480, 480, QStyle::SP_DriveHDIcon},
    {3, 720, 3330, 750, 765, QStyle::SP_DriveFDIcon},
};

// The text a label carries until a fact replaces it. It stays visible wherever a fact is skipped,
// for example a percentage whose whole is 0.
QString placeholder(Family family, int index)
{
    if (family == CPU && index == 0)
        return QStringLiteral("0000");
    if (family == Info && index == 11)
        return QString(260, QLatin1Char('0'));
    return QStringLiteral("000");
}

QFont verdana(double points)
{
    QFont font(QStringLiteral("Verdana"));
    // Set as a fraction, because the drive list asks for 11.25 points.
    font.setPointSizeF(points);
    // Not the window's bold.
    font.setBold(false);
    return font;
}

} // namespace

Shape::Shape(Style style, const QColor& color, QWidget* parent)
    : QWidget(parent), style_(style), color_(color)
{
    // A bar or background lies over other widgets without taking their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Keeps the exact width beside the rounded pixels, so that sums made from it do not gather
// rounding errors: 442.5 twips is drawn 30 pixels wide but stays 442.5.
void Shape::setTwipsWidth(float twips)
{
    twipsWidth_ = twips;
    // A width below zero is drawn as an empty bar. The height stays as designed.
    resize(std::max(0, px(twips)), height());
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // this the right and bottom edges would be cut off.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (style_) {
    case GroupBackground:
        // A pattern brush paints just its lines, so the frame's light colour shows between them.
        p.fillRect(rect(), QBrush(color_, Qt::CrossPattern));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(r);
        break;
    case HatchedBar:
        // The solid colour has to come first; the white hatch then covers part of it.
        p.fillRect(rect(), color_);
        p.fillRect(rect(), QBrush(Qt::white, Qt::DiagCrossPattern));
        break;
    case SolidBar:
        p.fillRect(rect(), color_);
        break;
    case HatchFrame:
        // There is no solid fill, so a bar lying beneath shows through the hatch.
        p.fillRect(rect(), QBrush(color_, Qt::DiagCrossPattern));
        break;
    }
}

frmCollect::frmCollect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCollect"));
    // A fixed dialog border with a close box only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Computer Information"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // This makes 461 by 344 pixels. It is fixed because the contents stand at absolute places and
    // would not follow a change of size.
    setFixedSize(tw(0, 0, 6915, 5160).size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    build();
}

frmCollect::~frmCollect() = default;

// Runs once, from the constructor. The frames come first because the other widgets on the tabs are
// their children, and siblings stack in the order they are made, later ones on top.
void frmCollect::build()
{
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setGeometry(tw(135, 60, 6690, 5025));
    SSTab1_->tabBar()->setFont(verdana(9));
    const char* tabs[] = {" &Processor ", " &OS Version ", " &Disk Drives ", " &Memory "};
    for (int i = 0; i < 4; ++i) {
        // Made without a parent; addTab hands it to the tab control, which then owns it.
        auto* page = new QWidget;
        SSTab1_->addTab(page, QString::fromLatin1(tabs[i]));
        auto* frame = new QWidget(page);
        frame->setObjectName(QStringLiteral("fraback(%1)").arg(i));
        frame->setGeometry(tw(135, 495, 6400, 4350));
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Light));
        frame->setPalette(pal);
        frame->setAutoFillBackground(true);
        // Stored under the tab's own index, which is what the tables' tab fields refer to.
        fraback_.insert(i, frame);
    }

    // Made before the pictures and labels, so that the hatch lies behind them.
    for (const Group& g : kGroups) {
        auto* shape = new Shape(Shape::GroupBackground, kHatchBlue, fraback_[g.tab]);
        shape->setGeometry(tw(45, g.top, 6315, g.height));
    }
    for (const Picture& pic : kPictures) {
        auto* image = new QLabel(fraback_[pic.tab]);
        image->setPixmap(style()->standardIcon(pic.pixmap).pixmap(px(pic.width), px(pic.height)));
        image->setGeometry(tw(pic.left, pic.top, pic.width, pic.height));
    }

    // Makes a caption and files it under its number, where the buddy set-up and ChangeFontSettings
    // find it again.
    auto header = [this](int index, const QString& text, QWidget* parent, const QRect& place,
                         Qt::Alignment align) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QStringLiteral("lblHeader(%1)").arg(index));
        label->setFont(verdana(9));
        label->setAlignment(align | Qt::AlignVCenter);
        label->setGeometry(place);
        lblHeader_.insert(index, label);
        return label;
    };
    // Makes a blue value label, named for its family and number, such as "lblInfo(20)", and files
    // it in that family's map. It is returned so that the caller can adjust special cases.
    auto value = [this](Family family, int index, QWidget* parent, const QRect& place) {
        auto* label = new QLabel(placeholder(family, index), parent);
        label->setObjectName(
            QStringLiteral("%1(%2)").arg(family == CPU ? "lblCPU" : "lblInfo").arg(index));
        label->setFont(verdana(9));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kBlue);
        label->setPalette(pal);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(place);
        // Lets the user mark a value with the mouse and copy it.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (family == CPU ? lblCPU_ : lblInfo_).insert(index, label);
        return label;
    };

    for (const Row& row : kRows) {
        const Columns& c = kColumns[row.tab];
        QWidget* frame = fraback_[row.tab];
        // The wave device text is a whole sentence and wraps, so it gets 576 twips, 38 pixels,
        // instead of one row's height.
        const int height = (row.family == Info && row.value == 5) ? 576 : c.valueHeight;
        header(row.header, QString::fromLatin1(row.caption), frame,
               tw(c.headerLeft, row.top, c.headerRight - c.headerLeft, c.valueHeight),
               Qt::AlignRight);
        int width = c.valueWidth;
        if (row.family == Info && row.value == 36)
            width = 960;
        QLabel* label =
            value(row.family, row.value, frame, tw(c.valueLeft, row.top, width, height));
        // Both may run over several lines; starting at the top keeps the first line beside the
        // caption.
        if (row.family == Info && (row.value == 5 || row.value == 11)) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        if (row.family == Info && row.value == 11)
            label->setGeometry(tw(c.valueLeft, row.top, 3075, 450));
    }
    // Beside label 16 on its row, drawn over the end of it.
    value(Info, 17, fraback_[1], tw(3690, 3720, 2600, 264))->raise();

    // The drive list above its figures.
    QWidget* drives = fraback_[2];
    header(11,
           QStringLiteral("Drive Letter  -  Drive Type (double-click for detailed information)"),
           drives, tw(315, 240, 5730, 240), Qt::AlignHCenter);
    lstDrive_ = new QListWidget(drives);
    lstDrive_->setObjectName(QStringLiteral("lstDrive"));
    lstDrive_->setAccessibleName(lblHeader_[11]->text());
    lstDrive_->setGeometry(tw(45, 480, 6315, 1995));
    lstDrive_->setFont(verdana(11.25));
    lstDrive_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The clicked item is not passed on, because a double-click has already made it the current
    // row.
    connect(lstDrive_, &QListWidget::itemDoubleClicked, this, [this] { lstDrive_DblClick(); });

    // The rectangle holds twips, not pixels, and is converted here. It is also kept in designed_,
    // from which Load restores the width after facts have changed it.
    auto bar = [this](QMap<int, Shape*>& family, int index, Shape::Style style, const QColor& color,
                      QWidget* parent, const QRect& twips, const char* name) {
        auto* shape = new Shape(style, color, parent);
        shape->setObjectName(QString::fromLatin1(name) + QStringLiteral("(%1)").arg(index));
        shape->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
        shape->setTwipsWidth(float(twips.width()));
        designed_.insert(shape, twips);
        family.insert(index, shape);
    };
    // Bar 0 is the full scale. The other two start 12 twips wide, one pixel, until the drive
    // figures size them against it.
    bar(shDisk_, 0, Shape::HatchedBar, Qt::black, drives, QRect(4365, 2685, 1770, 225), "shDisk");
    bar(shDisk_, 1, Shape::HatchedBar, Qt::blue, drives, QRect(4368, 2988, 12, 228), "shDisk");
    bar(shDisk_, 2, Shape::HatchedBar, Qt::red, drives, QRect(4368, 3288, 12, 228), "shDisk");

    // The processor-load gauge and the refresh interval.
    QWidget* memory = fraback_[3];
    // Bar 1 is made before bar 0, so that the hatched frame lies over the green load.
    bar(shMem_, 1, Shape::SolidBar, QColor(0, 255, 0), memory, QRect(3990, 3510, 1500, 255),
        "shMem");
    bar(shMem_, 0, Shape::HatchFrame, Qt::black, memory, QRect(3984, 3480, 1500, 252), "shMem");
    auto* line = new QFrame(memory);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(tw(3072, 2135 - 15, 2400, 30));
    header(42, QStringLiteral("Timer Update?"), memory, tw(700, 3870, 3090 - 700, 270),
           Qt::AlignRight);
    cboTimer_ = new QComboBox(memory);
    cboTimer_->setObjectName(QStringLiteral("cboTimer"));
    cboTimer_->setAccessibleName(QStringLiteral("Timer Update?"));
    // A drop-down is read by its value; its caption is the label it is the
    // buddy of, here the heading beside it.
    lblHeader_.value(42)->setBuddy(cboTimer_);
    // Editable, so that an interval missing from the list can be typed; NoInsert keeps Enter from
    // adding the typed text to the list.
    cboTimer_->setEditable(true);
    cboTimer_->setInsertPolicy(QComboBox::NoInsert);
    cboTimer_->setGeometry(tw(3192, 3840, 780, 330));
    cboTimer_->setFont(verdana(9));
    QPalette pal = cboTimer_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    cboTimer_->setPalette(pal);
    // Typing and picking both lead to cboTimer_Change. A pick may raise both signals, which just
    // sets the same interval twice; picking the entry already shown changes no text and raises the
    // second one alone.
    connect(cboTimer_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { cboTimer_Change(text); });
    connect(cboTimer_, &QComboBox::activated, this,
            [this](int index) { cboTimer_Change(cboTimer_->itemText(index)); });
    header(43, QStringLiteral("seconds (0 is off)"), memory, tw(4125, 3870, 2200, 270),
           Qt::AlignLeft);

    // Not started here; cboTimer_Change does that once an interval above 0 is chosen.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// Brings the window back to its designed state, whatever an earlier run left in it. It must run
// before facts are written, since it overwrites them.
void frmCollect::Load()
{
    for (auto it = lblCPU_.cbegin(); it != lblCPU_.cend(); ++it)
        it.value()->setText(placeholder(CPU, it.key()));
    for (auto it = lblInfo_.cbegin(); it != lblInfo_.cend(); ++it)
        it.value()->setText(placeholder(Info, it.key()));
    for (auto it = designed_.cbegin(); it != designed_.cend(); ++it)
        static_cast<Shape*>(it.key())->setTwipsWidth(float(it.value().width()));
    lstDrive_->clear();
    centreFrames();

    // Filling the list would raise a text change for its first entry and again for later changes.
    // The signals stay blocked to the end of this function, and cboTimer_Change is called once by
    // hand for the entry "0".
    const QSignalBlocker quiet(cboTimer_);
    cboTimer_->clear();
    // The 61 entries run from 0 to 60, so that an entry's index equals its seconds.
    for (int i = 0; i <= 60; ++i)
        cboTimer_->insertItem(i, QString::number(i));
    cboTimer_->setCurrentIndex(0);
    cboTimer_Change(cboTimer_->itemText(0));

    SSTab1_->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Computer Information - v") +
                   texts::VersionText(VersionMajor, VersionMinor, VersionRevision));
    // Set last, so that a load cut short by an exception does not count as loaded.
    loaded_ = true;
}

void frmCollect::centreFrames()
{
    // Each frame centred across the tab control, 100 twips below its centre.
    const QPoint centred(px(6690 / 2.0 - 6400 / 2.0), px(5025 / 2.0 - 4350 / 2.0 + 100));
    for (QWidget* frame : std::as_const(fraback_)) {
        QWidget* page = frame->parentWidget();
        // The point is measured from the tab control's corner, but a frame moves within its page,
        // so it has to be converted.
        QPoint at = page->mapFrom(SSTab1_, centred);
        // Before the tabs are shown their pages have no final place, so the height of the tab bar
        // serves as an estimate of how far down a page begins.
        if (!SSTab1_->isVisible())
            at = centred - QPoint(0, SSTab1_->tabBar()->sizeHint().height());
        // Keeps the frame's top left corner on the page when the tab bar is taller than the
        // offset.
        frame->move(std::max(0, at.x()), std::max(0, at.y()));
    }
}

void frmCollect::showEvent(QShowEvent* event)
{
    // By now the tab control is visible, so the real page positions replace the estimate made in
    // Load.
    QDialog::showEvent(event);
    centreFrames();
}

// Resets the records alone; the labels change when ChangeFontSettings applies them.
void frmCollect::SetFontDefaults()
{
    for (LabelFont& record : labelFonts_)
        record = {QStringLiteral("MS Sans Serif"), 8, Qt::black, false, false};
}

// Record 0 goes to the headers and record 1 to both families of values. The colour set here
// replaces the blue that build gave the values.
void frmCollect::ChangeFontSettings()
{
    auto apply = [](QLabel* label, const LabelFont& record) {
        QFont font = label->font();
        font.setFamily(record.name);
        font.setBold(record.bold);
        font.setItalic(record.italic);
        // Qt refuses a point size of 0 or less, so such a record keeps the label's present size.
        if (record.size > 0)
            font.setPointSize(record.size);
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, record.color);
        label->setPalette(pal);
    };
    for (QLabel* label : std::as_const(lblHeader_))
        apply(label, labelFonts_[0]);
    for (QLabel* label : std::as_const(lblInfo_))
        apply(label, labelFonts_[1]);
    for (QLabel* label : std::as_const(lblCPU_))
        apply(label, labelFonts_[1]);
}

void frmCollect::addDrive(const QString& text, const QString& root)
{
    // Giving the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(text, lstDrive_);
    // The root is kept apart from the shown text, which also holds the drive type, so it need not
    // be cut out again.
    item->setData(Qt::UserRole, root);
}

// Empty for a row that does not exist, including the -1 that stands for no current row.
QString frmCollect::driveRoot(int row) const
{
    const QListWidgetItem* item = lstDrive_->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmCollect::cboTimer_Change(const QString& text)
{
    const std::optional<int> ms = texts::IntervalMs(text);
    // A text that gives no interval, such as a half-typed one, leaves the timer running as it was.
    if (!ms)
        return;
    // An interval of 0 stops the timer: a running Qt timer at 0 would tick
    // without pause.
    Timer1_->setInterval(*ms);
    // Starting a timer that is already running begins its interval anew, so the next tick comes a
    // full interval after the change.
    if (*ms > 0)
        Timer1_->start();
    else
        Timer1_->stop();
}

void frmCollect::lstDrive_DblClick()
{
    // Without a current row the root is empty, and no signal goes out.
    const QString root = driveRoot(lstDrive_->currentRow());
    if (!root.isEmpty())
        emit RefreshDriveStats(this, root);
}

void frmCollect::Timer1_Timer()
{
    // The window goes along as the argument, so the receiver knows which labels to fill.
    emit RefreshMemory(this);
}

// Without this the timer would go on asking for memory readings behind a closed window. The texts
// stay until the next Load.
void frmCollect::unload()
{
    Timer1_->stop();
    loaded_ = false;
}

// QDialog's accept and reject both end here, so the OK and Escape routes unload the window too.
void frmCollect::done(int result)
{
    unload();
    QDialog::done(result);
}

void frmCollect::closeEvent(QCloseEvent* event)
{
    // The base class may answer a close by rejecting the dialog, which unloads again through done.
    // The second time changes nothing: the timer is stopped and the flag already false.
    unload();
    QDialog::closeEvent(event);
}

} // namespace marlute
