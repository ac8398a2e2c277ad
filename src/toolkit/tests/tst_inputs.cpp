/*
 * Checks the form inputs from both ends: what a stored value looks like on screen, and what typed
 * text turns into when it is saved. Table-driven tests cover the conversions, while the others
 * show a window and move the focus, because reformatting, warnings and change signals depend on
 * it. Message boxes are answered through ScriptedMessages, with the answer queued before the step
 * that raises the box. A theme throughout is that an input must not quietly lose data: unreadable
 * dates, keys that are not in a list and the line ends of stored text are kept until the user
 * changes them.
 */
#include "DateChecks.h"
#include "ScriptedMessages.h"
#include "core/LineBreaks.h"
#include "core/style/ProgramStyle.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberFormat.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"
#include "toolkit/inputs/SSScroll.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace qv;

// QTest runs the private slots in the order declared here. A slot whose name ends in _data is not
// a test itself: it fills the table for the slot of the same name, which then runs once for each
// row.
class tst_inputs : public QObject
{
    Q_OBJECT

private slots:
    void dateIntoInput_data();
    void dateIntoInput();
    void dateOutOfInput_data();
    void dateOutOfInput();
    void dateFromCalendar();
    void unreadableDateIsKeptAndSaid_data();
    void unreadableDateIsKeptAndSaid();
    void dateInputGoingWithTheFocusSaysNothing_data();
    void dateInputGoingWithTheFocusSaysNothing();
    void dateInputFitsItsLongestDate_data();
    void dateInputFitsItsLongestDate();
    void phoneForms_data();
    void phoneForms();
    void phoneConversions_data();
    void phoneConversions();
    void numberFormats_data();
    void numberFormats();
    void numberParsing_data();
    void numberParsing();
    void wholeNumberKeys_data();
    void wholeNumberKeys();
    void numberInputStores_data();
    void numberInputStores();
    void numberInputShowsFormatWithoutFocus();
    void numberInputRefusesWhatItsColumnCannotKeep_data();
    void numberInputRefusesWhatItsColumnCannotKeep();
    void comboRowsAndSorting();
    void manyRowsAddedSorted();
    void comboStoredKeys_data();
    void comboStoredKeys();
    void comboKeepsAKeyNotInTheList();
    void recordNumberCombo();
    void comboListDropsBelowUnderEitherStyle();
    void memoMaxLength();
    void memoLineEnds_data();
    void memoLineEnds();
    void memoMaxLengthCountsStoredBreaks_data();
    void memoMaxLengthCountsStoredBreaks();
    void scrollSpeaksTwips();
    void captionsAreAccessibleNames();
};

// ---- date input -------------------------------------------------------

void tst_inputs::dateIntoInput_data()
{
    // "ok" is what setFieldValue() returns: true for a date and for nothing at all, false for text
    // that is no date.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("ok");
    QTest::newRow("null") << QVariant() << QString() << true;
    QTest::newRow("blank text") << QVariant("   ") << QString() << true;
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "03/05/2024" << true;
    // The time of day is dropped; the input shows the date alone.
    QTest::newRow("date with time")
        << QVariant(QDateTime(QDate(2024, 12, 31), QTime(17, 45, 3))) << "12/31/2024" << true;
    QTest::newRow("stored text with time")
        << QVariant("2023-07-04 10:11:12") << "07/04/2023" << true;
    QTest::newRow("text form with time")
        << QVariant("7/4/2023 10:11:12 AM") << "07/04/2023" << true;
    // Text that is no date empties the input and is reported through the return value, unlike
    // typed text, which is kept as it stands.
    QTest::newRow("not a date") << QVariant("soon") << QString() << false;
}

void tst_inputs::dateIntoInput()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(bool, ok);
    DateInput input;
    // An older date is put in first, so the rows that expect an empty input prove that it was
    // cleared and not merely never filled.
    input.setText("01/01/2000");
    QCOMPARE(input.setFieldValue(stored), ok);
    QCOMPARE(input.text(), shown);
    QCOMPARE(input.isEmpty(), shown.isEmpty());
}

void tst_inputs::dateOutOfInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("empty") << QString() << QVariant();
    QTest::newRow("blanks") << "   " << QVariant();
    // 2024 is a leap year, so the 29th is accepted here while the 30th is refused below.
    QTest::newRow("mm/dd/yyyy") << "02/29/2024" << QVariant(QDate(2024, 2, 29));
    QTest::newRow("m/d/yyyy") << "2/3/2024" << QVariant(QDate(2024, 2, 3));
    QTest::newRow("with hyphens") << "02-03-2024" << QVariant(QDate(2024, 2, 3));
    QTest::newRow("no such day") << "02/30/2024" << QVariant();
    // An unfinished date or a two-digit year is not completed by guessing; both give null.
    QTest::newRow("half typed") << "02/3" << QVariant();
    QTest::newRow("two-digit year") << "02/03/24" << QVariant();
}

void tst_inputs::dateOutOfInput()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    DateInput input;
    input.setText(typed);
    // Null comes back for an empty input and for unreadable text alike. A caller that has to tell
    // them apart asks isUnreadable() or checkReadable().
    QCOMPARE(input.fieldValue(), stored);
}

