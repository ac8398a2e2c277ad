#include "RecordPage.h"

#include "platform/Twips.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/PageLayout.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"
#include "toolkit/inputs/SSScroll.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace qv::records
{

namespace
{

QRect toPixels(const QRect& r)
{
    return QRect(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height()));
}

// The right edge of a label sized to its text, in pixels within its frame,
// and the place of its input, whose row it shares.
constexpr const char* kLabelRight = "LabelRight";
constexpr const char* kLabelRow = "LabelRow";
// The least room between a label and the input that stands before it on its
// row, in twips.
constexpr int kLabelClearance = 60;
// The least size a caption is made smaller to, in points.
constexpr qreal kSmallestLabelPoints = 6;

// What a screen reader reads for an input shown without a caption of its
// own (a state beside "City, State Zip:", a key number): its column's name
// in words, "vendor_state" as "Vendor State".
QString spokenColumn(const QString& column)
{
    QStringList words = column.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// True when nothing else shown in the label's frame stands where the label
// would.
bool standsClear(const QLabel* label, const QRect& place)
{
    const QWidget* frame = label->parentWidget();
    if (!frame)
        return true;
    for (const QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != label && !w->isHidden() && w->geometry().intersects(place))
            return false;
    return true;
}

QFont designFont(bool bold, bool underline = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace

RecordPage::RecordPage(const PageDescription& description, QWidget* parent)
    : PageControl(parent), description_(description)
{
    setObjectName(description_.className);
    setAutoFillBackground(true);
    build();
    // A page made at run time has no stored properties: it starts enabled,
    // with every list filled before the first record is shown.
    enabled_ = true;
    RefreshComboLists(0);
}

RecordPage::~RecordPage()
{
    scroll_ = nullptr;
    buttons_ = nullptr;
}

void RecordPage::build()
{
    resize(twips(description_.width), twips(description_.height));
    if (description_.frames.empty())
        description_.frames.push_back(
            {QStringLiteral("fraContract"),
             QString(),
             QRect(30, 0, std::max(0, description_.width - 100), description_.height),
             {}});
    for (const FrameSpec& spec : description_.frames) {
        auto* box = new QGroupBox(spec.caption, this);
        box->setObjectName(spec.name);
        box->setFont(designFont(true, true));
        box->setGeometry(toPixels(spec.geometry));
        frames_ << box;
    }
    for (int i = 1; i < frames_.size(); ++i)
        frames_[i]->hide();

    int labels = 0;
    for (const InputSpec& spec : description_.inputs) {
        QGroupBox* box = frames_.value(std::clamp(spec.frame, 0, int(frames_.size()) - 1));
        QWidget* w = makeInput(spec, box);
        w->setObjectName(InputName(spec.kind, spec.index));
        w->setGeometry(toPixels(spec.geometry));
        w->setFont(designFont(false));
        if (!spec.tag.isEmpty())
            w->setProperty("Tag", spec.tag);
        const QString name =
            spec.caption.trimmed().isEmpty() ? spokenColumn(spec.column) : spec.caption.trimmed();
        w->setAccessibleName(name);
        // A drop-down's caption reaches a reader only as a label naming it;
        // the frame's title names the page, not the drop-down.
        if (spec.kind == InputKind::Combo && spec.caption.trimmed().isEmpty())
            SetDropDownCaption(qobject_cast<QComboBox*>(w), name);
        if (spec.hidden)
            w->hide();
        else if (!spec.caption.isEmpty() && (spec.kind != InputKind::Check || spec.labelBeside))
            placeLabel(spec, w, box, labels++);
        connectChange(w, spec);
        QWidget* focusTarget = w->focusProxy() ? w->focusProxy() : w;
        focusTarget->installEventFilter(this);
        // A date input widens itself to its longest date in its font: the
        // labels beside it make room.
        if (spec.kind == InputKind::Date)
            w->installEventFilter(this);
    }
    for (const InputSpec& spec : BindingOrder(description_)) {
        bound_ << input(spec.kind, spec.index);
        boundSpecs_.push_back(spec);
    }
    for (const LineSpec& spec : description_.lines) {
        QGroupBox* box = frames_.value(std::clamp(spec.frame, 0, int(frames_.size()) - 1));
        auto* line = new QFrame(box);
        line->setObjectName(spec.name);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(twips(spec.x1), twips(spec.y), twips(spec.x2 - spec.x1), 2);
        if (!spec.tag.isEmpty())
            line->setProperty("Tag", spec.tag);
    }
    for (const ButtonSpec& spec : description_.buttons) {
        QGroupBox* box = frames_.value(std::clamp(spec.frame, 0, int(frames_.size()) - 1));
        auto* button = new QPushButton(spec.caption, box);
        button->setObjectName(QStringLiteral("cmdButton(%1)").arg(spec.index));
        button->setGeometry(toPixels(spec.geometry));
        button->setFont(designFont(false));
        button->setAccessibleName(spec.caption);
        button->setAutoDefault(false);
        // The input beside the button is known by the button's caption.
        if (QWidget* target = input(spec.target))
            target->setAccessibleName(spec.caption);
        if (spec.action) {
            const auto action = spec.action;
            connect(button, &QPushButton::clicked, this, [this, action] { action(*this); });
            continue;
        }
        const InputRef target = spec.target;
        const AddressKind kind = spec.address;
        connect(button, &QPushButton::clicked, this, [this, target, kind] {
            try {
                OpenAddress(kind, inputText(target));
            } catch (...) {
                // The desktop did not take the address; the page is unchanged.
            }
        });
    }
    if (description_.readOnly) {
        // Text stays selectable to copy; what cannot be read only is locked.
        for (QWidget* w : std::as_const(bound_)) {
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setReadOnly(true);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setReadOnly(true);
            else if (w)
                w->setEnabled(false);
        }
    }
    orderTabs();
    if (description_.afterBuildHook)
        description_.afterBuildHook(*this);
}

QWidget* RecordPage::makeInput(const InputSpec& spec, QWidget* frame)
{
    const QString caption = spec.caption.trimmed();
    switch (spec.kind) {
    case InputKind::Text:
        if (spec.multiLine) {
            auto* memo = new MemoInput(frame);
            memo->setMaxLength(spec.maxLength);
            memo->setCaption(caption);
            return memo;
        } else {
            auto* edit = new QLineEdit(frame);
            if (spec.maxLength > 0)
                edit->setMaxLength(spec.maxLength);
            return edit;
        }
    case InputKind::Date: {
        auto* date = new DateInput(frame);
        date->setCaption(caption);
        return date;
    }
    case InputKind::Phone: {
        auto* phone = new PhoneInput(frame);
        phone->setCaption(caption);
        return phone;
    }
    case InputKind::Number: {
        auto* number = new NumberInput(frame);
        number->setDisplayFormat(spec.displayFormat);
        number->setCaption(caption);
        return number;
    }
    case InputKind::Combo: {
        auto* combo = new LookupCombo(frame);
        combo->setCaption(caption);
        return combo;
    }
    case InputKind::Check:
        return new QCheckBox(spec.labelBeside ? QString() : spec.caption, frame);
    }
    return new QLineEdit(frame);
}

void RecordPage::placeLabel(const InputSpec& spec, QWidget* input, QWidget* frame, int number)
{
    auto* label = new QLabel(spec.caption, frame);
    label->setObjectName(spec.labelName.isEmpty()
                             ? QStringLiteral("%1(%2)").arg(description_.labelPrefix).arg(number)
                             : spec.labelName);
    label->setFont(designFont(true));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setBuddy(input->focusProxy() ? input->focusProxy() : input);
    if (!spec.labelGeometry.isNull()) {
        label->setGeometry(toPixels(spec.labelGeometry));
        label->setWordWrap(spec.labelWraps);
        return;
    }
    // Sized to its text, ending its gap before its input; sized again
    // whenever its font changes, whoever changes it (a window puts the
    // user's label font on after its page is built).
    label->setProperty(kLabelRight, input->x() - twips(spec.labelGap));
    label->setProperty(kLabelRow, input->geometry());
    label->installEventFilter(this);
    fitLabel(label);
}

void RecordPage::fitLabel(QLabel* label)
{
    // Only a label placed beside its input is fitted; one the page was given
    // a place for keeps it.
    const QVariant placed = label->property(kLabelRight);
    if (!placed.isValid())
        return;
    const int right = placed.toInt();
    const QRect row = label->property(kLabelRow).toRect();
    const QFontMetrics fm = label->fontMetrics();
    const int width = fm.horizontalAdvance(label->text()) + 4;
    const int height = fm.height() + 2;
    int left = std::max(0, right - width);
    // A long caption in a wide font may not reach over the input that stands
    // before it on the same row: the input would be hidden under the label.
    int room = 0;
    if (QWidget* frame = label->parentWidget())
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == label || w->isHidden() || qobject_cast<QLabel*>(w))
                continue;
            if (auto* line = qobject_cast<QFrame*>(w);
                line &&
                (line->frameShape() == QFrame::HLine || line->frameShape() == QFrame::VLine))
                continue;
            const int end = w->x() + w->width() + twips(kLabelClearance);
            const bool sameRow = w->y() < row.bottom() + 1 && row.y() < w->y() + w->height();
            if (sameRow && end - twips(kLabelClearance) <= right && end > room)
                room = end;
        }
    if (room <= left) {
        label->setWordWrap(false);
        label->setGeometry(left, row.y() + twips(30), right - left, height);
        return;
    }
    // Too long for one line there: the caption breaks between its words and
    // stands centred on its input's row; a single word is cut at its start.
    left = std::min(room, right);
    const QRect wrapped = fm.boundingRect(QRect(0, 0, right - left, 10 * height),
                                          Qt::TextWordWrap | Qt::AlignRight, label->text());
    const int h = wrapped.height() + 2;
    const QRect twoLines(left, std::max(0, row.y() + (row.height() - h) / 2), right - left, h);
    if (label->text().contains(u' ') && wrapped.width() <= right - left &&
        standsClear(label, twoLines)) {
        label->setWordWrap(true);
        label->setGeometry(twoLines);
        return;
    }
    // No room for two lines either: the caption takes a smaller size of its
    // font, down to six points, so that it is still read whole.
    label->setWordWrap(false);
    label->setGeometry(left, row.y() + twips(30), right - left, height);
    QFont smaller = label->font();
    const qreal size = smaller.pointSizeF();
    if (size <= 0)
        return;
    qreal fitted = size;
    while (fitted > kSmallestLabelPoints &&
           QFontMetrics(smaller).horizontalAdvance(label->text()) + 4 > right - left) {
        fitted -= 0.5;
        smaller.setPointSizeF(fitted);
    }
    // The font's change fits the label again, now on one line.
    if (fitted < size)
        label->setFont(smaller);
}

void RecordPage::fitLabels()
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property(kLabelRight).isValid())
            fitLabel(label);
}

