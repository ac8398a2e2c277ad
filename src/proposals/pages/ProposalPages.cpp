#include "ProposalPages.h"

#include "records/PageRegistry.h"

namespace qv
{

records::PageDescription ProposalSubPage(int screen, const char* code, int width, int height,
                                         int frameHeight, const char* caption,
                                         records::InputRef focus)
{
    records::PageDescription d;
    d.className = QStringLiteral("ctlPR%1").arg(screen);
    d.pageCode = QString::fromLatin1(code);
    d.frameNumber = screen - 1;
    d.width = width;
    d.height = height;
    d.labelPrefix = QStringLiteral("lblVendor");
    d.frames = {records::FrameSpec{QStringLiteral("fraProposal"), QString::fromLatin1(caption),
                                   QRect(30, 0, 6555, frameHeight), focus}};
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {records::InputKind::Text, 0};
    d.homeInput = focus;
    return d;
}

void RegisterProposalPages()
{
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
