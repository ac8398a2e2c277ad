// The frame of a record window: layout, load, page switching with the page
// loader, and resizing.

#include "RecordWindow.h"
#include "RecordTree.h"
#include "RecordWriter.h"

#include "PageControl.h"
#include "PageRegistry.h"
#include "PageToolbar.h"
#include "RecordImages.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/TreeCaptions.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "navigation/frmSearch.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/SSScroll.h"

#include <QMdiSubWindow>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv::records
{

RecordWindow::RecordWindow(WindowDescription description, std::vector<TreeNodeSpec> skeleton,
                           QWidget* parent)
    : QWidget(parent), description_(std::move(description)), skeleton_(std::move(skeleton)),
      tree_(std::make_unique<RecordTree>(description_, skeleton_, state_,
                                         static_cast<RecordHost&>(*this))),
      writer_(std::make_unique<RecordWriter>(description_, state_, *tree_,
                                             static_cast<RecordHost&>(*this)))
{
    setObjectName(description_.name);
    setWindowTitle(description_.caption);
    setProperty("MDIChild", true);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    resize(twips(description_.width), twips(description_.height));
    img16_ = MakeRecordImages(description_.imageLetters);
    setWindowIcon(img16_.value(0));
    buildLayout();
    if (!description_.parentKeyTables.tables.isEmpty())
        numberChange_ = [](RecordWindow& w, const QString& oldKey, const QString& newKey) {
            return w.writer_->changeParentKey(oldKey, newKey);
        };
}

RecordWindow::~RecordWindow()
{
    // The page is destroyed with the window's children, after this part of
    // the window: what it signals on its way out must not reach it.
    if (state_.page)
        disconnect(state_.page, nullptr, this, nullptr);
}

QString RecordWindow::routine(const char* name) const
{
    return description_.routine(name);
}

QString RecordWindow::shortRoutine(const char* name) const
{
    return description_.shortRoutine(name);
}

bool RecordWindow::changeParentNumber(const QString& oldKey, const QString& newKey)
{
    return numberChange_ && numberChange_(*this, oldKey, newKey);
}

KeyedTree* RecordWindow::nodes() const
{
    return trvMinor_->Nodes;
}

void RecordWindow::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tbrHeader_ = new PageToolbar(this);
    tbrHeader_->setMinimumHeight(twips(540));
    // The page area gives way when the window is short, never the tool bar.
    tbrHeader_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(tbrHeader_);
    connect(tbrHeader_, &PageToolbar::ButtonClick, this, &RecordWindow::tbrHeader_ButtonClick);
    connect(tbrHeader_, &PageToolbar::ButtonMenuClick, this,
            &RecordWindow::tbrHeader_ButtonMenuClick);

    SSSplitter1_ = new QSplitter(Qt::Horizontal, this);
    SSSplitter1_->setObjectName(QStringLiteral("SSSplitter1"));
    SSSplitter1_->setChildrenCollapsible(false);
    layout->addWidget(SSSplitter1_, 1);

    trvMinor_ = new ctlTree(SSSplitter1_);
    trvMinor_->setObjectName(QStringLiteral("trvMinor"));
    trvMinor_->setMinimumWidth(twips(1200));
    connect(trvMinor_, &ctlTree::NodeClick, this, &RecordWindow::trvMinor_NodeClick);
    connect(trvMinor_, &ctlTree::Expand, this, &RecordWindow::trvMinor_Expand);
    connect(trvMinor_, &ctlTree::Collapse, this, &RecordWindow::trvMinor_Collapse);
    // The panel's view buttons answer only in a window that lists many
    // parents; the others hide them.
    connect(trvMinor_, &ctlTree::ShowAll, this, [this](bool& value) { trvMinor_ShowAll(value); });
    connect(trvMinor_, &ctlTree::ReturnDefault, this, &RecordWindow::trvMinor_ReturnDefault);

    pageArea_ = new QWidget(SSSplitter1_);
    pageArea_->setObjectName(QStringLiteral("picPage"));
    pageLayout_ = new QVBoxLayout(pageArea_);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    pageLayout_->setSpacing(twips(60));

    SSScroll1_ = new SSScroll(pageArea_);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("picCanvas"));
    SSScroll1_->setWidget(canvas_);
    pageLayout_->addWidget(SSScroll1_, 1);

    ctlButton_ = new ctlAMDCButton2(pageArea_);
    ctlButton_->setObjectName(QStringLiteral("ctlButton"));
    ctlButton_->setFixedHeight(twips(765));
    pageLayout_->addWidget(ctlButton_, 0);
    connect(ctlButton_, &ctlAMDCButton2::AddClick, this, &RecordWindow::cmdAdd_Click);
    connect(ctlButton_, &ctlAMDCButton2::ModifyClick, this, &RecordWindow::cmdModify_click);
    connect(ctlButton_, &ctlAMDCButton2::DeleteClick, this, &RecordWindow::cmdDelete_Click);
    connect(ctlButton_, &ctlAMDCButton2::ClearClick, this, &RecordWindow::cmdClear_Click);
    connect(ctlButton_, &ctlAMDCButton2::CloseClick, this, &RecordWindow::ctlButton_CloseClick);

    SSSplitter1_->setStretchFactor(0, 0);
    SSSplitter1_->setStretchFactor(1, 1);
}