void tst_inputs::dateFromCalendar()
{
    DateInput input;
    // The input has to be shown, or neither it nor its calendar could report itself visible.
    input.show();
    QSignalSpy changed(&input, &DateInput::changed);
    QTest::mouseClick(input.dropDownButton(), Qt::LeftButton);
    QCalendarWidget* cal = input.calendar();
    QVERIFY(cal->isVisible());
    // With no date in the input the calendar opens on today.
    QCOMPARE(cal->selectedDate(), QDate::currentDate());
    // The signal is emitted by hand in place of a mouse click on a day. It must fill in the text
    // and close the calendar.
    emit cal->clicked(QDate(2025, 1, 15));
    QCOMPARE(input.text(), QStringLiteral("01/15/2025"));
    QCOMPARE(input.date(), QDate(2025, 1, 15));
    QVERIFY(!cal->isVisible());
    // Only a lower bound is checked, because how many signals one pick sends is not part of the
    // contract.
    QVERIFY(changed.count() >= 1);

    // The calendar opens on the date the input holds.
    input.showCalendar();
    QCOMPARE(cal->selectedDate(), QDate(2025, 1, 15));

    // A typed date in another form is shown in the input's own form.
    input.lineEdit()->setFocus();
    input.setText("3-7-2025");
    // Reformatting hangs on this signal, not on setText(). The month comes first, so 3-7-2025 is
    // March 7 and becomes 03/07/2025.
    emit input.lineEdit()->editingFinished();
    QCOMPARE(input.text(), QStringLiteral("03/07/2025"));
}

void tst_inputs::unreadableDateIsKeptAndSaid_data()
{
    // The rows come from the shared date checks and fill the two columns fetched below, "typed"
    // and "shown".
    test::addDatesThatAreNone();
}

void tst_inputs::unreadableDateIsKeptAndSaid()
{
    QFETCH(QString, typed);
    // What the input shows is compared separately from the keys sent, since the two can differ.
    QFETCH(QString, shown);
    test::ScriptedMessages boxes;
    QWidget window;
    auto* input = new DateInput(&window);
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    window.show();
    // Focus changes count only in a window that is really on screen, and the whole test depends on
    // the input losing the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    input->setFocus();
    QTest::keyClicks(input->lineEdit(), typed);
    QCOMPARE(input->text(), shown);
    QVERIFY(input->isUnreadable());

    // Leaving says so once, and keeps the text as typed.
    boxes.answer(vbOK);
    // The box opens inside this call, which is why its answer is queued just before.
    next->setFocus();
    QCOMPARE(boxes.texts(), QStringList{"'" + shown + "' is not a valid date."});
    QCOMPARE(boxes.boxes().first().title, QStringLiteral("Invalid Date"));
    QCOMPARE(input->text(), shown);
    // Going in and out again without an edit must not repeat the message; the count stays at 1.
    input->setFocus();
    next->setFocus();
    QCOMPARE(boxes.boxes().size(), 1);

    // Asked before a save, it says so again and refuses.
    boxes.answer(vbOK);
    // The check before saving does not rely on the earlier warning: it shows the box again and
    // returns false, so the save can be stopped.
    QVERIFY(!input->checkReadable());
    QCOMPARE(boxes.boxes().size(), 2);
    QVERIFY(boxes.allAnswersUsed());

    // A date or nothing is readable, and says nothing.
    input->setText(QStringLiteral("12/31/2026"));
    QVERIFY(input->checkReadable());
    // An emptied input counts as readable, since no date is a valid value.
    input->clearDate();
    QVERIFY(input->checkReadable());
    QCOMPARE(boxes.boxes().size(), 2);
}

void tst_inputs::dateInputGoingWithTheFocusSaysNothing_data()
{
    QTest::addColumn<QString>("typed");
    // One row per thing an input does on losing the focus: 1-2-2026 would be rewritten as
    // 01/02/2026, and 13/45/2026 would be reported.
    QTest::newRow("a date") << QStringLiteral("1-2-2026");
    QTest::newRow("no date") << QStringLiteral("13/45/2026");
}

// A page deleted as it stands while a date input on it holds the focus
// takes the input with it: what was typed is neither read into a date nor
// reported, by an input already gone.
void tst_inputs::dateInputGoingWithTheFocusSaysNothing()
{
    QFETCH(QString, typed);
    test::ScriptedMessages boxes;
    QWidget window;
    auto* page = new QWidget(&window);
    auto* input = new DateInput(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    input->setFocus();
    QTest::keyClicks(input->lineEdit(), typed);
    // Without the focus the deletion would send no focus-out, and the test would pass without
    // checking anything.
    QVERIFY(input->lineEdit()->hasFocus());
    // Deleting the page deletes its child input while the window lives on, so the focus leaves in
    // the middle of the destruction.
    delete page;
    // No answer was queued and no box may have appeared.
    QCOMPARE(boxes.texts(), QStringList());
}

void tst_inputs::dateInputFitsItsLongestDate_data()
{
    // The fonts differ in width and weight, so a fixed pixel width could not satisfy all the rows.
    QTest::addColumn<QFont>("font");
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSize(9);
    QFont design(QStringLiteral("Arial"));
    design.setPointSizeF(8.25);
    QFont large(QStringLiteral("Arial"));
    large.setPointSize(14);
    large.setBold(true);
    QTest::newRow("user's text font") << mono;
    QTest::newRow("design font") << design;
    QTest::newRow("large bold") << large;
}

void tst_inputs::dateInputFitsItsLongestDate()
{
    QFETCH(QFont, font);
    QWidget window;
    auto* input = new DateInput(&window);
    // Laid out narrower than its dates need, as a page may place it.
    input->setGeometry(10, 10, 60, 20);
    // The font arrives after the geometry, so the input has to make room again when its font
    // changes and not just when it is placed.
    input->setFont(font);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit* edit = input->lineEdit();
    // The width left for text inside the line edit, which is what the sample texts are measured
    // against.
    const int room = test::textRoom(edit);
    const QFontMetrics fm(edit->font());
    // Two full dates and the placeholder form are tried, because in a proportional font the widest
    // text is not known beforehand.
    for (const QString& text :
         {QStringLiteral("12/31/2026"), QStringLiteral("08/08/2008"), QStringLiteral("mm/dd/yyyy")})
        QVERIFY2(fm.horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("%1 needs %2, has %3")
                                .arg(text)
                                .arg(fm.horizontalAdvance(text))
                                .arg(room)));
    QVERIFY(input->dropDownButton()->width() >= input->dropDownButton()->sizeHint().width());
    // QRect::right() is left + width - 1, so the button touches the input's right edge when it
    // equals width() - 1.
    QCOMPARE(input->dropDownButton()->geometry().right(), input->width() - 1);
}

