/*
 * Lays rows out into pages of positioned items. ReportRun::run() drives an Engine, whose layout()
 * walks the rows, finds the group breaks and keeps the totals; formatSection() turns a section
 * into blocks, and push() and place() set these on pages or hand them to the enclosing report. A
 * section is formatted at the moment it is due, so the run's current row and totals must be right
 * before each call. A sub-report runs through a second Engine that shares the document and its
 * fonts. Page numbers are filled in last, once the pages can be counted.
 */
#include "ReportFormat.h"
#include "ReportRun.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace qv::reports
{

// ---- layout description helpers ----------------------------------------

Control* Section::control(const QString& n)
{
    // Case is ignored, the first match wins, and an unknown name gives null.
    for (Control& c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Control* Section::control(const QString& n) const
{
    return const_cast<Section*>(this)->control(n);
}

// The order is that of printing: with two groups, header 1, header 2, detail, footer 2, footer 1.
// Hidden sections are listed too, and the pointers lead into this layout.
QList<const Section*> Layout::sections() const
{
    QList<const Section*> out{&reportHeader, &pageHeader};
    for (const Group& g : groups)
        out << &g.header;
    out << &detail;
    for (auto g = groups.crbegin(); g != groups.crend(); ++g)
        out << &g->footer;
    out << &pageFooter << &reportFooter;
    return out;
}

Section* Layout::section(const QString& n)
{
    for (const Section* s : sections())
        if (s->name.compare(n, Qt::CaseInsensitive) == 0)
            return const_cast<Section*>(s);
    return nullptr;
}

int PrintableWidth(QPageLayout::Orientation orientation)
{
    return (orientation == QPageLayout::Landscape ? kPaperLong : kPaperShort) - 2 * kMargin;
}

Control* Band::control(const QString& n)
{
    for (Control& c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A name the band does not have is passed over, so a hook may set a control without first asking
// whether it exists.
void Band::setText(const QString& n, const QString& text)
{
    if (Control* c = control(n))
        c->text = text;
}

void Band::setVisible(const QString& n, bool on)
{
    if (Control* c = control(n))
        c->visible = on;
}

QString Band::text(const QString& n) const
{
    const Control* c = const_cast<Band*>(this)->control(n);
    return c ? c->text : QString();
}

// ---- the run --------------------------------------------------------------

namespace
{

// An unbreakable piece of a formatted section. `height` is how far it moves
// the next piece down; `need` the room it must find on the page.
struct Block {
    // The two differ when an item reaches below its strip: a strip of 300 with a text that ends at
    // 420 has a height of 300 and a need of 420.
    double height = 0;
    double need = 0;
    QList<Item> items;
    int groupLevel = -1; // a group header's level: kept with what follows
    // Where the block may break when it is taller than a whole page: the
    // tops of its rows, under which nothing above reaches.
    QList<double> cuts;
};

// Walks the items from the top down and cuts at a top that no earlier item reaches past, give or
// take half a twip. Items at 0 to 240, 240 to 480 and 300 to 400 give one cut at 240, because the
// second item still covers 300.
QList<double> rowCuts(const QList<Item>& items, double height)
{
    QList<const Item*> sorted;
    for (const Item& it : items)
        sorted << &it;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Item* a, const Item* b) { return a->rect.top() < b->rect.top(); });
    QList<double> cuts;
    double reach = 0;
    for (const Item* it : sorted) {
        const double top = it->rect.top();
        if (top > 0 && top < height && top >= reach - 0.5 && (cuts.isEmpty() || cuts.last() < top))
            cuts << top;
        reach = std::max(reach, top + std::max(0.0, it->rect.height()));
    }
    return cuts;
}

// A block cut into its rows.
QList<Block> splitBlock(Block& block)
{
    // Cuts at 300 and 600 in a block of 800 give parts of 300, 300 and 200. An item at 650 goes to
    // the third part, at 50. The parts carry no cuts, so push() does not split them again.
    QList<double> starts{0};
    starts << block.cuts;
    QList<Block> parts;
    for (int k = 0; k < starts.size(); ++k) {
        const double from = starts[k];
        const double to = k + 1 < starts.size() ? starts[k + 1] : block.height;
        Block part;
        part.height = to - from;
        part.need = part.height;
        for (const Item& it : block.items) {
            const double top = it.rect.top();
            if (top < from || (k + 1 < starts.size() && top >= to))
                continue;
            Item moved = it;
            moved.rect.translate(0, -from);
            part.need = std::max(part.need, moved.rect.top() + std::max(0.0, moved.rect.height()));
            part.items << std::move(moved);
        }
        parts << std::move(part);
    }
    return parts;
}

// Totals are summed in whole ten-thousandths so that many rows do not gather rounding errors: ten
// times 0.1 is ten times 1000, exactly 1. Null counts as zero.
qint64 tenThousandths(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString) {
        // Decimal text is added exactly, digit by digit.
        QString s = v.toString().trimmed();
        // The sign is taken off first and put back at the end, since the whole part of "-0.5"
        // would lose it as a number.
        bool negative = s.startsWith(QLatin1Char('-'));
        if (negative || s.startsWith(QLatin1Char('+')))
            s.remove(0, 1);
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        const QString whole = dot < 0 ? s : s.left(dot);
        QString frac = dot < 0 ? QString() : s.mid(dot + 1);
        bool ok1 = true;
        const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong(&ok1);
        bool ok2 = true;
        // The fifth decimal rounds the size of the number, whatever its sign: "12.34567" gives
        // 123456 and, for the 7, one more, 123457.
        const int extra = frac.size() > 4 ? frac.at(4).digitValue() : 0;
        frac = frac.left(4).leftJustified(4, QLatin1Char('0'));
        const qint64 f = frac.toLongLong(&ok2);
        if (ok1 && ok2) {
            qint64 r = w * 10000 + f + (extra >= 5 ? 1 : 0);
            return negative ? -r : r;
        }
        // Text that is not plain digits, such as "1e3", goes through a double; text that is no
        // number at all adds nothing to the total.
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? std::llround(d * 10000) : 0;
    }
    if (auto n = AsNumber(v))
        return std::llround(*n * 10000);
    return 0;
}

// A value that reads as a number is true unless it is zero. Other text is true just for "true" and
// "yes", in any case and with blanks around it.
bool truthy(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (auto n = AsNumber(v))
        return *n != 0;
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("yes");
}

// An invalid answer tells the exports to take the printed text. A date format whose value is no
// date ends here too, and is not tried as a number.
QVariant exportValue(const QVariant& v, const QString& format)
{
    if (v.isNull())
        return {};
    if (IsDateFormat(format)) {
        if (auto t = AsDateTime(v))
            return *t;
        return {};
    }
    // A phone or other number under a mask is text, as it is printed.
    if (IsMaskFormat(format))
        return {};
    // A string without a format stays text, so that a code such as "007" keeps its zeros in a
    // spreadsheet.
    if (v.metaType().id() != QMetaType::QString || !format.isEmpty())
        if (auto n = AsNumber(v))
            return *n;
    return {};
}

// A control that grew moves everything that starts under it down by as much,
// so that the rows under a long text keep their order and do not overlap it.
// Answers how far the band's end moves.
double pushDown(Band& band, const QList<double>& heights)
{
    const int n = int(band.controls.size());
    bool grew = false;
    // A hidden control neither starts a move nor adds to one.
    for (int i = 0; i < n; ++i)
        grew = grew || (band.controls[i].visible && heights[i] > band.controls[i].height);
    if (!grew)
        return 0;
    QList<int> order;
    for (int i = 0; i < n; ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return band.controls[a].top < band.controls[b].top; });
    // Going from the top down, a control's own shift is final before those below it use it. If a
    // text at 0 grows from 240 to 720, the one at 240 moves by 480; if that one grows by 240 as
    // well, a control at 480 moves by 720. The largest push counts, not the sum, so two texts that
    // grow side by side do not push twice.
    QList<double> shift(n, 0);
    double end = 0;
    for (int k = 0; k < n; ++k) {
        const int i = order[k];
        const Control& c = band.controls[i];
        for (int m = 0; m < k; ++m) {
            const int j = order[m];
            const Control& above = band.controls[j];
            const double growth = heights[j] - above.height;
            if (above.visible && growth > 0 && above.top + above.height <= c.top)
                shift[i] = std::max(shift[i], shift[j] + growth);
        }
        if (c.visible && heights[i] > c.height)
            end = std::max(end, shift[i] + heights[i] - c.height);
    }
    // The tops change only now, because the comparisons above need the designed positions.
    for (int i = 0; i < n; ++i) {
        band.controls[i].top += int(std::ceil(shift[i]));
        end = std::max(end, shift[i]);
    }
    return end;
}

} // namespace

// Lays out one run. The main report's engine does the paging; a sub-report's engine has sink_ set
// and hands its blocks back, so the paging methods, which read main_, must not be called on it.
class Engine
{
public:
    Engine(Document& doc, QHash<QString, int>& fontIndex) : doc_(doc), fonts_(fontIndex) {}

    // Lays a run's rows out into blocks (a sub-report), or, with a page
    // sink, onto pages.
    void layout(ReportRun& run, Rows* rows, bool mainReport);

private:
    QList<Block> formatSection(ReportRun& run, const Section& s, int groupLevel = -1);
    void fillControl(ReportRun& run, Band& band, int i);
    int fontOf(const Control& c);
    double measure(const Control& c);
    void addItems(QList<Item>& out, const Band& band, int index, double dx, double dy,
                  double height);
    QList<Block> subReport(ReportRun& run, Band& band, const Control& c);
    void push(Block block);
    void pushAll(QList<Block> blocks)
    {
        for (Block& b : blocks)
            push(std::move(b));
    }

    // paging (main report only)
    void startPage();
    void finishPage();
    // The height between the page header and the page footer of a page.
    double freshRoom() const;
    void place(Block& b);

    // Both are held by reference and must outlive the engine. Items store font indexes into
    // doc_.fonts, so a sub-report has to use the same pair.
    Document& doc_;
    QHash<QString, int>& fonts_;
    ReportRun* main_ = nullptr;
    QList<Block>* sink_ = nullptr; // sub-report: blocks collected here
    // The top of the next block, from the paper's edge and not from the margin.
    double y_ = 0;
    // The lowest point a block of the body may need, above the room kept for the page footer.
    double bottom_ = 0;
    // False while a page holds nothing but headers. push() then does not break, so a block too
    // tall for a page is placed there instead of starting one empty page after another.
    bool bodyOnPage_ = false;
    // Group headers waiting for the block they must stay with.
    QList<Block> pending_;
    // The latest header of each group level, already formatted, for printing again on later pages.
    QList<QList<Block>> groupHeaders_;
};

// Equal family, size, bold and italic share one entry, so the document's font list stays short
// however many items there are.
int Engine::fontOf(const Control& c)
{
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(c.fontFamily).arg(c.fontSize).arg(c.bold).arg(c.italic);
    auto it = fonts_.constFind(key);
    if (it != fonts_.constEnd())
        return *it;
    doc_.fonts << ReportFont(c.fontFamily, c.fontSize, c.bold, c.italic);
    const int index = int(doc_.fonts.size()) - 1;
    fonts_.insert(key, index);
    return index;
}

// The layout's fonts are sized in twips, so the measured height needs no conversion. The designed
// height is the least answer: in a control of 240, a text 700 tall gives 730 and one 100 tall
// gives 240.
double Engine::measure(const Control& c)
{
    if (c.text.isEmpty())
        return c.height;
    const QFontMetricsF fm(doc_.fonts.at(fontOf(c)));
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, c.width), 1e7),
                                     int(c.align) | Qt::TextWordWrap, c.text);
    return std::max<double>(c.height, std::ceil(r.height()) + 30);
}

