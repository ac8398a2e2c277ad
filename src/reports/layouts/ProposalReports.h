#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRun.h"
#include "reports/windows/ReportCriteria.h"

#include <QVariantMap>
#include <memory>

namespace qv::reports
{

// The layouts, one per file.
std::shared_ptr<const Layout> AdTrackingLayout();              // arAdTrackingResults
std::shared_ptr<const Layout> MasterProposalListingLayout();   // arMPL
std::shared_ptr<const Layout> ProposalResultsLayout();         // arProposalResults
std::shared_ptr<const Layout> HeaderProposalLayout();          // arHeaderProposal
std::shared_ptr<const Layout> ProposalScoresheetLayout();      // arProposalScoresheet
std::shared_ptr<const Layout> ProposalDetailLayout();          // arProposalDetail
std::shared_ptr<const Layout> ProposalDetailListLayout(int n); // arProposalDetail_1 .. _4
std::shared_ptr<const Layout> CostBenefitLayout();             // arCBA
std::shared_ptr<const Layout> CostBenefitCostsLayout();        // arCBA_1
std::shared_ptr<const Layout> CostBenefitBenefitsLayout();     // arCBA_2
std::shared_ptr<const Layout> VendorProposalLayout();          // arVendorProposal
std::shared_ptr<const Layout> VendorProposalBidsLayout();      // arVendorProposal_1
std::shared_ptr<const Layout> ProposalCoordinationLayout();    // arProposalCoordination
std::shared_ptr<const Layout> MasterVendorListingLayout();     // arMVL
std::shared_ptr<const Layout> VendorContactsLayout();          // arMVL_1

// The runners' statements. `user` is the signed-in user (the listing's
// "Show only my records").
RunnerPlan AdTrackingPlan(const Criteria& criteria, const QDate& today);
RunnerPlan MasterProposalPlan(const Criteria& criteria, const QDate& today, const QString& user);
RunnerPlan ProposalResultsPlan(const Criteria& criteria);
RunnerPlan ProposalScoresheetPlan(const Criteria& criteria);
RunnerPlan ProposalDetailPlan(const Criteria& criteria);
RunnerPlan CostBenefitPlan(const Criteria& criteria);
RunnerPlan VendorProposalPlan(const Criteria& criteria);
RunnerPlan ProposalCoordinationPlan(const Criteria& criteria, const QDate& today);
RunnerPlan MasterVendorPlan(const Criteria& criteria);

// The scoresheet's title: "Proposal Scoresheet" when one of the rows has no
// points (empty or 0), else "Proposal Score/Selection Results".
QString ScoresheetTitle(const QString& sql);

// Money kept in hooks as whole cents, so that sums add up exactly.
qint64 Cents(const QVariant& amount);
QString FormatCents(qint64 cents, const QString& format);

// A stored telephone number in "(000) ###-####": its digits padded with zeros
// from the left to ten; empty stays empty, a text with other characters
// than digits prints as stored.
QString PhoneText(const QVariant& value);

// The statements of the sub-reports for one parent row.
QString ProposalDetailListStatement(int n, const QString& proposal);
QString CostBenefitCostsStatement(qint64 cba);
QString CostBenefitBenefitsStatement(qint64 cba, qint64 cost);
QString VendorProposalBidsStatement(const QString& proposal, qint64 vendor);
QString VendorContactsStatement(qint64 vendor);

// A page footer with the print time and "Page n of m" and the report header
// of "Quorvane" with the title and the company box: the common frame.
// Column tables of heading and field pairs, laid out from left to right.
struct ReportColumn {
    const char* heading;
    const char* control;
    const char* field;
    int width;
    Qt::Alignment align;
    const char* format;
    bool grows = false;
};
// Adds the headings to `heads` at `top` (two lines high when `tall`) and the
// fields to `detail` at `fieldTop`, from `left`.
void AddColumns(Section& heads, int top, bool tall, Section& detail, int fieldTop,
                const QList<ReportColumn>& columns, int left = 0);
// A grey captioned bar across `width`, with the value of `field` after the
// caption's middle.
void AddBar(Section& s, const QString& label, const QString& caption, const QString& fieldControl,
            const QString& field, int top, int width, int valueLeft);

} // namespace qv::reports
