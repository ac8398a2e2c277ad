// "Advanced Tickler Options": what it shows for the stored settings, what
// it writes, and when it asks before closing.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "reminders/TicklerSettings.h"
#include "reminders/frmTicklerAdv.h"
#include "toolkit/inputs/DateInput.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace qv;
using namespace qv::reminders;

namespace
{

// Drives the options form through its own controls and compares the outcome with the ini file
// behind it. The cases start by deleting or rewriting that file, then build the form, which reads
// it, click, and read the keys back with stored(). The clock is fixed once for the whole run,
// while the scripted message boxes are replaced around each case. An answer has to be queued
// before the click that raises the question.
const QDate kToday(2026, 3, 10);

QString stored(const char* key)
{
    bool found = false;
    const QString v = ProfileFile(SettingsPath()).read(kTicklerSection, QLatin1String(key), &found);
    return found ? v : QStringLiteral("<none>");
}

void store(const QStringList& pairs)
{
    // Starting from no file keeps keys of an earlier case from showing through as stored settings.
    DeleteIniFile();
    // Each pair splits at its first "=": "Date Range=3" gives the key "Date Range" and the value
    // "3", and any later "=" stays in the value.
    for (const QString& pair : pairs)
        WriteIniValue(kTicklerSection, pair.section(QLatin1Char('='), 0, 0),
                      pair.section(QLatin1Char('='), 1));
}

} // namespace

class tst_tickleradv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        // The fallback dates of the form count from today, so the expected dates hold only with a
        // fixed clock.
        SetProgramClock(QDateTime(kToday, QTime(9, 0)));
    }
    void init() { boxes_ = std::make_unique<test::ScriptedMessages>(); }
    void cleanup()
    {
        // An answer left over means that a question the test counted on was never asked.
        QVERIFY(boxes_->allAnswersUsed());
        boxes_.reset();
    }
    void withoutSettingsOkWritesTheDefaults();
    void showsTheStoredSettings_data();
    void showsTheStoredSettings();
    void savingBetweenRemovesTheRange();
    void aNegativeNumberLooksBack();
    void closingAsksOnlyAfterAChange_data();
    void closingAsksOnlyAfterAChange();
    void aSaveMarksTheCaller();

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
};

void tst_tickleradv::withoutSettingsOkWritesTheDefaults()
{
    DeleteIniFile();
    frmTicklerAdv d;
    QVERIFY(d.optSort(0)->isChecked());
    QVERIFY(d.optDate(0)->isChecked());
    QCOMPARE(d.wwInput(0)->value(), 7);
    QCOMPARE(d.wwInput(1)->value(), 0);
    // With the days option chosen the date fields are both empty and disabled, as is the months
    // number below.
    QVERIFY(d.mskBeforeDate()->isEmpty() && !d.mskBeforeDate()->isEnabled());
    QVERIFY(d.mskAfterDate()->isEmpty() && !d.mskAfterDate()->isEnabled());
    QVERIFY(!d.wwInput(1)->isEnabled());
    QVERIFY(!d.chkOwner()->isChecked());
    QVERIFY(d.chkSave()->isChecked());
    // Filling the controls from defaults must not count as a change, or closing would ask at once.
    QVERIFY(!d.changed());
    d.cmdAction(0)->click();
    QCOMPARE(stored("ColumnSort"), QStringLiteral("DATE"));
    QCOMPARE(stored("Date Type"), QStringLiteral("DAY"));
    QCOMPARE(stored("Date Range"), QStringLiteral("7"));
    QCOMPARE(stored("Show Owner"), QStringLiteral("FALSE"));
    // OK in days mode writes the number of days but leaves the date keys out.
    QCOMPARE(stored("Begin Date"), QStringLiteral("<none>"));
    QCOMPARE(boxes_->boxes().size(), 0);
}

void tst_tickleradv::showsTheStoredSettings_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("before");
    QTest::addColumn<QDate>("after");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("byDescription");
    const QDate none;
    // "range" in lower case is not taken as the between option; it falls back to days, and Date
    // Range=3 is read as 3 days.
    QTest::newRow("range in lower case is days") << QStringList{"Date Type=range", "Date Range=3"}
                                                 << 0 << 3 << 0 << none << none << false << false;
    // The months box falls back to 0 and the days box to 7. Unlike the date type, "desc" is
    // accepted in lower case.
    QTest::newRow("months without a range show 0")
        << QStringList{"Date Type=MONTH", "ColumnSort=desc"} << 1 << 7 << 0 << none << none << false
        << true;
    QTest::newRow("days not numeric show 7")
        << QStringList{"Date Type=DAY", "Date Range=abc", "Show Owner=true"} << 0 << 7 << 0 << none
        << none << true << false;
    QTest::newRow("between") << QStringList{"Date Type=RANGE", "Begin Date=03/01/2026",
                                            "End Date=04/02/2026"}
                             << 2 << 7 << 0 << QDate(2026, 3, 1) << QDate(2026, 4, 2) << false
                             << false;
    // "soon" is no date and End Date is missing, so both fall back: 10 March 2026 and, 30 days on,
    // 9 April 2026.
    QTest::newRow("between without dates: today and a month on")
        << QStringList{"Date Type=RANGE", "Begin Date=soon"} << 2 << 7 << 0 << kToday
        << kToday.addDays(30) << false << false;
}

