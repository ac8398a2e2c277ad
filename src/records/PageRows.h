#pragma once

#include "PageDescription.h"

#include <QSize>

namespace qv::records
{

// What most inputs of a page share: where they start, how far their labels
// stand before them, the label array that names the labels, and the usual
// size of each kind of input, in twips.
struct PageDefaults {
    int left = 1785;
    int labelGap = 75;
    QString labelArray = QStringLiteral("lblInput");
    int frame = 0;
    QSize text{4605, 315};
    QSize memo{4605, 660};
    QSize date{1650, 300};
    QSize phone{1800, 300};
    QSize number{1635, 285};
    QSize combo{4605, 285};
    QSize check{2400, 255};
};

// One row of a compact page description: an input already added with the
// defaults, and what differs from them. Each setter answers the row, so a
// row reads as one line: rows.add("cmbLookup(0)", "status", "Status:",
// 4980).lookup(66);
class PageRow
{
public:
    PageRow(PageDescription& page, std::size_t position, const PageDefaults& defaults)
        : page_(&page), position_(position), defaults_(&defaults)
    {
    }

    InputSpec& spec() const { return page_->inputs[position_]; }

    PageRow& maxLength(int n);
    PageRow& tag(const QString& t);
    PageRow& untagged() { return tag(QString()); }
    PageRow& left(int twips);
    PageRow& size(int width, int height);
    PageRow& width(int twips);
    PageRow& height(int twips);
    // A multi-line text box: the memo size, widened with the frame.
    PageRow& multiLine();
    // Never shown: keys and fields carried with the row.
    PageRow& hidden();
    PageRow& frame(int index);
    PageRow& lookup(int lookupType);
    PageRow& table(int comboKind);
    PageRow& copyOf(int combo);
    PageRow& format(const QString& displayFormat);
    // A label in a fixed box of its own before the input, wrapped.
    PageRow& wrap(int width, int height);
    // A wrapped label from `labelLeft` to its gap before the input.
    PageRow& wrapFrom(int labelLeft, int height);
    PageRow& labelName(const QString& name);
    // The label's number within the page's label array.
    PageRow& label(int number);

private:
    PageDescription* page_;
    std::size_t position_;
    const PageDefaults* defaults_;
};

// Builds a page's inputs one row at a time, top to bottom; the order of the
// rows is the tab order.
class PageRows
{
public:
    PageRows(PageDescription& page, PageDefaults defaults = {});

    // An input named as the page names it ("txtInput(1)", "wwDate(0)",
    // "wwInput(0)", "mskInput(0)", "cmbLookup(5)", "chkInput(0)") bound to
    // `column`, captioned `caption`, its top at `top`. Text boxes and combos
    // are tagged "1" (widened with the frame); combos have two columns.
    PageRow add(const QString& input, const QString& column, const QString& caption, int top);

    const PageDefaults& defaults() const { return defaults_; }

private:
    PageDescription& page_;
    PageDefaults defaults_;
    int labels_ = 0;
};

// A page whose inputs all stand in one frame, as the record windows' pages
// are made: its class name ("ctlCo3"), page code, frame number, size, label
// array and frame. The frame's focus input is also the page's home input;
// the key is the hidden txtInput(0), read by `keyRule`.
PageDescription OneFramePage(const QString& className, const QString& pageCode, int frameNumber,
                             QSize size, const QString& labelPrefix, const FrameSpec& frame,
                             KeyRule keyRule);

// The kind and index an input name stands for ("cmbLookup(5)"); an invalid
// reference for a name of no input kind.
InputRef ParseInputName(const QString& name);

// Single inputs placed by hand, for pages laid out freely.
InputSpec text(int index, const QString& column, const QString& caption, int frame, QRect place,
               int maxLength, const QString& tag, int tab, bool multiLine = false);
// A multi-line text box of 255 characters, widened with the frame.
InputSpec memo(int index, const QString& column, const QString& caption, int frame, QRect place,
               int tab);
InputSpec combo(int index, const QString& column, const QString& caption, int frame, QRect place,
                int tab, ComboSource source, int arg);
// The input's label wraps in a fixed box from `labelLeft` to its gap before
// the input.
void wrapLabel(InputSpec& s, int labelLeft = 45, int height = 450);

} // namespace qv::records
