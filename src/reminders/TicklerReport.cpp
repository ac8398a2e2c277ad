/*
 * Prints the reminder list. PrintTicklerList sorts its own copy of the rows, turns each one into
 * three plain values and runs a report job that joins them to the layout from TicklerLayout. The
 * layout's fields refer to their values by the names "subject", "ticklerdate" and "desc", so those
 * names, the column names given to MemoryRows and the order of the values in a row must change
 * together.
 */
#include "TicklerReport.h"

#include "reports/engine/ReportRows.h"
#include "reports/layouts/CompanyHeader.h"
#include "reports/windows/ReportRunPath.h"

#include <QDate>
#include <algorithm>

namespace qv::reminders
{

using namespace qv::reports;

std::shared_ptr<const Layout> TicklerLayout()
{
    // Built on the first call and shared by later ones; it is const because several jobs may hold
    // the same layout.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arTickler");
        l->orientation = QPageLayout::Portrait;
        AddReportFrame(*l, QStringLiteral("Tickler Dates"));
        const int width = PrintableWidth(l->orientation);

        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        ph.height = 360;
        ph.controls << MakeLabel(QStringLiteral("Label4"), QStringLiteral("Date"), 270, 30, 1300,
                                 270, 9, true)
                    << MakeLabel(QStringLiteral("lblproposal_requirements_category"),
                                 QStringLiteral("Description"), 1710, 30, 2900, 270, 9, true)
                    << MakeLabel(QStringLiteral("lblproposal_requirements_factor"),
                                 QStringLiteral("Subject"), 4980, 30, 4900, 270, 9, true)
                    << MakeLine(QStringLiteral("Line5"), 0, 330, width);

        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 285;
        // Made apart from the other two fields because it alone may grow when its text needs more
        // than the one line.
        Control subject =
            MakeField(QStringLiteral("txtField3"), QStringLiteral("subject"), 4860, 15, 5001, 255);
        subject.canGrow = true;
        d.controls << MakeField(QStringLiteral("txtField1"), QStringLiteral("ticklerdate"), 225, 15,
                                1155, 255, 8.5, false, Qt::AlignLeft, QStringLiteral("mm/dd/yyyy"))
                   << MakeField(QStringLiteral("txtField2"), QStringLiteral("desc"), 1725, 15, 2901,
                                255)
                   << subject;
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

void SortPrintRows(QList<TicklerPrintRow>& rows, bool bySubject)
{
    // A stable sort, so rows with the same subject or the same day keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [bySubject](const auto& a, const auto& b) {
        if (bySubject)
            return a.subject.compare(b.subject, Qt::CaseInsensitive) < 0;
        // An empty date sorts first, as a Null does.
        const QDate x = a.ticklerDate.toDate();
        const QDate y = b.ticklerDate.toDate();
        // When just one date is valid, the invalid one goes first. Two invalid dates fall through
        // to the last comparison, where neither is less, so they count as equal.
        if (x.isValid() != y.isValid())
            return !x.isValid();
        return x < y;
    });
}

void PrintTicklerList(QList<TicklerPrintRow> rows, bool bySubject)
{
    SortPrintRows(rows, bySubject);
    QList<QVariantList> values;
    values.reserve(rows.size());
    // The values stand in the order of the column names passed to MemoryRows below.
    for (const TicklerPrintRow& r : rows)
        values.append({r.subject, r.ticklerDate, r.desc});
    ReportJob job;
    job.layout = TicklerLayout();
    job.caption = QStringLiteral("Tickler Dates");
    job.rows = std::make_shared<MemoryRows>(QStringList{QStringLiteral("subject"),
                                                        QStringLiteral("ticklerdate"),
                                                        QStringLiteral("desc")},
                                            std::move(values));
    RunReportJob(job);
}

} // namespace qv::reminders
