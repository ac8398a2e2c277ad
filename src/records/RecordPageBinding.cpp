// The page's row binding: the row into the inputs (SetForm), the inputs into
// the row (SetRS), emptying the inputs (Clear) and refilling the lists.

#include "RecordPage.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/RecordSet.h"
#include "core/schema/Schema.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace qv::records
{

namespace
{

const QColor kRequiredRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

void setBase(QWidget* w, const QColor& color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, color);
    w->setPalette(pal);
}

QString textOf(const QWidget* w)
{
    if (const auto* memo = qobject_cast<const MemoInput*>(w))
        return memo->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return QString();
}

void setTextOf(QWidget* w, const QString& text)
{
    if (auto* memo = qobject_cast<MemoInput*>(w))
        memo->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
}

} // namespace

bool RecordPage::isMarkedRequired(const QWidget* w)
{
    return w && w->palette().color(QPalette::Base) == kRequiredRed;
}

void RecordPage::setInputFromField(RecordSet& rs, QWidget* w, const InputSpec& spec)
{
    // By the column's name: the statement may list its columns in any order.
    const QVariant value = rs.value(spec.column);
    switch (spec.kind) {
    case InputKind::Text:
        setTextOf(w, value.isNull() ? QString() : TextForm(value));
        break;
    case InputKind::Date:
        static_cast<DateInput*>(w)->setFieldValue(value);
        break;
    case InputKind::Phone:
        static_cast<PhoneInput*>(w)->setFieldValue(value);
        break;
    case InputKind::Number:
        static_cast<NumberInput*>(w)->setFieldValue(value);
        break;
    case InputKind::Combo:
        static_cast<LookupCombo*>(w)->setFieldValue(value);
        break;
    case InputKind::Check:
        static_cast<QCheckBox*>(w)->setChecked(!value.isNull() && value.toInt() != 0);
        break;
    }
}

void RecordPage::markInput(const InputRef& ref, bool atFault)
{
    if (QWidget* w = input(ref))
        setBase(w, atFault ? kRequiredRed : kWhite);
}

void RecordPage::SetForm(RecordSet& rs)
{
    ErrorScope es(description_.className + QStringLiteral("-SetForm"));
    const QScopedValueRollback<bool> guard(filling_, true);
    // A page filled only in part knows no stored row: a save writes it all.
    storedValues_.clear();
    try {
        for (int position = 0; position < bound_.size(); ++position) {
            es.at(position + 1);
            setInputFromField(rs, bound_[position], boundSpecs_[position]);
        }
        es.at(900);
        if (description_.afterFormHook)
            description_.afterFormHook(*this, rs);
        MarkStored();
        for (int position = 0; position < bound_.size(); ++position) {
            std::optional<QVariant>& stored = storedValues_[position];
            if (!rs.holds(boundSpecs_[position].column, *stored))
                stored.reset();
        }
        es.at(1000);
        SetControlFocus();
    } catch (...) {
        es.report();
    }
}

void RecordPage::SetClauseItem(const QString& item)
{
    if (item.isEmpty() || item == QLatin1String("-1") || !description_.clauseItemHook)
        return;
    try {
        description_.clauseItemHook(*this, item);
    } catch (...) {
        // The picker goes on whatever the page makes of the clause.
    }
}

QVariant RecordPage::fieldValueOf(const QWidget* w, const InputSpec& spec) const
{
    switch (spec.kind) {
    case InputKind::Text: {
        const QString text = textOf(w);
        if (!text.trimmed().isEmpty())
            return text;
        switch (description_.blankText) {
        case BlankText::Null:
            return QVariant();
        case BlankText::AsTyped:
            // An empty text, never a missing one: drivers bind a null
            // string as no value.
            return text.isNull() ? QStringLiteral("") : text;
        case BlankText::OneBlank:
            return QStringLiteral(" ");
        }
        return QVariant();
    }
    case InputKind::Date:
        return static_cast<const DateInput*>(w)->fieldValue();
    case InputKind::Phone:
        return static_cast<const PhoneInput*>(w)->fieldValue();
    case InputKind::Number:
        return static_cast<const NumberInput*>(w)->fieldValue();
    case InputKind::Combo:
        return static_cast<const LookupCombo*>(w)->fieldValue();
    case InputKind::Check:
        return static_cast<const QCheckBox*>(w)->isChecked() ? 1 : 0;
    }
    return QVariant();
}