void Engine::fillControl(ReportRun& run, Band& band, int i)
{
    Control& c = band.controls[i];
    // Texts set on the run go before the row's value, for fields and labels alike. Such a field
    // gets no value, so the exports see it as text. The keys are lower case.
    const auto override =
        run.texts_.isEmpty() ? run.texts_.constEnd() : run.texts_.constFind(c.name.toLower());
    switch (c.kind) {
    case ControlKind::Field:
        if (override != run.texts_.constEnd()) {
            c.text = *override;
        } else if (!c.field.isEmpty()) {
            const QVariant v = run.row_.value(c.field);
            c.text = FormatValue(v, c.format);
            band.values[i] = exportValue(v, c.format);
        }
        break;
    case ControlKind::CheckBox:
        band.values[i] = truthy(run.row_.value(c.field));
        break;
    case ControlKind::Sum: {
        const double v = run.sum(c.field, c.sumGroup);
        c.text = FormatValue(v, c.format);
        band.values[i] = v;
        break;
    }
    case ControlKind::Label:
        if (override != run.texts_.constEnd())
            c.text = *override;
        break;
    default:
        break;
    }
}

void Engine::addItems(QList<Item>& out, const Band& band, int index, double dx, double dy,
                      double height)
{
    // dx and dy move the control from the band's coordinates to the block's. The height is passed
    // in because a grown text is taller than its design.
    const Control& c = band.controls.at(index);
    Item item;
    item.rect = QRectF(dx + c.left, dy + c.top, c.width, height);
    item.fore = c.fore;
    item.back = c.back;
    item.border = c.border;
    item.penWidth = c.penWidth;
    switch (c.kind) {
    case ControlKind::Line:
        item.type = Item::Type::Line;
        item.rect = QRectF(dx + c.left, dy + c.top, c.width, c.height);
        break;
    case ControlKind::Box:
        item.type = Item::Type::Box;
        break;
    case ControlKind::CheckBox:
        item.type = Item::Type::Check;
        item.checked = band.values.at(index).toBool();
        break;
    case ControlKind::SubReport:
        return;
    default:
        item.type = Item::Type::Text;
        item.text = c.text;
        item.font = fontOf(c);
        item.align = c.align;
        // A growing text that kept its height fits on its line: it is drawn
        // without the cost of wrapping.
        item.wrap = c.wordWrap || (c.canGrow && height > c.height);
        item.value = band.values.at(index);
        if (c.kind == ControlKind::PageNumber)
            item.pageField = Item::PageField::Number;
        if (c.kind == ControlKind::PageCount)
            item.pageField = Item::PageField::Count;
        // Page fields still carry their designed text here; run() needs the format to write the
        // number once it is known.
        item.format = c.format;
        item.cell = c.kind == ControlKind::Field && !c.field.isEmpty();
        break;
    }
    out << item;
}

