// The pop-up note surface: painting, the five colours, moving and sizing the
// host window, the pop-up menu with its clipboard commands, the save check
// and printing.

#include "ctlNote.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "platform/MessageService.h"
#include "toolkit/ProgramPrinter.h"
#include "toolkit/clsDIALOGS.h"
#include "toolkit/inputs/MemoInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QShortcut>

namespace qv::notes
{

namespace
{

// The index is the colour number used throughout, and the order must match the captions of the
// colour submenu in buildMenu. Entry 3, yellow, is the fallback for numbers out of range.
const QColor kColours[5] = {QColor(169, 211, 255), QColor(171, 255, 204), QColor(248, 176, 226),
                            QColor(255, 255, 192), QColor(255, 255, 255)};

// Undoes the QRect convention in which right() is left + width - 1. The menu button made by
// edges(1, 1, 18, 17) is 17 wide and is hit from x = 1 to x = 18; the caption bar begins at 19, so
// the two do not overlap.
bool inside(const QRect& r, const QPoint& p)
{
    // Both edges count.
    return p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top() &&
           p.y() <= r.top() + r.height();
}

QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Base is the role the text fields fill with and Window the one the note's own surface uses;
// setting both lets one function serve all three widgets.
void setBackground(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

ctlNote::ctlNote(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cNote"));
    setFocusPolicy(Qt::StrongFocus);
    rtbHeader_ = new QLineEdit(this);
    rtbHeader_->setObjectName(QStringLiteral("rtbHeader"));
    rtbHeader_->setAccessibleName(QStringLiteral("Subject"));
    // Also cuts longer text that arrives through setSubject.
    rtbHeader_->setMaxLength(60);
    rtbHeader_->setFrame(false);
    rtbMain_ = new QPlainTextEdit(this);
    rtbMain_->setObjectName(QStringLiteral("rtbMain"));
    rtbMain_->setAccessibleName(QStringLiteral("Note"));
    rtbMain_->setFrameShape(QFrame::NoFrame);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    rtbMain_->setFont(verdana);
    // The filters let eventFilter note which field had the focus last, which ClipboardCommand
    // depends on.
    rtbHeader_->installEventFilter(this);
    rtbMain_->installEventFilter(this);
    // textChanged fires for changes made by the program as well as for typing, so filling a field
    // through setSubject or setBody marks the note unsaved too.
    connect(rtbHeader_, &QLineEdit::textChanged, this, [this] { unsaved_ = true; });
    connect(rtbMain_, &QPlainTextEdit::textChanged, this, [this] { unsaved_ = true; });
    buildMenu();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Lets Escape work while the focus is in one of the text fields, which are children of this
    // widget.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &ctlNote::ShowMenu);
    setBackGroundColor(3);
    // Comes last, so that nothing done during setup leaves a new note marked as changed.
    unsaved_ = false;
}

// Each entry is appended to items_, separators included, so menuItem counts them: 0 is New Note, 2
// Save, 3 Delete, 5 to 7 the clipboard commands, 9 the colour submenu, 11 Print and 12 Close.
// Inserting an entry shifts every index after it.
void ctlNote::buildMenu()
{
    mnuPop_ = new QMenu(this);
    mnuPop_->setObjectName(QStringLiteral("mnuPop"));
    const auto add = [this](const QString& caption) {
        QAction* a =
            caption == QLatin1String("-") ? mnuPop_->addSeparator() : mnuPop_->addAction(caption);
        items_ << a;
        return a;
    };
    connect(add(QStringLiteral("&New Note")), &QAction::triggered, this,
            &ctlNote::NewNoteRequested);
    add(QStringLiteral("-"));
    connect(add(QStringLiteral("&Save")), &QAction::triggered, this, &ctlNote::SaveNote);
    connect(add(QStringLiteral("&Delete")), &QAction::triggered, this, &ctlNote::DeleteNote);
    add(QStringLiteral("-"));
    for (int i : {Cut, Copy, Paste}) {
        const char* caption = i == Cut ? "Cu&t" : i == Copy ? "&Copy" : "&Paste";
        connect(add(QLatin1String(caption)), &QAction::triggered, this,
                [this, i] { ClipboardCommand(i); });
    }
    add(QStringLiteral("-"));
    QAction* colour = add(QStringLiteral("C&olor"));
    // setMenu does not take ownership, so the submenu gets the pop-up menu as its parent and is
    // deleted with it.
    auto* sub = new QMenu(mnuPop_);
    const char* names[] = {"Blue", "Green", "Pink", "Yellow", "White"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = sub->addAction(QLatin1String(names[i]));
        colours_ << a;
        connect(a, &QAction::triggered, this, [this, i] {
            // A colour is no edit of the note.
            setBackGroundColor(i);
            rtbHeader_->setFocus(Qt::OtherFocusReason);
        });
    }
    colour->setMenu(sub);
    add(QStringLiteral("-"));
    connect(add(QStringLiteral("Pr&int")), &QAction::triggered, this, &ctlNote::PrintNote);
    connect(add(QStringLiteral("C&lose")), &QAction::triggered, this, &ctlNote::CloseNote);
}

// Returns null for an index out of range, as does colorItem, because value() falls back to a
// default-constructed pointer.
QAction* ctlNote::menuItem(int index) const
{
    return items_.value(index);
}

QAction* ctlNote::colorItem(int colour) const
{
    return colours_.value(colour);
}

QColor ctlNote::NoteColor(int colour)
{
    return colour >= 0 && colour <= 4 ? kColours[colour] : kColours[3];
}

void ctlNote::setBackGroundColor(int colour)
{
    // colour_ always ends up within 0 to 4, so it can index kColours directly. A request for 7 or
    // -1 is stored as 3.
    colour_ = colour >= 0 && colour <= 4 ? colour : 3;
    const QColor c = kColours[colour_];
    SkipOnFailure([&] { setBackground(rtbMain_, c); });
    SkipOnFailure([&] { setBackground(rtbHeader_, c); });
    SkipOnFailure([&] { setBackground(this, c); });
    // The cross of the close button is drawn in the note colour, so the surface has to be painted
    // again.
    update();
}

QString ctlNote::Subject() const
{
    return rtbHeader_->text();
}

void ctlNote::setSubject(const QString& text)
{
    if (text != rtbHeader_->text())
        rtbHeader_->setText(text); // an edit: the note is unsaved
}

QString ctlNote::Body() const
{
    return CrLfText(*rtbMain_);
}

void ctlNote::setBody(const QString& text)
{
    // setPlainText emits textChanged and drops the undo history even when the text is the same, so
    // equal text is skipped. The comparison uses the CrLfText form that Body returns; the same
    // text with other line ends counts as different.
    if (text != Body())
        rtbMain_->setPlainText(text);
}

void ctlNote::setCaption(const QString& text)
{
    caption_ = text;
    update();
}

void ctlNote::setDateTime(const QString& text)
{
    dateTime_ = text;
    update();
}

// Without a set date text the current time is read at each painting, so the strip of such a note
// moves on with every repaint.
QString ctlNote::dateText() const
{
    return dateTime_.isEmpty() ? Now().toString(QStringLiteral("MM/dd/yy h:mm AP")) : dateTime_;
}

// Recomputes the areas that painting and HitTest share, so both always agree. At 200 by 150 the
// caption bar spans x 19 to 180, the close button 181 to 199, and the body runs from y = 49 to
// 128, just above the date strip at 132.
void ctlNote::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    caption_r_ = edges(19, 1, w - 20, 16);
    menu_r_ = edges(1, 1, 18, 17);
    close_r_ = edges(w - 19, 1, w - 1, 17);
    date_r_ = edges(0, h - 18, w, h);
    grip_r_ = edges(w - 14, h - 14, w, h);
    if (w - 15 > 0)
        rtbHeader_->setGeometry(8, 20, w - 15, 25);
    // Dragging can shrink the window to 40 by 40, where the body height would be 40 - 71 = -31.
    // The field then keeps its last geometry instead of getting a negative size.
    if (w - 15 > 0 && h - 71 > 0)
        rtbMain_->setGeometry(8, 49, w - 15, h - 71);
}

// Later pieces paint over earlier ones: the caption text needs its bar filled first, and the grip
// lines lie on top of the date strip.
void ctlNote::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SkipOnFailure(
        [&] { p.fillRect(caption_r_, palette().color(QPalette::Active, QPalette::Highlight)); });
    SkipOnFailure([&] {
        // The menu button: a small note sheet.
        const QRect sheet(menu_r_.left() + 2, menu_r_.top() + 1, 12, 14);
        p.fillRect(sheet, QColor(255, 230, 90));
        p.setPen(QColor(150, 120, 0));
        p.drawRect(sheet);
        p.setPen(Qt::white);
        p.drawLine(menu_r_.left() + 4, menu_r_.top() + 6, menu_r_.left() + 11, menu_r_.top() + 6);
        p.drawLine(menu_r_.left() + 4, menu_r_.top() + 9, menu_r_.left() + 11, menu_r_.top() + 9);
    });
    SkipOnFailure([&] {
        // The close button: a dark cyan square with a cross.
        const QRect r(close_r_.left() + 1, close_r_.top(), 16, 16);
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(0, 128, 128));
        p.setPen(QPen(NoteColor(colour_), 2));
        p.drawLine(r.left() + 5, r.top() + 5, r.right() - 5, r.bottom() - 5);
        p.drawLine(r.right() - 5, r.top() + 5, r.left() + 5, r.bottom() - 5);
    });
    SkipOnFailure([&] {
        // Bar and text both take their colours from the Active group, so the caption looks the
        // same when the window is inactive.
        p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
        p.drawText(caption_r_.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    });
    SkipOnFailure([&] {
        p.setPen(Qt::black);
        p.drawText(date_r_.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, dateText());
    });
    SkipOnFailure([&] {
        p.setPen(QColor(128, 128, 128));
        // Runs for k = 3, 7 and 11, giving three parallel diagonals that get shorter toward the
        // corner.
        for (int k = 3; k <= 12; k += 4)
            p.drawLine(grip_r_.left() + 12, grip_r_.top() + k, grip_r_.left() + k,
                       grip_r_.top() + 12);
    });
    SkipOnFailure([&] {
        p.setPen(Qt::black);
        p.drawLine(date_r_.left() + 5, date_r_.top(), date_r_.right() - 5, date_r_.top());
    });
}

// The codes are 1 caption bar, 2 grip, 3 close button, 4 menu button and 0 for none.
// mousePressEvent keeps 1 or 2 in dragging_, so these two values also name the kind of drag.
int ctlNote::HitTest(const QPoint& pt) const
{
    if (inside(caption_r_, pt))
        return 1;
    if (inside(grip_r_, pt))
        return 2;
    if (inside(close_r_, pt))
        return 3;
    if (inside(menu_r_, pt))
        return 4;
    return 0;
}

void ctlNote::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    switch (HitTest(event->position().toPoint())) {
    case 1:
    case 2:
        // The window follows the mouse: moved from the caption bar, sized
        // from the grip.
        dragging_ = HitTest(event->position().toPoint());
        // Global coordinates are needed because the window moves under the mouse; positions
        // relative to the widget would shift along with it.
        dragStart_ = event->globalPosition().toPoint();
        windowStart_ = window()->geometry();
        break;
    case 3: {
        // A local copy is handed out, so whatever a receiver does with the argument leaves
        // unsaved_ alone.
        bool unsaved = unsaved_;
        emit CloseForm(unsaved);
        break;
    }
    case 4:
        ShowMenu();
        break;
    default:
        break;
    }
}