void RecordPage::setFieldFromInput(RecordSet& rs, int position, bool onlyChanged, bool& accepted)
{
    QWidget* w = bound_[position];
    const InputSpec& spec = boundSpecs_[position];
    if (spec.kind == InputKind::Text) {
        if (!textOf(w).trimmed().isEmpty()) {
            if (isMarkedRequired(w))
                setBase(w, kWhite);
        } else if (w->property("Tag").toString().contains(QLatin1String("REQ"))) {
            // The column keeps its value; the box shows what is missing.
            setBase(w, kRequiredRed);
            accepted = false;
            return;
        }
    }
    const QVariant value = fieldValueOf(w, spec);
    // An input the user left as it was read gives nothing: its column keeps
    // what is stored, also when another user changed it meanwhile. One that
    // shows the stored value otherwise than stored writes its own form.
    if (onlyChanged) {
        const std::optional<QVariant>& stored = storedValues_[std::size_t(position)];
        if (stored && value == *stored)
            return;
    }
    rs.setValue(spec.column, value);
}

void RecordPage::RowStored(RecordSet& rs)
{
    if (description_.afterStoreHook)
        description_.afterStoreHook(*this, rs);
}

void RecordPage::MarkStored()
{
    storedValues_.clear();
    storedValues_.reserve(std::size_t(bound_.size()));
    for (int position = 0; position < bound_.size(); ++position)
        storedValues_.push_back(fieldValueOf(bound_[position], boundSpecs_[position]));
}

bool RecordPage::SetRS(RecordSet& rs)
{
    bool accepted = true;
    refusalSaid_ = false;
    if (description_.readOnly)
        return false;
    if (description_.checkBeforeWrite) {
        const PageCheck check = description_.checkBeforeWrite(*this);
        if (check != PageCheck::Accept) {
            refusalSaid_ = check == PageCheck::RefuseQuietly;
            return false;
        }
    }
    // A stored row read into the page takes only the inputs changed since;
    // a new row, or one the page did not read, takes them all.
    const bool onlyChanged = !rs.isNewRow() && storedValues_.size() == std::size_t(bound_.size());
    if (!checkDates() || !checkNumbers(rs.table(), onlyChanged)) {
        refusalSaid_ = true;
        return false;
    }
    const QString source = description_.className + QStringLiteral("-SetRS");
    // Every input is written, also after one failed: a failed column keeps
    // its old value and the page says so through its error event.
    for (int position = 0; position < bound_.size(); ++position) {
        try {
            setFieldFromInput(rs, position, onlyChanged, accepted);
        } catch (...) {
            const Error e = currentError();
            emit ErrorOcurred(e.number(), e.source(), e.description(), source);
        }
    }
    return accepted;
}

bool RecordPage::checkDates()
{
    for (QWidget* w : std::as_const(bound_)) {
        auto* date = qobject_cast<DateInput*>(w);
        if (!date || date->checkReadable())
            continue;
        if (date->isVisibleTo(this))
            date->setFocus();
        return false;
    }
    return true;
}

