// The page's behaviour around its inputs: the Change event, the focus
// (scrolling, Enter for multi-line boxes, the yellow check box) and the
// user's fonts and colours.

#include "RecordPage.h"

#include "core/Globals.h"
#include "core/style/FormStyle.h"
#include "platform/Colors.h"
#include "toolkit/forms/PageLayout.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"
#include "toolkit/inputs/SSScroll.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace qv::records
{

void RecordPage::raiseChange()
{
    if (!refilling_ && !description_.readOnly)
        emit Change(description_.pageCode);
}

void RecordPage::inputChanged(const InputRef& ref)
{
    if (!filling() && !description_.readOnly && description_.inputChangedHook)
        description_.inputChangedHook(*this, ref);
}

void RecordPage::connectChange(QWidget* w, const InputSpec& spec)
{
    // Every edit raises Change; one the user makes also reaches the page's
    // hook for a changed input.
    const InputRef ref{spec.kind, spec.index};
    const auto changed = [this, ref] {
        raiseChange();
        inputChanged(ref);
    };
    switch (spec.kind) {
    case InputKind::Text:
        if (auto* memo = qobject_cast<MemoInput*>(w))
            connect(memo, &MemoInput::changed, this, changed);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            connect(edit, &QLineEdit::textChanged, this, changed);
        break;
    case InputKind::Date:
        connect(static_cast<DateInput*>(w), &DateInput::changed, this, changed);
        break;
    case InputKind::Phone:
        connect(static_cast<PhoneInput*>(w), &PhoneInput::changed, this, changed);
        break;
    case InputKind::Number:
        connect(static_cast<NumberInput*>(w), &NumberInput::changed, this, changed);
        break;
    case InputKind::Combo:
        connect(static_cast<LookupCombo*>(w), &LookupCombo::changed, this, changed);
        break;
    case InputKind::Check:
        connect(static_cast<QCheckBox*>(w), &QCheckBox::stateChanged, this, changed);
        break;
    }
}

bool RecordPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        if (auto* label = qobject_cast<QLabel*>(watched))
            fitLabel(label);
        return PageControl::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize && qobject_cast<DateInput*>(watched)) {
        fitLabels();
        return PageControl::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A composite input (the date input) hands its focus to an inner
        // editor: the handling belongs to the input itself.
        for (QWidget* candidate : bound_) {
            if (candidate == w || (candidate && candidate->focusProxy() == w)) {
                if (event->type() == QEvent::FocusIn)
                    focusIn(candidate);
                else
                    focusOut(candidate);
                break;
            }
        }
    }
    return PageControl::eventFilter(watched, event);
}

void RecordPage::focusIn(QWidget* w)
{
    const InputSpec* spec = specOf(w);
    if (!spec)
        return;
    if (description_.homeInput.valid() && input(description_.homeInput) == w) {
        // The topmost input brings the page back to its top left corner.
        if (scroll_) {
            if (scroll_->HPosition() > 0)
                scroll_->setHPosition(0);
            if (scroll_->VPosition() > 0)
                scroll_->setVPosition(0);
        }
    } else {
        ScrollIntoView(w, scroll_);
    }
    if (spec->kind == InputKind::Text) {
        if (auto* memo = qobject_cast<MemoInput*>(w)) {
            emit SetDefault(false);
            memo->selectAll();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->selectAll();
        }
    } else if (spec->kind == InputKind::Check) {
        SetBackColor(w, 0x00FFFF); // yellow, as a stored colour value
    }
}

void RecordPage::focusOut(QWidget* w)
{
    const InputSpec* spec = specOf(w);
    if (!spec)
        return;
    if (spec->kind == InputKind::Text)
        emit SetDefault(true);
    else if (spec->kind == InputKind::Check)
        SetBackColor(w, FormColor);
}

void RecordPage::SetFont()
{
    // Inputs take the text-input font, labels and check boxes the label font;
    // frames keep their designed font.
    ApplyFontSettings(FontModeInputs, this);
    ApplyFontSettings(FontModeLabels, this);
    fitLabels();
}

void RecordPage::SetColor()
{
    ApplyFormColor(this);
}

} // namespace qv::records
