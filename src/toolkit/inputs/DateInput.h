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
// typed until it reads as a date; text that does not read as one is kept
// and reported when the input is left, and a save refuses it (never storing
// no date in its place). The input is never narrower than its longest date
// and its button need in its font.
class DateInput : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)

public:
    static constexpr const char* kFormat = "MM/dd/yyyy";

    explicit DateInput(QWidget* parent = nullptr);
    ~DateInput() override;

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
    // True when the input holds text that does not read as a date.
    bool isUnreadable() const;
    // Says so when the input holds text that is no date (the text stays as
    // typed) and answers false; true for a date or an empty input.
    bool checkReadable();
    // "'<text>' is not a valid date." for the text the input holds.
    QString unreadableText() const;
    // The narrowest width that shows the input's longest text ("12/31/2026"
    // or its "mm/dd/yyyy" prompt) beside its button, in its current font.
    int fittingWidth() const;

    // Reads "mm/dd/yyyy", "m/d/yyyy", "mm-dd-yyyy" and "yyyy-mm-dd".
    static QDate parse(const QString& text);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* dropDownButton() const { return button_; }
    // The drop-down calendar (created on first use).
    QCalendarWidget* calendar();
    void showCalendar();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void normalise();
    void fitWidth();
    void calendarChosen(const QDate& date);

    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    // The unreadable text last reported on leaving, so that leaving again
    // without a change says nothing new.
    QString reported_;
};

} // namespace qv
