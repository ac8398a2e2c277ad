#pragma once

#include "reports/engine/ReportLayout.h"

#include <memory>

namespace qv::reports
{

// The organisation's name and address in a framed box with a shadow, read
// from the company record; every main layout carries it in its report
// header as the sub-report "subHeader".
std::shared_ptr<const Layout> CompanyHeaderLayout();
// The statement the box reads.
QString CompanyHeaderStatement();
// The sub-report control placed at (left, top) of a report header.
Control CompanyHeaderControl(int left, int top);
// Its width and height in twips.
constexpr int kCompanyHeaderWidth = 4995;
constexpr int kCompanyHeaderHeight = 960;

// Small builders of layout controls.
Control MakeLabel(const QString& name, const QString& caption, int left, int top, int width,
                  int height, double points = 8.5, bool bold = false,
                  Qt::Alignment align = Qt::AlignLeft);
Control MakeField(const QString& name, const QString& field, int left, int top, int width,
                  int height, double points = 8.5, bool bold = false,
                  Qt::Alignment align = Qt::AlignLeft, const QString& format = QString());
Control MakeLine(const QString& name, int left, int top, int width, int height = 0);
Control MakeBox(const QString& name, int left, int top, int width, int height, QColor back,
                QColor border);

// The frame every main layout shares: "Quorvane" and the title at the top
// left, the company box at the top right and a rule under them; the print
// time at the left of the page footer and "Page n of m" at its right, under
// a rule. Sections are sized for the page width of the orientation.
void AddReportFrame(Layout& layout, const QString& title);

} // namespace qv::reports