QList<Block> Engine::subReport(ReportRun& run, Band& band, const Control& c)
{
    // The layout's own definition is only the starting point: the hook may replace the layout or
    // the statement, pass properties, or supply rows, in which case the statement is not run.
    SubReportSource source;
    source.layout = c.subLayout;
    source.statement = c.subStatement;
    if (run.layout().hooks.subReport)
        run.layout().hooks.subReport(run, band, c.name, source);
    // A missing layout or rows that cannot be read print nothing.
    if (!source.layout)
        return {};
    std::unique_ptr<Rows> rows = std::move(source.rows);
    if (!rows && !source.statement.isEmpty())
        rows = StatementRows(source.statement);
    // Without rows nothing prints, not even the sub-report's headers.
    if (!rows || rows->atEnd())
        return {};
    ReportRun child(*source.layout, &run);
    child.properties() = source.properties;
    QList<Block> blocks;
    Engine inner(doc_, fonts_);
    inner.sink_ = &blocks;
    inner.layout(child, rows.get(), false);
    // The sub-report's own group headers are kept with nothing outside it.
    for (Block& b : blocks)
        b.groupLevel = -1;
    return blocks;
}

QList<Block> Engine::formatSection(ReportRun& run, const Section& s, int groupLevel)
{
    // A section hidden in the layout stops here, before its hooks are called.
    if (!s.visible)
        return {};
    // The hooks work on this copy, so what they change lasts for one printing and the layout stays
    // as designed.
    Band band;
    band.name = s.name;
    band.controls = s.controls;
    band.height = s.height;
    band.values.resize(band.controls.size());
    for (int i = 0; i < band.controls.size(); ++i)
        fillControl(run, band, i);
    // The texts before the hook runs, to be compared afterwards. They and the values are matched
    // to the controls by index, so a hook must keep the controls' number and order.
    const QStringList filled = [&] {
        QStringList t;
        for (const Control& c : band.controls)
            t << c.text;
        return t;
    }();
    // This hook runs before measuring, so the texts and visibility it sets count in the heights.
    if (run.layout().hooks.format)
        run.layout().hooks.format(run, band);
    if (!band.visible)
        return {};
    // A text a hook rewrote no longer stands for the field's value.
    for (int i = 0; i < band.controls.size(); ++i)
        if (band.controls[i].text != filled.value(i))
            band.values[i] = QVariant();

    // Growing texts.
    QList<double> heights;
    for (const Control& c : band.controls) {
        const bool text = c.kind != ControlKind::Line && c.kind != ControlKind::Box &&
                          c.kind != ControlKind::SubReport && c.kind != ControlKind::CheckBox;
        heights << ((c.visible && text && c.canGrow) ? measure(c) : double(c.height));
    }
    // The gap under a growing text is kept: in a band of 500, a text at 100 that grows from 240 to
    // 480 makes the band 740, with 160 still free below it.
    double height = band.height + pushDown(band, heights);
    for (int i = 0; i < band.controls.size(); ++i)
        if (band.controls[i].visible && band.controls[i].kind != ControlKind::SubReport &&
            band.controls[i].canGrow)
            height = std::max(height, band.controls[i].top + heights[i]);
    band.height = int(std::ceil(height));
    // The heights are settled by now. A text changed here is not measured again, and a control
    // hidden here leaves its space empty.
    if (run.layout().hooks.beforePrint)
        run.layout().hooks.beforePrint(run, band);
    if (!band.visible)
        return {};

    // Cut the band at the top of each sub-report: the controls that start
    // between two cuts print beside the sub-report's first rows.
    QList<int> subs;
    for (int i = 0; i < band.controls.size(); ++i)
        if (band.controls[i].visible && band.controls[i].kind == ControlKind::SubReport)
            subs << i;
    std::sort(subs.begin(), subs.end(),
              [&](int a, int b) { return band.controls[a].top < band.controls[b].top; });
    QList<Block> out;
    // Controls that start between `from` and `until`, placed from `from`.
    auto itemsBetween = [&](Block& block, double from, double until) {
        double extent = 0;
        for (int i = 0; i < band.controls.size(); ++i) {
            const Control& c = band.controls[i];
            if (!c.visible || c.kind == ControlKind::SubReport || c.top < from || c.top >= until)
                continue;
            addItems(block.items, band, i, 0, -from, heights[i]);
            const double bottom =
                c.kind == ControlKind::Line ? c.top + std::max(0, c.height) : c.top + heights[i];
            extent = std::max(extent, bottom - from);
        }
        return extent;
    };
    // Adds the blocks for the band between two heights. A negative sub means a plain strip, with
    // no sub-report at its top.
    auto stripOf = [&](double from, double to, int sub) {
        Block first;
        first.groupLevel = groupLevel;
        if (sub < 0) {
            const double extent = itemsBetween(first, from, to);
            first.height = to - from;
            first.need = std::max(first.height, extent);
            first.cuts = rowCuts(first.items, first.height);
            out << first;
            return;
        }
        // Beside the sub-report: what starts above its bottom; after it:
        // the rest, moved down (or up) with the sub-report's content.
        const Control& sc = band.controls[sub];
        // A following sub-report that starts above this one's bottom ends the strip early.
        const double subBottom = std::min<double>(to, sc.top + sc.height);
        const double side = itemsBetween(first, from, subBottom);
        QList<Block> inner = subReport(run, band, sc);
        double content = 0;
        for (Block& b : inner) {
            for (Item& it : b.items)
                it.rect.translate(sc.left, 0);
            content += b.height;
        }
        // An empty sub-report gives up its designed height; just the controls beside it, if there
        // are some, still take room.
        if (inner.isEmpty()) {
            first.height = side;
            first.need = side;
            if (!first.items.isEmpty())
                out << first;
        } else {
            // Controls beside the sub-report run along its rows, so its first block may no longer
            // be cut between them.
            if (!first.items.isEmpty())
                inner[0].cuts.clear();
            inner[0].items = first.items + inner[0].items;
            inner[0].need = std::max({inner[0].need, inner[0].height, side});
            inner[0].groupLevel = groupLevel;
            for (Block& b : inner)
                out << std::move(b);
            // When the controls beside are taller than the rows, an empty block fills the
            // difference, or what follows would print over them. With 900 beside and 600 of rows
            // it is 300 high.
            if (side > content) {
                Block rest;
                rest.height = side - content;
                rest.need = rest.height;
                rest.groupLevel = groupLevel;
                out << rest;
            }
        }
        if (to > subBottom) {
            Block after;
            after.groupLevel = groupLevel;
            const double extent = itemsBetween(after, subBottom, to);
            after.height = to - subBottom;
            after.need = std::max(after.height, extent);
            after.cuts = rowCuts(after.items, after.height);
            out << after;
        }
    };
    if (subs.isEmpty()) {
        stripOf(0, band.height, -1);
        return out;
    }
    double from = 0;
    const double firstCut = band.controls[subs.first()].top;
    if (firstCut > 0) {
        stripOf(0, firstCut, -1);
        from = firstCut;
    }
    // Sub-reports with the same top print one under the other: the earlier one gets a strip of no
    // height, and the controls beside them go with the last.
    for (int k = 0; k < subs.size(); ++k) {
        const double to = k + 1 < subs.size() ? band.controls[subs[k + 1]].top : band.height;
        stripOf(from, std::max(to, from), subs[k]);
        from = std::max(to, from);
    }
    return out;
}

