#pragma once

#include <QDate>
#include <QVariant>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace qv
{

// A date input that may be empty: it shows and takes dates as "mm/dd/yyyy"
// and drops a calendar down from its button. What the user types stays as
// typed until it reads as a date; an input that is not a date counts as no
// date when the record is saved.
class DateInput : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)

public:
    static constexpr const char* kFormat = "MM/dd/yyyy";

    explicit DateInput(QWidget* parent = nullptr);

    // The on-screen caption, given to screen readers as the input's name.
    void setCaption(const QString& caption);

    QString text() const;
    void setText(const QString& text);
    bool isEmpty() const;
    // The date shown, or an invalid date when the input is empty or does
    // not hold a date.
    QDate date() const;
    void setDate(const QDate& date);
    void clearDate();

    // A stored value into the input: Null or a blank value empties it; a
    // date (a time of day is dropped) or a text that reads as one shows as
    // the date. Answers false for a value that is no date (the input is then
    // emptied).
    bool setFieldValue(const QVariant& value);
    // The value to store: the date, or Null when the input is empty or does
    // not hold a valid date.
    QVariant fieldValue() const;

    // Reads "mm/dd/yyyy", "m/d/yyyy", "mm-dd-yyyy" and "yyyy-mm-dd".
    static QDate parse(const QString& text);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* dropDownButton() const { return button_; }
    // The drop-down calendar (created on first use).
    QCalendarWidget* calendar();
    void showCalendar();

signals:
    void changed();

private:
    void normalise();
    void calendarChosen(const QDate& date);

    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace qv
