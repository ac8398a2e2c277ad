#include "MemoInput.h"

#include <QTextCursor>

namespace qv {

MemoInput::MemoInput(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setProperty("MultiLine", true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (trimming_)
            return;
        enforceMaxLength();
        emit changed();
    });
}

void MemoInput::setCaption(const QString& caption) { setAccessibleName(caption); }

void MemoInput::setText(const QString& text) { setPlainText(text); }

void MemoInput::setMaxLength(int length)
{
    maxLength_ = qMax(0, length);
    enforceMaxLength();
}

void MemoInput::enforceMaxLength()
{
    if (maxLength_ <= 0 || toPlainText().size() <= maxLength_)
        return;
    // What goes beyond the limit (typed or pasted) is cut off; the cursor
    // stays where it was, or at the end.
    trimming_ = true;
    QTextCursor c = textCursor();
    const int position = qMin(c.position(), maxLength_);
    QTextCursor cut(document());
    cut.setPosition(maxLength_);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    c.setPosition(position);
    setTextCursor(c);
    trimming_ = false;
}

} // namespace qv
