/*
 * Builds the modal dialog that edits the reminder list's sort, date filter and owner filter, kept
 * in the settings section the list reads. The constructor makes and connects the controls, fills
 * in defaults and lays the stored settings over them. Edits stay in the controls, with changed_
 * noting those that count, until SaveSettings writes them and marks the caller's Tag property. The
 * buttons, Escape and the title bar all end in closeEvent, which asks about unsaved changes and
 * sets closing_ so that the base class can finish. Init must run before a save for a caller to be
 * marked.
 */
#include "frmTicklerAdv.h"

#include "TicklerSettings.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "core/database/Sql.h"
#include "mainwindow/options/OptionsForms.h"
#include "platform/Colors.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/inputs/DateInput.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace qv::reminders
{

namespace
{

constexpr int kOptionsTicklerTab = 4;

// Names a control and places it in twips, returning the same pointer so that creating and placing
// fit in one expression. A width of 0 lets the control take its own size and ignores the height.
template <typename W>
W* place(W* w, const QString& name, int left, int top, int width = 0, int height = 0)
{
    w->setObjectName(name);
    if (width > 0)
        w->setGeometry(twips(left), twips(top), twips(width), twips(height));
    else {
        w->move(twips(left), twips(top));
        w->adjustSize();
    }
    return w;
}

void write(const char* key, const QVariant& value)
{
    WriteIniValue(kTicklerSection, QLatin1String(key), value);
}

QString read(const char* key, const QString& defaultValue)
{
    return ReadIniValue(kTicklerSection, QLatin1String(key), defaultValue);
}

// A stored date into a date input, or the fallback when it is none.
void showDate(DateInput* input, const QString& stored, const QDate& fallback)
{
    const QDate d = Sql::parseScreenDate(stored);
    input->setDate(d.isValid() ? d : fallback);
}

} // namespace

frmTicklerAdv::frmTicklerAdv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTicklerAdv"));
    setWindowTitle(QStringLiteral("Advanced Tickler Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Set before the first child is made, because children inherit the font and place() may size
    // them by their text.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(twips(4680), twips(4875));

    auto* sort = place(new QGroupBox(QStringLiteral("Column Sort"), this),
                       QStringLiteral("fraSort"), 105, 105, 4410, 870);
    optSort_[0] = place(new QRadioButton(QStringLiteral("Sort by Date"), sort),
                        QStringLiteral("optSort(0)"), 150, 240);
    optSort_[1] = place(new QRadioButton(QStringLiteral("Sort by Description"), sort),
                        QStringLiteral("optSort(1)"), 1980, 240);

    auto* filter = place(new QGroupBox(QStringLiteral("Filter"), this), QStringLiteral("fraFilter"),
                         105, 1065, 4410, 2190);
    const int rows[] = {240, 630};
    const char* units[] = {"days", "months"};
    const char* unitNames[] = {"lblCaption(0)", "lblCaption(2)"};
    for (int i = 0; i < 2; ++i) {
        optDate_[std::size_t(i)] =
            place(new QRadioButton(QStringLiteral("in the next"), filter),
                  QStringLiteral("optDate(%1)").arg(i), 120, rows[i] - 15 + 150, 1300, 300);
        auto* spin = place(new QSpinBox(filter), QStringLiteral("wwInput(%1)").arg(i), 1395,
                           rows[i] - 15 + 150, 705, 300);
        spin->setRange(-20000, 20000);
        spin->setSingleStep(1);
        spin->setAccessibleName(QLatin1String(units[i]));
        wwInput_[std::size_t(i)] = spin;
        place(new QLabel(QLatin1String(units[i]), filter), QLatin1String(unitNames[i]), 2250,
              rows[i] + 30 + 150);
    }
    optDate_[2] = place(new QRadioButton(QStringLiteral("between"), filter),
                        QStringLiteral("optDate(2)"), 120, 990 + 150, 1300, 300);
    mskBeforeDate_ =
        place(new DateInput(filter), QStringLiteral("mskBeforeDate"), 1395, 995 + 150, 1695, 300);
    mskBeforeDate_->setCaption(QStringLiteral("between"));
    place(new QLabel(QStringLiteral("and"), filter), QStringLiteral("lblCaption(1)"), 825,
          1410 + 150);
    mskAfterDate_ =
        place(new DateInput(filter), QStringLiteral("mskAfterDate"), 1395, 1380 + 150, 1695, 300);
    mskAfterDate_->setCaption(QStringLiteral("and"));
    chkOwner_ = place(new QCheckBox(QStringLiteral("Show only my records"), filter),
                      QStringLiteral("chkOwner"), 390, 1830 + 60);

    chkSave_ = place(new QCheckBox(QStringLiteral("Save these settings for future loads"), this),
                     QStringLiteral("chkSave"), 405, 3315, 4020, 450);
    cmdMore_ = place(new QPushButton(QStringLiteral("more Options..."), this),
                     QStringLiteral("cmdMore"), 3120, 3825, 1440, 345);
    cmdMore_->setFlat(true);
    cmdMore_->setCursor(Qt::PointingHandCursor);
    cmdMore_->installEventFilter(this);
    const char* actions[] = {"O&K", "&Cancel", "&Default"};
    for (int i = 0; i < 3; ++i) {
        auto* b = place(new QPushButton(QLatin1String(actions[i]), this),
                        QStringLiteral("cmdAction(%1)").arg(i), 503 + 1260 * i, 4365, 1155, 390);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[std::size_t(i)] = b;
    }
    // Buttons without a caption (a date's calendar button) keep their own name.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!b->text().isEmpty())
            b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    setMoreHover(false);

    // What counts as a change: the sort, the owner and save boxes and the
    // dates; choosing a filter or a number does not by itself.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{optSort_[0], optSort_[1], chkOwner_, chkSave_})
        connect(b, &QAbstractButton::clicked, this, [this] { changed_ = true; });
    for (DateInput* d : {mskBeforeDate_, mskAfterDate_})
        connect(d, &DateInput::changed, this, [this] { changed_ = true; });
    // toggled also fires for the button being switched off, so only the one going on decides which
    // inputs are enabled.
    for (int i = 0; i < 3; ++i)
        connect(optDate_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optDate_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(wwInput_[std::size_t(i)], &QSpinBox::valueChanged, this,
                [this, i] { wwInput_Change(i); });
    connect(cmdMore_, &QPushButton::clicked, this, &frmTicklerAdv::cmdMore_Click);

    ErrorScope es(QStringLiteral("frmTicklerAdv-Form_Load"));
    try {
        es.at(10);
        // The defaults come first because LoadSettings fills only the inputs of the stored date
        // type; the others keep what DefaultSettings gave them.
        DefaultSettings();
        es.at(20);
        LoadSettings();
        // DefaultSettings leaves changed_ true, so without this line closing an untouched dialog
        // would ask about saving.
        changed_ = false;
    } catch (...) {
        es.report();
    }
}

void frmTicklerAdv::Init(QWidget* caller)
{
    // caller_ is a QPointer, so a caller destroyed meanwhile reads as null in SaveSettings.
    // Without Init it stays null and no window is marked.
    caller_ = caller;
}

// Changes the controls only; the stored settings stay as they are until a save.
void frmTicklerAdv::DefaultSettings()
{
    ErrorScope es(QStringLiteral("frmTicklerAdv-DefaultSettings"));
    try {
        es.at(10);
        optSort_[0]->setChecked(true);
        optDate_[0]->setChecked(true);
        // Called directly because toggled does not fire for a button that was already checked, and
        // the enabled inputs must match either way.
        optDate_Click(0);
        wwInput_[0]->setValue(7);
        wwInput_[1]->setValue(0);
        mskBeforeDate_->clearDate();
        mskAfterDate_->clearDate();
        chkOwner_->setChecked(false);
        chkSave_->setChecked(true);
        // Buttons do not emit clicked when they are set by code, so the change is noted by hand.
        // This makes the Default button count as an edit.
        changed_ = true;
    } catch (...) {
        es.report();
    }
}

// Sort and owner values are compared in upper case, so "true" works like "TRUE". A sort other than
// DESC means by date.
void frmTicklerAdv::LoadSettings()
{
    ErrorScope es(QStringLiteral("frmTicklerAdv-LoadSettings"));
    try {
        es.at(10);
        const bool byDescription =
            read("ColumnSort", QStringLiteral("DATE")).toUpper() == QLatin1String("DESC");
        optSort_[byDescription ? 1 : 0]->setChecked(true);
        es.at(20);
        const QString type = read("Date Type", QStringLiteral("DAY"));
        if (type == QLatin1String("RANGE")) {
            optDate_[2]->setChecked(true);
            optDate_Click(2);
            // Text that is no date falls back to today for the begin and 30 days later for the
            // end: on 10 March 2026 that gives 10 March to 9 April.
            showDate(mskBeforeDate_, read("Begin Date", mskBeforeDate_->text()), Today());
            showDate(mskAfterDate_, read("End Date", mskAfterDate_->text()), Today().addDays(30));
        } else {
            // A type other than RANGE and MONTH is read as days. Both units share the one Date
            // Range value: MONTH with 2 puts 2 in the months input and leaves the days input
            // alone. A missing value, or one that is no whole number, becomes 0 months or 7 days.
            const int i = type == QLatin1String("MONTH") ? 1 : 0;
            const char* fallback = i == 1 ? "0" : "7";
            optDate_[std::size_t(i)]->setChecked(true);
            optDate_Click(i);
            wwInput_[std::size_t(i)]->setValue(
                WholeNumber(read("Date Range", QLatin1String(fallback)))
                    .value_or(QString::fromLatin1(fallback).toInt()));
        }
        es.at(30);
        chkOwner_->setChecked(read("Show Owner", QStringLiteral("FALSE")).toUpper() ==
                              QLatin1String("TRUE"));
    } catch (...) {
        es.report();
    }
}

// Saves whatever the state of chkSave_; it is the callers that decide whether to save.
void frmTicklerAdv::SaveSettings()
{
    ErrorScope es(QStringLiteral("frmTicklerAdv-SaveSettings"));
    try {
        es.at(10);
        write("ColumnSort",
              optSort_[0]->isChecked() ? QStringLiteral("DATE") : QStringLiteral("DESC"));
        es.at(20);
        if (optDate_[0]->isChecked() || optDate_[1]->isChecked()) {
            const int i = optDate_[0]->isChecked() ? 0 : 1;
            write("Date Type", i == 0 ? QStringLiteral("DAY") : QStringLiteral("MONTH"));
            write("Date Range", QString::number(wwInput_[std::size_t(i)]->value()));
        } else {
            write("Date Type", QStringLiteral("RANGE"));
            write("Date Range", QVariant());
            write("Begin Date", mskBeforeDate_->text());
            write("End Date", mskAfterDate_->text());
        }
        es.at(30);
        write("Show Owner",
              chkOwner_->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        es.at(40);
        // Marked after the writes, so a write that throws leaves the caller unmarked and changed_
        // still true. cmdAdv_Click looks for this mark once exec() returns.
        if (caller_)
            caller_->setProperty("Tag", QStringLiteral("SAVED"));
        changed_ = false;
    } catch (...) {
        es.report();
    }
}

// Handles OK (0), Cancel (1) and Default (2). OK with the save box unticked skips SaveSettings,
// but closing still asks when changed_ is set, and unticking that box by hand sets it. Cancel
// closes with the same question, and Default keeps the dialog open.
void frmTicklerAdv::cmdAction_Click(int index)
{
    switch (index) {
    case 0:
        SkipOnFailure([&] {
            if (chkSave_->isChecked())
                SaveSettings();
        });
        SkipOnFailure([&] { close(); });
        break;
    case 1:
        SkipOnFailure([&] { close(); });
        break;
    case 2:
        SkipOnFailure([&] { DefaultSettings(); });
        break;
    default:
        break;
    }
}

// Enables just the inputs of the chosen filter: days for 0, months for 1, both dates for 2.
void frmTicklerAdv::optDate_Click(int index)
{
    SkipOnFailure([&] {
        wwInput_[0]->setEnabled(index == 0);
        wwInput_[1]->setEnabled(index == 1);
        mskBeforeDate_->setEnabled(index == 2);
        mskAfterDate_->setEnabled(index == 2);
    });
}

// Words the filter by the sign of its number: -3 reads "in the last", while 0 and 3 read "in the
// next".
void frmTicklerAdv::wwInput_Change(int index)
{
    SkipOnFailure([&] {
        optDate_[std::size_t(index)]->setText(wwInput_[std::size_t(index)]->value() < 0
                                                  ? QStringLiteral("in the last")
                                                  : QStringLiteral("in the next"));
    });
}

void frmTicklerAdv::cmdMore_Click()
{
    // The options dialog opened from here offers no way back here.
    SkipOnFailure([&] { ShowOptionsDialog(kOptionsTicklerTab, false); });
}

// The plain colour is looked up at each call, so a label colour changed meanwhile shows at the
// next Leave.
void frmTicklerAdv::setMoreHover(bool over)
{
    SkipOnFailure([&] {
        QFont f = cmdMore_->font();
        f.setUnderline(over);
        cmdMore_->setFont(f);
        QPalette p = cmdMore_->palette();
        p.setColor(QPalette::ButtonText,
                   over ? QColor(0, 0, 255) : toQColor(FontSettings[FontLabels].FontColor));
        cmdMore_->setPalette(p);
    });
}

bool frmTicklerAdv::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdMore_) {
        if (event->type() == QEvent::Enter)
            setMoreHover(true);
        else if (event->type() == QEvent::Leave)
            setMoreHover(false);
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog::closeEvent itself calls reject() on a visible dialog. The first reject therefore goes
// through close(), and the second, with closing_ set, reaches QDialog::reject(), which hides the
// dialog and ends exec(). Without the flag the base reject would not be reached.
void frmTicklerAdv::reject()
{
    // Escape closes the window the way its buttons do, question included.
    if (!closing_) {
        close();
        return;
    }
    QDialog::reject();
}

void frmTicklerAdv::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    SkipOnFailure([&] {
        // A Yes saves even with the save box unticked. After OK has saved, changed_ is false and
        // no question comes.
        if (changed_ && MsgBox(QStringLiteral("Do you wish to save the changes?"),
                               vbYesNo | vbQuestion, QStringLiteral("Changes Made")) == vbYes)
            SaveSettings();
    });
    changed_ = false;
    // Closing is never cancelled.
    QDialog::closeEvent(event);
    // The base class may have ignored the event, so it is accepted again afterwards.
    event->accept();
    closing_ = false;
}

} // namespace qv::reminders