// A number that reads as none, or that the column could not keep exactly, is
// refused before anything is written, as typed; one left as it was read is
// not written, so not asked whether it is kept.
bool RecordPage::checkNumbers(const QString& table, bool onlyChanged)
{
    const schema::Table* t = schema::findTable(table);
    for (int position = 0; position < bound_.size(); ++position) {
        const InputSpec& spec = boundSpecs_[position];
        auto* number = qobject_cast<NumberInput*>(bound_[position]);
        const schema::Column* c = t ? schema::findColumn(*t, spec.column) : nullptr;
        if (spec.kind != InputKind::Number || !number || !c)
            continue;
        bool asRead = false;
        if (onlyChanged) {
            const std::optional<QVariant>& stored = storedValues_[std::size_t(position)];
            asRead = stored && number->fieldValue() == *stored;
        }
        if (number->checkReadable() &&
            (asRead || number->checkKept(CurrentDialect().largestExact(*c, number->decimals()))))
            continue;
        if (number->isVisibleTo(this))
            number->setFocus();
        return false;
    }
    return true;
}

void RecordPage::Clear()
{
    ErrorScope es(description_.className + QStringLiteral("-Clear"));
    const QScopedValueRollback<bool> guard(filling_, true);
    storedValues_.clear();
    try {
        for (int position = 0; position < bound_.size(); ++position) {
            es.at(position + 1);
            QWidget* w = bound_[position];
            switch (boundSpecs_[position].kind) {
            case InputKind::Text:
                setTextOf(w, QString());
                break;
            case InputKind::Date:
                static_cast<DateInput*>(w)->clearDate();
                break;
            case InputKind::Phone:
                static_cast<PhoneInput*>(w)->clear();
                break;
            case InputKind::Number:
                static_cast<NumberInput*>(w)->setRawText(QString());
                break;
            case InputKind::Combo:
                static_cast<LookupCombo*>(w)->clearValue();
                break;
            case InputKind::Check:
                static_cast<QCheckBox*>(w)->setChecked(false);
                break;
            }
        }
        es.at(1000);
        if (description_.afterClearHook)
            description_.afterClearHook(*this);
        if (QGroupBox* box = frame(0))
            box->update();
    } catch (...) {
        es.report();
    }
}

std::vector<ComboFill> RecordPage::comboFills() const
{
    if (!description_.comboFills.empty())
        return description_.comboFills;
    // Without an order of its own a page refills its look-up lists first, then
    // its table lists, each by index; a copy follows its source.
    std::vector<ComboFill> fills;
    for (const ComboSource wanted : {ComboSource::Lookup, ComboSource::Table, ComboSource::CopyOf})
        for (const InputSpec& spec : BindingOrder(description_))
            if (spec.kind == InputKind::Combo && spec.source == wanted)
                fills.push_back({spec.index, spec.source, spec.sourceArg});
    return fills;
}

void RecordPage::refillCombo(const ComboFill& fill)
{
    LookupCombo* c = combo(fill.combo);
    if (!c)
        return;
    const QString key = GetComboValue(c);
    switch (fill.source) {
    case ComboSource::Lookup:
        FillLookupCombo(c, fill.arg);
        break;
    case ComboSource::Table:
        FillCombo(c, QString(), fill.arg, ShowAllCombo);
        break;
    case ComboSource::CopyOf:
        if (LookupCombo* source = combo(fill.arg))
            FillComboFromCombo(c, source);
        break;
    case ComboSource::None:
        return;
    }
    SetComboValue(c, key);
}

void RecordPage::RefreshComboLists(int iType)
{
    // A refill keeps every chosen key: it is no edit of the record.
    const QScopedValueRollback<bool> guard(refilling_, true);
    const std::vector<ComboFill> fills = comboFills();
    // A copy belongs to the group of the list it copies.
    const auto groupOf = [&fills](const ComboFill& fill) {
        if (fill.source != ComboSource::CopyOf)
            return fill.source;
        for (const ComboFill& other : fills)
            if (other.combo == fill.arg && other.source != ComboSource::CopyOf)
                return other.source;
        return fill.source;
    };
    for (const ComboFill& fill : fills) {
        const bool lookup = groupOf(fill) == ComboSource::Lookup;
        if ((lookup && iType == 2) || (!lookup && iType == 1))
            continue;
        refillCombo(fill);
    }
}

} // namespace qv::records