// Headers go through place() and not push(), as push() could start a page from within this one.
// The report header prints once, above the first page's header.
void Engine::startPage()
{
    doc_.pages.append(Page());
    y_ = kMargin;
    const int footer = main_->layout().pageFooter.visible ? main_->layout().pageFooter.height : 0;
    bottom_ = doc_.pageSize().height() - kMargin - footer;
    bodyOnPage_ = false;
    const Layout& l = main_->layout();
    if (doc_.pages.size() == 1)
        for (Block& b : formatSection(*main_, l.reportHeader))
            place(b);
    for (Block& b : formatSection(*main_, l.pageHeader))
        place(b);
}

// Uses the designed heights of the header and footer. push() asks this to tell a block that would
// fit on the next page from one that fits on none.
double Engine::freshRoom() const
{
    const Layout& l = main_->layout();
    const int header = l.pageHeader.visible ? l.pageHeader.height : 0;
    const int footer = l.pageFooter.visible ? l.pageFooter.height : 0;
    return doc_.pageSize().height() - 2 * kMargin - header - footer;
}

void Engine::finishPage()
{
    const Layout& l = main_->layout();
    if (!l.pageFooter.visible)
        return;
    // The footer hangs from the bottom margin, wherever the body ended.
    y_ = doc_.pageSize().height() - kMargin - l.pageFooter.height;
    const double saved = bottom_;
    bottom_ = doc_.pageSize().height();
    for (Block& b : formatSection(*main_, l.pageFooter))
        place(b);
    bottom_ = saved;
}