void tst_tickleradv::showsTheStoredSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(int, option);
    store(settings);
    frmTicklerAdv d;
    QVERIFY(d.optDate(option)->isChecked());
    QCOMPARE(d.wwInput(0)->isEnabled(), option == 0);
    QCOMPARE(d.wwInput(1)->isEnabled(), option == 1);
    QCOMPARE(d.mskBeforeDate()->isEnabled(), option == 2);
    QTEST(d.wwInput(0)->value(), "days");
    QTEST(d.wwInput(1)->value(), "months");
    QTEST(d.mskBeforeDate()->date(), "before");
    QTEST(d.mskAfterDate()->date(), "after");
    QTEST(d.chkOwner()->isChecked(), "owner");
    QTEST(d.optSort(1)->isChecked(), "byDescription");
    // Holds for the rows with unreadable values too: replacing them by fallbacks is not a change.
    QVERIFY(!d.changed());
    d.cmdAction(1)->click();
}

void tst_tickleradv::savingBetweenRemovesTheRange()
{
    store({"Date Type=DAY", "Date Range=12"});
    {
        // The inner block destroys this form before the next one is built from what it saved.
        frmTicklerAdv d;
        d.optDate(2)->click();
        d.mskBeforeDate()->setDate(QDate(2026, 3, 1));
        d.mskAfterDate()->setDate(QDate(2026, 3, 31));
        d.cmdAction(0)->click();
    }
    QCOMPARE(stored("Date Type"), QStringLiteral("RANGE"));
    // The old 12 must be gone from the file, which is why the next form offers 7 when it goes back
    // to days.
    QCOMPARE(stored("Date Range"), QStringLiteral("<none>"));
    QCOMPARE(stored("Begin Date"), QStringLiteral("03/01/2026"));
    QCOMPARE(stored("End Date"), QStringLiteral("03/31/2026"));
    // Back to days without typing: 7 again, and the dates stay stored.
    frmTicklerAdv d;
    d.optDate(0)->click();
    QCOMPARE(d.wwInput(0)->value(), 7);
    d.optSort(1)->click();
    d.cmdAction(0)->click();
    QCOMPARE(stored("Date Type"), QStringLiteral("DAY"));
    QCOMPARE(stored("Date Range"), QStringLiteral("7"));
    QCOMPARE(stored("ColumnSort"), QStringLiteral("DESC"));
    QCOMPARE(stored("Begin Date"), QStringLiteral("03/01/2026"));
}

void tst_tickleradv::aNegativeNumberLooksBack()
{
    DeleteIniFile();
    frmTicklerAdv d;
    d.wwInput(0)->setValue(-5);
    // A negative number of days changes only the caption of the days option; the months option
    // keeps its wording.
    QCOMPARE(d.optDate(0)->text(), QStringLiteral("in the last"));
    QCOMPARE(d.optDate(1)->text(), QStringLiteral("in the next"));
    d.cmdAction(0)->click();
    QCOMPARE(stored("Date Range"), QStringLiteral("-5"));
}

void tst_tickleradv::closingAsksOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");    // 0: no question
    QTest::addColumn<QString>("owner"); // stored afterwards
    // A new number alone is not counted as a change, so closing drops the 9 without asking.
    QTest::newRow("only the number: no question") << "days" << 0 << "<none>";
    QTest::newRow("owner ticked, No") << "owner" << int(vbNo) << "<none>";
    QTest::newRow("owner ticked, Yes") << "owner" << int(vbYes) << "TRUE";
    // Pressing the defaults button counts as a change even when nothing was stored before, and Yes
    // then writes them.
    QTest::newRow("defaults, Yes") << "defaults" << int(vbYes) << "FALSE";
    // With the save box unticked, OK asks first instead of writing straight away.
    QTest::newRow("save unticked then OK, Yes") << "unsave" << int(vbYes) << "FALSE";
}

void tst_tickleradv::closingAsksOnlyAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    DeleteIniFile();
    frmTicklerAdv d;
    // The form must be visible first, or the later check that it closed would prove nothing.
    d.show();
    if (change == QLatin1String("days"))
        d.wwInput(0)->setValue(9);
    else if (change == QLatin1String("owner"))
        d.chkOwner()->click();
    else if (change == QLatin1String("defaults"))
        d.cmdAction(2)->click();
    else
        d.chkSave()->click();
    if (answer)
        boxes_->answer(answer);
    // Button 0 is OK and button 1 closes; only the "unsave" row goes through OK.
    d.cmdAction(change == QLatin1String("unsave") ? 0 : 1)->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(boxes_->boxes().size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(boxes_->boxes().constFirst().text,
                 QStringLiteral("Do you wish to save the changes?"));
        QCOMPARE(boxes_->boxes().constFirst().title, QStringLiteral("Changes Made"));
    }
    QTEST(stored("Show Owner"), "owner");
}

void tst_tickleradv::aSaveMarksTheCaller()
{
    DeleteIniFile();
    QWidget caller;
    frmTicklerAdv d;
    d.Init(&caller);
    d.cmdAction(1)->click();
    // Closing without saving leaves the property unset, which reads as an empty string.
    QCOMPARE(caller.property("Tag").toString(), QString());
    frmTicklerAdv again;
    again.Init(&caller);
    again.cmdAction(0)->click();
    QCOMPARE(caller.property("Tag").toString(), QStringLiteral("SAVED"));
}

QTEST_MAIN(tst_tickleradv)
#include "tst_tickleradv.moc"
