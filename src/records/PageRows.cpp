/*
 * Builds the input lists of page descriptions in compact form. Adding a row parses the input's
 * name, fills a spec from the shared defaults, appends it to the page and hands back a small
 * handle whose chained setters edit that stored spec in place. Setters take effect at once, so
 * those that compute from the geometry depend on what was called before them. The free functions
 * instead return finished specs or a page skeleton for the caller to assemble.
 */
#include "PageRows.h"

#include <QRegularExpression>

namespace qv::records
{

InputRef ParseInputName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = pattern.match(name.trimmed());
    if (!m.hasMatch())
        return {};
    // A number too large for an int converts to 0. The comparison below then fails, because the
    // rebuilt name differs from the one given; "txtInput(03)" is turned down the same way, as it
    // rebuilds to "txtInput(3)".
    const int index = m.captured(2).toInt();
    for (InputKind kind : {InputKind::Text, InputKind::Date, InputKind::Phone, InputKind::Number,
                           InputKind::Combo, InputKind::Check})
        if (InputName(kind, index) == name.trimmed())
            return {kind, index};
    return {};
}

PageRows::PageRows(PageDescription& page, PageDefaults defaults)
    : page_(page), defaults_(std::move(defaults))
{
}

PageRow PageRows::add(const QString& input, const QString& column, const QString& caption, int top)
{
    const InputRef ref = ParseInputName(input);
    // Names are expected to be literals that parse; where Qt's asserts are compiled in, a misspelt
    // one stops here and is shown.
    Q_ASSERT_X(ref.valid(), "PageRows::add", qPrintable(input));
    InputSpec s;
    s.kind = ref.kind;
    s.index = ref.index;
    s.column = column;
    s.caption = caption;
    s.frame = defaults_.frame;
    s.labelGap = defaults_.labelGap;
    QSize size;
    switch (s.kind) {
    case InputKind::Text:
        size = defaults_.text;
        s.tag = QStringLiteral("1");
        break;
    case InputKind::Date:
        size = defaults_.date;
        break;
    case InputKind::Phone:
        size = defaults_.phone;
        break;
    case InputKind::Number:
        size = defaults_.number;
        break;
    case InputKind::Combo:
        size = defaults_.combo;
        s.tag = QStringLiteral("1");
        break;
    case InputKind::Check:
        size = defaults_.check;
        break;
    }
    s.geometry = QRect(defaults_.left, top, size.width(), size.height());
    // The number of inputs already on the page becomes the tab index, so the first row gets 0 and
    // the third gets 2. Inputs put on the page by other means count too.
    s.tabIndex = int(page_.inputs.size());
    // Only a captioned input other than a check box uses up a label number. With captions on the
    // first and third rows alone, these get lblInput(0) and lblInput(1) under the default label
    // array. The count belongs to this builder, not to the page.
    if (!caption.isEmpty() && s.kind != InputKind::Check)
        s.labelName = QStringLiteral("%1(%2)").arg(defaults_.labelArray).arg(labels_++);
    page_.inputs.push_back(s);
    // The handle keeps a position rather than a pointer to the spec, because a later push_back may
    // move the vector's elements. It also points at this builder's defaults, so it must not be
    // used after the builder is gone.
    return PageRow(page_, page_.inputs.size() - 1, defaults_);
}

PageRow& PageRow::maxLength(int n)
{
    spec().maxLength = n;
    return *this;
}

PageRow& PageRow::tag(const QString& t)
{
    spec().tag = t;
    return *this;
}

PageRow& PageRow::left(int twips)
{
    // Moves the whole rectangle and keeps its width; setting only the left edge would resize the
    // input.
    spec().geometry.moveLeft(twips);
    return *this;
}

PageRow& PageRow::size(int width, int height)
{
    spec().geometry.setSize(QSize(width, height));
    return *this;
}

PageRow& PageRow::width(int twips)
{
    spec().geometry.setWidth(twips);
    return *this;
}

PageRow& PageRow::height(int twips)
{
    spec().geometry.setHeight(twips);
    return *this;
}

PageRow& PageRow::multiLine()
{
    InputSpec& s = spec();
    s.multiLine = true;
    // Replaces both width and height, so a width or height of its own must be set after this call.
    s.geometry.setSize(defaults_->memo);
    // A length given earlier in the chain stays; 255 only fills in when none was set.
    if (s.maxLength == 0)
        s.maxLength = 255;
    return *this;
}