// Moves the items out of the block, so a block that is needed again must be placed as a copy. It
// does not check for room; push() does that beforehand.
void Engine::place(Block& b)
{
    Page& page = doc_.pages.last();
    for (Item& it : b.items) {
        it.rect.translate(kMargin, y_);
        page.items << std::move(it);
    }
    y_ += b.height;
}

void Engine::push(Block block)
{
    if (sink_) {
        *sink_ << std::move(block);
        return;
    }
    // Headers of several levels can wait here together, outermost first. They are placed with the
    // next block that has no group level.
    if (block.groupLevel >= 0) {
        pending_ << std::move(block);
        return;
    }
    // A block taller than a whole page breaks between its rows instead of
    // running off the page.
    if (!block.cuts.isEmpty() && block.need > freshRoom()) {
        for (Block& part : splitBlock(block))
            push(std::move(part));
        return;
    }
    // Group headers stay with the first block that follows them.
    double need = block.need;
    // With 400 of waiting headers and a row that needs 300, the page must have 700 left, or all of
    // them move to the next one.
    for (const Block& p : pending_)
        need += p.height;
    if (y_ + need > bottom_ && bodyOnPage_) {
        finishPage();
        startPage();
        // Headers of the groups that go on (those not starting now) are
        // printed again where they ask for it.
        const int firstNew =
            pending_.isEmpty() ? int(groupHeaders_.size()) : pending_.first().groupLevel;
        const Layout& l = main_->layout();
        // The loop copies each saved block because the same header may be wanted on further pages.
        // With headers of level 1 waiting, only level 0 is repeated here, as the waiting ones are
        // placed just below.
        for (int level = 0; level < firstNew && level < groupHeaders_.size(); ++level)
            if (l.groups.at(level).header.repeatOnNewPage)
                for (Block b : groupHeaders_.at(level))
                    place(b);
    }
    for (Block& p : pending_) {
        place(p);
        bodyOnPage_ = true;
    }
    pending_.clear();
    place(block);
    bodyOnPage_ = true;
}