// ---- telephone input --------------------------------------------------

void tst_inputs::phoneForms_data()
{
    // The accepted forms are strict about separators. The rows that fail include plain digits,
    // although digits alone are the form in which a number is stored.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("area code in parentheses") << "(555) 123-4567" << true;
    QTest::newRow("area code and hyphen") << "555-123-4567" << true;
    QTest::newRow("no area code") << "123-4567" << true;
    // Empty is acceptable because a telephone number may be left out.
    QTest::newRow("empty") << "" << true;
    // The blank after the parenthesis is required: the same digits with it pass in the first row.
    QTest::newRow("no blank after parenthesis") << "(555)123-4567" << false;
    QTest::newRow("digits only") << "5551234567" << false;
    QTest::newRow("short") << "123-456" << false;
    QTest::newRow("letters") << "555-CALL-NOW" << false;
}

void tst_inputs::phoneForms()
{
    QFETCH(QString, typed);
    QFETCH(bool, acceptable);
    QCOMPARE(PhoneInput::isAcceptable(typed), acceptable);
}

void tst_inputs::phoneConversions_data()
{
    // Four values follow one input through a round trip: the stored value, what it shows, what the
    // user then types and what is saved.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("saved");
    // The shown form uses hyphens, yet a number typed with parentheses is saved as the same ten
    // digits.
    QTest::newRow("ten digits") << QVariant("5551234567") << "555-123-4567"
                                << "(555) 123-4567" << QVariant("5551234567");
    QTest::newRow("seven digits") << QVariant("1234567") << "123-4567"
                                  << "123-4567" << QVariant("1234567");
    QTest::newRow("null") << QVariant() << QString() << QString() << QVariant();
    // Blanks typed over a number save null, not an empty string.
    QTest::newRow("blank typed") << QVariant("5551234567") << "555-123-4567"
                                 << "  " << QVariant();
}

void tst_inputs::phoneConversions()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QVariant, saved);
    PhoneInput input;
    input.setFieldValue(stored);
    QCOMPARE(input.text(), shown);
    input.setText(typed);
    QCOMPARE(input.fieldValue(), saved);
}

// ---- numeric input ----------------------------------------------------

void tst_inputs::numberFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // Up to three sections divided by semicolons: for positive numbers, for negative ones and for
    // zero. The minus sign is written out in the second section.
    const QString money = "$#,##0.00;-$#,##0.00;$0.00";
    QTest::newRow("whole") << 1234567.0 << "#,##0"
                           << "1,234,567";
    // Rounding to even would give 12 here; the format rounds a half up to 13.
    QTest::newRow("whole rounds half up") << 12.5 << "#,##0"
                                          << "13";
    QTest::newRow("whole negative") << -1234.4 << "#,##0"
                                    << "-1,234";
    QTest::newRow("money") << 1234.5 << money << "$1,234.50";
    QTest::newRow("money negative") << -1234.5 << money << "-$1,234.50";
    QTest::newRow("money zero") << 0.0 << money << "$0.00";
    // 2.675 has no exact binary form and is held slightly below that value, so rounding the raw
    // double would give $2.67. The expected $2.68 needs rounding by the decimal digits.
    QTest::newRow("money rounds") << 2.675 << money << "$2.68";
    QTest::newRow("money small") << 0.5 << money << "$0.50";
    QTest::newRow("decimals") << 3.14159 << "0.00"
                              << "3.14";
    // A # after the point shows a digit only where there is one: 3.1 stays 3.1 and does not become
    // 3.10.
    QTest::newRow("optional decimals") << 3.1 << "0.##"
                                       << "3.1";
    // The percent sign also multiplies by 100, so 0.256 shows as 25.6%.
    QTest::newRow("percent") << 0.256 << "0.0%"
                             << "25.6%";
    // With # and no 0 before the point, a zero whole part is left out.
    QTest::newRow("no integer digit") << 0.5 << "#.00"
                                      << ".50";
    QTest::newRow("padded") << 7.0 << "000"
                            << "007";
    // The one money format the pages' amount inputs share.
    QTest::newRow("pages' money") << -3.0 << MoneyFormat() << "-$3.00";
    QTest::newRow("pages' money zero") << 0.0 << MoneyFormat() << "$0.00";
    // Every digit a large amount has, and no more.
    QTest::newRow("money, billions") << 12345678901.23 << money << "$12,345,678,901.23";
    // Fifteen significant digits are as many as a double is sure to hold, so each of them must
    // appear unchanged.
    QTest::newRow("money, 15 digits") << 9999999999999.99 << money << "$9,999,999,999,999.99";
    // 1e20 is larger than a 64-bit integer can hold, so formatting cannot go through one.
    QTest::newRow("money, 1e20") << 1e20 << money << "$100,000,000,000,000,000,000.00";
    QTest::newRow("whole, 15 digits") << 999999999999999.0 << "#,##0"
                                      << "999,999,999,999,999";
}

