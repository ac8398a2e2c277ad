#pragma once

#include <QString>

namespace qv::records
{

struct PageSpec;
struct WindowDescription;

// A page's rows are filed under the window's parent record (a contract, a
// vendor) and, on some pages, under a sub-parent of it (a reporting plan, a
// budget line). Another user may delete either while this one shows it:
// nothing is then stored under it, and nothing new is offered there.
enum class GoneParent {
    None,      // both are stored (or the page is filed under neither)
    Parent,    // the parent record is gone
    SubParent, // the parent is there, the sub-parent is gone
};

// The keys a page's rows are filed under.
struct FiledUnder {
    QString parentKey;
    QString subParentKey;
};

// Inside the transaction that writes a new row of the page: which of its
// parents is gone, each one found held until the transaction ends, so that
// another user's delete or key change of it waits for the row (see
// HoldRow). A page of the parent itself, or a row with no parent named
// (which the save refuses on its own), is filed under nothing. Throws on
// failure.
GoneParent HoldParents(const WindowDescription& window, const PageSpec& page,
                       const FiledUnder& keys);

// The same look-up for a page shown, outside any transaction and holding
// nothing: a look-up that fails is reported and answers None.
GoneParent MissingParent(const WindowDescription& window, const PageSpec& page,
                         const FiledUnder& keys);

// One box naming the parent or sub-parent that another user deleted, as the
// box of a save of a deleted record names it ("Contract Number C-1 was
// deleted by another user."): after a save, with "Your changes were not
// saved." (TellDeletedMeanwhile); for a page shown, without.
void TellParentGone(const WindowDescription& window, GoneParent gone, const FiledUnder& keys,
                    bool saving);

} // namespace qv::records