void Engine::layout(ReportRun& run, Rows* rows, bool mainReport)
{
    const Layout& l = run.layout();
    run.sums_.clear();
    run.groupNames_.clear();
    // One set of totals for each group and, after them, one for the whole report.
    for (const Group& g : l.groups) {
        run.sums_.append(std::map<QString, qint64>());
        run.groupNames_ << g.header.name.toLower();
    }
    run.sums_.append(std::map<QString, qint64>());
    groupHeaders_ = QList<QList<Block>>(l.groups.size());
    // Just the fields named by a Sum control are totalled. The same name in another case counts
    // once, or its rows would be added twice under one lower case key.
    QStringList summed;
    for (const Section* s : l.sections())
        for (const Control& c : s->controls)
            if (c.kind == ControlKind::Sum && !summed.contains(c.field, Qt::CaseInsensitive))
                summed << c.field;

    if (l.hooks.reportStart)
        l.hooks.reportStart(run);
    std::optional<RowReader> reader;
    if (mainReport) {
        main_ = &run;
        doc_.orientation = l.orientation;
        // The first page's headers show the first row, as a later page's
        // show the row it starts with.
        if (rows && !rows->atEnd()) {
            // The row is read without moving on, so the loop below reads it again as its first.
            // The fetch hook has not run when the first page's headers print.
            reader.emplace(*rows);
            run.row_ = reader->read(*rows);
        }
        startPage();
    } else {
        pushAll(formatSection(run, l.reportHeader));
    }

    Row previous;
    bool any = false;
    const int levels = int(l.groups.size());
    while (rows && !rows->atEnd()) {
        if (!reader)
            reader.emplace(*rows);
        Row row = reader->read(*rows);
        rows->next();
        run.row_ = row;
        if (l.hooks.fetch)
            l.hooks.fetch(run);
        // The hook may change the row, so the breaks, the totals and the next comparison use its
        // version.
        row = run.row_;
        // The outermost level whose field changed, with all deeper levels breaking along with it;
        // levels itself means no break. With groups by customer and month, a new month gives 1 and
        // a new customer 0. The first row opens them all.
        int breakAt = levels;
        if (!any) {
            breakAt = 0;
        } else {
            for (int level = 0; level < levels; ++level) {
                const QString& f = l.groups.at(level).header.groupField;
                if (previous.value(f) != row.value(f)) {
                    breakAt = level;
                    break;
                }
            }
            if (breakAt < levels) {
                // Footers belong to the group that ends: they print innermost first, with its last
                // row, and before its totals are cleared below.
                run.row_ = previous;
                for (int level = levels - 1; level >= breakAt; --level)
                    pushAll(formatSection(run, l.groups.at(level).footer));
                run.row_ = row;
            }
        }
        for (int level = breakAt; level < levels; ++level)
            run.sums_[level].clear();
        // The row is added before the headers and the detail are formatted, so a sum in a group
        // header already holds the group's first row, and one in the detail runs along with the
        // rows.
        for (const QString& f : summed) {
            const qint64 v = tenThousandths(row.value(f));
            for (auto& m : run.sums_)
                m[f.toLower()] += v;
        }
        ++run.rowCount_;
        for (int level = breakAt; level < levels; ++level) {
            QList<Block> header = formatSection(run, l.groups.at(level).header, level);
            // Saved before the push, which moves the blocks away. Deeper headers belong to the
            // group that ended and are dropped, so that a page break cannot print them again.
            groupHeaders_[level] = header;
            for (int deeper = level + 1; deeper < levels; ++deeper)
                groupHeaders_[deeper].clear();
            pushAll(std::move(header));
        }
        pushAll(formatSection(run, l.detail));
        previous = row;
        any = true;
    }
    // No later row comes to close the last groups, so their footers print here. Without rows there
    // are none, but the report header and footer still print.
    if (any) {
        run.row_ = previous;
        for (int level = levels - 1; level >= 0; --level)
            pushAll(formatSection(run, l.groups.at(level).footer));
    }
    pushAll(formatSection(run, l.reportFooter));
    if (!pending_.isEmpty()) {
        // An empty block brings out group headers that nothing followed, for instance when the
        // detail and the footers are hidden.
        Block none;
        push(none);
    }
    if (mainReport)
        finishPage();
    if (l.hooks.reportEnd)
        l.hooks.reportEnd(run);
}