void RecordWindow::Form_Load()
{
    ErrorScope es(shortRoutine("Form_Load"));
    const auto step = [&](int line, const std::function<void()>& body) {
        es.at(line);
        try {
            body();
        } catch (...) {
            es.report();
        }
    };
    const ParentListSpec& list = description_.parentList;
    step(10, [&] { BuildToolbar(); });
    // A window of many parents opens on its first page, ready for a new one.
    step(20, [&] { showScreen(list.present() ? 1 : -1); });
    step(30, [&] {
        trvMinor_->setImageList(img16_);
        trvMinor_->setModule(description_.moduleNumber);
        trvMinor_->setShowView(list.present());
        if (list.present())
            trvMinor_->setViewCaption(list.viewCaption);
    });
    step(40, [&] {
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
    });
    step(50, [&] {
        for (const FrameTypeSpec& spec : description_.frameTypes)
            if (spec.onlyWhileShown)
                tbrHeader_->setButtonEnabled(spec.frameType, false);
    });
    if (list.present()) {
        step(60, [&] { ResetTree(); });
        step(70, [&] { FindVisibleFrameI(); });
        showAll_ = false;
        step(80, [&] { FillParentList(); });
    }
    state_.changed = false;
}

void RecordWindow::BuildToolbar()
{
    try {
        tbrHeader_->rebuild(description_.frameTypes, ToolbarCaption, img16_);
        // A rebuild (the options changed) keeps what the record shown offers.
        if (state_.frameType >= 0)
            applyToolbarStates();
    } catch (...) {
        // Only the buttons' faces: a failed rebuild leaves the window working
        // with the buttons as they stand, and nothing is read or stored here.
    }
}

void RecordWindow::RestyleTree()
{
    trvMinor_->SetFont();
    trvMinor_->SetColor();
}

namespace
{

// A button offered only with its own page shows with that page, or with the
// one page it also belongs to.
bool offeredWith(const FrameTypeSpec& spec, int shown)
{
    return !spec.onlyWhileShown || shown == spec.frameType ||
           (spec.alsoWhileShown >= 0 && shown == spec.alsoWhileShown) ||
           std::find(spec.alsoOfferedOn.begin(), spec.alsoOfferedOn.end(), shown) !=
               spec.alsoOfferedOn.end();
}

} // namespace

void RecordWindow::applyToolbarStates()
{
    const FrameTypeSpec* shown = description_.frameType(state_.frameType);
    const bool recordPage =
        state_.page && !state_.page->ListControl() && shown && state_.frameType >= 1;
    for (const FrameTypeSpec& f : description_.frameTypes) {
        if (f.frameType < 1)
            continue;
        if (f.onlyWhileShown)
            tbrHeader_->setButtonEnabled(f.frameType, offeredWith(f, state_.frameType));
        const bool own = recordPage && f.pageNumber == shown->pageNumber;
        tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::SaveCurrent, own && state_.changed);
        tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::DeleteCurrent,
                                    own && !state_.storedKey.isEmpty());
        tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::ClearScreen,
                                    own && !state_.storedKey.isEmpty());
    }
}