void tst_inputs::numberFormats()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(FormatNumber(value, format), shown);
}

void tst_inputs::numberParsing_data()
{
    // "value" has a meaning only where "isNumber" is true; the 0.0 in the other rows is a filler
    // that is not compared.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12.6" << true << 12.6;
    QTest::newRow("money") << "$1,234.50" << true << 1234.5;
    QTest::newRow("negative money") << "-$1,234.50" << true << -1234.5;
    // Parentheses mean a negative amount, as in bookkeeping: (12) is read as -12.
    QTest::newRow("parentheses") << "(12)" << true << -12.0;
    QTest::newRow("blanks around") << "  7 " << true << 7.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("word") << "twelve" << false << 0.0;
    // Blanks around a number are ignored, but one between digits makes the text no number instead
    // of being skipped to give 12.
    QTest::newRow("two numbers") << "1 2" << false << 0.0;
}

void tst_inputs::numberParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto n = ParseNumber(text);
    // Whether there is a number is checked first, so reading the value below never touches an
    // empty optional.
    QCOMPARE(n.has_value(), isNumber);
    if (n)
        QCOMPARE(*n, value);
}

// A typed line or item number as a record key.
void tst_inputs::wholeNumberKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "12"
                           << "12";
    QTest::newRow("thousands") << "1,234"
                               << "1234";
    // Halves go away from zero in both directions: 2.5 gives 3 and -2.5 gives -3, where rounding
    // to even would give 2 and -2.
    QTest::newRow("half away from zero") << "2.5"
                                         << "3";
    QTest::newRow("negative half") << "-2.5"
                                   << "-3";
    QTest::newRow("blanks around") << " 7 "
                                   << "7";
    // Text without a number gives the key "0", so the result is always something that can be put
    // in a key's place.
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("no number") << "seven"
                               << "0";
    QTest::newRow("largest key") << "2147483647"
                                 << "2147483647";
    // One more than the largest signed 32-bit number. It becomes "0" and is not wrapped round or
    // cut to the limit.
    QTest::newRow("beyond a key") << "2147483648"
                                  << "0";
}

void tst_inputs::wholeNumberKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(WholeNumberKey(text), key);
}

void tst_inputs::numberInputStores_data()
{
    // "savedText" is what fieldText() gives and "saved" what fieldValue() gives; the display
    // format sets the decimals of both.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("savedText");
    QTest::addColumn<QVariant>("saved");
    QTest::newRow("whole format rounds") << "#,##0" << QVariant(12.6) << "13" << QVariant(13LL);
    QTest::newRow("whole format half away") << "#,##0" << QVariant(-2.5) << "-3" << QVariant(-3LL);
    // The saved text has the two decimals of the format but no dollar sign or thousands
    // separators, so 12.6 is written as 12.60.
    QTest::newRow("money keeps two decimals")
        << "$#,##0.00;-$#,##0.00;$0.00" << QVariant(12.6) << "12.60" << QVariant(12.6);
    // 1.005 is held slightly below its decimal value, so this row, like the money row of
    // numberFormats, needs rounding by decimal digits.
    QTest::newRow("decimals round") << "0.00" << QVariant(1.005) << "1.01" << QVariant(1.01);
    // The stored value is given as text, and none of its thirteen digits may be lost on the way
    // through the input.
    QTest::newRow("money keeps every digit") << MoneyFormat() << QVariant("12345678901.23")
                                             << "12345678901.23" << QVariant(12345678901.23);
    // -0.4 rounds to zero, which must be saved as "0" and not as "-0".
    QTest::newRow("whole, nothing negative") << "#,##0" << QVariant(-0.4) << "0" << QVariant(0LL);
    QTest::newRow("null") << "#,##0" << QVariant() << QString() << QVariant();
    QTest::newRow("blank") << "#,##0" << QVariant(" ") << QString() << QVariant();
    QTest::newRow("not a number") << "#,##0" << QVariant("abc") << QString() << QVariant();
}

void tst_inputs::numberInputStores()
{
    QFETCH(QString, format);
    QFETCH(QVariant, stored);
    QFETCH(QString, savedText);
    QFETCH(QVariant, saved);
    NumberInput input;
    input.setDisplayFormat(format);
    input.setFieldValue(stored);
    QCOMPARE(input.fieldText(), savedText);
    const QVariant value = input.fieldValue();
    // Compared before the value, because a null variant converts to 0.0 and could pass for a
    // stored zero.
    QCOMPARE(value.isNull(), saved.isNull());
    if (!saved.isNull())
        QCOMPARE(value.toDouble(), saved.toDouble());
}

