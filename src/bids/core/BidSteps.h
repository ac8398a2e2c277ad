#pragma once

#include <QList>

namespace qv::bids
{

// The wizard's step machine: which frame each step of the chosen task
// shows, and where Back and Next lead, with the vendor-information task's
// detour through the proposal list for a file that names no proposal.
class BidSteps
{
public:
    enum Task { VendorInformation = 0, VendorBid = 1, ExportProposal = 2 };

    // What the screen holds that the buttons depend on.
    struct Screen {
        bool vendorNameEmpty = true; // the vendor name read from a file
        int selectedIndex = 0;       // of the selection list (0: the blank entry)
        bool pathEmpty = true;
        bool hasBids = false;
    };
    struct Buttons {
        bool next = false;
        bool back = false;
        bool addBids = false;
    };
    // One move: the frame hidden (-1 none) and the frame shown.
    struct Move {
        int hide = -1;
        int show = -1;
        bool moved() const { return show >= 0; }
    };

    // The frames of each task's steps.
    static QList<int> StepList(Task task);

    Task task() const { return task_; }
    // Replaces the step list; the step index stays where it is.
    void setTask(Task task);
    int index() const { return index_; }
    int frame() const;
    bool atLast() const { return index_ == steps_.size() - 1; }
    // True at the vendor-information task's proposal list.
    bool atProposalList() const { return task_ == VendorInformation && index_ == 2; }

    // Next: `noProposal` when the file read names no proposal.
    Move forward(bool noProposal);
    Move back();

    // Which buttons are on for the step on screen.
    Buttons buttons(const Screen& screen) const;

private:
    Task task_ = VendorInformation;
    QList<int> steps_ = StepList(VendorInformation);
    int index_ = -1;
};

} // namespace qv::bids