void RecordWindow::DisplayScreen(int frameType)
{
    // Leaving a changed record for another page asks first.
    const FrameTypeSpec* wanted = description_.frameType(frameType);
    const FrameTypeSpec* shown = description_.frameType(state_.frameType);
    const bool samePage = state_.page && wanted && shown && wanted->classId == shown->classId;
    if (!samePage && !leavePage())
        return;
    showScreen(frameType);
}

void RecordWindow::showScreen(int f)
{
    const FrameTypeSpec* wanted = description_.frameType(f);
    const FrameTypeSpec* shown = description_.frameType(state_.frameType);
    // Two frame types that show two frames of one page keep the page.
    if (state_.page && wanted && shown && wanted != shown && wanted->classId == shown->classId &&
        wanted->frameVisible >= 0 && shown->frameVisible >= 0)
        state_.frameType = f;

    if (f == state_.frameType && state_.page) {
        if (wanted && wanted->frameVisible >= 0) {
            try {
                state_.page->FrameVisible(wanted->frameVisible);
            } catch (...) {
                // The page keeps the frame it shows; its record is untouched.
            }
        }
        state_.page->Refresh();
    } else {
        state_.frameType = f;
        removePage();
        SSScroll1_->setScrollingHeight(0);
        SSScroll1_->setScrollingWidth(0);
        if (!wanted)
            return;
        if (!LoadFrame(wanted->classId, wanted->controlName) || !state_.page)
            return;
    }

    if (f >= 1) {
        // Every page button but the first is offered; a button of a page
        // that needs its own context only while that page shows.
        for (const FrameTypeSpec& spec : description_.frameTypes)
            if (spec.frameType >= 2)
                tbrHeader_->setButtonEnabled(spec.frameType, offeredWith(spec, f));
    } else {
        Form_Resize();
    }
    if (!state_.page)
        return;
    SSScroll1_->setScrollingHeight(toTwips(state_.page->height()) + 220);
    SSScroll1_->setScrollingWidth(toTwips(state_.page->width()) + 220);
    if (SSScroll1_->HPosition() > 0)
        SSScroll1_->setHPosition(0);
    state_.page->Refresh();
}

void RecordWindow::removePage()
{
    if (!state_.page)
        return;
    PageControl* old = state_.page.data();
    state_.page = nullptr;
    old->hide();
    disconnect(old, nullptr, this, nullptr);
    pageLayout_->removeWidget(old);
    // The page may be the sender of the event being handled: it goes once
    // that call has returned.
    old->setParent(nullptr);
    old->deleteLater();
}

bool RecordWindow::LoadFrame(const QString& classId, const QString& controlName)
{
    try {
        removePage();
        PageControl* page = nullptr;
        if (classId != QLatin1String("Quorvane.ctlLV")) {
            SSScroll1_->show();
            page = CreatePage(classId, canvas_);
            if (!page)
                Raise(errCannotCreateObject, QStringLiteral("Quorvane"),
                      QStringLiteral("ActiveX component can't create object: %1").arg(classId));
            page->setObjectName(controlName);
            page->move(twips(10), twips(10));
            ctlButton_->setDefault(true);
        } else {
            SSScroll1_->hide();
            page = CreatePage(classId, pageArea_);
            if (!page)
                Raise(errCannotCreateObject, QStringLiteral("Quorvane"),
                      QStringLiteral("ActiveX component can't create object: %1").arg(classId));
            page->setObjectName(controlName);
            pageLayout_->insertWidget(0, page, 1);
            ctlButton_->setDefault(false);
        }
        state_.page = page;
        connect(page, &PageControl::Change, this, [this](const QString& sType) {
            ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), sType}});
        });
        connect(page, &PageControl::SetDefault, this, [this](bool on) {
            ctl_ObjectEvent(QStringLiteral("SetDefault"), {{QStringLiteral("EnableDefault"), on}});
        });
        connect(page, &PageControl::ErrorOcurred, this,
                [this](int number, const QString& source, const QString& desc, const QString& src) {
                    ctl_ObjectEvent(QStringLiteral("ErrorOcurred"),
                                    {{QStringLiteral("ErrorNumber"), number},
                                     {QStringLiteral("ErrorSource"), source},
                                     {QStringLiteral("ErrorDesc"), desc},
                                     {QStringLiteral("ErrorSrc"), src}});
                });
        page->SetColor();
        page->SetFont();
        page->SetControls(SSScroll1_, ctlButton_);
        page->show();
        return true;
    } catch (...) {
        const Error e = currentError();
        MsgBox(QString::number(e.number()) + QLatin1Char('-') + e.description() + QLatin1Char(' ') +
                   e.source(),
               vbOKOnly);
        return false;
    }
}

