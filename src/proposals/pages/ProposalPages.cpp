/*
 * Builds the common description of a one-frame sub-record page and hands the page registry the
 * descriptions of ctlPR1 to ctlPR11.
 */
#include "ProposalPages.h"

#include "records/PageRegistry.h"
#include "records/PageRows.h"

namespace qv
{

records::PageDescription ProposalSubPage(int screen, const char* code, int width, int height,
                                         int frameHeight, const char* caption,
                                         records::InputRef focus)
{
    // One screen number yields both the class name and a number one lower: screen 3 gives "ctlPR3"
    // and 2, the same step that ctlPR10 keeps with its frame number 9.
    return records::OneFramePage(QStringLiteral("ctlPR%1").arg(screen), QString::fromLatin1(code),
                                 screen - 1, QSize(width, height), QStringLiteral("lblVendor"),
                                 records::FrameSpec{QStringLiteral("fraProposal"),
                                                    QString::fromLatin1(caption),
                                                    QRect(30, 0, 6555, frameHeight), focus},
                                 records::KeyRule::Input);
}

void RegisterProposalPages()
{
    // The static's initializer runs the lambda on the first call only, so later calls do not
    // register the pages again.
    static const bool registered = [] {
        records::RegisterPageDescription(ctlPR1Description());
        records::RegisterPageDescription(ctlPR2Description());
        records::RegisterPageDescription(ctlPR10Description());
        records::RegisterPageDescription(ctlPR11Description());
        for (const auto& page :
             {ctlPR3Description(), ctlPR4Description(), ctlPR5Description(), ctlPR6Description(),
              ctlPR7Description(), ctlPR8Description(), ctlPR9Description()})
            records::RegisterPageDescription(page);
        return true;
    }();
    (void)registered;
}

} // namespace qv
