#include "NumberInput.h"

#include "NumberFormat.h"
#include "core/database/Database.h"

#include <QRegularExpressionValidator>

namespace qv
{

namespace
{

const QString kWholeNumberFormat = QStringLiteral("#,##0");

} // namespace

NumberInput::NumberInput(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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

QVariant NumberInput::fieldValue() const
{
    const auto n = number();
    if (!n)
        return {};
    if (format_ == kWholeNumberFormat)
        return QVariant(qlonglong(RoundHalfAway(*n, 0)));
    return QVariant(RoundHalfAway(*n, 2));
}

QString NumberInput::fieldText() const
{
    const auto n = number();
    if (!n)
        return {};
    if (format_ == kWholeNumberFormat)
        return QString::number(qlonglong(RoundHalfAway(*n, 0)));
    return QString::number(RoundHalfAway(*n, 2), 'f', 2);
}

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