void RecordWindow::Form_Resize()
{
    try {
        const int windowWidth = toTwips(width());
        if (!activated_) {
            int tree = twips(std::min(windowWidth / 4, 2400));
            // Wide enough for the captions of the tree as it opens, as far
            // as the page keeps its own least width.
            const KeyedTree* nodes = trvMinor_->Nodes;
            if (const int captions = TreeCaptionsWidth(nodes); captions > 0 && nodes->width() > 0) {
                const int wanted = captions * trvMinor_->width() / nodes->width() + 1;
                const int most = std::min(width() / 3, width() - twips(6630 + 300));
                tree = std::max(tree, std::min(wanted, most));
            }
            const int total = SSSplitter1_->width();
            SSSplitter1_->setSizes({tree, std::max(0, total - tree)});
        }
        if (!state_.page || state_.page->ListControl())
            return;
        int pane = toTwips(pageArea_->width());
        // A page taller than its room scrolls, and the scroll bar takes its
        // width from the page: else a second, sideways, bar would appear.
        if (state_.page->height() + twips(220) > SSScroll1_->height())
            pane -= toTwips(
                SSScroll1_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SSScroll1_));
        const int pageWidth = pane > 6330 ? pane - 300 : 6630;
        state_.page->resize(twips(pageWidth), state_.page->height());
        SSScroll1_->setScrollingWidth(pageWidth + 220);
    } catch (...) {
        // Layout only: the page keeps its old width until the next resize.
    }
}

void RecordWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
    // Once more when the frame has laid out everything inside: a window
    // brought back to the front as a tab is resized before its page area
    // is, which would leave the page as narrow as the window was behind.
    if (!refitQueued_) {
        refitQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refitQueued_ = false;
            Form_Resize();
        });
    }
}

void RecordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // In the main window's frame a record window opens maximised, with
        // neither a minimise button nor a control box.
        QTimer::singleShot(0, this, [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowMaximizeButtonHint);
                sub->showMaximized();
            }
        });
    }
    if (!activated_)
        QTimer::singleShot(0, this, &RecordWindow::Form_Activate);
}

void RecordWindow::Form_Activate()
{
    Form_Resize();
    activated_ = true;
}

// The window's face onto its tree.

void RecordWindow::AddRecordItem(const QString& key, const QString& text, int pageNumber)
{
    tree_->add(key, text, pageNumber);
}

void RecordWindow::RemoveRecordItem(QString key)
{
    tree_->remove(key);
}

QString RecordWindow::recordNodeKey(const PageSpec& page, const QString& key) const
{
    return NodeKey(tree_->recordOf(page, key));
}

void RecordWindow::trvMinor_NodeClick(KeyedNode* node)
{
    tree_->nodeClicked(node);
}

void RecordWindow::trvMinor_Expand(KeyedNode* node)
{
    tree_->expandedOrCollapsed(node, routine("trvMinor_Expand"));
}

void RecordWindow::trvMinor_Collapse(KeyedNode* node)
{
    tree_->expandedOrCollapsed(node, routine("trvMinor_Collapse"));
}

QString RecordWindow::shownParentKey() const
{
    return tree_->parentShown();
}

void RecordWindow::buildSkeleton(const QString& parentKey)
{
    tree_->buildSkeleton(parentKey);
}

void RecordWindow::expandNode(KeyedNode* node)
{
    tree_->expand(node);
}

void RecordWindow::selectNode(KeyedNode* node)
{
    tree_->select(node);
}

void RecordWindow::focusTree()
{
    tree_->focus();
}

} // namespace qv::records
