/*
 * Turns the chosen wizard task into a list of frame numbers and walks an index along it, from
 * which the shown frame and the usable buttons follow.
 */
#include "BidSteps.h"

namespace qv::bids
{

// Vendor information holds frame 2 twice: step 2 is the proposal list and step 3 the vendor list.
QList<int> BidSteps::StepList(Task task)
{
    switch (task) {
    case VendorInformation:
        return {0, 1, 2, 2, 4};
    case VendorBid:
        return {0, 1, 2, 3};
    case ExportProposal:
        return {0, 2, 1};
    }
    return {0};
}

void BidSteps::setTask(Task task)
{
    task_ = task;
    steps_ = StepList(task);
    // A step index beyond the new list would show no frame; the task is
    // only changed on the first step, so this only guards odd callers.
    if (index_ >= steps_.size())
        index_ = int(steps_.size()) - 1;
}

int BidSteps::frame() const
{
    return index_ >= 0 && index_ < steps_.size() ? steps_.at(index_) : -1;
}

BidSteps::Move BidSteps::forward(bool noProposal)
{
    Move m;
    if (atLast())
        return m;
    m.hide = frame();
    // Step 2 is entered only without a proposal; from there the plain increment leads to step 3.
    if (task_ == VendorInformation && index_ == 1)
        index_ = noProposal ? 2 : 3;
    else
        ++index_;
    m.show = frame();
    return m;
}

BidSteps::Move BidSteps::back()
{
    Move m;
    if (index_ <= 0)
        return m;
    m.hide = frame();
    // Step 3 returns to step 1 even when step 2 was visited on the way.
    index_ = task_ == VendorInformation && index_ == 3 ? 1 : index_ - 1;
    m.show = frame();
    return m;
}

BidSteps::Buttons BidSteps::buttons(const Screen& s) const
{
    Buttons b;
    const int f = frame();
    b.next = !atLast();
    if (f == 1 && s.vendorNameEmpty)
        b.next = false;
    switch (task_) {
    case VendorInformation:
        // Below 1 covers both no choice (-1) and the blank entry (0).
        if (f == 2 && s.selectedIndex < 1)
            b.next = false;
        break;
    case VendorBid:
        if (f == 1 && s.pathEmpty)
            b.next = false;
        if (f == 3)
            b.addBids = s.hasBids;
        break;
    case ExportProposal:
        if (f == 2 && s.selectedIndex < 1)
            b.next = false;
        break;
    }
    b.back = index_ > 0;
    return b;
}

} // namespace qv::bids
