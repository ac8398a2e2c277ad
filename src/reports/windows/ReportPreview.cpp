/*
 * Keeps one preview window per report and draws its pages as images. The static show finds or
 * creates the window, gives it the new document and brings it to the front. Page, zoom and
 * document changes all end in render, which redraws the current page from doc_, page_ and zoom_.
 * Printing paints the same document on the program's shared printer and leaves the screen state
 * alone.
 */
#include "ReportPreview.h"

#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportPainter.h"
#include "toolkit/ProgramPrinter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv::reports
{

namespace
{

// Keyed by the report name in lower case, so lookups ignore case. A preview deletes itself on
// closing, which turns its QPointer null; find then returns nullptr, and the next show replaces
// the dead entry.
QHash<QString, QPointer<ReportPreview>>& previews()
{
    static QHash<QString, QPointer<ReportPreview>> map;
    return map;
}

} // namespace

ReportPreview* ReportPreview::find(const QString& report)
{
    return previews().value(report.toLower()).data();
}

ReportPreview* ReportPreview::show(const QString& report, const QString& caption, Document doc)
{
    ReportPreview* w = find(report);
    // Remembered because only a new preview is maximised; a reused one keeps the size the user
    // gave it.
    const bool fresh = !w;
    if (fresh) {
        w = new ReportPreview;
        previews().insert(report.toLower(), w);
        TrackForm(w, QStringLiteral("Preview-") + report);
        if (MdiHost* host = CurrentMdiHost())
            host->addChildWindow(w);
    }
    w->setWindowTitle(caption);
    w->setDocument(std::move(doc));
    if (MdiHost* host = CurrentMdiHost()) {
        host->activateChildWindow(w);
        // A new preview fills the main window's frame.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && fresh)
            sub->showMaximized();
    } else {
        // Qualified because the static show of this class hides the one of QWidget.
        w->QWidget::show();
        w->raise();
    }
    RefreshTabs();
    return w;
}

ReportPreview::ReportPreview()
{
    setProperty("MDIChild", true);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 700);

    auto* bar = new QHBoxLayout;
    const struct {
        const char* caption;
        std::function<void()> act;
    } buttons[] = {
        {"&First", [this] { setPage(0); }},
        {"&Previous", [this] { setPage(page_ - 1); }},
        {"&Next", [this] { setPage(page_ + 1); }},
        {"&Last", [this] { setPage(int(doc_.pages.size()) - 1); }},
        {"P&rint", [this] { print(); }},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        // The caption without its ampersand gives both names: "P&rint" becomes "Print" and the
        // object name "cmdPrint".
        button->setAccessibleName(QString::fromLatin1(b.caption).remove(QLatin1Char('&')));
        button->setObjectName(QStringLiteral("cmd") + button->accessibleName());
        connect(button, &QPushButton::clicked, this, b.act);
        bar->addWidget(button);
        buttons_ << button;
    }
    pageText_ = new QLabel(this);
    pageText_->setObjectName(QStringLiteral("lblPage"));
    // Position 2 puts the page text between the Previous and Next buttons.
    bar->insertWidget(2, pageText_);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cmbZoom"));
    zoomBox_->setAccessibleName(QStringLiteral("Zoom"));
    // The zoom itself is stored as item data. Page width comes first as 0, so the box agrees with
    // the initial value of zoom_.
    for (int z : {0, 50, 75, 100, 150, 200})
        zoomBox_->addItem(z == 0 ? QStringLiteral("Page Width") : QStringLiteral("%1%").arg(z), z);
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
    bar->addWidget(zoomBox_);
    bar->addStretch();

    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("imgPage"));
    image_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(image_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
}

void ReportPreview::setDocument(Document doc)
{
    doc_ = std::move(doc);
    // A reused preview starts again at the first page but keeps its zoom.
    page_ = 0;
    render();
}

void ReportPreview::setPage(int page)
{
    if (doc_.pages.isEmpty())
        return;
    // The buttons rely on this clamp: Previous on the first page asks for -1 and gets 0, and Next
    // on the last page stays there.
    page_ = std::clamp(page, 0, int(doc_.pages.size()) - 1);
    render();
}

void ReportPreview::setZoom(int percent)
{
    zoom_ = percent;
    render();
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the page-width zoom depends on the window's size, so a fixed percentage needs no redraw
    // here.
    if (zoom_ == 0)
        render();
}

void ReportPreview::render()
{
    pageText_->setText(QStringLiteral("Page %1 of %2")
                           .arg(doc_.pages.isEmpty() ? 0 : page_ + 1)
                           .arg(doc_.pages.size()));
    if (doc_.pages.isEmpty()) {
        image_->clear();
        return;
    }
    // A screen that reports no resolution counts as 96 dpi. At 96 dpi, a zoom of 150 draws the
    // page at 144.
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    double dpi = screenDpi * zoom_ / 100.0;
    if (zoom_ == 0) {
        // The scroll area follows the window's width only once the layout
        // has run, so the window's own width is measured.
        const int room = width() - 60;
        // With 1440 units to the inch, a page 12240 wide in a 900-pixel window has 840 pixels of
        // room and is drawn at about 98.8 dpi. The floor of 24 keeps the resolution positive when
        // the window is narrower than the 60 pixels set aside.
        dpi = std::max(24.0, room * 1440.0 / doc_.pageSize().width());
    }
    image_->setPixmap(QPixmap::fromImage(RenderPage(doc_, page_, dpi)));
}

bool ReportPreview::print()
{
    QPrinter& printer = ProgramPrinter();
    // Full page puts the origin at the paper's edge instead of the printable area's. The settings
    // are made before the dialog, so it opens with the report's orientation.
    printer.setFullPage(true);
    printer.setPageOrientation(doc_.orientation);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    if (!Messages().printDialog(&printer, QStringLiteral("Print")))
        return false;
    return PaintDocument(doc_, printer, printer.resolution());
}

} // namespace qv::reports