ReportRun::ReportRun(const Layout& layout, ReportRun* parent) : layout_(layout), parent_(parent) {}

// An empty group name asks for the report's total. An unknown group, a field without a Sum control
// or a run not yet laid out answers 0. A stored 123450 comes back as 12.345.
double ReportRun::sum(const QString& field, const QString& group) const
{
    int level = int(sums_.size()) - 1;
    if (!group.isEmpty()) {
        const qsizetype i = groupNames_.indexOf(group.toLower());
        if (i < 0)
            return 0;
        level = int(i);
    }
    if (level < 0)
        return 0;
    const auto& m = sums_.at(level);
    const auto it = m.find(field.toLower());
    return it == m.end() ? 0.0 : double(it->second) / 10000.0;
}

Document ReportRun::run(Rows* rows)
{
    Document doc;
    doc.orientation = layout_.orientation;
    // Needed during layout only; the finished items refer to the fonts by their index in the
    // document.
    QHash<QString, int> fonts;
    Engine engine(doc, fonts);
    engine.layout(*this, rows, true);
    // Page numbers over the whole report.
    const int count = int(doc.pages.size());
    // The count is known only now, so it is written into items already placed. They keep the size
    // they were laid out with.
    for (int p = 0; p < count; ++p)
        for (Item& it : doc.pages[p].items) {
            if (it.pageField == Item::PageField::Number)
                it.text = FormatValue(p + 1, it.format);
            else if (it.pageField == Item::PageField::Count)
                it.text = FormatValue(count, it.format);
        }
    return doc;
}

} // namespace qv::reports