void tst_inputs::numberInputRefusesWhatItsColumnCannotKeep_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("largest");
    QTest::addColumn<QString>("refusal"); // empty: kept
    // The largest amount with thirteen whole digits and two decimals.
    const double cents = 9999999999999.99;
    QTest::newRow("amount within") << MoneyFormat() << "9,999,999,999,999.99" << cents << "";
    // The limit is compared after rounding: the third decimal, 4, rounds down to the limit itself,
    // so the amount is kept. The sign does not count.
    QTest::newRow("amount rounding within") << MoneyFormat() << "-9999999999999.994" << cents << "";
    // Here the third decimal rounds the amount up to 10,000,000,000,000.00, just past the limit.
    // The message quotes the text as typed and the limit in the input's own format.
    QTest::newRow("amount rounding past") << MoneyFormat() << "9999999999999.999" << cents
                                          << "'9999999999999.999' cannot be stored exactly: the "
                                             "largest number this field keeps is "
                                             "$9,999,999,999,999.99.";
    QTest::newRow("amount, twenty nines")
        << MoneyFormat() << "99999999999999999999" << cents
        << "'99999999999999999999' cannot be stored exactly: the largest number this field "
           "keeps is $9,999,999,999,999.99.";
    // The limit applies to the size without the sign, so -2147483648 is refused although a signed
    // 32-bit integer could hold it.
    QTest::newRow("whole past 32 bits")
        << "#,##0"
        << "-2147483648" << 2147483647.0
        << "'-2147483648' cannot be stored exactly: the largest number this field keeps is "
           "2,147,483,647.";
    // Nothing to store means nothing to refuse: an empty input and text that is no number both
    // pass, however small the limit.
    QTest::newRow("empty") << MoneyFormat() << "" << 1.0 << "";
    QTest::newRow("no number") << MoneyFormat() << "abc" << 1.0 << "";
}

void tst_inputs::numberInputRefusesWhatItsColumnCannotKeep()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(double, largest);
    QFETCH(QString, refusal);
    test::ScriptedMessages boxes;
    NumberInput input;
    input.setDisplayFormat(format);
    input.setRawText(typed);
    // An answer is queued only for the rows that expect a box.
    if (!refusal.isEmpty())
        boxes.answer(vbOK);
    QCOMPARE(input.checkKept(largest), refusal.isEmpty());
    QCOMPARE(boxes.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    if (!refusal.isEmpty())
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("Invalid Number"));
    // A refusal leaves the typed text alone, so the user can correct it.
    QCOMPARE(input.rawText(), typed);
}

void tst_inputs::numberInputShowsFormatWithoutFocus()
{
    QWidget window;
    auto* input = new NumberInput(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    input->setDisplayFormat("$#,##0.00;-$#,##0.00;$0.00");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The focus is put elsewhere first, because the formatted value appears only while the input
    // does not have it.
    other->setFocus();
    QSignalSpy changed(input, &NumberInput::changed);
    input->setRawText("1234.5");
    QCOMPARE(input->text(), QStringLiteral("$1,234.50"));
    // One value set gives one signal, even though the text on display is the formatted form of it.
    QCOMPARE(changed.count(), 1);
    input->setFocus();
    QCOMPARE(input->text(), QStringLiteral("1234.5"));
    // Moves the cursor behind the last digit and drops any selection made on focus, so that the
    // next key adds to the number instead of replacing it.
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClick(input, Qt::Key_9);
    QCOMPARE(input->rawText(), QStringLiteral("1234.59"));
    QCOMPARE(changed.count(), 2);
    other->setFocus();
    QCOMPARE(input->text(), QStringLiteral("$1,234.59"));
    // Showing the formatted value is not a change.
    QCOMPARE(changed.count(), 2);
}

// ---- look-up combo ----------------------------------------------------

void tst_inputs::comboRowsAndSorting()
{
    LookupCombo combo;
    // A row is given as text and key in one string with a tab between; the overload with two
    // arguments is used further down.
    combo.addRow(" \t-1");
    combo.addRow("Pending\t7");
    combo.addRow("approved\t3");
    combo.addRow("Closed\t12");
    combo.setSorted(true);
    QCOMPARE(combo.rowCount(), 4);
    QCOMPARE(combo.rowText(0), QStringLiteral(" "));
    // Case is ignored in the order: a plain character comparison would put "approved" after
    // "Closed" and "Pending". row() gives back the text and key joined by the tab.
    QCOMPARE(combo.row(1), QStringLiteral("approved\t3"));
    QCOMPARE(combo.rowText(2), QStringLiteral("Closed"));
    QCOMPARE(combo.rowText(3), QStringLiteral("Pending"));
    // Rows added later go to their place.
    combo.addRow("Open", "9");
    QCOMPARE(combo.rowText(3), QStringLiteral("Open"));
    QCOMPARE(combo.keyOfText("Closed"), QStringLiteral("12"));
    // A text that is not in the list gives an empty key, not an error.
    QCOMPARE(combo.keyOfText("Missing"), QString());
    // A blank row goes after the blank ones; a text equal but for case after
    // its equals.
    combo.addRow("", "0");
    combo.addRow("OPEN", "10");
    // The order is now blank (-1), blank (0), approved, Closed, Open, OPEN, Pending, so key 10 is
    // at index 5 and Pending at index 6.
    QCOMPARE(combo.rowKey(1), QStringLiteral("0"));
    QCOMPARE(combo.rowKey(5), QStringLiteral("10"));
    QCOMPARE(combo.rowText(6), QStringLiteral("Pending"));
}

// Thousands of rows (every user of a large organisation) added one by one,
// each in its place, as quickly as a handful.
void tst_inputs::manyRowsAddedSorted()
{
    LookupCombo combo;
    // Sorting is on before the first row, so each addRow() has to find the place for its row by
    // itself.
    combo.setSorted(true);
    combo.addRow(QStringLiteral(" "), QStringLiteral("-1"));
    constexpr int kMany = 20000;
    QElapsedTimer took;
    took.start();
    // In the order a statement gives them: each goes after all the others.
    for (int i = 1; i <= kMany; ++i)
        combo.addRow(QStringLiteral("User %1").arg(i, 5, 10, QLatin1Char('0')), QString::number(i));
    // The bound is generous for slow machines. Comparing each new row with all those before it
    // would take about 200 million comparisons for 20,000 rows.
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(combo.rowCount(), kMany + 1);
    QCOMPARE(combo.rowKey(0), QStringLiteral("-1"));
    // The numbers in the texts are padded to five digits, so text order equals number order. With
    // the blank row at index 0, user n stands at index n.
    for (const int i : {1, 2, 777, 12345, kMany})
        QCOMPARE(combo.rowKey(i), QString::number(i));
}

void tst_inputs::comboStoredKeys_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("saved");
    // The stored key may be an integer; it is matched by its text and comes back as text, so 7 is
    // saved as "7".
    QTest::newRow("listed key") << QVariant(7) << "Pending" << QVariant("7");
    QTest::newRow("listed text key") << QVariant("12") << "Closed" << QVariant("12");
    QTest::newRow("null") << QVariant() << " " << QVariant();
    // The blank row's own key, -1, is never written back; it saves null.
    QTest::newRow("blank row key") << QVariant("-1") << " " << QVariant();
    // The list has A7 but not a7. The two are different keys, so the blank row shows while a7 is
    // kept for saving.
    QTest::newRow("case counts") << QVariant("a7") << " " << QVariant("a7");
}

