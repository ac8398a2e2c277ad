/*
 * Keeps a number as typed in raw_ and derives the rest from it: the shown text, the parsed number
 * and the value to store. Typing and setRawText change raw_ and announce it, while showValue only
 * rewrites the visible text. The display format also decides the rounding of the stored value, so
 * changing it can change what is stored.
 */
#include "NumberInput.h"

#include "NumberFormat.h"
#include "core/database/Database.h"
#include "platform/MessageService.h"

#include <QRegularExpressionValidator>
#include <cmath>

namespace qv
{

namespace
{

const QString kWholeNumberFormat = QStringLiteral("#,##0");

} // namespace

NumberInput::NumberInput(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Limits the characters, not their order: "1-2" can still be typed, and checkReadable is what
    // reports it.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+0-9.,$() ]*")), this));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (showing_ || text == raw_)
            return;
        raw_ = text;
        emit changed();
    });
}

void NumberInput::setCaption(const QString& caption)
{
    setAccessibleName(caption);
}

void NumberInput::setDisplayFormat(const QString& format)
{
    format_ = format;
    showValue();
}

void NumberInput::setRawText(const QString& text)
{
    if (text == raw_)
        return;
    raw_ = text;
    showValue();
    emit changed();
}

std::optional<double> NumberInput::number() const
{
    return ParseNumber(raw_);
}

void NumberInput::setFieldValue(const QVariant& value)
{
    const QString text = TextForm(value).trimmed();
    setRawText(text);
}

int NumberInput::decimals() const
{
    // Compared as a whole string: a format of "0" still stores two decimals.
    return format_ == kWholeNumberFormat ? 0 : 2;
}

// "12.5" gives the integer 13 under "#,##0" and the double 12.5 under other formats.
QVariant NumberInput::fieldValue() const
{
    const auto n = number();
    if (!n)
        return {};
    // Plus zero: nothing rounds to a negative zero.
    const double value = RoundHalfAway(*n, decimals()) + 0.0;
    // A whole number beyond 64 bits stays a double, which the column refuses.
    if (format_ == kWholeNumberFormat && std::abs(value) < 9.2e18)
        return QVariant(qlonglong(value));
    return QVariant(value);
}

bool NumberInput::checkKept(double largest)
{
    const auto n = number();
    // Measures the rounded value, the one to be stored: with a largest of 999.99, "999.994" passes
    // and "999.995", rounding to 1000, does not.
    if (!n || std::abs(RoundHalfAway(*n, decimals())) <= largest)
        return true;
    const QString shown =
        FormatNumber(largest, format_.isEmpty() ? QStringLiteral("#,##0.00") : format_);
    MsgBox(QStringLiteral("'%1' cannot be stored exactly: the largest number this field keeps "
                          "is %2.")
               .arg(raw_.trimmed(), shown),
           vbExclamation | vbOKOnly, QStringLiteral("Invalid Number"));
    return false;
}

bool NumberInput::checkReadable()
{
    if (raw_.trimmed().isEmpty() || number())
        return true;
    MsgBox(QStringLiteral("'%1' is not a valid number.").arg(raw_.trimmed()),
           vbExclamation | vbOKOnly, QStringLiteral("Invalid Number"));
    return false;
}

QString NumberInput::fieldText() const
{
    const auto n = number();
    if (!n)
        return {};
    return QString::number(RoundHalfAway(*n, decimals()) + 0.0, 'f', decimals());
}

// Formatting leaves raw_ alone: "1.239" under "0.00" shows as 1.24 and reads 1.239 again on focus.
void NumberInput::showValue()
{
    // Showing the value is not a change of it.
    showing_ = true;
    const auto n = number();
    if (hasFocus() || !n || format_.isEmpty())
        setText(raw_);
    else
        setText(FormatNumber(*n, format_));
    showing_ = false;
}

void NumberInput::focusInEvent(QFocusEvent* event)
{
    // Before selectAll, because setting the text drops the selection. Qt has already moved the
    // focus here, so hasFocus() is true and the raw text is shown.
    showValue();
    selectAll();
    QLineEdit::focusInEvent(event);
}

void NumberInput::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showValue();
}

} // namespace qv
