/*
 * Shows a tree of guide topics on the left and the chosen topic's help on the right, with a link
 * that opens the window a topic speaks of. The constructor builds the widgets, then BuildTopicTree
 * fills the tree for the user's security level. Tree clicks, the keyboard and the Next and
 * Previous buttons all set CurrentTopic first and then call ShowTopic, which brings buttons, tree
 * and text into line with it. ShowTopic itself moves the tree's current item, so showing_ marks
 * that change as the wizard's own. The event filter drives the link's colour and click, and
 * closing stores the start-up choice.
 */
#include "frmWiz.h"

#include "WizardTopics.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/HeadingNames.h"
#include "core/style/TreeCaptions.h"
#include "platform/Colors.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace qv
{

namespace
{

// The link's colours double as its state: black at rest, blue under the mouse, red while pressed.
// eventFilter compares linkColor_ with these values, so they must stay distinct.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0xFF0000; // stored as &H00BBGGRR
constexpr std::uint32_t kDarkBlue = 0x800000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kLightGrey = 0xE0E0E0;

// Each topic item keeps its key, such as "P13", under this role; node, topicOf and trvUser_Click
// read it back.
constexpr int kKeyRole = Qt::UserRole;

// Sizes such as 9.75 and 15.75 are fractions of a point, so the floating-point setter is used; a
// whole-number size would lose the fraction.
QFont fontOf(const char* family, double points, bool bold = false, bool underline = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

void setTextColor(QWidget* w, std::uint32_t color)
{
    // Starting from the widget's present palette keeps what setBackground put there: chkMaster
    // gets its background first and its text colour after.
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, toQColor(color));
    w->setPalette(pal);
}

// Buttons (the check box among them) fill their background from the button
// colour, other controls from the window colour.
void setBackground(QWidget* w, std::uint32_t color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    pal.setColor(QPalette::Button, toQColor(color));
    w->setPalette(pal);
    // A plain child widget such as picLeft does not paint its palette's background unless told to.
    w->setAutoFillBackground(true);
}

// A label shows a line break for every CR LF and for a lone CR alike.
QString displayText(QString text)
{
    // The pairs go first. "\r\r\r\n" becomes "\r\r\n" and then three "\n", one for each CR; in the
    // other order the closing pair would turn into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The picture at the top of the topic list: a signpost.
QPixmap signpost()
{
    // The drawing is laid out in fractions of the picture's size, so it scales with twips. On a 60
    // pixel square the right arm runs from 12 to 28 with its tip at 20, and the left arm from 30
    // to 46 with its tip at 38.
    QPixmap pm(twips(900), twips(900));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    const int w = pm.width();
    const int h = pm.height();
    p.drawLine(w / 2, h / 6, w / 2, h - 4);
    p.setBrush(QColor(255, 220, 0));
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(QPolygon({QPoint(w / 2, h / 5), QPoint(w - 6, h / 5), QPoint(w - 2, h / 3),
                            QPoint(w - 6, h * 7 / 15), QPoint(w / 2, h * 7 / 15)}));
    p.drawPolygon(QPolygon({QPoint(w / 2, h / 2), QPoint(6, h / 2), QPoint(2, h * 19 / 30),
                            QPoint(6, h * 23 / 30), QPoint(w / 2, h * 23 / 30)}));
    return pm;
}

// The number a node's key stands for, or `fallback` for a key too short to
// hold one.
int topicOf(const QTreeWidgetItem* item, int fallback)
{
    const QString key = item->data(0, kKeyRole).toString();
    if (key.size() < 2)
        return fallback;
    bool ok = false;
    // Drops the letter, so "P13" gives 13. Anything but a number after the letter throws, and
    // goNext and goPrevious answer that by showing topic 0.
    const int n = key.mid(1).toInt(&ok);
    if (!ok)
        throw std::runtime_error("topic key is not a number");
    return n;
}

// The item `offset` places away under the same parent, or among the top-level items. Qt returns
// null for an index outside the list, so stepping past either end gives null, which goNext and
// goPrevious take as the sign to leave the group.
QTreeWidgetItem* sibling(QTreeWidgetItem* item, int offset)
{
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(item) + offset);
    QTreeWidget* tree = item->treeWidget();
    return tree->topLevelItem(tree->indexOfTopLevelItem(item) + offset);
}

} // namespace

frmWiz::frmWiz(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmWiz"));
    setWindowTitle(QStringLiteral("Quorvane - Wizard"));
    // CustomizeWindowHint turns off the default title-bar hints, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(twips(10125), twips(6510));
    setFont(fontOf("Verdana", 9.75));
    // Without tracking, Qt sends mouse moves only while a button is held. The form, fraBack,
    // lblMsg, the scroll viewport and lblLink all get tracking and this filter, so that the link
    // can light up and go dark again on plain movement.
    setMouseTracking(true);
    installEventFilter(this);

    SSSplitter1 = new QSplitter(Qt::Horizontal, this);
    SSSplitter1->setObjectName(QStringLiteral("SSSplitter1"));
    SSSplitter1->setChildrenCollapsible(false);

    // Most widgets here are made without a parent; the layouts, the scroll area and the splitter
    // take them over when they are added, and the form then owns them all.
    picLeft = new QWidget;
    picLeft->setObjectName(QStringLiteral("picLeft"));
    setBackground(picLeft, kBlue);
    imgPic = new QLabel;
    imgPic->setObjectName(QStringLiteral("imgPic"));
    imgPic->setPixmap(signpost());
    imgPic->setAlignment(Qt::AlignCenter);
    trvUser = new QTreeWidget;
    trvUser->setObjectName(QStringLiteral("trvUser"));
    trvUser->setAccessibleName(QStringLiteral("Topics"));
    trvUser->setColumnCount(1);
    HideTreeHeading(trvUser);
    KeepTreeCaptionsWhole(trvUser);
    chkMaster = new QCheckBox(QStringLiteral("Show Wizard on Startup."));
    chkMaster->setObjectName(QStringLiteral("chkMaster"));
    chkMaster->setAccessibleName(chkMaster->text());
    // Holds until BuildTopicTree reads the stored choice, and stays if that reading fails.
    chkMaster->setChecked(true);
    setBackground(chkMaster, kBlue);
    setTextColor(chkMaster, kLightGrey);
    auto* left = new QVBoxLayout(picLeft);
    left->addWidget(imgPic);
    left->addWidget(trvUser, 1);
    left->addWidget(chkMaster);

    auto* right = new QWidget;
    auto* fraTop = new QFrame;
    fraTop->setObjectName(QStringLiteral("fraTop"));
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("lblWrk(%1)").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        lblWrk[std::size_t(i)] = label;
    }
    lblWrk[0]->setFont(fontOf("Verdana", 15.75, false, true));
    setTextColor(lblWrk[0], kDarkBlue);
    setTextColor(lblWrk[1], kBlue);
    auto* top = new QVBoxLayout(fraTop);
    top->addWidget(lblWrk[0]);
    top->addWidget(lblWrk[1]);

    fraBack = new QFrame;
    fraBack->setObjectName(QStringLiteral("fraBack"));
    setBackground(fraBack, 0xFFFFFF);
    fraBack->setMouseTracking(true);
    fraBack->installEventFilter(this);
    lblMsg = new QLabel;
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setFont(fontOf("Tahoma", 9.75));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackground(lblMsg, 0xFFFFFF);
    lblMsg->setMouseTracking(true);
    lblMsg->installEventFilter(this);
    // The longer help texts need more room than the window has.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrMsg"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lblMsg);
    scroll->viewport()->setMouseTracking(true);
    scroll->viewport()->installEventFilter(this);
    setBackground(scroll->viewport(), 0xFFFFFF);
    lblLink = new QLabel(QStringLiteral("Show Me Screen"));
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setAccessibleName(lblLink->text());
    lblLink->setFont(fontOf("Verdana", 9.75, false, true));
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->setMouseTracking(true);
    lblLink->installEventFilter(this);
    auto* back = new QVBoxLayout(fraBack);
    back->addWidget(scroll, 1);
    back->addWidget(lblLink, 0, Qt::AlignLeft);

    auto* fraBottom = new QFrame;
    fraBottom->setObjectName(QStringLiteral("fraBottom"));
    auto* bottom = new QHBoxLayout(fraBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    const char* captions[] = {"&Close", "&Next", "&Previous"};
    // The index is what cmdAction_Click switches on: 0 closes, 1 goes forward, 2 goes back. Next
    // and Previous start disabled and are enabled by ShowTopic according to the current topic.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]));
        button->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        button->setFont(fontOf("Arial", 9, true));
        button->setMinimumWidth(twips(1200));
        button->setEnabled(i == 0);
        cmdAction[std::size_t(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // Placed in reverse, so the row reads Previous, Next, Close from left to right while the
    // indexes stay as they are.
    for (int i : {2, 1, 0})
        bottom->addWidget(cmdAction[std::size_t(i)]);

    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(fraTop);
    rightLayout->addWidget(fraBack, 1);
    rightLayout->addWidget(fraBottom);

    SSSplitter1->addWidget(picLeft);
    SSSplitter1->addWidget(right);
    // A first division; FitTopicPane replaces it once the captions are in the tree and can be
    // measured.
    SSSplitter1->setSizes({twips(3300), twips(10125 - 3300)});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSSplitter1);

    // A click on another topic fires this signal as well as currentItemChanged, and the second run
    // just sets the same state again. A click on the topic that is already current arrives through
    // this signal alone.
    connect(trvUser, &QTreeWidget::itemClicked, this, [this] { trvUser_Click(); });
    // The keyboard moves through the topics as clicks do.
    connect(trvUser, &QTreeWidget::currentItemChanged, this, [this] {
        if (!showing_)
            trvUser_Click();
    });

    // Needs the widgets above to exist: it touches the check box, the link, the labels, the tree,
    // the buttons and the splitter.
    BuildTopicTree();

    // The main window serves only to centre the wizard and does not become its parent. Without
    // one, the wizard is centred in the free area of the screen.
    const QWidget* owner = MainWindow;
    const QRect area = owner ? owner->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

// Reads the start-up choice, adds the topics the user's level may see and shows the welcome. The
// topic table has to list a group before its topics, because node finds the parent among the items
// added so far.
void frmWiz::BuildTopicTree()
{
    // A failure ends the building there; the window opens as far as it got.
    try {
        // A missing entry counts as "TRUE". The comparison ignores case, so "true" ticks the box,
        // while any other word, such as "yes", clears it.
        chkMaster->setChecked(ReadIniValue(QStringLiteral("MAINWIN"), QStringLiteral("LoadWizard"),
                                           QStringLiteral("TRUE"))
                                  .toUpper() == QLatin1String("TRUE"));
        ResetLinkColor();
        lblWrk[0]->setText(QStringLiteral("Quorvane Navigation Wizard"));
        // Keeps the currentItemChanged handler quiet, so no topic is shown from a half-filled
        // tree.
        showing_ = true;
        for (const WizardTopic& topic : WizardTopics()) {
            if (SecurityLevel < topic.minimumLevel)
                continue;
            auto* item = new QTreeWidgetItem({QString::fromLatin1(topic.caption)});
            item->setData(0, kKeyRole, QStringLiteral("P%1").arg(topic.number));
            if (topic.parent < 0) {
                trvUser->addTopLevelItem(item);
            } else if (QTreeWidgetItem* group = node(topic.parent)) {
                group->addChild(item);
            } else {
                // The group was left out of the tree, so nothing has taken ownership of this item
                // and it must be freed here.
                delete item;
            }
        }
        showing_ = false;
        FitTopicPane();
        // FitTopicPane leaves every group open after measuring. Closing them has to come before
        // ShowTopic, which opens the group of the topic it shows.
        trvUser->collapseAll();
        LastTopic = kLastTopic;
        CurrentTopic = 0;
        ShowTopic();
    } catch (...) {
        // The tree shows what was filled before the failure.
        showing_ = false;
    }
}

void frmWiz::FitTopicPane()
{
    // The topic list is as wide as its widest caption with every group open,
    // as far as the help beside it keeps half the window; past that the list
    // scrolls sideways (the captions are never cut).
    {
        const QSignalBlocker quiet(trvUser);
        trvUser->expandAll();
    }
    // The scroll bar's width is added so that a vertical bar does not take its room from the
    // widest caption.
    const int captions =
        TreeCaptionsWidth(trvUser) +
        trvUser->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, trvUser);
    const QMargins margins = picLeft->layout()->contentsMargins();
    const int total = width();
    // std::clamp needs its lower bound to be no greater than its upper one. The window is fixed at
    // 10125 twips, so half of it, about 5062, stays above 3300; a much narrower window would break
    // this.
    const int pane =
        std::clamp(captions + margins.left() + margins.right(), twips(3300), total / 2);
    SSSplitter1->setSizes({pane, total - pane});
}

// Walks the whole tree, collapsed groups included, and returns null when the user's level left the
// topic out.
QTreeWidgetItem* frmWiz::node(int topic) const
{
    const QString key = QStringLiteral("P%1").arg(topic);
    for (QTreeWidgetItemIterator it(trvUser); *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

// Brings the window into line with CurrentTopic, which the caller sets beforehand.
void frmWiz::ShowTopic()
{
    // Every step on its own: a failing one is passed over.
    try {
        // At topic 0 Previous is off and Next on; at topic 18 it is the other way round.
        cmdAction[2]->setEnabled(CurrentTopic > 0);
        cmdAction[1]->setEnabled(CurrentTopic < LastTopic);
    } catch (...) {
        // The buttons keep their state; the topic is still shown.
    }
    try {
        showing_ = true;
        // The topic marked before is not remembered, so every item goes back to black before one
        // turns red.
        for (QTreeWidgetItemIterator it(trvUser); *it; ++it)
            (*it)->setForeground(0, toQColor(kBlack));
        if (QTreeWidgetItem* item = node(CurrentTopic)) {
            if (item->parent())
                item->parent()->setExpanded(true);
            // This fires currentItemChanged at once. Without showing_ the handler would call
            // ShowTopic again from inside itself.
            trvUser->setCurrentItem(item);
            trvUser->scrollToItem(item);
            item->setForeground(0, toQColor(kRed));
        }
        showing_ = false;
    } catch (...) {
        // The tree keeps its marks; the topic's text is still shown.
        showing_ = false;
    }
    try {
        ShowTopicText();
    } catch (...) {
        // The text of the topic before stays.
    }
}

void frmWiz::ShowTopicText()
{
    lblWrk[1]->setText(TopicSectionLine(CurrentTopic));
    // The range is checked before the number is used as an index into the topic table.
    const bool hasLink = CurrentTopic >= 0 && CurrentTopic <= kLastTopic &&
                         WizardTopics()[std::size_t(CurrentTopic)].link != TopicLink::None;
    lblLink->setVisible(hasLink);
    lblMsg->setText(displayText(TopicHelpText(CurrentTopic, SecurityLevel)));
}

void frmWiz::ResetLinkColor()
{
    setLinkColor(kBlack);
}

void frmWiz::setLinkColor(std::uint32_t color)
{
    linkColor_ = color;
    setTextColor(lblLink, color);
    // repaint draws at once instead of waiting for the event loop, so the new colour is seen
    // before a click goes on to open a window.
    lblLink->repaint();
}

// Moves in reading order from the tree's current item: into a group's first topic, else to the
// next sibling, else to whatever follows the parent. At level 5, 13 leads to its child 14; 12 is
// the last in its group, so the step goes up to 1 and across to 13.
void frmWiz::goNext()
{
    // The button is disabled here, but cmdAction_Click is public and can be called without it.
    if (CurrentTopic >= LastTopic)
        return;
    try {
        QTreeWidgetItem* selected = trvUser->currentItem();
        if (!selected)
            throw std::runtime_error("no topic selected");
        QTreeWidgetItem* target = nullptr;
        if (selected->childCount() > 0) {
            target = selected->child(0);
        } else if ((target = sibling(selected, 1)) == nullptr) {
            QTreeWidgetItem* parent = selected->parent();
            target = parent ? sibling(parent, 1) : nullptr;
        }
        if (!target)
            throw std::runtime_error("no next topic");
        CurrentTopic = topicOf(target, LastTopic);
        ShowTopic();
    } catch (...) {
        // Past the last topic the guide starts again at the first.
        CurrentTopic = 0;
        ShowTopic();
    }
}

// The reverse of goNext: the previous sibling, or that sibling's last child if it is a group, else
// the parent. At level 5, 13 finds group 1 before it and lands on 12, while 14 has no sibling
// before it and goes up to 13.
void frmWiz::goPrevious()
{
    if (CurrentTopic < 1)
        return;
    try {
        QTreeWidgetItem* selected = trvUser->currentItem();
        if (!selected)
            throw std::runtime_error("no topic selected");
        QTreeWidgetItem* target = sibling(selected, -1);
        if (target) {
            if (target->childCount() > 0)
                target = target->child(target->childCount() - 1);
        } else {
            target = selected->parent();
        }
        if (!target)
            throw std::runtime_error("no previous topic");
        CurrentTopic = topicOf(target, 0);
        ShowTopic();
    } catch (...) {
        // Before the first topic the guide stays at the first.
        CurrentTopic = 0;
        ShowTopic();
    }
}

void frmWiz::cmdAction_Click(int index)
{
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        goNext();
        break;
    case 2:
        goPrevious();
        break;
    default:
        break;
    }
}

// Takes the topic from the tree's current item rather than from a signal's arguments, so that both
// connections can share it. With no current item, or a key without a number, the topic stays as it
// is.
void frmWiz::trvUser_Click()
{
    try {
        const QTreeWidgetItem* selected = trvUser->currentItem();
        if (!selected)
            return;
        bool ok = false;
        const int topic = selected->data(0, kKeyRole).toString().mid(1).toInt(&ok);
        if (!ok)
            return;
        CurrentTopic = topic;
        ShowTopic();
    } catch (...) {
        // The topic shown before stays.
    }
}

// Carries out the current topic's link. LoadForm answers 1 when the window is open, and just then
// does FindOpenForm get asked for the window to start a record or contract in.
void frmWiz::lblLink_Click()
{
    if (CurrentTopic < 0 || CurrentTopic > kLastTopic)
        return;
    const WizardTopic& topic = WizardTopics()[std::size_t(CurrentTopic)];
    const QString window = QString::fromLatin1(topic.window);
    switch (topic.link) {
    case TopicLink::Sample:
        MsgBox(
            QStringLiteral("By clicking on this link, \r\nthe screen associated for this section "
                           "will load."),
            vbInformation | vbOKOnly, QStringLiteral("Sample Load"));
        break;
    case TopicLink::Open:
        LoadForm(window, true);
        break;
    case TopicLink::OpenAndAdd:
        // A refused or missing window starts no record.
        if (LoadForm(window, true) == 1)
            recordwindow::cmdAdd_Click(FindOpenForm(window));
        break;
    case TopicLink::NewContract:
        // Passing false loads the window without showing it; Create is then called on it.
        if (LoadForm(window, false) == 1)
            recordwindow::Create(FindOpenForm(window));
        break;
    case TopicLink::None:
        break;
    }
}

bool frmWiz::RefreshComboLists(int)
{
    return true;
}

void frmWiz::closeEvent(QCloseEvent* event)
{
    // Set before writing, so closing the same window again does not write the setting a second
    // time.
    if (!stored_) {
        stored_ = true;
        WriteIniValue(QStringLiteral("MAINWIN"), QStringLiteral("LoadWizard"),
                      chkMaster->checkState() != Qt::Unchecked ? QStringLiteral("TRUE")
                                                               : QStringLiteral("FALSE"));
    }
    event->accept();
}

// Runs the link's colour states: a move over it turns black to blue, a press turns blue to red, a
// release turns red to blue, and a move over any other watched widget returns it to black.
// Returning true ends the handling of the link's mouse events here.
bool frmWiz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblLink) {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (linkColor_ == kBlack)
                setLinkColor(kBlue);
            return true;
        case QEvent::MouseButtonPress:
            if (linkColor_ == kBlue)
                setLinkColor(kRed);
            return true;
        case QEvent::MouseButtonRelease: {
            if (linkColor_ == kRed)
                setLinkColor(kBlue);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The label still receives the release after the mouse was dragged off it with the
            // button down. Checking the position lets the user cancel a click that way.
            if (lblLink->rect().contains(mouse->position().toPoint()))
                lblLink_Click();
            return true;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::MouseMove) {
        // Anywhere else on the window the link goes back to black.
        if (linkColor_ != kBlack)
            ResetLinkColor();
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterWizardForm()
{
    // A window of its own, without an owner, so it may stay open beside the
    // windows it opens.
    RegisterForm(QStringLiteral("frmWiz"), [] { return new frmWiz; });
}

} // namespace qv