void tst_inputs::comboStoredKeys()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QVariant, saved);
    LookupCombo combo;
    for (const char* row : {" \t-1", "Pending\t7", "Closed\t12", "Other\tA7"})
        combo.addRow(QString::fromLatin1(row));
    combo.setFieldValue(stored);
    QCOMPARE(combo.text(), shown);
    QCOMPARE(combo.fieldValue(), saved);
}

void tst_inputs::comboKeepsAKeyNotInTheList()
{
    LookupCombo combo;
    for (const char* row : {" \t-1", "Pending\t7", "Closed\t12"})
        combo.addRow(QString::fromLatin1(row));
    QSignalSpy changed(&combo, &LookupCombo::changed);
    // A closed record's key, not among the items: the blank row shows and
    // the key is written back unchanged.
    combo.setFieldValue(QVariant(44));
    // The selected row alone would suggest an empty value; keptKey() is what tells this state from
    // a blank row that was really chosen.
    QCOMPARE(combo.selectedIndex(), 0);
    QCOMPARE(combo.keptKey(), QStringLiteral("44"));
    QCOMPARE(combo.fieldValue(), QVariant("44"));

    // The user picking the blank row clears it.
    combo.setCurrentIndex(1);
    // Qt sends activated() when the user picks a row and not when code sets the index, so it is
    // emitted by hand to stand for the pick. Setting the index alone would not count as the user's
    // choice.
    emit combo.activated(0);
    combo.setCurrentIndex(0);
    QCOMPARE(combo.fieldValue(), QVariant());

    // So does the user picking another row, and the page's Clear.
    combo.setFieldValue(QVariant(44));
    combo.setCurrentIndex(2);
    emit combo.activated(2);
    QCOMPARE(combo.fieldValue(), QVariant("12"));
    combo.setFieldValue(QVariant(44));
    // Clearing forgets the kept key too, so null is saved and not 44.
    combo.clearValue();
    QCOMPARE(combo.fieldValue(), QVariant());
    QVERIFY(changed.count() > 0);
}

// The drop-down list opens below the combo, a few rows long, whether the
// program's style is the application's (the combo then has no style of its
// own to polish) or not.
void tst_inputs::comboListDropsBelowUnderEitherStyle()
{
    {
        LookupCombo alone;
        // A value of 0 for this hint makes Qt open a list below the box instead of a popup laid
        // over it.
        QCOMPARE(alone.style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &alone), 0);
    }
    const QString before = QApplication::style()->name();
    // Puts the former style back even when a check fails and leaves the function early; otherwise
    // the later tests would run under the program's style.
    const auto restore =
        qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(before)); });
    InstallProgramStyle();
    LookupCombo combo;
    // The combo has no style of its own now, so the hint checked next comes from the application's
    // style.
    QVERIFY(!combo.testAttribute(Qt::WA_SetStyle));
    QCOMPARE(combo.style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &combo), 0);
    QComboBox plain;
    // An ordinary combo box must get the same hint as the style gives without a widget: the
    // special treatment is for LookupCombo alone.
    QCOMPARE(plain.style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &plain),
             QApplication::style()->proxy()->styleHint(QStyle::SH_ComboBox_Popup));
}

void tst_inputs::recordNumberCombo()
{
    LookupCombo combo;
    // In this mode the text of the combo is the key of the picked row, not its caption, and a
    // number may also be typed.
    combo.setMode(LookupCombo::Mode::RecordNumber);
    combo.setTwoColumnDisplay(true);
    combo.addRow(" ", "");
    combo.addRow("Road repairs", "C-200");
    combo.addRow("Bridge", "C-100");
    combo.setSorted(true);
    // Both sort orders, by caption and by number, put C-100 first, so this check holds for either.
    QCOMPARE(combo.rowKey(1), QStringLiteral("C-100"));
    // Picking a row puts its number into the text.
    combo.setCurrentIndex(2);
    QCOMPARE(combo.text(), QStringLiteral("C-200"));
    QCOMPARE(combo.fieldValue(), QVariant("C-200"));
    // A number not in the list stands as typed.
    combo.setFieldValue(QVariant("C-999"));
    // Unlike the look-up mode, where an unlisted key hides behind the blank row, this mode shows
    // the number itself.
    QCOMPARE(combo.text(), QStringLiteral("C-999"));
    QCOMPARE(combo.fieldValue(), QVariant("C-999"));
    combo.setFieldValue(QVariant());
    QCOMPARE(combo.text(), QString());
    QCOMPARE(combo.fieldValue(), QVariant());
    combo.setDropDownWidth(320);
    combo.setColumn1Width(150);
    // The widths can also be read as Qt properties, whose names begin with a capital letter.
    QCOMPARE(combo.property("DropDownWidth").toInt(), 320);
    QCOMPARE(combo.property("Column1Width").toInt(), 150);
}

