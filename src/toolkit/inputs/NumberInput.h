#pragma once

#include <QLineEdit>
#include <QVariant>

namespace qv
{

// A numeric input with a display format ("#,##0", "$#,##0.00;-$#,##0.00;
// $0.00", ...): while it has the focus it shows the number as typed, else
// in its display format. Its value is the typed text (rawText); text that
// is not a number stays as typed and is stored as Null.
class NumberInput : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(QString rawText READ rawText WRITE setRawText NOTIFY changed USER true)

public:
    explicit NumberInput(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString& format);

    // The value as typed (not the formatted display).
    QString rawText() const { return raw_; }
    void setRawText(const QString& text);
    // The number, or nothing when the input is empty or not a number.
    std::optional<double> number() const;

    // A stored value into the input: Null or a blank value gives the empty
    // text; any other value its plain text form.
    void setFieldValue(const QVariant& value);
    // The value to store: a whole number when the display format is exactly
    // "#,##0" (rounded, halves away from zero), otherwise the number rounded
    // to two decimals; Null when empty or not a number.
    QVariant fieldValue() const;
    // The same as text: "13" or "12.60".
    QString fieldText() const;
    // The decimals the value to store keeps: none for "#,##0", else two.
    int decimals() const;
    // Whether the value to store is within `largest` either way, what its
    // column keeps exactly (Dialect::largestExact); otherwise a box says so
    // (title "Invalid Number"), the input keeps what was typed and the answer
    // is false. Empty and non-numbers pass.
    bool checkKept(double largest);
    // Whether the text is empty or reads as a number; otherwise a box says
    // so (title "Invalid Number"), the input keeps what was typed and the
    // answer is false: what it would store (nothing) is not what the user
    // typed, and storing it would lose the value kept before.
    bool checkReadable();

signals:
    void changed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();

    QString format_;
    QString raw_;
    bool showing_ = false;
};

} // namespace qv
