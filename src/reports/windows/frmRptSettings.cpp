/*
 * Fills a two-column list from the report table and keeps each report's code in its row. Build and
 * a double-click share one path: cmdAction_Click reads the code back from the current row and
 * hands it to OpenReportWindow, which loads the criteria window, tells it the code and brings it
 * to the front. The constructor only sizes the buttons; their places and the list's size come from
 * resizeEvent. The first show also arranges the surrounding MDI frame.
 */
#include "frmRptSettings.h"

#include "ReportTable.h"
#include "core/ErrorHandler.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace qv::reports
{

void OpenReportWindow(int code)
{
    const ReportRow* report = ReportOfCode(code);
    if (!report)
        return;
    const QString name = QLatin1String(report->window);
    // A result of zero or less counts as not loaded, and the request ends without a message from
    // here.
    if (LoadForm(name, false) <= 0)
        return;
    QWidget* window = FindOpenForm(name);
    if (!window)
        return;
    // The code goes in before show(), so the window is set up for its report by the time it
    // appears. A window without this interface is simply shown.
    if (auto* criteria = dynamic_cast<ReportCriteriaCalls*>(window))
        criteria->TypeofReport(code);
    window->show();
    // The window may already be open behind others, where show() alone would not bring it forward.
    window->raise();
    window->activateWindow();
}

frmRptSettings::frmRptSettings()
{
    setObjectName(QStringLiteral("frmRptSettings"));
    setProperty("MDIChild", true);
    setWindowTitle(QStringLiteral("Create Report"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    // The widget is not visible yet, so Qt holds the resize event back until it is shown. That
    // matters because resizeEvent uses the list and both buttons, which are created further down.
    resize(twips(9600), twips(6000));

    QFont bold = font;
    bold.setBold(true);
    auto* l8 = new QLabel(
        QStringLiteral("Select a report from the list and press the build button."), this);
    l8->setObjectName(QStringLiteral("lblOptions(8)"));
    l8->setFont(bold);
    l8->move(twips(120), twips(90));
    l8->adjustSize();
    auto* l0 = new QLabel(
        QStringLiteral("The Settings tab will allow further customization for the report."), this);
    l0->setObjectName(QStringLiteral("lblOptions(0)"));
    l0->setFont(bold);
    l0->move(twips(120), twips(330));
    l0->adjustSize();

    lsvReports_ = new QTreeWidget(this);
    lsvReports_->setObjectName(QStringLiteral("lsvReports"));
    lsvReports_->setAccessibleName(QStringLiteral("Reports"));
    lsvReports_->setRootIsDecorated(false);
    lsvReports_->setHeaderLabels(
        {QStringLiteral("Report Name"), QStringLiteral("Report Description")});
    lsvReports_->move(twips(120), twips(600));
    connect(lsvReports_, &QTreeWidget::itemDoubleClicked, this, [this] { lsvReports_DblClick(); });

    // Index 0 closes and 1 builds, the reverse of the export dialog, where 1 closes. Spaces and
    // ampersand are stripped for the accessible name: " &Build  " is read as "Build".
    const char* captions[] = {"Close  ", " &Build  "};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QLatin1String(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        b->setAccessibleName(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')).trimmed());
        b->resize(twips(1230), twips(420));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[i] = b;
    }
    cmdAction_[1]->setDefault(true);

    ErrorScope es(QStringLiteral("frmRptSettings-Form_Load"));
    try {
        es.at(10);
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
        es.at(20);
        BuildReportList();
        es.at(30);
        // Selecting the first row lets Build work at once, since it needs a row that is both
        // current and selected.
        if (lsvReports_->topLevelItemCount() > 0)
            lsvReports_->setCurrentItem(lsvReports_->topLevelItem(0));
        es.at(40);
        AutosizeListView(lsvReports_, false);
        es.at(50);
        for (QLabel* label : findChildren<QLabel*>())
            label->adjustSize(); // to the styled font
    } catch (...) {
        es.report();
    }
}

// Appends without clearing, so a second call would list the reports twice. The constructor calls
// it once.
void frmRptSettings::BuildReportList()
{
    ErrorScope es(QStringLiteral("ReportSettings-BuildReportList"));
    try {
        for (const ReportRow& r : ReportTable()) {
            auto* item = new QTreeWidgetItem(
                lsvReports_, {QString::fromLatin1(r.caption), QString::fromLatin1(r.description)});
            // Kept as text under column 0; cmdAction_Click turns it back with toInt, so 12 is
            // stored as "12" and read as 12. A change to the role or column must be made in both
            // places.
            item->setData(0, Qt::UserRole, QString::number(r.code));
        }
    } catch (...) {
        es.report();
    }
}

// Holds no combo lists to refresh, so any kind is answered with true.
bool frmRptSettings::RefreshComboLists(int)
{
    return true;
}

void frmRptSettings::cmdAction_Click(int index)
{
    ErrorScope es(QStringLiteral("frmRptSettings-cmdAction_Click"));
    try {
        if (index == 0) {
            close();
            return;
        }
        QTreeWidgetItem* item = lsvReports_->currentItem();
        // A row can be current without being selected, for instance after a Ctrl-click on it, and
        // then nothing opens.
        if (lsvReports_->topLevelItemCount() > 0 && item && item->isSelected())
            OpenReportWindow(item->data(0, Qt::UserRole).toString().toInt());
    } catch (...) {
        es.report();
    }
}

void frmRptSettings::lsvReports_DblClick()
{
    cmdAction_Click(1);
}

void frmRptSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    // Set before the timer fires, so a further show event does not queue a second run, and a later
    // show leaves the size the user chose.
    placed_ = true;
    // In the main window's frame it opens maximised, with neither a
    // minimise button nor a control box.
    QTimer::singleShot(0, this, [this] {
        // The parent is looked up when the timer fires, after the current event is done. Outside
        // an MDI frame the cast gives null and the window stays as it is.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMaximizeButtonHint);
            sub->showMaximized();
        }
    });
}

void frmRptSettings::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = toTwips(width());
    const int h = toTwips(height());
    // Within this method "close" is the button, not QWidget::close().
    QPushButton* close = cmdAction_[0];
    QPushButton* build = cmdAction_[1];
    SkipOnFailure([&] {
        // At 9600 by 6000 twips, Close lands at 9600 - 1230 - 75 = 8295 and 6000 - 420 - 75 =
        // 5505, and Build at 8295 - 1230 - 100 = 6965, before rounding to pixels.
        const int top = h - toTwips(close->height()) - 75;
        const int left = w - toTwips(close->width()) - 75;
        close->move(twips(left), twips(top));
        build->move(twips(left - toTwips(build->width()) - 100), twips(top));
        const int listTop = toTwips(lsvReports_->y());
        const int listLeft = toTwips(lsvReports_->x());
        // The list ends level with Close's right edge, 100 twips above the buttons. A very low
        // window would give a negative height, as 505 - 600 - 100 does at 1000 twips, hence the
        // floor of 0.
        lsvReports_->resize(std::max(0, twips(left + toTwips(close->width()) - listLeft)),
                            std::max(0, twips(top - listTop - 100)));
    });
    // Comes after the resize so that the columns are fitted to the list's new size.
    SkipOnFailure([&] { AutosizeListView(lsvReports_, false); });
}

} // namespace qv::reports