// ---- multi-line text, scroll container, captions -----------------------

void tst_inputs::memoMaxLength()
{
    MemoInput memo;
    memo.setMaxLength(10);
    memo.show();
    memo.setFocus();
    QTest::keyClicks(&memo, "0123456789ABC");
    // Thirteen keys are sent; the last three are refused, not put in place of earlier ones.
    QCOMPARE(memo.text(), QStringLiteral("0123456789"));
    memo.setText("line one\nline two");
    // The limit holds for text set by code as well: eight characters, one line feed and the letter
    // l make ten.
    QCOMPARE(memo.text(), QStringLiteral("line one\nl"));
    // Zero means no limit, not an empty box.
    memo.setMaxLength(0);
    memo.setText(QString(500, 'x'));
    QCOMPARE(memo.text().size(), 500);
}

// What the user does to a box after its text is set.
enum class MemoEdit { None, TypeAtEnd, EnterAndType, ShiftEnterAndType, TypeAndErase, Paste };
// Lets a QTest column, which keeps its values as QVariant, carry the enum.
Q_DECLARE_METATYPE(MemoEdit)

void tst_inputs::memoLineEnds_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<MemoEdit>("edit");
    QTest::addColumn<QString>("answer");
    // Qt's plain text of a document turns a no-break space into an ordinary blank, so the rows
    // using this text check that it survives both with and without an edit.
    const QString nbsp = QString::fromUtf16(u"a\u00a0b");
    QTest::newRow("stored CR LF untouched") << "one\r\ntwo" << MemoEdit::None << "one\r\ntwo";
    QTest::newRow("stored LF untouched") << "one\ntwo" << MemoEdit::None << "one\ntwo";
    QTest::newRow("stored CR untouched") << "one\rtwo" << MemoEdit::None << "one\rtwo";
    // Two breaks at the end must both come back; neither may be trimmed.
    QTest::newRow("stored blank line untouched") << "a\r\n\r\n" << MemoEdit::None << "a\r\n\r\n";
    QTest::newRow("no-break space untouched") << nbsp << MemoEdit::None << nbsp;
    QTest::newRow("empty untouched") << "" << MemoEdit::None << "";
    // After an edit all the breaks become CR LF, including those stored as a lone LF or CR, so no
    // text is saved with mixed line ends.
    QTest::newRow("edited after stored LF")
        << "one\ntwo\rthree" << MemoEdit::TypeAtEnd << "one\r\ntwo\r\nthree!";
    QTest::newRow("edited after stored CR LF")
        << "one\r\ntwo" << MemoEdit::TypeAtEnd << "one\r\ntwo!";
    QTest::newRow("edited keeps a no-break space") << nbsp << MemoEdit::TypeAtEnd << nbsp + "!";
    QTest::newRow("Enter typed") << "one" << MemoEdit::EnterAndType << "one\r\nx";
    // Shift+Enter puts a line separator into the document instead of a new paragraph; it must be
    // saved as the same CR LF.
    QTest::newRow("Shift+Enter typed") << "one" << MemoEdit::ShiftEnterAndType << "one\r\nx";
    QTest::newRow("Enter into stored LF text") << "a\nb" << MemoEdit::EnterAndType << "a\r\nb\r\nx";
    // Being touched is not enough to change the breaks: once the text is back to what was stored,
    // the stored form is returned with its lone LF.
    QTest::newRow("edit taken back") << "one\ntwo" << MemoEdit::TypeAndErase << "one\ntwo";
    QTest::newRow("pasted LF and CR") << "" << MemoEdit::Paste << "p\r\nq\r\nr";
}

void tst_inputs::memoLineEnds()
{
    QFETCH(QString, given);
    QFETCH(MemoEdit, edit);
    QFETCH(QString, answer);
    MemoInput memo;
    // Longer than any of the texts, so the limit plays no part in these rows.
    memo.setMaxLength(60);
    memo.show();
    memo.setFocus();
    memo.setText(given);
    // The keys are meant to append, so the cursor must stand behind the text just set.
    memo.moveCursor(QTextCursor::End);
    switch (edit) {
    case MemoEdit::None:
        break;
    case MemoEdit::TypeAtEnd:
        QTest::keyClicks(&memo, "!");
        break;
    case MemoEdit::EnterAndType:
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, "x");
        break;
    case MemoEdit::ShiftEnterAndType:
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&memo, "x");
        break;
    case MemoEdit::TypeAndErase:
        QTest::keyClicks(&memo, "!");
        QTest::keyClick(&memo, Qt::Key_Backspace);
        break;
    case MemoEdit::Paste:
        memo.insertPlainText(QStringLiteral("p\nq\rr"));
        break;
    }
    QCOMPARE(memo.text(), answer);
    // The property must agree with text(), since code that works through properties reads the
    // value this way.
    QCOMPARE(memo.property("text").toString(), answer);
    // CrLfText() gives CR LF even where text() keeps a stored lone LF: for an untouched "one\ntwo"
    // it gives "one\r\ntwo".
    QCOMPARE(CrLfText(memo), CrLfLineEnds(answer));
}

