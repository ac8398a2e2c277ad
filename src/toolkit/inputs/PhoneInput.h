#pragma once

#include <QLineEdit>
#include <QVariant>

namespace qv
{

// A telephone number input. It takes three forms: an area code in
// parentheses followed by a blank, "(555) 123-4567"; an area code followed
// by a hyphen, "555-123-4567"; or no area code, "123-4567". Typed digits
// alone are put into the hyphenated form. The number is stored as its
// digits only.
class PhoneInput : public QLineEdit
{
    Q_OBJECT

public:
    explicit PhoneInput(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

    // A stored value into the input: Null gives the empty text; stored
    // digits show as "###-###-####" (seven as "###-####").
    void setFieldValue(const QVariant& value);
    // The digits of the text, or Null when it holds none.
    QVariant fieldValue() const;

    // The display form of stored digits: the last four, a hyphen before
    // them and before the three in front of them; what stands before those
    // is the area code.
    static QString formatDigits(const QString& digits);
    // True when the text is one of the accepted forms (or empty).
    static bool isAcceptable(const QString& text);

signals:
    void changed();
};

} // namespace qv
