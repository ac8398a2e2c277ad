#pragma once

#include <QPlainTextEdit>

namespace qv
{

// What a multi-line box holds, in the form the database keeps text: every
// line end (Enter, Shift+Enter, a pasted CR, LF or CR LF) as CR LF.
QString CrLfText(const QPlainTextEdit& box);

// A multi-line text box with a maximum length and a vertical scroll bar.
// Enter makes a new line in it (the window's default button does not take
// it); Tab moves on to the next input.
//
// The box answers the text it was given, byte for byte, for as long as the
// user leaves it as it is: a stored CR LF, or a lone LF stored by some other
// program, goes back unchanged. Once edited it answers its text with CR LF
// line ends. The maximum length counts the text in that stored form, so a
// line break counts as the two characters it takes in the column.
class MemoInput : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit MemoInput(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

    QString text() const;
    void setText(const QString& text);
    // 0 for no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);

signals:
    void changed();

private:
    bool untouched() const;
    void showGiven();
    void enforceMaxLength();

    QString given_; // the text as setText gave it, cut to the maximum length
    QString shown_; // what the box held right after, to tell an edit
    int maxLength_ = 0;
    bool quiet_ = false; // the box changes itself: no edit, no Change
};

} // namespace qv