void tst_inputs::memoMaxLengthCountsStoredBreaks_data()
{
    // A limit of 10, as the column holds the text: CR LF is two characters.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("typed"); // "|" stands for Enter, "<" for Backspace
    QTest::addColumn<QString>("answer");
    // Four letters and the break make six, which leaves room for efgh; i and j are refused.
    QTest::newRow("typed break counts two") << ""
                                            << "abcd|efghij"
                                            << "abcd\r\nefgh";
    // Nine characters plus a break would make eleven, so Enter does nothing, and the x after it
    // still fits as the tenth.
    QTest::newRow("typed break at the limit") << ""
                                              << "123456789|x"
                                              << "123456789x";
    // Cutting at ten would leave a CR without its LF, so the whole break goes and nine characters
    // remain.
    QTest::newRow("stored pair not parted") << "123456789\r\nX"
                                            << ""
                                            << "123456789";
    // Eight characters and the break are exactly ten; only the X is cut.
    QTest::newRow("stored pair at the end kept") << "12345678\r\nX"
                                                 << ""
                                                 << "12345678\r\n";
    QTest::newRow("stored lone LF counts one") << "123456789\nX"
                                               << ""
                                               << "123456789\n";
    // Erasing X is an edit, so the lone LF now counts as two: seven and two make nine, Y is the
    // tenth and Z is refused.
    QTest::newRow("stored LF becomes two once edited") << "1234567\nX"
                                                       << "<YZ"
                                                       << "1234567\r\nY";
    // A typed text cut back to the stored one is the stored one again.
    QTest::newRow("refused edit") << "1234567\nX"
                                  << "Y"
                                  << "1234567\nX";
}

// Plays the typed keys into a box limited to ten characters and compares the result. The limit has
// to be measured on the text as it would be saved, not on the document, where a break is a single
// character.
void tst_inputs::memoMaxLengthCountsStoredBreaks()
{
    QFETCH(QString, given);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    MemoInput memo;
    memo.setMaxLength(10);
    memo.show();
    memo.setFocus();
    memo.setText(given);
    memo.moveCursor(QTextCursor::End);
    for (const QChar c : typed) {
        if (c == QLatin1Char('|'))
            QTest::keyClick(&memo, Qt::Key_Return);
        else if (c == QLatin1Char('<'))
            QTest::keyClick(&memo, Qt::Key_Backspace);
        else
            QTest::keyClicks(&memo, QString(c));
    }
    // In the row "refused edit" the stored text has nine characters, but with Y typed it would be
    // 7 + 2 + 2 = 11. Y is cut, and the text is the stored one again with its lone LF.
    QCOMPARE(memo.text(), answer);
    // A limit set after the text cuts it the same way.
    MemoInput later;
    later.setText(given);
    later.setMaxLength(10);
    // Rows with typed keys are left out, because their answers depend on keys this second box
    // never gets.
    if (typed.isEmpty())
        QCOMPARE(later.text(), answer);
}

void tst_inputs::scrollSpeaksTwips()
{
    SSScroll scroll;
    auto* page = new QWidget;
    page->resize(300, 1000);
    scroll.setWidget(page);
    // The view is much shorter than the page, so the scroll bar has the range that the position
    // set below needs.
    scroll.resize(320, 200);
    scroll.show();
    // There are 15 twips to a pixel here, so 15000 twips are the page's own 1000 pixels.
    scroll.setScrollingHeight(15000);
    QCOMPARE(scroll.ScrollingHeight(), 15000);
    QVERIFY(page->height() >= 1000);
    scroll.setVPosition(1500);
    // 1500 twips divided by 15 are 100 pixels on the bar, and reading the position back multiplies
    // again.
    QCOMPARE(scroll.verticalScrollBar()->value(), 100);
    QCOMPARE(scroll.VPosition(), 1500);
    QCOMPARE(scroll.property("VPosition").toInt(), 1500);
    // The step is converted in the same way when it is set through a property: 450 twips are 30
    // pixels.
    scroll.setProperty("VSmallChange", 450);
    QCOMPARE(scroll.verticalScrollBar()->singleStep(), 30);
    QCOMPARE(scroll.property("ScrollingHeight").toInt(), 15000);
}

void tst_inputs::captionsAreAccessibleNames()
{
    DateInput date;
    date.setCaption("Award Date");
    // The name goes to the line edit inside the input, since that is the widget that takes the
    // focus and is read out.
    QCOMPARE(date.lineEdit()->accessibleName(), QStringLiteral("Award Date"));
    PhoneInput phone;
    phone.setCaption("Telephone");
    QCOMPARE(phone.accessibleName(), QStringLiteral("Telephone"));
    LookupCombo combo;
    combo.setCaption("Status");
    // The mode is switched after the caption is set, and the line edit used in this mode must
    // still carry the caption, as must the combo itself.
    combo.setMode(LookupCombo::Mode::RecordNumber);
    QCOMPARE(combo.accessibleName(), QStringLiteral("Status"));
    QCOMPARE(combo.lineEdit()->accessibleName(), QStringLiteral("Status"));
}

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_inputs)
#include "tst_inputs.moc"
