#include "MemoInput.h"

#include "core/LineBreaks.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace qv
{

namespace
{

bool isBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The longest start of the box's raw text that fits `limit` characters once
// every break is written as CR LF.
qsizetype fittingLength(const QString& raw, int limit)
{
    qsizetype stored = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        stored += isBreak(raw.at(i)) ? 2 : 1;
        if (stored > limit)
            return i;
    }
    return raw.size();
}

// The longest start of a stored text within `limit` characters that does not
// part a CR LF pair.
QString cutStored(const QString& text, int limit)
{
    if (limit <= 0 || text.size() <= limit)
        return text;
    qsizetype n = limit;
    if (text.at(n - 1) == QLatin1Char('\r') && text.at(n) == QLatin1Char('\n'))
        --n;
    return text.left(n);
}

} // namespace

QString CrLfText(const QPlainTextEdit& box)
{
    // The raw text keeps what toPlainText would change besides the breaks
    // (a no-break space stays one).
    return CrLfLineEnds(box.document()->toRawText());
}

MemoInput::MemoInput(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setProperty("MultiLine", true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (quiet_)
            return;
        enforceMaxLength();
        emit changed();
    });
}

void MemoInput::setCaption(const QString& caption)
{
    setAccessibleName(caption);
}

QString MemoInput::text() const
{
    if (untouched())
        return given_;
    return CrLfText(*this);
}

void MemoInput::setText(const QString& text)
{
    // Never a null text: callers write what the box answers as an empty one.
    given_ = cutStored(text.isNull() ? QStringLiteral("") : text, maxLength_);
    showGiven();
    emit changed();
}

bool MemoInput::untouched() const
{
    return document()->toRawText() == shown_;
}

void MemoInput::showGiven()
{
    {
        const QScopedValueRollback<bool> guard(quiet_, true);
        setPlainText(given_);
    }
    shown_ = document()->toRawText();
}

void MemoInput::setMaxLength(int length)
{
    maxLength_ = qMax(0, length);
    enforceMaxLength();
}

void MemoInput::enforceMaxLength()
{
    if (maxLength_ <= 0)
        return;
    if (untouched()) {
        // The given text is cut as stored, so what stays of it is still
        // answered byte for byte.
        if (given_.size() <= maxLength_)
            return;
        const int position = textCursor().position();
        given_ = cutStored(given_, maxLength_);
        showGiven();
        QTextCursor c = textCursor();
        c.setPosition(qMin(position, document()->characterCount() - 1));
        setTextCursor(c);
        return;
    }
    const QString raw = document()->toRawText();
    const qsizetype keep = fittingLength(raw, maxLength_);
    if (keep >= raw.size())
        return;
    // What goes beyond the limit (typed or pasted) is cut off; the cursor
    // stays where it was, or at the end.
    const QScopedValueRollback<bool> guard(quiet_, true);
    QTextCursor c = textCursor();
    const int position = int(qMin<qsizetype>(c.position(), keep));
    QTextCursor cut(document());
    cut.setPosition(int(keep));
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    c.setPosition(position);
    setTextCursor(c);
}

} // namespace qv
