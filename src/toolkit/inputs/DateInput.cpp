#include "DateInput.h"

#include "core/database/Sql.h"
#include "platform/MessageService.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv
{

namespace
{

// The room a line edit keeps between its contents and its text on either
// side, and the text cursor standing after the last character.
constexpr int kTextMargin = 2;
constexpr int kCursorWidth = 1;

} // namespace

DateInput::DateInput(QWidget* parent) : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("date"));
    edit_->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    edit_->setMaxLength(10);
    edit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9/\\-]{0,10}")), edit_));
    button_ = new QToolButton(this);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAccessibleName(QStringLiteral("Open calendar"));
    // The button keeps its width; what the input is short of comes off the
    // text, so the input is never made narrower than both need.
    button_->setSizePolicy(QSizePolicy::Fixed, button_->sizePolicy().verticalPolicy());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        reported_.clear();
        emit changed();
    });
    connect(edit_, &QLineEdit::editingFinished, this, &DateInput::normalise);
    connect(button_, &QToolButton::clicked, this, &DateInput::showCalendar);
    edit_->installEventFilter(this);
    fitWidth();
}

DateInput::~DateInput()
{
    // Deleted while its text holds the focus (its page deleted as it stands,
    // not hidden first), the input is a bare widget by the time the focus
    // leaves the text: nothing is left here to read what was typed into a
    // date or to report it.
    edit_->disconnect(this);
    edit_->removeEventFilter(this);
}

void DateInput::setCaption(const QString& caption)
{
    setAccessibleName(caption);
    edit_->setAccessibleName(caption);
}

QString DateInput::text() const
{
    return edit_->text();
}

void DateInput::setText(const QString& text)
{
    edit_->setText(text);
}

bool DateInput::isEmpty() const
{
    return edit_->text().trimmed().isEmpty();
}

QDate DateInput::parse(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* fmt : {"MM/dd/yyyy", "M/d/yyyy", "MM-dd-yyyy", "M-d-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return {};
}

QDate DateInput::date() const
{
    return parse(edit_->text());
}

void DateInput::setDate(const QDate& date)
{
    if (!date.isValid()) {
        clearDate();
        return;
    }
    edit_->setText(date.toString(QLatin1String(kFormat)));
}

void DateInput::clearDate()
{
    edit_->clear();
}

bool DateInput::setFieldValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        clearDate();
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        setDate(value.toDate());
        return value.toDate().isValid();
    case QMetaType::QDateTime:
        // The time of day is dropped.
        setDate(value.toDateTime().date());
        return value.toDateTime().isValid();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        clearDate();
        return true;
    }
    QDate d = parse(text);
    if (!d.isValid())
        d = Sql::parseScreenDate(text);
    if (!d.isValid()) {
        // "M/d/yyyy h:mm:ss AP", the text form of a stored date with a time.
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("M/d/yyyy h:mm:ss AP"));
        d = dt.date();
    }
    setDate(d);
    return d.isValid();
}

QVariant DateInput::fieldValue() const
{
    const QDate d = date();
    return d.isValid() ? QVariant(d) : QVariant();
}

bool DateInput::isUnreadable() const
{
    return !isEmpty() && !date().isValid();
}

QString DateInput::unreadableText() const
{
    return QStringLiteral("'%1' is not a valid date.").arg(edit_->text().trimmed());
}

bool DateInput::checkReadable()
{
    if (!isUnreadable())
        return true;
    reported_ = edit_->text();
    MsgBox(unreadableText(), vbExclamation | vbOKOnly, QStringLiteral("Invalid Date"));
    return false;
}

int DateInput::fittingWidth() const
{
    const QFontMetrics fm(edit_->font());
    int text = fm.horizontalAdvance(edit_->placeholderText());
    // In a font whose digits differ in width the widest digit makes the
    // longest date.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString d(2, QLatin1Char(digit));
        text = qMax(text, fm.horizontalAdvance(d + u'/' + d + u'/' + d + d));
    }
    // The frame the style draws around the text, measured on a sample width.
    QStyleOptionFrame panel;
    panel.initFrom(edit_);
    constexpr int kSample = 200;
    panel.rect = QRect(0, 0, kSample, qMax(edit_->height(), fm.height()));
    panel.lineWidth = edit_->hasFrame()
                          ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit_)
                          : 0;
    panel.state |= QStyle::State_Sunken;
    const QRect contents =
        edit_->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit_);
    const QMargins margins = edit_->textMargins() + edit_->contentsMargins();
    const int frame = kSample - contents.width() + margins.left() + margins.right();
    return text + kCursorWidth + 2 * kTextMargin + frame + button_->sizeHint().width();
}

void DateInput::fitWidth()
{
    setMinimumWidth(fittingWidth());
}

bool DateInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        fitWidth();
    return QWidget::eventFilter(watched, event);
}

void DateInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitWidth();
    QWidget::changeEvent(event);
}

void DateInput::normalise()
{
    const QDate d = date();
    if (d.isValid()) {
        setDate(d);
    } else if (edit_->text() != reported_) {
        // Left holding text that is no date: the text stays for the user to
        // mend, and the user is told.
        checkReadable();
    }
}

QCalendarWidget* DateInput::calendar()
{
    if (!calendar_) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("calendarPopup"));
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setGridVisible(true);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, &DateInput::calendarChosen);
        connect(calendar_, &QCalendarWidget::activated, this, &DateInput::calendarChosen);
    }
    return calendar_;
}

void DateInput::showCalendar()
{
    QCalendarWidget* cal = calendar();
    const QDate d = date();
    cal->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    // A screen reader follows the focus into the grid of days: it is named
    // after the input whose date it chooses.
    if (auto* days = cal->findChild<QAbstractItemView*>())
        days->setAccessibleName(accessibleName().isEmpty() ? QStringLiteral("Calendar")
                                                           : accessibleName());
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    cal->setFocus();
}

void DateInput::calendarChosen(const QDate& date)
{
    setDate(date);
    if (popup_)
        popup_->hide();
    edit_->setFocus();
}

} // namespace qv
