/*
 * Builds a fixed-size tool window for choosing report criteria from a CriteriaDescription, and
 * hands the choices to the report that matches the window and code. The constructor turns the
 * described controls into widgets held in controls_ under lower-case names, runs the default
 * settings, then records the result so that TypeofReport can return to it before laying out
 * another code. Layout callbacks work in twips through the name-based accessors, which is why twip
 * values are stored as widget properties beside the pixel geometry. Pressing button 0 looks up a
 * runner in a registry keyed by window name and report code, and that runner can read the input
 * through criteria().
 */
#include "CriteriaWindow.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/style/FormStyle.h"
#include "platform/Twips.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace qv::reports
{

// Works in three stages that depend on each other: create the widgets, run the load steps that
// look them up by name, then take the snapshot that restore() relies on. The description is moved
// into d_ because its callbacks are used for as long as the window lives.
CriteriaWindow::CriteriaWindow(CriteriaDescription description) : d_(std::move(description))
{
    setObjectName(d_.name);
    setProperty("MDIChild", false);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(d_.designCaption);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setFixedSize(twips(d_.width), twips(d_.height));
    setProperty("twipsHeight", d_.height);

    for (const CriteriaControl& c : d_.controls) {
        // A parent is found only if it was created earlier in the list, so a frame must come
        // before the controls inside it. An empty or unknown parent name puts the control directly
        // on the window, and left and top are then measured from the window.
        QWidget* parent = c.parent.isEmpty() ? this : controls_.value(c.parent.toLower(), this);
        QWidget* w = nullptr;
        switch (c.kind) {
        case CriteriaControl::Kind::Frame:
            w = new QGroupBox(c.caption, parent);
            break;
        case CriteriaControl::Kind::List: {
            auto* combo = new LookupCombo(parent);
            combo->setEditable(false);
            combo->setCaption(c.caption.isEmpty() ? c.name : c.caption);
            // The index is taken from the control's name: "cmbLookup(3)" gives "3)" after the
            // bracket, then "3" once the last character is dropped, so 3. A name with no bracket
            // gives an empty string and therefore index 0. The option, spin and button cases parse
            // their names the same way.
            const int index = c.name.section(QLatin1Char('('), 1).chopped(1).toInt();
            connect(combo, &LookupCombo::changed, this, [this, index] {
                if (d_.listChanged)
                    d_.listChanged(*this, index);
            });
            w = combo;
            break;
        }
        case CriteriaControl::Kind::Label: {
            auto* l = new QLabel(c.caption, parent);
            w = l;
            break;
        }
        case CriteriaControl::Kind::Option: {
            auto* o = new QRadioButton(c.caption, parent);
            const int index = c.name.section(QLatin1Char('('), 1).chopped(1).toInt();
            // toggled fires for the button being switched off as well as for the one switched on.
            // Only the latter is acted on, so one change of choice updates the inputs once.
            connect(o, &QRadioButton::toggled, this, [this, index](bool on) {
                if (on)
                    optDate_Event9(index);
            });
            w = o;
            break;
        }
        case CriteriaControl::Kind::Spin: {
            auto* s = new QSpinBox(parent);
            s->setRange(-9999, 9999);
            s->setAccessibleName(c.caption);
            const int index = c.name.section(QLatin1Char('('), 1).chopped(1).toInt();
            connect(s, &QSpinBox::valueChanged, this, [this, index] { wwInput_Event9(index); });
            w = s;
            break;
        }
        case CriteriaControl::Kind::Date: {
            auto* dt = new DateInput(parent);
            dt->setCaption(c.caption);
            w = dt;
            break;
        }
        case CriteriaControl::Kind::Check:
            w = new QCheckBox(c.caption, parent);
            break;
        case CriteriaControl::Kind::Button: {
            auto* b = new QPushButton(c.caption, parent);
            const int index = c.name.section(QLatin1Char('('), 1).chopped(1).toInt();
            connect(b, &QPushButton::clicked, this, [this, index] { cmdAction_Click(index); });
            w = b;
            break;
        }
        }
        w->setObjectName(c.name);
        // The kinds left out here were given their caption in the switch. The others get an
        // accessible name without the mnemonic marker, so "O&K" becomes "OK".
        if (c.kind != CriteriaControl::Kind::Spin && c.kind != CriteriaControl::Kind::Date &&
            c.kind != CriteriaControl::Kind::List)
            w->setAccessibleName(QString(c.caption).remove(QLatin1Char('&')).trimmed());
        if (!c.toolTip.isEmpty())
            w->setToolTip(c.toolTip);
        // The font has to be set before sizeHint() is read below, because the hint depends on it.
        // Each control starts from the window's bold font and then takes its own weight.
        QFont f = font;
        f.setBold(c.bold);
        w->setFont(f);
        // A width or height of zero or less means the size comes from the widget's own hint. It is
        // converted to twips so that the stored height has the same unit as a described one.
        const int width = c.width > 0 ? c.width : toTwips(w->sizeHint().width());
        const int height = c.height > 0 ? c.height : toTwips(w->sizeHint().height());
        // A control sized to its caption keeps fitting it once the user's
        // fonts are applied.
        if (c.width <= 0 && c.height <= 0)
            w->setProperty("AutoSize", true);
        w->setGeometry(twips(c.left), twips(c.top), twips(width), twips(height));
        // Twips are kept beside the pixels so that places worked out from
        // other places stay exact.
        w->setProperty("twipsTop", c.top);
        w->setProperty("twipsHeight", height);
        w->setVisible(c.visible);
        // The key is lower case so lookups ignore case, while objectName keeps the spelling of the
        // description. Names must be unique: a repeated one replaces the earlier entry, leaving
        // that widget on the window but out of reach of the accessors.
        controls_.insert(c.name.toLower(), w);
    }
    if (QPushButton* ok = button(0))
        ok->setDefault(true);

    // Form_Load
    ErrorScope es(routine(QStringLiteral("Form_Load")));
    // An exception in the load steps is caught here, so it does not escape the constructor and the
    // snapshot below is still taken.
    try {
        es.at(10);
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
        es.at(20);
        for (int i = 0; i < 8; ++i)
            if (LookupCombo* l = list(i)) {
                l->setTwoColumnDisplay(false);
                l->clearRows();
            }
        // TypeofReport reads -1 as meaning that no report code has been laid out yet, so there is
        // nothing to undo.
        ReportType = -1;
        es.at(30);
        if (d_.defaultSettings)
            d_.defaultSettings(*this);
    } catch (...) {
        es.report();
    }
    // Taken after the default settings, so the saved state includes whatever they moved, hid or
    // renamed.
    snapshot();
}

void CriteriaWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (centred_)
        return;
    // Set before the owner is checked, so later showings leave the window where the user moved it,
    // even if there was no main window the first time. With an owner at (100,100) sized 800x600
    // and a window of 400x300, the centres are (499,399) and (199,149), so the window moves to
    // (300,250).
    centred_ = true;
    // In the centre of the main window, the first time it is shown.
    if (QWidget* owner = MainWindow)
        move(owner->geometry().center() - rect().center());
}