void ctlNote::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // The distance is taken from the start of the drag, not from the last event, so no error
    // builds up. A window that began 300 wide and is dragged 280 to the left would be 20 wide and
    // is held at 40.
    const QPoint d = event->globalPosition().toPoint() - dragStart_;
    if (dragging_ == 1)
        window()->move(windowStart_.topLeft() + d);
    else
        window()->resize(std::max(40, windowStart_.width() + d.x()),
                         std::max(40, windowStart_.height() + d.y()));
}

void ctlNote::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ == 2)
        window()->update();
    // The release of any button ends the drag.
    dragging_ = 0;
    if (event->button() == Qt::RightButton && inside(caption_r_, event->position().toPoint()))
        ShowMenu();
}

void ctlNote::ShowMenu()
{
    // popup returns at once; the chosen command arrives later through its triggered connection.
    // The menu opens at the menu button even when Escape or a right click on the caption bar
    // called it.
    mnuPop_->popup(mapToGlobal(QPoint(menu_r_.left() + 2, menu_r_.top() + 2)));
}

void ctlNote::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The note itself has nothing to type into, so the focus goes on to the subject, which in turn
    // sets subjectFocused_ through eventFilter.
    rtbHeader_->setFocus(Qt::OtherFocusReason);
}

bool ctlNote::eventFilter(QObject* watched, QEvent* event)
{
    // FocusOut is ignored, so the last field stays remembered when the focus leaves both. The
    // event itself goes on to its field as usual.
    if (event->type() == QEvent::FocusIn)
        subjectFocused_ = watched == rtbHeader_;
    return QWidget::eventFilter(watched, event);
}