void RecordPage::orderTabs()
{
    // A button comes before the input it stands beside when both share a
    // tab index.
    std::vector<std::pair<int, QWidget*>> order;
    for (const ButtonSpec& spec : description_.buttons)
        order.emplace_back(spec.tabIndex, findChild<QPushButton*>(
                                              QStringLiteral("cmdButton(%1)").arg(spec.index)));
    for (const InputSpec& spec : description_.inputs)
        order.emplace_back(spec.tabIndex, input(spec.kind, spec.index));
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    for (const auto& [tab, w] : order) {
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

QWidget* RecordPage::input(InputKind kind, int index) const
{
    const QString name = InputName(kind, index);
    for (QGroupBox* box : frames_)
        if (auto* w = box->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            return w;
    return nullptr;
}

const InputSpec* RecordPage::specOf(const QWidget* w) const
{
    for (const InputSpec& spec : description_.inputs)
        if (input(spec.kind, spec.index) == w)
            return &spec;
    return nullptr;
}

LookupCombo* RecordPage::combo(int index) const
{
    return qobject_cast<LookupCombo*>(input(InputKind::Combo, index));
}

QGroupBox* RecordPage::frame(int index) const
{
    return frames_.value(index);
}

int RecordPage::visibleFrame() const
{
    for (int i = 0; i < frames_.size(); ++i)
        if (!frames_[i]->isHidden())
            return i;
    return 0;
}

QLabel* RecordPage::labelOf(QWidget* w) const
{
    if (!w)
        return nullptr;
    const QWidget* buddyTarget = w->focusProxy() ? w->focusProxy() : w;
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == buddyTarget)
            return label;
    return nullptr;
}

QString RecordPage::inputText(const InputRef& ref) const
{
    QWidget* w = input(ref);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (auto* number = qobject_cast<NumberInput*>(w))
            return number->rawText();
        return edit->text();
    }
    if (auto* memo = qobject_cast<MemoInput*>(w))
        return memo->text();
    if (auto* date = qobject_cast<DateInput*>(w))
        return date->text();
    if (auto* c = qobject_cast<LookupCombo*>(w))
        return c->text();
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void RecordPage::setInputText(const InputRef& ref, const QString& text)
{
    QWidget* w = input(ref);
    if (auto* number = qobject_cast<NumberInput*>(w))
        number->setRawText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* memo = qobject_cast<MemoInput*>(w))
        memo->setText(text);
    else if (auto* date = qobject_cast<DateInput*>(w))
        date->setText(text);
    else if (auto* c = qobject_cast<LookupCombo*>(w))
        c->setText(text);
    else if (auto* check = qobject_cast<QCheckBox*>(w))
        check->setChecked(text.trimmed() == QLatin1String("1"));
}

QString RecordPage::KeyText() const
{
    if (description_.keyTextHook)
        return description_.keyTextHook(*this);
    switch (description_.keyRule) {
    case KeyRule::PerParent:
        return QStringLiteral("-1");
    case KeyRule::Input:
        return inputText(description_.keyInput);
    case KeyRule::InputTrimmed:
        break;
    }
    return inputText(description_.keyInput).trimmed();
}

void RecordPage::setKeyText(const QString& key)
{
    if (description_.setKeyTextHook) {
        description_.setKeyTextHook(*this, key);
        return;
    }
    // A row keyed by its parent has no key input: a key written to it has
    // nowhere to go, and must not land in a data column.
    if (description_.keyRule == KeyRule::PerParent || !description_.keyInput.valid())
        return;
    setInputText(description_.keyInput, key);
}

QString RecordPage::TreeText() const
{
    if (description_.treeTextHook)
        return description_.treeTextHook(*this);
    const TreeTextRule& rule = description_.treeText;
    if (!rule.input.valid())
        return QString();
    const QString text = inputText(rule.input);
    if (rule.whenBlank && text.trimmed().isEmpty())
        return rule.blankText;
    return text;
}

void RecordPage::SetControlFocus()
{
    const int f = visibleFrame();
    if (f < 0 || f >= int(description_.frames.size()) || frames_[f]->isHidden())
        return;
    const FrameSpec& spec = description_.frames[f];
    QWidget* w =
        spec.focusButton >= 0
            ? frames_[f]->findChild<QWidget*>(QStringLiteral("cmdButton(%1)").arg(spec.focusButton))
            : input(spec.focus);
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void RecordPage::SetControls(SSScroll* scroll, ctlAMDCButton2* buttons)
{
    scroll_ = scroll;
    buttons_ = buttons;
    // Nothing is added, cleared or saved on a page that is only shown.
    if (description_.readOnly && buttons_) {
        buttons_->SetEnabled(ctlAMDCButton2::Add, false);
        buttons_->SetEnabled(ctlAMDCButton2::Clear, false);
        buttons_->SetEnabled(ctlAMDCButton2::Save, false);
    }
}

void RecordPage::setEnabledFlag(bool on)
{
    enabled_ = on;
    if (QGroupBox* box = frame(0))
        box->setEnabled(on);
}

void RecordPage::Refresh()
{
    update();
    if (QGroupBox* box = frame(0))
        box->update();
}

void RecordPage::FrameVisible(int value)
{
    if (frames_.size() < 2)
        return;
    const int shown = value <= 0 ? 0 : 1;
    for (int i = 0; i < frames_.size(); ++i)
        frames_[i]->setVisible(i == shown);
}

void RecordPage::resizeEvent(QResizeEvent* event)
{
    PageControl::resizeEvent(event);
    const int frameWidth = std::max(0, width() - twips(100));
    for (QGroupBox* box : frames_)
        box->resize(frameWidth, box->height());
    ResizeControls(static_cast<QWidget*>(this));
}

} // namespace qv::records