// Records the layout state of each control, plus the window's caption and height, for restore().
// Entered values and list rows are not part of it.
void CriteriaWindow::snapshot()
{
    loadState_.clear();
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        Saved s;
        s.geometry = it.value()->geometry();
        s.twipsTop = it.value()->property("twipsTop");
        // isHidden() reports the control's own flag. isVisible() would be false for every control
        // here, since the window has not been shown when the constructor calls this.
        s.shown = !it.value()->isHidden();
        s.enabled = it.value()->isEnabled();
        if (auto* g = qobject_cast<QGroupBox*>(it.value()))
            s.caption = g->title();
        else if (auto* l = qobject_cast<QLabel*>(it.value()))
            s.caption = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(it.value()))
            s.caption = b->text();
        loadState_.insert(it.key(), s);
    }
    loadCaption_ = windowTitle();
    // Qualified because the class has its own height() taking a control name, which hides the one
    // from QWidget.
    loadHeight_ = QWidget::height();
}

void CriteriaWindow::restore()
{
    // The hash gives no particular order, which does no harm because each geometry is relative to
    // the control's parent and does not depend on whether the parent has been put back yet.
    for (auto it = loadState_.cbegin(); it != loadState_.cend(); ++it) {
        QWidget* w = controls_.value(it.key());
        if (!w)
            continue;
        w->setGeometry(it->geometry);
        w->setProperty("twipsTop", it->twipsTop);
        w->setVisible(it->shown);
        w->setEnabled(it->enabled);
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(it->caption);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(it->caption);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(it->caption);
    }
    setWindowTitle(loadCaption_);
    setFixedHeight(loadHeight_);
    setProperty("twipsHeight", d_.height);
}

// The order matters: restore() brings back positions, captions, visibility and enabled state, the
// default settings are applied again on that base, and only then does the layout for the new code
// run. ReportType is read here but not assigned.
void CriteriaWindow::TypeofReport(int code)
{
    // A window laid out before for another code starts again from how it
    // was loaded, so nothing of the earlier code's layout stays behind.
    if (ReportType != -1) {
        restore();
        if (d_.defaultSettings)
            d_.defaultSettings(*this);
    }
    if (d_.layout)
        d_.layout(*this, code);
}