PageRow& PageRow::hidden()
{
    InputSpec& s = spec();
    s.hidden = true;
    // Without the tag the input is neither stretched nor required; a tag set later in the chain
    // would apply again.
    s.tag.clear();
    return *this;
}

PageRow& PageRow::frame(int index)
{
    spec().frame = index;
    return *this;
}

PageRow& PageRow::lookup(int lookupType)
{
    spec().source = ComboSource::Lookup;
    spec().sourceArg = lookupType;
    return *this;
}

PageRow& PageRow::table(int comboKind)
{
    spec().source = ComboSource::Table;
    spec().sourceArg = comboKind;
    return *this;
}

PageRow& PageRow::copyOf(int combo)
{
    spec().source = ComboSource::CopyOf;
    spec().sourceArg = combo;
    return *this;
}

PageRow& PageRow::format(const QString& displayFormat)
{
    spec().displayFormat = displayFormat;
    return *this;
}

PageRow& PageRow::wrap(int width, int height)
{
    InputSpec& s = spec();
    // The box is worked out from where the input stands now, so the input must be moved before
    // this call. With the input at 1785, a gap of 75 and a width of 1200, the label starts at 510
    // and ends at 1710.
    s.labelGeometry = QRect(s.geometry.x() - s.labelGap - width, s.geometry.y(), width, height);
    s.labelWraps = true;
    return *this;
}

PageRow& PageRow::wrapFrom(int labelLeft, int height)
{
    wrapLabel(spec(), labelLeft, height);
    return *this;
}

PageRow& PageRow::labelName(const QString& name)
{
    spec().labelName = name;
    return *this;
}

PageRow& PageRow::label(int number)
{
    const QString name = spec().labelName;
    // Keeps the array name and swaps the number: "lblInput(2)" with 7 becomes "lblInput(7)". The
    // builder's own count is not changed, so later rows go on numbering as before.
    const int open = name.indexOf(QLatin1Char('('));
    spec().labelName = QStringLiteral("%1(%2)").arg(open > 0 ? name.left(open) : name).arg(number);
    return *this;
}

InputSpec text(int index, const QString& column, const QString& caption, int frame, QRect place,
               int maxLength, const QString& tag, int tab, bool multiLine)
{
    InputSpec s;
    s.kind = InputKind::Text;
    s.index = index;
    s.column = column;
    s.caption = caption;
    s.frame = frame;
    s.geometry = place;
    s.maxLength = maxLength;
    s.tag = tag;
    s.tabIndex = tab;
    s.multiLine = multiLine;
    return s;
}

InputSpec memo(int index, const QString& column, const QString& caption, int frame, QRect place,
               int tab)
{
    return text(index, column, caption, frame, place, 255, QStringLiteral("1"), tab, true);
}

InputSpec combo(int index, const QString& column, const QString& caption, int frame, QRect place,
                int tab, ComboSource source, int arg)
{
    InputSpec s;
    s.kind = InputKind::Combo;
    s.index = index;
    s.column = column;
    s.caption = caption;
    s.frame = frame;
    s.geometry = place;
    s.tag = QStringLiteral("1");
    s.tabIndex = tab;
    s.source = source;
    s.sourceArg = arg;
    return s;
}

void wrapLabel(InputSpec& s, int labelLeft, int height)
{
    // The width is whatever remains between the label's left edge and the gap. For an input at
    // 1785 with a gap of 75 and a left edge of 45, that is 1665. The input's place and gap must be
    // final by now.
    s.labelGeometry =
        QRect(labelLeft, s.geometry.y(), s.geometry.x() - s.labelGap - labelLeft, height);
    s.labelWraps = true;
}

PageDescription OneFramePage(const QString& className, const QString& pageCode, int frameNumber,
                             QSize size, const QString& labelPrefix, const FrameSpec& frame,
                             KeyRule keyRule)
{
    PageDescription d;
    d.className = className;
    d.pageCode = pageCode;
    d.frameNumber = frameNumber;
    d.width = size.width();
    d.height = size.height();
    d.labelPrefix = labelPrefix;
    d.frames = {frame};
    d.keyRule = keyRule;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = frame.focus;
    return d;
}

} // namespace qv::records