// Acts on the field that last received the focus and then gives the focus back to it. Any index
// other than Cut or Copy pastes.
void ctlNote::ClipboardCommand(int index)
{
    SkipOnFailure([&] {
        if (subjectFocused_) {
            if (index == Cut)
                rtbHeader_->cut();
            else if (index == Copy)
                rtbHeader_->copy();
            else
                rtbHeader_->paste();
            rtbHeader_->setFocus(Qt::OtherFocusReason);
        } else {
            if (index == Cut)
                rtbMain_->cut();
            else if (index == Copy)
                rtbMain_->copy();
            else
                rtbMain_->paste();
            rtbMain_->setFocus(Qt::OtherFocusReason);
        }
    });
}

void ctlNote::ReportSaveFailure()
{
    const Error e = currentError();
    MsgBox(QStringLiteral("ErrNo: ") + QString::number(e.number()) + QStringLiteral("ErrSource: ") +
               e.source() + QLatin1Char('\r') + QStringLiteral("Desc: ") + e.description(),
           vbOKOnly);
}

// The storing is left to the receiver of Save. When an exception reaches the catch block, unsaved_
// is not cleared, so changed text still counts as unsaved.
void ctlNote::SaveNote()
{
    try {
        QString subject = Subject();
        QString body = Body();
        // Only a note with both fields empty is refused; a single space in either one is enough to
        // pass.
        if (subject.isEmpty() && body.isEmpty()) {
            MsgBox(
                QStringLiteral("You must have a value in the subject or body of the note to save "
                               "it."),
                vbInformation, QStringLiteral("Missing Values"));
            return;
        }
        // Starts as true, so a receiver that did not store the note has to clear it.
        bool saved = true;
        emit Save(subject, body, saved);
        // Only a note that was stored counts as saved.
        if (saved)
            unsaved_ = false;
    } catch (...) {
        ReportSaveFailure();
    }
}