bool CriteriaWindow::RefreshComboLists(int)
{
    return true;
}

// Index 0 hides the window, runs the report and closes; other indexes only close. The window is
// hidden but still exists while the runner works, so its controls can be read. If no runner is
// registered for the name and code, the lookup gives an empty one and the window simply closes.
void CriteriaWindow::cmdAction_Click(int index)
{
    if (index == 0) {
        SkipOnFailure([&] { hide(); });
        SkipOnFailure([&] {
            if (ReportRunner runner = FindReportRunner(d_.name, ReportType))
                runner(*this);
        });
    }
    SkipOnFailure([&] { close(); });
}

// Enables only the inputs that belong to the chosen option: 0 goes with the first spin box, 1 with
// the second, and 2 with both date fields. All four are set on each call, so the previous choice
// needs no separate clearing.
void CriteriaWindow::optDate_Event9(int index)
{
    SkipOnFailure([&] { spin(0)->setEnabled(index == 0); });
    SkipOnFailure([&] { spin(1)->setEnabled(index == 1); });
    SkipOnFailure([&] { date(QStringLiteral("mskBeforeDate"))->setEnabled(index == 2); });
    SkipOnFailure([&] { date(QStringLiteral("mskAfterDate"))->setEnabled(index == 2); });
}

// Keeps the wording of an option in step with the sign of the spin box that shares its index: 3
// and 0 read "in the next", -3 reads "in the last".
void CriteriaWindow::wwInput_Event9(int index)
{
    SkipOnFailure([&] {
        // Through setCaption, so the name a screen reader reads changes too.
        if (QRadioButton* o = option(index))
            setCaption(o->objectName(), spin(index)->value() >= 0 ? QStringLiteral("in the next")
                                                                  : QStringLiteral("in the last"));
    });
}

// Gathers the current input into a plain value. Controls that this window does not have are
// skipped, so their fields keep the defaults of Criteria.
Criteria CriteriaWindow::criteria() const
{
    Criteria c;
    c.code = ReportType;
    for (int i = 0; i < 8; ++i)
        if (LookupCombo* l = list(i)) {
            c.texts[i] = l->text();
            // With no row selected the key is empty. In record number mode the text itself is the
            // key and replaces whatever the selection gave.
            c.keys[i] = l->selectedIndex() >= 0 ? l->rowKey(l->selectedIndex()) : QString();
            if (l->mode() == LookupCombo::Mode::RecordNumber)
                c.keys[i] = l->text();
        }
    for (int i = 0; i < 3; ++i)
        if (QRadioButton* o = option(i); o && o->isChecked())
            c.dateOption = i;
    if (spin(0))
        c.days = spin(0)->text();
    if (spin(1))
        c.months = spin(1)->text();
    if (DateInput* b = date(QStringLiteral("mskBeforeDate")))
        c.before = b->text();
    if (DateInput* a = date(QStringLiteral("mskAfterDate")))
        c.after = a->text();
    if (QCheckBox* o = check(QStringLiteral("chkOwner")))
        c.owner = o->isChecked();
    if (QCheckBox* e = check(QStringLiteral("chkExport")))
        c.exportReport = e->isChecked();
    for (int i = 0; i < 3; ++i)
        if (QCheckBox* t = check(QStringLiteral("chkType(%1)").arg(i)))
            c.checks[i] = t->isChecked();
    return c;
}

// Gives null for an unknown name. The typed accessors pass that through qobject_cast, so they
// return null both for a missing control and for one of another type.
QWidget* CriteriaWindow::control(const QString& name) const
{
    return controls_.value(name.toLower());
}

QGroupBox* CriteriaWindow::frame(const QString& name) const
{
    return qobject_cast<QGroupBox*>(control(name));
}

LookupCombo* CriteriaWindow::list(int index) const
{
    return qobject_cast<LookupCombo*>(control(QStringLiteral("cmbLookup(%1)").arg(index)));
}

QLabel* CriteriaWindow::label(const QString& name) const
{
    return qobject_cast<QLabel*>(control(name));
}

QRadioButton* CriteriaWindow::option(int index) const
{
    return qobject_cast<QRadioButton*>(control(QStringLiteral("optDate(%1)").arg(index)));
}

QSpinBox* CriteriaWindow::spin(int index) const
{
    return qobject_cast<QSpinBox*>(control(QStringLiteral("wwInput(%1)").arg(index)));
}

DateInput* CriteriaWindow::date(const QString& name) const
{
    return qobject_cast<DateInput*>(control(name));
}

QCheckBox* CriteriaWindow::check(const QString& name) const
{
    return qobject_cast<QCheckBox*>(control(name));
}

