/*
 * Lets a user type a telephone number in several written forms while the program stores bare
 * digits. A validator that shares one pattern with isAcceptable screens each edit, and once
 * editing finishes its fixup turns a bare run of digits into the hyphenated form. Stored values
 * come in through digitsOf and formatDigits and leave through digitsOf again.
 */
#include "PhoneInput.h"

#include <QRegularExpression>
#include <QValidator>

namespace qv
{

namespace
{

const QRegularExpression& fullForm()
{
    static const QRegularExpression re(QStringLiteral("^(\\(\\d{3}\\) |\\d{3}-)?\\d{3}-\\d{4}$"));
    return re;
}

QString digitsOf(const QString& text)
{
    QString d;
    for (const QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            d += ch;
    return d;
}

// Accepts the three forms, lets the user type towards one of them, and
// turns a run of seven or ten digits into the hyphenated form.
class PhoneValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (input.isEmpty() || fullForm().match(input).hasMatch())
            return Acceptable;
        // Bare digits need their own test: "5551" is no beginning of a hyphenated form, so the
        // partial match below would refuse it on the way to "5551234".
        static const QRegularExpression digitsOnly(QStringLiteral("^\\d{1,10}$"));
        if (digitsOnly.match(input).hasMatch())
            return Intermediate;
        const auto partial =
            fullForm().match(input, 0, QRegularExpression::PartialPreferCompleteMatch);
        return partial.hasPartialMatch() ? Intermediate : Invalid;
    }

    void fixup(QString& input) const override
    {
        // Equality with its own digits means the input holds no punctuation, so text such as
        // "555-12" is left as typed.
        const QString d = digitsOf(input);
        if (input == d && (d.size() == 7 || d.size() == 10))
            input = PhoneInput::formatDigits(d);
    }
};

} // namespace

PhoneInput::PhoneInput(QWidget* parent) : QLineEdit(parent)
{
    // Fourteen is the length of the longest form, "(555) 123-4567".
    setMaxLength(14);
    setPlaceholderText(QStringLiteral("###-###-####"));
    setValidator(new PhoneValidator(this));
    connect(this, &QLineEdit::textChanged, this, &PhoneInput::changed);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        QString t = text();
        validator()->fixup(t);
        if (t != text())
            setText(t);
    });
}

void PhoneInput::setCaption(const QString& caption)
{
    setAccessibleName(caption);
}

QString PhoneInput::formatDigits(const QString& digits)
{
    if (digits.size() <= 4)
        return digits;
    const QString last4 = digits.right(4);
    // For "5551234567" rest is "555123", which gives "555-123-4567"; for "5551234" it is "555" and
    // one hyphen suffices.
    const QString rest = digits.left(digits.size() - 4);
    if (rest.size() <= 3)
        return rest + QLatin1Char('-') + last4;
    return rest.left(rest.size() - 3) + QLatin1Char('-') + rest.right(3) + QLatin1Char('-') + last4;
}

bool PhoneInput::isAcceptable(const QString& text)
{
    return text.isEmpty() || fullForm().match(text).hasMatch();
}

void PhoneInput::setFieldValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        clear();
        return;
    }
    setText(formatDigits(digitsOf(value.toString())));
}

QVariant PhoneInput::fieldValue() const
{
    if (text().trimmed().isEmpty())
        return {};
    const QString d = digitsOf(text());
    return d.isEmpty() ? QVariant() : QVariant(d);
}

} // namespace qv
