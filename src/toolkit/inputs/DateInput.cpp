#include "DateInput.h"

#include "core/database/Sql.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv
{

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
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    connect(edit_, &QLineEdit::textChanged, this, &DateInput::changed);
    connect(edit_, &QLineEdit::editingFinished, this, &DateInput::normalise);
    connect(button_, &QToolButton::clicked, this, &DateInput::showCalendar);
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

void DateInput::normalise()
{
    const QDate d = date();
    if (d.isValid())
        setDate(d);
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
