#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace qv::reports
{

class Rows;
class ReportRun;
struct Band;
struct Layout;

// What a control of a layout is. Positions and sizes are in twips from the
// top left of its section.
enum class ControlKind {
    Label,      // fixed caption
    Field,      // a data field (or a text the report sets), in its format
    Line,       // from (left, top) to (left + width, top + height)
    Box,        // rectangle, filled with `back`, framed with `border`
    CheckBox,   // a data field shown as a ticked or empty box
    SubReport,  // another layout, reading its own rows
    PageNumber, // the page's number, over the whole report
    PageCount,  // the number of pages of the whole report
    Sum,        // the sum of a data field over a group or the report
};

struct Control {
    QString name;
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;   // label caption; the text of a field without a data field
    QString field;  // data field of Field, CheckBox and Sum
    QString format; // output format of the formatter (ReportFormat.h)
    Qt::Alignment align = Qt::AlignLeft;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 8.5;
    bool bold = false;
    bool italic = false;
    QColor fore = Qt::black;
    QColor back = Qt::transparent;
    QColor border = Qt::transparent;
    int penWidth = 15;     // lines and frames, in twips
    bool canGrow = false;  // wraps its text and grows downwards to hold it
    bool wordWrap = false; // wraps within its fixed height
    bool visible = true;
    // Sum: the name of the group header whose group it totals; empty for
    // the whole report.
    QString sumGroup;
    // SubReport: the layout it prints, and the statement it reads when no
    // hook gives it rows (opened read only, not audited, no messages).
    std::shared_ptr<const Layout> subLayout;
    QString subStatement;
};

struct Section {
    QString name;
    int height = 0;
    QList<Control> controls;
    bool visible = true;
    // Group headers: the data field whose change starts a new group, and
    // whether the header is printed again at the top of a page that the
    // group continues on.
    QString groupField;
    bool repeatOnNewPage = false;

    Control* control(const QString& name);
    const Control* control(const QString& name) const;
};

struct Group {
    Section header;
    Section footer;
};

// Where a sub-report of a band finds its rows. A hook may set rows (rows
// already read, or in memory), a statement, or the layout's properties for
// this parent row; with none of them the control's own statement is read.
struct SubReportSource {
    std::shared_ptr<const Layout> layout;
    QString statement;
    std::unique_ptr<Rows> rows;
    QVariantMap properties;
};

// The layout's code. Every hook is optional.
struct Hooks {
    std::function<void(ReportRun&)> reportStart;
    // After a row is read, before its sections are formatted; it may add or
    // change values of the current row.
    std::function<void(ReportRun&)> fetch;
    // A section is formatted for the current row (a group header when its
    // group starts); it may change texts, visibility and heights.
    std::function<void(ReportRun&, Band&)> format;
    // The section has grown to hold its texts and is about to be placed.
    std::function<void(ReportRun&, Band&)> beforePrint;
    // A sub-report control is about to read its rows for the current row.
    std::function<void(ReportRun&, Band&, const QString& control, SubReportSource&)> subReport;
    std::function<void(ReportRun&)> reportEnd;
};

// A report layout: a description, laid out by the engine.
struct Layout {
    QString name;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Section reportHeader;
    Section pageHeader;
    QList<Group> groups; // outermost first
    Section detail;
    Section pageFooter;
    Section reportFooter;
    Hooks hooks;

    // Every section, report header first, in the order they print.
    QList<const Section*> sections() const;
    Section* section(const QString& name);
};

// Letter paper with half-inch margins, in twips.
constexpr int kPaperShort = 12240;
constexpr int kPaperLong = 15840;
constexpr int kMargin = 720;
// The width between the margins of a page of this orientation.
int PrintableWidth(QPageLayout::Orientation orientation);

} // namespace qv::reports