QPushButton* CriteriaWindow::button(int index) const
{
    return qobject_cast<QPushButton*>(control(QStringLiteral("cmdAction(%1)").arg(index)));
}

// Returns the stored twips while they still match the pixel position, and otherwise converts the
// pixels, as after a move that bypassed setTop(). At 15 twips to the pixel, a top of 100 falls
// between two pixels and would come back as 90 or 105, so repeated layout sums would drift. An
// unknown name gives 0, the same as a control at the very top.
int CriteriaWindow::top(const QString& name) const
{
    QWidget* w = control(name);
    if (!w)
        return 0;
    const QVariant t = w->property("twipsTop");
    return t.isValid() && twips(t.toInt()) == w->y() ? t.toInt() : toTwips(w->y());
}

int CriteriaWindow::height(const QString& name) const
{
    QWidget* w = control(name);
    if (!w)
        return 0;
    const QVariant h = w->property("twipsHeight");
    return h.isValid() && twips(h.toInt()) == w->height() ? h.toInt() : toTwips(w->height());
}

// Pixels and property change together; if only the pixels moved, top() would drop the exact value
// and return a rounded one.
void CriteriaWindow::setTop(const QString& name, int twipTop)
{
    if (QWidget* w = control(name)) {
        w->move(w->x(), twips(twipTop));
        w->setProperty("twipsTop", twipTop);
    }
}

void CriteriaWindow::setShown(const QString& name, bool shown)
{
    if (QWidget* w = control(name))
        w->setVisible(shown);
}

// True also for a control whose window or frame is not on screen, because only its own hidden flag
// counts. Layout code can therefore ask before the window is shown.
bool CriteriaWindow::isShown(const QString& name) const
{
    QWidget* w = control(name);
    return w && !w->isHidden();
}

// An unknown name does nothing, since the casts accept null. A control of another type keeps its
// displayed text and only its accessible name changes.
void CriteriaWindow::setCaption(const QString& name, const QString& caption)
{
    QWidget* w = control(name);
    if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(caption);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(caption);
    if (w)
        w->setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
}

// Callers should change the height through this method, so that windowHeight() can return the
// exact twips instead of a value converted from pixels.
void CriteriaWindow::setWindowHeight(int twipHeight)
{
    setFixedHeight(twips(twipHeight));
    setProperty("twipsHeight", twipHeight);
}

int CriteriaWindow::windowHeight() const
{
    const QVariant h = property("twipsHeight");
    return h.isValid() && twips(h.toInt()) == QWidget::height() ? h.toInt()
                                                                : toTwips(QWidget::height());
}

namespace
{

// The map is created on the first call, so a registration made during another file's static
// initialisation already finds it ready.
QHash<QString, ReportRunner>& runners()
{
    static QHash<QString, ReportRunner> map;
    return map;
}

} // namespace

// The key joins the lower-case window name and the code, for example "orders/5" for "Orders" and
// 5. Registering the same pair again replaces the earlier runner.
void RegisterReportRunner(const QString& window, int code, ReportRunner runner)
{
    runners().insert(window.toLower() + QLatin1Char('/') + QString::number(code),
                     std::move(runner));
}

ReportRunner FindReportRunner(const QString& window, int code)
{
    return runners().value(window.toLower() + QLatin1Char('/') + QString::number(code));
}

// Builds the export check box and the two buttons placed at the foot of a criteria window, with
// positions and sizes in twips. Both buttons share okTop. The names matter: criteria() looks for
// chkExport, and the index in cmdAction decides whether a click runs the report or only closes the
// window.
QList<CriteriaControl> CriteriaFooter(int exportLeft, int exportTop, int okLeft, int okTop,
                                      int cancelLeft)
{
    using K = CriteriaControl::Kind;
    // The members are filled by position, so the values must follow the order in which
    // CriteriaControl declares them. The empty third value is the parent, which places the control
    // directly on the window.
    CriteriaControl exp{
        K::Check,
        QStringLiteral("chkExport"),
        {},
        QStringLiteral("Export Report (PDF, RTF, TIF, etc)"),
        exportLeft,
        exportTop,
        3500,
        225,
        true,
        true,
        QStringLiteral("Export the report to an Excel, HTML, PDF, RTF, Text, or Tiff file")};
    CriteriaControl ok{
        K::Button, QStringLiteral("cmdAction(0)"), {}, QStringLiteral("O&K"), okLeft, okTop, 1230,
        420};
    CriteriaControl cancel{K::Button,  QStringLiteral("cmdAction(1)"),
                           {},         QStringLiteral("&Cancel"),
                           cancelLeft, okTop,
                           1230,       420};
    return {exp, ok, cancel};
}

} // namespace qv::reports