void ctlNote::DeleteNote()
{
    emit Delete();
    // Passes false whatever unsaved_ holds, since the edits of a deleted note need no saving.
    bool unsaved = false;
    emit CloseForm(unsaved);
}

void ctlNote::CloseNote()
{
    bool unsaved = unsaved_;
    emit CloseForm(unsaved);
}

void ctlNote::PrintNote()
{
    // Stays false if the dialog is cancelled or fails before giving an answer, and then nothing is
    // printed.
    bool confirmed = false;
    SkipOnFailure([&] {
        if (clsDIALOGS* dialogs = DialogsObject()) {
            dialogs->setLngHWnd(window());
            confirmed = dialogs->blnPrintDialog();
        } else {
            confirmed = Messages().printDialog(&ProgramPrinter(), QStringLiteral("Print"));
        }
    });
    if (confirmed) {
        // To the printer chosen in the dialog.
        SkipOnFailure([&] {
            QPainter p(&ProgramPrinter());
            QFont arial(QStringLiteral("Arial"));
            arial.setPointSize(10);
            p.setFont(arial);
            // Measures with the printer's resolution, not the screen's; otherwise the heights
            // would not match what drawText puts on the page.
            const QFontMetrics fm(p.font(), p.device());
            const QRect page(0, 0, p.device()->width(), p.device()->height());
            QStringList lines;
            lines << QStringLiteral("PopUp Note:  ") +
                         Now().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss AP"))
                  << QStringLiteral("Subject: ") + Subject() << QStringLiteral("-----------------")
                  << Body().split(QStringLiteral("\r\n")) << QStringLiteral("-----------------");
            int y = 0;
            for (const QString& line : lines) {
                // The huge height leaves the wrapped text room to grow, so the result tells how
                // tall the line really is. An empty line is measured as a space, because it would
                // otherwise have no height and blank lines would vanish from the print.
                const QRect r =
                    fm.boundingRect(QRect(0, 0, page.width(), 1 << 20), Qt::TextWordWrap,
                                    line.isEmpty() ? QStringLiteral(" ") : line);
                if (y + r.height() > page.height()) {
                    ProgramPrinter().newPage();
                    y = 0;
                }
                p.drawText(QRect(0, y, page.width(), r.height()), Qt::TextWordWrap, line);
                y += r.height();
            }
            p.end();
        });
    }
    // Runs whether or not anything was printed, so typing can go on in the subject after the
    // dialog.
    SkipOnFailure([this] { rtbHeader_->setFocus(Qt::OtherFocusReason); });
}

} // namespace qv::notes
